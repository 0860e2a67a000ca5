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

// Every judged sample of a language's lists is whole (each word has its verdict), its header's figure is
// what its verdicts give, and the README shows that figure for the language: the samples of the common
// lists in the table of acceptance, those of the wide lists in the table of wide lists.
TEST(Documents, TheReadmeShowsWhatEachJudgedSampleGives) {
  const fs::path samples = fs::path(GLIMMO_SOURCE_DIR) / "tools/dict/samples";
  const std::string readme = Slurp(fs::path(GLIMMO_SOURCE_DIR) / "README.md");
  struct Kind {
    std::string suffix;
    std::string table;  // the README table's first cells
    int least;          // how many such samples there are at least
  };
  const Kind kinds[] = {
      {"-after.txt", "| Language | Before | After |", 17},
      {"-wide.txt", "| Language | Wide words | Accepted |", 7},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.suffix);
    const size_t at = readme.find("\n" + kind.table);
    ASSERT_NE(at, std::string::npos) << "README.md has no table " << kind.table;
    const std::string table = readme.substr(at, readme.find("\n\n", at) - at);
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(samples)) {
      const std::string file = entry.path().filename().string();
      const std::string& suffix = kind.suffix;
      if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      const std::string language = file.substr(0, file.size() - suffix.size());
      SCOPED_TRACE(file);
      ++languages;
      const std::string text = Slurp(entry.path());
      int yes = 0, judged = 0;
      std::string header;
      size_t pos = 0;
      for (int line = 1; pos < text.size(); ++line) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string l = text.substr(pos, end - pos);
        pos = end + 1;
        if (l.empty()) continue;
        if (l[0] == '#') {
          header += l + "\n";
          continue;
        }
        const size_t tab = l.find('\t');
        const std::string verdict = tab == std::string::npos ? "" : l.substr(tab + 1);
        if (verdict != "yes" && verdict != "no") {
          ADD_FAILURE() << "line " << line << " has no verdict: " << l;
          continue;
        }
        ++judged;
        yes += verdict == "yes";
      }
      ASSERT_GT(judged, 0);
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.1f %%", 100.0 * yes / judged);
      const std::string all = "all " + std::to_string(yes) + "/" + std::to_string(judged) + " = " + figure;
      EXPECT_NE(header.find(all), std::string::npos) << "the header does not say " << all;
      // The language's row: "| LANGUAGE | ... |", the language maybe marked "?".
      size_t row = table.find("\n| " + language + " |");
      if (row == std::string::npos) row = table.find("\n| " + language + " ? |");
      ASSERT_NE(row, std::string::npos) << "README.md's table " << kind.table << " has no row for " << language;
      const std::string cells = table.substr(row + 1, table.find('\n', row + 1) - row - 1);
      EXPECT_NE(cells.find("| " + std::string(figure) + " |"), std::string::npos)
          << "README.md's row says " << cells << ", the sample gives " << figure;
    }
    EXPECT_GE(languages, kind.least);
  }
}
