#pragma once
// Where things lie on the 1024 x 768 window, and the looks the two boards can take. Every place the game
// draws to or puts a control on is named here, so a place is changed in one spot.
#include "platform/picture.h"
#include "rules/board.h"
#include "rules/text.h"

// The window itself.
constexpr int kWindowWidth = 1024, kWindowHeight = 768;

// ---- The boards ----

// The big board: 5 x 5 dice of 64 pixels. Its corner starts here and lives on in BoardLeft and BoardTop.
constexpr int kDieSize = 64, kBoardSize = kBoardSide * kDieSize;
constexpr int kBoardLeft = 250, kBoardTop = 256;
inline constexpr TRect kBoardArea = Bounds(kBoardLeft, kBoardTop, kBoardSize, kBoardSize);
// The results, the review and the configuration panel take the board's place.
inline constexpr TRect kResultsArea = kBoardArea;
// The opponent's small board under the big one: 5 x 5 tiles of 16 pixels (CpuBoardLeft, CpuBoardTop).
constexpr int kSmallTileSize = 16;
constexpr int kSmallBoardLeft = 250, kSmallBoardTop = 656;

// How the big board shows its dice.
enum class TBoardLook {
  Letters = 1,  // the letters, the picked ones lit
  Dark = 2,     // the letters hidden (paused)
  Dealing = 3,  // hidden dice flickering while the board is dealt
  Glitter = 4,  // between games: every die a random look
};
// How the small board shows its tiles.
enum class TSmallBoardLook {
  Marks = 0,    // grey tiles with the opponent's last word in green
  Dealing = 1,  // random tiles flashing green while the board is dealt
  Dark = 2,     // all dark (paused, or no opponent)
  Glitter = 3,  // between games: every tile a random look
};

// The word being picked, under the big board: up to seven letters of 32 pixels.
constexpr int kWordLetterSize = 32;
inline constexpr TRect kWordLine = Bounds(296, 600, 7 * kWordLetterSize, kWordLetterSize);

// ---- The strips above the board ----

// The message panel: lines of 8-pixel characters typed on the bottom row and scrolled up a line of 10.
inline constexpr TRect kMessagePanel{360, 58, 528, 143};
constexpr int kPanelTextX = 365, kPanelTextY = 133, kPanelLineHeight = 10;
// What a scroll moves up by one pixel a step: the panel's rows under its top margin.
inline constexpr TRect kPanelScroll{kPanelTextX, kMessagePanel.Top + 6, kMessagePanel.Right, kMessagePanel.Bottom};
// The banner: 18 characters of 16 pixels with a pixel between, sliding in from the right.
constexpr int kBannerChars = 18, kBannerCharSize = 16, kBannerGap = 1;
constexpr int kBannerLeft = 257, kBannerTop = 202;

// The four counters of four 48-pixel digits, and the two last-word strips under them.
constexpr int kCounterDigitSize = 48;  // and kCounterDigits of them
inline constexpr TRect kPlayerScoreCounter = Bounds(592, 37, kCounterDigits* kCounterDigitSize, kCounterDigitSize);
inline constexpr TRect kPlayerWordsCounter = Bounds(592, 119, kCounterDigits* kCounterDigitSize, kCounterDigitSize);
inline constexpr TRect kCpuScoreCounter = Bounds(808, 37, kCounterDigits* kCounterDigitSize, kCounterDigitSize);
inline constexpr TRect kCpuWordsCounter = Bounds(808, 119, kCounterDigits* kCounterDigitSize, kCounterDigitSize);
inline constexpr TRect kPlayerLastWord{592, 202, 784, 218};
inline constexpr TRect kCpuLastWord{808, 202, 1000, 218};
// In a last-word strip the 16-pixel letters start a little in, the three-digit score near the right end.
constexpr int kLastWordTile = 16, kLastWordLettersIn = 8, kLastWordScoreIn = 136;

// ---- The left column ----

