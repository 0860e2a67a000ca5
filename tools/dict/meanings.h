// Meanings of a language's words for the review after a game: a short definition of each word of the
// word lists, from WordNet's database files, with GCIDE's dictionary where WordNet has no entry. Built on
// the player's machine from the installed packages and written beside the lists as meanings.txt.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glimmo::dict {

// WordNet's four parts of speech, in the order their senses are preferred.
enum class TPos { Noun, Verb, Adjective, Adverb };
constexpr int kPosCount = 4;

class TWordNet {
 public:
  // Reads index.*, data.* and *.exc of a WordNet database folder. Throws std::runtime_error naming the
  // file when one cannot be read or an index line is damaged.
  static TWordNet Load(const std::filesystem::path& folder);

  // WordNet's base forms of a word (small letters) as one part of speech: the word itself when it is a
  // lemma, the forms its exception list gives, then its detachment rules' results that are lemmas.
  std::vector<std::string> BaseForms(const std::string& word, TPos pos) const;
  // The gloss of the lemma's first sense, examples left out; nullopt when it is no lemma of `pos`.
  std::optional<std::string> Gloss(const std::string& lemma, TPos pos) const;
  // The meaning of a word: the first part of speech in which it or a base form is a lemma; a base form
  // other than the word itself leads the text in brackets ("(goose) web-footed ...").
  std::optional<std::string> Meaning(const std::string& word) const;

 private:
  std::array<std::unordered_map<std::string, long>, kPosCount> index_;  // lemma: its first sense's offset
  std::array<std::unordered_multimap<std::string, std::string>, kPosCount> exceptions_;
  std::array<std::string, kPosCount> data_;
  std::array<std::string, kPosCount> dataNames_;
};

// GCIDE in the dictd format: the index of headwords and the entries' text (the .dict.dz is gzip).
class TGcide {
 public:
  // Throws std::runtime_error naming the file when it cannot be read or unpacked.
  static TGcide Load(const std::filesystem::path& index, const std::filesystem::path& dict);
  // The first definition of a headword (case ignored), trimmed of etymology, sources and quotations.
  std::optional<std::string> Meaning(const std::string& word) const;

 private:
  std::unordered_map<std::string, std::pair<size_t, size_t>> entries_;  // small letters: offset, length
  std::string text_;
};
// One entry's text to its first definition; nullopt when none can be told apart.
std::optional<std::string> GcideDefinition(const std::string& entry);

// The meanings.txt lines for the words of a language folder's lists: WORD, a tab, its meaning, sorted,
// words without one left out.
struct TMeaningsResult {
  std::vector<std::string> Lines;
  size_t Words = 0, FromWordNet = 0, FromGcide = 0;
};
TMeaningsResult BuildMeanings(const std::vector<std::string>& words, const TWordNet& wordnet, const TGcide* gcide);

// The command line: glimmo-meanings [--gcide-index FILE --gcide-dict FILE] WORDNETDIR FOLDER.
int RunMeaningsCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glimmo::dict
