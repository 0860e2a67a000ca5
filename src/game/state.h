#pragma once
// Every variable of the game, by its name. TForm1 owns one instance, so each window starts afresh.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/dice.h"
#include "rules/formats.h"
#include "rules/game.h"
#include "rules/typing.h"
#include "screen/layout.h"

struct TParticle {
  int32_t X = 0, Y = 0, Colour = 0, Kind = 0, FallSpeed = 0, Active = 0;
};

struct TDisplayRecord {
  int Width = 0, Height = 0, BitsPerPixel = 0, RefreshRate = 0;
};

struct TGameState {
  // The game itself: its board, words, scores and clock.
  TGame Game;
  // Game flow.
  bool GameRunning = false;
  bool Paused = false;
  // Dice and boards.
  TLetterTable LetterTable{};
  TDice Dice{};  // as the roll shows them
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
  int WordScore = 0;
  bool Busy = false;
  // Word lists.
  bool WordFound = false;
  std::vector<std::string> PairStarts = std::vector<std::string>(2000);
  int WordCount = 0;
  std::string UsedLetters;  // the letters the word lists use, gathered as they are counted
  std::string CheatKeys;
  // The opponent.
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
