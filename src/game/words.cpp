// Word lists: the word count, the two-letter start list and the lookup of the built word. A word list of
// up to 150001 lines is read on every submission: its lines are taken in place (ReadLineView), not copied.
// Each length has the common list (N.dic: the opponent's, the review's missed words, the word count) and,
// where the language has one, the wide list (N.more) of further real words the player's words are also
// looked up in; then the player's own words (data/ownwords-<language>.dat).
#include <cstdio>
#include <stdexcept>

#include "app/form.h"
#include "platform/textfile.h"

namespace {
// A list with nothing to play with (UTF-16, or no word in capitals) would have every word refused and the
// opponent find nothing, with no word why: start-up ends on it instead, naming the file.
void CheckPlayable(const TTextReader& in, bool wide = false) {
  const std::string fault = wide ? WideListFault(in.Text()) : WordListFault(in.Text());
  if (!fault.empty()) throw std::runtime_error(in.Path() + ": " + fault);
}
}  // namespace

int TForm1::CountWords() {
  // Start-up counts the words: the two-letter list is checked here too, as every list is before a game.
  CheckPlayable(TTextReader("data/" + Language + "/valid.dic", kWordListBound));
  int counter = 0;
  bool used[26] = {};
  for (int n = 3; n <= 7; ++n) {
    // A wide list is checked like the common one, though never counted: the opponent's odds follow the
    // common list's count.
    const std::string wide = "data/" + Language + "/" + std::to_string(n) + ".more";
    if (PathExists(wide)) CheckPlayable(TTextReader(wide, kWordListBound), true);
    TTextReader in("data/" + Language + "/" + std::to_string(n) + ".dic", kWordListBound);
    CheckPlayable(in);
    // The last line is never counted, so a list that ends with an empty line counts exactly.
    do {
      for (char c : in.ReadLineView())
        if (c >= 'A' && c <= 'Z') used[c - 'A'] = true;
      if (!in.Eof()) ++counter;
    } while (!in.Eof());
  }
  WordCount = counter;
  UsedLetters.clear();
  for (int k = 0; k < 26; ++k)
    if (used[k]) UsedLetters += char('A' + k);
  return counter;
}

void TForm1::LoadLengthWords(int length) {
  TTextReader in("data/" + Language + "/" + std::to_string(length) + ".dic", kWordListBound);
  // At least one entry, even from an empty file; an entry holds a line's first seven characters.
  LengthWords.clear();
  do LengthWords.emplace_back(in.ReadLineView().substr(0, 7));
  while (!in.Eof());
}

std::vector<std::string> TForm1::ReadPairStarts() {
  TTextReader in("data/" + Language + "/valid.dic", kWordListBound);
  std::vector<std::string> pairs;
  do pairs.push_back(in.ReadLine().substr(0, 2));
  while (!in.Eof() && pairs.size() < PairStarts.size());
  return pairs;
}

void TForm1::LoadPairStarts(const std::vector<std::string>& pairs) {
  // Read before the roll (ReadPairStarts); taken in here line by line, as the events keep coming.
  for (size_t index = 0; index < pairs.size() && index < PairStarts.size(); ++index) {
    PairStarts[index] = pairs[index];
    PumpEvents();
  }
}

void TForm1::LookUpWord() {
  // SubmitWord holds Busy through the lookup and clears it however the submission ends.
  auto holds = [this](const std::string& path) {
    TTextReader in(path, kWordListBound);
    do {
      if (in.ReadLineView() == CurrentWord) return true;
    } while (!in.Eof());
    return false;
  };
  TListLookup lists;
  if (!Game.Bans(CurrentWord)) {  // a banned word is refused whatever the lists hold
    const std::string list = "data/" + Language + "/" + std::to_string(WordLength);
    lists.Common = holds(list + ".dic");
    if (!lists.Common && PathExists(list + ".more")) lists.Wide = holds(list + ".more");
  }
  // Judged without a pump between: a word the opponent takes or a nested acceptance files is seen.
  lookedUp_ = Game.Submit(CurrentWord, lists, BestWordEverScore);
  WordFound = lookedUp_.Verdict == TVerdict::Accepted;
  if (lookedUp_.Verdict == TVerdict::NotInList) {
    ShowBanner("   UNKNOWN WORD");
    Timer2->Restart();
    PlayEffect("wavs/unknown.wav", false);
  } else if (lookedUp_.Verdict == TVerdict::FoundByYou || lookedUp_.Verdict == TVerdict::FoundByOpponent) {
    ShowBanner("   ALREADY USED");
    Timer2->Restart();
    PlayEffect("wavs/invalid.wav", false);
  }
}

void TForm1::LoadOwnWords() {
  ownLanguage_ = Language;
  own_ = TOwnWords();
  ownRead_ = false;
  const std::string path = OwnWordsFile(Language);
  try {
    if (PathExists(path)) own_ = TOwnWords::Read(ReadLines(path, kRecordFileBound));
    ownRead_ = true;
  } catch (const std::exception& e) {
    std::string what = e.what();
    if (what.rfind("line ", 0) == 0) what = path + ", " + what;
    own_ = TOwnWords();
    App.ShowError(what +
                  "\nThe game goes on with the shipped word lists; the file is kept as it is and not written "
                  "until it is mended or removed.");
  }
}

void TForm1::SaveOwnWords() {
  // A failed write is told once; the quit mark tries again (SaveAllRecords).
  if (!ownRead_) return;
  ownChanged_ = true;
  SaveRecordInPlay(OwnWordsFile(ownLanguage_), own_.Lines(), ownReported_);
}
