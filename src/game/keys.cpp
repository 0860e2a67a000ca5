// Keys typed at the window: a short buffer in which two typed words are recognised.
#include <algorithm>

#include "app/form.h"

namespace {
const char* const kExtraTimeWord = "WOFT";
const char* const kStealWord = "QUARL";

std::string Capitals(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void TForm1::FormKeyPress(char key) {
  // Switching on a running timer keeps its count: the buffer empties three seconds after a burst's first key.
  Timer4->SetEnabled(true);
  CheatKeys += key;
  if (Capitals(CheatKeys) == kExtraTimeWord) {
    Timer4->SetEnabled(false);
    CheatKeys.clear();
    SecondsLeft = kGameSeconds;
    Timer2->Restart();
    ShowBanner(" EXTRA TIME CHEAT");
    PlayEffect("wavs/accept.wav", true);
    PlayEffect("wavs/beat.wav", true);
    PlayEffect("wavs/accept.wav", true);
  }
  // Keys typed during the banner above may have filled the buffer again: it is looked at afresh.
  if (Capitals(CheatKeys) == kStealWord) {
    Timer4->SetEnabled(false);
    CheatKeys.clear();
    Timer2->Restart();
    ShowBanner("  STEALING WORDS");
    // The banner pumps: the lists and counts are read after it.
    std::vector<std::string> taken = ListBox2->Items();
    for (const std::string& word : taken) ListBox1->Add(word);
    ListBox2->Clear();
    PlayerWordCount += CpuWordCount;
    CpuWordCount = 0;
    DrawPlayerWords(PlayerWordCount);
    DrawCpuWords(0);
    PlayerScore = std::min(kScoreCap, PlayerScore + CpuScore);
    CpuScore = 0;
    DrawCpuScore(0);
    DrawPlayerScore(PlayerScore);
    ClearLastWords();
    for (int i = 0; i < 3; ++i) PlayEffect("wavs/accept.wav", true);
  }
}

void TForm1::Timer4Timer() {
  Timer4->SetEnabled(false);
  CheatKeys.clear();
}
