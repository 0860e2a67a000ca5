#pragma once
// Where things lie on the 1024 x 768 window.
#include "platform/picture.h"

// The opponent's portrait: one 90 x 106 cell of its sheet, drawn two pixels wider.
constexpr int kPortraitCellWidth = 90, kPortraitCellHeight = 106;
inline constexpr TRect kPortrait{54, 280, 146, 386};
// The background's BEST WORD heading under the buttons: a hint on a button stops short of it.
inline constexpr TRect kBestWordHeading{35, 466, 213, 480};
// The big board's area, blanked under the results.
inline constexpr TRect kResultsArea{250, 256, 570, 576};
// The review after a game: its link in the board area (the results' free row above the web link), and
// its list over the two found-word lists.
inline constexpr TRect kReviewLink{250, 520, 570, 538};
// In the review the link, reading BACK, lies just under the board, as wide as its text: at y 520 it would
// hide the bottom row's letters.
constexpr int kReviewBackTop = 578;
inline constexpr TRect kReviewList{597, 256, 996, 735};
