// What a player can do is written where a player looks: every key of the key map, and the review's keys,
// in `glimmo --help`, the man page and the README.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "rules/keymap.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The man page as text a reader sees: its escapes and font changes gone.
std::string ManText(std::string page) {
  std::string out;
  for (size_t i = 0; i < page.size(); ++i) {
    if (page[i] == '\\' && i + 1 < page.size() && page[i + 1] == '-') {
      out += '-';
      ++i;
    } else if (page[i] == '"') {
      continue;
    } else {
      out += page[i];
    }
  }
  return out;
}

std::string Help() {
  FILE* p = ::popen((std::string(GLIMMO_GAME_DIR) + "/glimmo --help").c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

// How the documents name a key of the key map.
std::string Written(const std::string& key) {
  if (key == "ESC") return "escape";
  if (key == "LEFT" || key == "RIGHT") return "left and right arrow";
  return Lower(key);
}

TEST(Documents, NameEveryKeyAndTheReviewsKeys) {
  const std::vector<std::pair<std::string, std::string>> documents = {
      {"glimmo --help", Lower(Help())},
      {"dist/glimmo.6", Lower(ManText(Slurp(fs::path(GLIMMO_SOURCE_DIR) / "dist/glimmo.6")))},
      {"README.md", Lower(Slurp(fs::path(GLIMMO_SOURCE_DIR) / "README.md"))},
      {"dist/README.txt", Lower(Slurp(fs::path(GLIMMO_SOURCE_DIR) / "dist/README.txt"))},
  };
  std::vector<std::string> wanted;
  for (const TKeyBinding& b : KeyBindings()) wanted.push_back(Written(b.Key));
  for (const char* review :
       {"see every word", "1 to 4", "page up", "home", "end", "space", "second click", "look it up", "back", "wheel"})
    wanted.push_back(review);
  for (const auto& [name, text] : documents) {
    ASSERT_GT(text.size(), 500u) << name << " is missing or nearly empty";
    // Lines of the man page are broken anywhere: words are compared with the line ends as spaces.
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    for (const std::string& w : wanted) EXPECT_NE(flat.find(w), std::string::npos) << name << " does not name " << w;
  }
}

}  // namespace
