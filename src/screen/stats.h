#pragma once
// The statistics screen's picture: the figures of the game log (rules/gamelog.h) drawn as a score line,
// bars and the personal bests, in the game's fonts and colours.
#include <string>
#include <vector>

#include "platform/picture.h"
#include "rules/gamelog.h"

// One text the picture shows, where it lies in the picture; the tests read the screen's numbers here.
struct TStatsText {
  std::string Text;
  int X = 0, Y = 0;
};

// Draws the whole screen into `target` (the size of kStatsArea). `error`, when not empty, says why the
// log could not be read and is shown instead of the figures. `levelNames` name the levels 1 .. 5 that the
// log gives no name for. `dailyStreak` is the days in a row of the daily board (-1: not known).
std::vector<TStatsText> DrawStatistics(TPicture& target, const TGameFigures& figures, const std::string& error,
                                       const std::vector<std::string>& levelNames, int dailyStreak);

// Where the parts lie in the picture, for the controls laid over it and for the tests.
inline constexpr TRect kStatsScoreChart{58, 66, 470, 248};   // the score line's plot
inline constexpr TRect kStatsShareBars{124, 310, 350, 460};  // the board's share by length
inline constexpr TRect kStatsLevelBars{600, 66, 740, 236};   // wins and losses by level
inline constexpr TRect kStatsBests{500, 286, 744, 470};      // the personal bests
