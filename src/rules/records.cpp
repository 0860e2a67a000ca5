// Rules of the record files that need no window.
#include "rules/records.h"

#include <algorithm>
#include <climits>

// Typed small letters are dropped, not raised: "Bob7" gives "B". The log-in name is treated
// differently, keeping its other characters: "anna_2" gives "ANNA_2".
std::string CleanPlayerName(const std::string& typed, const std::string& loginName) {
  std::string name;
  for (char c : typed)
    if (c >= 'A' && c <= 'Z') name += c;
  if (name.empty())
    for (char c : loginName) name += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  return name.empty() ? "NONAME" : name;
}

// Ten entries of two lines each, the name and then its score, highest first.
std::vector<std::string> FactoryHiScoreLines() {
  std::vector<std::string> lines;
  for (const char* score : {"1000", "975", "950", "900", "800", "700", "600", "500", "400", "300"}) {
    lines.push_back("NONAME");
    lines.push_back(score);
  }
  return lines;
}

const std::array<const char*, 17> kLanguageNames = {"african",   "czech",  "english", "french",  "italian", "japanese",
                                                    "norwegian", "polish", "german",  "spanish", "dutch",   "finnish",
                                                    "greek",     "latin",  "turkish", "swedish", "danish"};

// The match is exact, so "French" is not found.
bool IsLanguageName(const std::string& name) {
  return std::any_of(kLanguageNames.begin(), kLanguageNames.end(), [&](const char* n) { return name == n; });
}

// Compared before adding, because overflowing a signed int is undefined.
int AddOneGame(int gamesPlayed) { return gamesPlayed < INT_MAX ? gamesPlayed + 1 : INT_MAX; }
