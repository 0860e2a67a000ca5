/*
 * Reads, changes and formats a player's added and banned words. Read, Add and Ban each take a word
 * out of one set when putting it in the other, so no word is ever in both and the two sizes
 * together are the number of words held. Lines writes the form that Read accepts.
 */
#include "rules/ownwords.h"

#include <stdexcept>

#include "rules/lines.h"

std::string OwnWordsFile(const std::string& language) { return "data/ownwords-" + language + ".dat"; }

bool IsOwnWord(const std::string& word) {
  if (word.size() < 3 || word.size() > 7) return false;
  for (char c : word)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

TOwnWords TOwnWords::Read(const std::vector<std::string>& lines) {
  TOwnWords own;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    // "ADD CAT" splits into "ADD " and "CAT"; a line of four characters or fewer leaves the word
    // empty, which IsOwnWord refuses.
    const std::string kind = line.substr(0, 4), word = line.size() > 4 ? line.substr(4) : "";
    if ((kind != "ADD " && kind != "BAN ") || !IsOwnWord(word))
      throw std::runtime_error(where + QuoteLine(line) + " is not ADD or BAN and a word of 3 to 7 capitals");
    if (kind == "ADD ") {
      own.banned_.erase(word);
      own.added_.insert(word);
    } else {
      own.added_.erase(word);
      own.banned_.insert(word);
    }
    // Checked after the word has left the other set, so a word given twice counts once towards the
    // limit.
    if (own.added_.size() + own.banned_.size() > kOwnWordsMax)
      throw std::runtime_error(where + "more than " + std::to_string(kOwnWordsMax) + " words");
  }
  return own;
}

std::vector<std::string> TOwnWords::Lines() const {
  std::vector<std::string> lines;
  for (const std::string& w : added_) lines.push_back("ADD " + w);
  for (const std::string& w : banned_) lines.push_back("BAN " + w);
  return lines;
}

bool TOwnWords::Add(const std::string& word) {
  // A word already in either set passes even when the file is full, since moving it leaves the
  // total unchanged.
  if (!IsOwnWord(word) || (!Banned(word) && !Added(word) && added_.size() + banned_.size() >= kOwnWordsMax))
    return false;
  banned_.erase(word);
  added_.insert(word);
  return true;
}

bool TOwnWords::Ban(const std::string& word) {
  if (!IsOwnWord(word) || (!Banned(word) && !Added(word) && added_.size() + banned_.size() >= kOwnWordsMax))
    return false;
  added_.erase(word);
  banned_.insert(word);
  return true;
}
