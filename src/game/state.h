#pragma once
// Every variable of the game, by its name. TForm1 owns one instance, so each window starts afresh.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/formats.h"
#include "rules/typing.h"
#include "screen/layout.h"

// A game lasts three minutes; the clock never runs above that, not even with bonus seconds.
constexpr int kGameSeconds = 180;
// A six- or seven-letter word adds these seconds to the clock.
constexpr int kBonusSecondsSix = 5, kBonusSecondsSeven = 10;
// Neither side's score rises above this: the counters show four digits.
constexpr int kScoreCap = 9999;

// Six face letters and a taken flag ("0" free, "1" on the board): exactly 7 characters.
using TLetterDie = std::string;
// The language's 26 letters, most frequent first; entry k at index k - 1.
using TLetterTable = std::array<std::string, 26>;

struct TParticle {
  int32_t X = 0, Y = 0, Colour = 0, Kind = 0, FallSpeed = 0, Active = 0;
};

struct TDisplayRecord {
  int Width = 0, Height = 0, BitsPerPixel = 0, RefreshRate = 0;
};

struct TGameState {
  // Game flow.
  int SecondsLeft = kGameSeconds;
  bool GameRunning = false;
  bool Paused = false;
  // Dice and boards.
  TLetterTable LetterTable{};
  std::array<TLetterDie, 25> Dice{};  // die n at index n - 1
  TBoard BoardShown, BoardShownMarks, BoardCpu, BoardCpuMarks;
  int GamesPlayed = 0;
  // The word being built.
  std::string CurrentWord;
  int WordLength = 0;
  bool FirstPick = false;
  int LastCol = 0, LastRow = 0;
  TTypedWord TypedWord;  // its dice, and how many of them were clicked
  int MouseX = 0, MouseY = 0;
  // Scoring.
  int PlayerScore = 0;
  int PlayerWordCount = 0;
  int WordScore = 0;
  std::string GameBestWord;
  int GameBestScore = 0;
  int BonusSeconds = 0;
  bool Busy = false;
  // Word lists.
  bool WordFound = false;
  std::vector<std::string> PairStarts = std::vector<std::string>(2000);
  int WordCount = 0;
  std::string CheatKeys;
  // The opponent.
  int CpuScore = 0, CpuWordCount = 0;
  std::vector<std::string> LengthWords;
  int OpponentLevel = 1;
  std::string OpponentName;
  int CpuMinLength = 0, CpuMaxLength = 0;
  std::array<int, 8> CpuOdds{};  // indexed by word length 3..7
  // Records and settings.
  std::array<THiScoreRow, 11> HiScoreRows{};
  std::string BestWordEver, BestWordEverBy;
  int BestWordEverScore = 0;
  std::string Language = "english";
  bool FullScreen = false;
  std::string AlphaBlendSetting;
  // Sound.
  bool SoundOff = false, MusicOff = false;
  // Shell.
  bool UpdateWaiting = false;
  bool ShuttingDown = false;
  TDisplayRecord DisplayMode, SavedDisplay;
  // Screen.
  int BoardLeft = kBoardLeft, BoardTop = kBoardTop;
  int CpuBoardLeft = kSmallBoardLeft, CpuBoardTop = kSmallBoardTop;
  std::array<TParticle, 2000> Particles{};
  bool TypingBusy = false, ScrollBusy = false;
};
