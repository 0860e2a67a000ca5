#pragma once
// The player's own words of one language: words added (accepted in the player's games though no list holds
// them) and words banned (gone from the player's games: refused, never taken by the opponent, never shown
// as missed). Kept as lines "ADD WORD" and "BAN WORD" in data/ownwords-<language>.dat; the window reads
// and writes the file, this parses and formats it.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

// Where an accepted word was found: the common list (the opponent's too), the wide list of further real
// words, or the player's own added words.
enum class TWordList { Common, Wide, Own };

// At most this many words of either kind: a file grown past it is damaged, not the player's.
constexpr size_t kOwnWordsMax = 2000;

// The player's file of a language, under data/ beside the records (never in the language's folder, which
// may be the installed, shared one).
std::string OwnWordsFile(const std::string& language);

class TOwnWords {
 public:
  // Throws std::runtime_error "line N: ..." for a line that is neither empty nor "ADD " or "BAN " and a
  // word of 3 to 7 capitals, and for a file of more than kOwnWordsMax words. Of a word given twice, the
  // last line counts.
  static TOwnWords Read(const std::vector<std::string>& lines);
  // The lines to write: the added words, then the banned, each in alphabetical order.
  std::vector<std::string> Lines() const;

  bool Added(const std::string& word) const { return added_.count(word) > 0; }
  bool Banned(const std::string& word) const { return banned_.count(word) > 0; }
  const std::set<std::string>& AddedWords() const { return added_; }
  const std::set<std::string>& BannedWords() const { return banned_; }
  // Adding lifts a ban and banning takes the word off the added ones; false when the word is no word of
  // 3 to 7 capitals, or the file is full.
  bool Add(const std::string& word);
  bool Ban(const std::string& word);
  void Forget(const std::string& word) {
    added_.erase(word);
    banned_.erase(word);
  }

 private:
  std::set<std::string> added_, banned_;
};

// Whether a word could be one of the player's own: 3 to 7 capitals A to Z.
bool IsOwnWord(const std::string& word);
