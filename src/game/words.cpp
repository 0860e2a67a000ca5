// Word lists: the word count, the two-letter start list and the lookup of the built word. A word list of
// up to 150001 lines is read on every submission: its lines are taken in place (ReadLineView), not copied.
#include "app/form.h"
#include "platform/textfile.h"

int TForm1::CountWords() {
  int counter = 0;
  for (int n = 3; n <= 7; ++n) {
    TTextReader in("data/" + Language + "/" + std::to_string(n) + ".dic", kWordListBound);
    // The last line is never counted, so a list that ends with an empty line counts exactly.
    do {
      in.ReadLineView();
      if (!in.Eof()) ++counter;
    } while (!in.Eof());
  }
  WordCount = counter;
  return counter;
}

void TForm1::LoadLengthWords(int length) {
  TTextReader in("data/" + Language + "/" + std::to_string(length) + ".dic", kWordListBound);
  // At least one entry, even from an empty file; an entry holds a line's first seven characters.
  LengthWords.clear();
  do LengthWords.emplace_back(in.ReadLineView().substr(0, 7));
  while (!in.Eof());
}

void TForm1::LoadPairStarts() {
  TTextReader in("data/" + Language + "/valid.dic", kWordListBound);
  size_t index = 0;
  do {
    std::string line = in.ReadLine();
    if (index < PairStarts.size()) PairStarts[index] = line.substr(0, 2);
    PumpEvents();
    ++index;
  } while (!in.Eof() && index < PairStarts.size());
}

void TForm1::LookUpWord() {
  // SubmitWord holds Busy through the lookup and clears it however the submission ends.
  {
    TTextReader in("data/" + Language + "/" + std::to_string(WordLength) + ".dic", kWordListBound);
    do {
      if (in.ReadLineView() == CurrentWord) WordFound = true;
    } while (!in.Eof() && !WordFound);
  }
  if (!WordFound) {
    ShowBanner("   UNKNOWN WORD");
    Timer2->Restart();
    PlayEffect("wavs/unknown.wav", false);
  }
  auto refuseIfFound = [&](const TListBox* list) {
    for (size_t i = 0; i < list->Items().size(); ++i) {
      if (list->Items()[i] != CurrentWord) continue;
      ShowBanner("   ALREADY USED");
      Timer2->Restart();
      WordFound = false;
      PlayEffect("wavs/invalid.wav", false);
    }
  };
  refuseIfFound(ListBox1);
  refuseIfFound(ListBox2);
  // A word accepted by an acceptance still running below (its line cancelled, the word traced again) is
  // the player's already, though not yet filed.
  if (WordFound && AcceptedNotFiled(CurrentWord)) {
    ShowBanner("   ALREADY USED");
    Timer2->Restart();
    WordFound = false;
    PlayEffect("wavs/invalid.wav", false);
  }
}