// The name box, the opponent's portrait and the buttons (each 32 pixels square unless said).
inline constexpr TRect kNameBox = Bounds(54, 228, 91, 25);
// The opponent's portrait: one 90 x 106 cell of its sheet, drawn two pixels wider.
constexpr int kPortraitCellWidth = 90, kPortraitCellHeight = 106;
inline constexpr TRect kPortrait{54, 280, 146, 386};
constexpr int kButtonSize = 32;
inline constexpr TRect kSettingsButton = Bounds(168, 264, kButtonSize, kButtonSize);
inline constexpr TRect kEffectsSwitch = Bounds(168, 312, kButtonSize, kButtonSize);
inline constexpr TRect kMusicSwitch = Bounds(168, 360, kButtonSize, kButtonSize);
inline constexpr TRect kLevelDownArrow = Bounds(54, 360, 33, 33);
inline constexpr TRect kLevelUpArrow = Bounds(112, 360, 33, 33);
inline constexpr TRect kStopButton = Bounds(54, 408, kButtonSize, kButtonSize);
inline constexpr TRect kPauseButton = Bounds(112, 408, kButtonSize, kButtonSize);
inline constexpr TRect kPlayButton = Bounds(168, 408, kButtonSize, kButtonSize);
// The background's BEST WORD heading under the buttons: a hint on a button stops short of it.
inline constexpr TRect kBestWordHeading{35, 466, 213, 480};
// The best word ever under its heading, 16-pixel tiles: the word with its three-digit score, then who
// found it.
constexpr int kRecordTile = 16;
inline constexpr TRect kBestWordLine{35, 485, 211, 501};
inline constexpr TRect kBestWordByLine{35, 504, 211, 520};
constexpr int kBestWordScoreLeft = 163;
// The high-score table: the best place on top, the other nine a little apart below it, each a name of
// up to six letters and a four-digit score.
inline constexpr TRect kHiScoreTable{35, 560, 213, 730};
constexpr int kHiScoreFirstTop = 560, kHiScoreRestTop = 570, kHiScoreScoreLeft = 149;
// The quit mark in the window's top right corner.
inline constexpr TRect kQuitMark = Bounds(992, 0, 32, 33);

// ---- The right column and the bottom ----

// The two found-word lists: the player's and the opponent's.
inline constexpr TRect kPlayerWordList = Bounds(597, 256, 183, 479);
inline constexpr TRect kCpuWordList = Bounds(813, 256, 183, 479);
// The time bar: as many pixels wide as seconds are left.
inline constexpr TRect kTimeBar = Bounds(382, 680, 180, 24);

// The keys of the moment, along the window's foot, and the help screen (F1) over the board.
inline constexpr TRect kHelpLine = Bounds(8, 742, 1008, 16);
inline constexpr TRect kHelpScreen = kBoardArea;
constexpr int kHelpScreenLineHeight = 12;

// ---- The results ----

// The results' lines, centred across the board area, each 18 pixels high, from the title to the web link.
constexpr int kResultsLineHeight = 18;
constexpr int kResultsTitleTop = 280, kResultsOutcomeTop = 320, kResultsBestWordTop = 368, kResultsBestScoreTop = 392,
              kResultsSixesTop = 432, kResultsSevensTop = 464, kResultsBonusTop = 496, kResultsLinkTop = 544;
// The review after a game: its link over the results (the free row between bonus seconds and the web link), and
// its list over the two found-word lists.
inline constexpr TRect kReviewLink{250, 520, 570, 538};
// The review's right column, over the two found-word lists, top to bottom: the views (1-4), the sorts, the
// view's tally, the player's finds by length (two lines), the list in three columns, its scroll bar, the
// keys' help, the chosen word's meaning (two lines) and the link to look it up.
constexpr int kReviewColumnLeft = 597, kReviewColumnRight = 996;
inline constexpr TRect kReviewColumn{kReviewColumnLeft, 256, kReviewColumnRight, 735};
constexpr int kReviewLinkWidth = 96, kReviewSortLinkWidth = 64;
inline constexpr TRect kReviewViewRow{kReviewColumnLeft, 256, kReviewColumnRight, 272};
inline constexpr TRect kReviewSortRow{kReviewColumnLeft, 276, kReviewColumnRight, 292};
inline constexpr TRect kReviewTally{kReviewColumnLeft, 298, kReviewColumnRight, 314};
inline constexpr TRect kReviewLengths{kReviewColumnLeft, 316, kReviewColumnRight, 346};
inline constexpr TRect kReviewList{kReviewColumnLeft, 350, kReviewColumnRight, 652};
constexpr int kReviewColumns = 3;
inline constexpr TRect kReviewScrollBar{kReviewColumnLeft, 655, kReviewColumnRight, 660};
inline constexpr TRect kReviewHelp{kReviewColumnLeft, 664, kReviewColumnRight, 678};
inline constexpr TRect kReviewMeaning{kReviewColumnLeft, 684, kReviewColumnRight, 716};
inline constexpr TRect kReviewLookUp{kReviewColumnRight - 120, 718, kReviewColumnRight, 734};
// Left of it, the player's own words: ban the chosen word, or lift its ban.
inline constexpr TRect kReviewBan{kReviewColumnLeft, 718, kReviewColumnLeft + 160, 734};
// The game's refused words, each with its ADD link, take the list's last rows: a title and two rows of
// three, the list's columns.
constexpr int kReviewAddable = 6, kReviewAddRowHeight = 16, kReviewAddWordWidth = 80;
inline constexpr TRect kReviewRefused{kReviewColumnLeft, 604, kReviewColumnRight, 652};
inline constexpr TRect kReviewListShort{kReviewColumnLeft, 350, kReviewColumnRight, 602};
// The place of a die in the chosen word, in a 16-pixel digit at the die's top left corner.
constexpr int kPathDigitSize = 16, kPathDigitInset = 3;
// Where the board's dice show (in the review, where the link reads BACK; after Stop, or a game without a word,
// over the glitter) the link lies just under the board instead, as wide as its text: at y 520 it would hide the
// bottom row of dice.
inline constexpr TRect kReviewLinkUnderBoard{kBoardLeft, kBoardTop + kBoardSize + 2, kBoardLeft + kBoardSize,
                                             kBoardTop + kBoardSize + 2 + kResultsLineHeight};
// Between games, inside the word line's box (clear of the results and of the site link's row): the last
// game's code on the first row, the choices of the next board on the second.
inline constexpr TRect kCodeRow{kWordLine.Left, kWordLine.Top + 1, kWordLine.Right, kWordLine.Top + 15};
inline constexpr TRect kBoardChoiceRow{kWordLine.Left, kWordLine.Top + 17, kWordLine.Right, kWordLine.Bottom - 1};
// Under the word line's box: practice's choices between games, and its hint during practice.
inline constexpr TRect kPracticeRow{kWordLine.Left, kWordLine.Bottom + 5, kWordLine.Right, kWordLine.Bottom + 19};

// ---- The statistics ----

// The link that opens them lies under the high-score table, well away from the results' link to the
// maker's site (a click there ends the program) and from the row under the board. The screen covers the
// board, the row under it and the two found-word lists; its control to clear the history lies in its title
// row, the question it asks beside it.
inline constexpr TRect kStatsLink{35, 738, 213, 756};
inline constexpr TRect kStatsArea{246, 252, 1000, 742};
inline constexpr TRect kStatsClearLink{kStatsArea.Right - 150, kStatsArea.Top + 12, kStatsArea.Right - 14,
                                       kStatsArea.Top + 28};
inline constexpr TRect kStatsAsk{kStatsArea.Left + 200, kStatsArea.Top + 12, kStatsArea.Right - 170,
                                 kStatsArea.Top + 28};
inline constexpr TRect kStatsYes{kStatsArea.Right - 166, kStatsArea.Top + 12, kStatsArea.Right - 90,
                                 kStatsArea.Top + 28};
inline constexpr TRect kStatsNo{kStatsArea.Right - 86, kStatsArea.Top + 12, kStatsArea.Right - 14, kStatsArea.Top + 28};

// The settings panel lies over the board; its OK button, in the panel's own coordinates.
inline constexpr TRect kPanelOkButton = Bounds(224, 280, 83, 25);
