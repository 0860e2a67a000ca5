// The statistics screen's picture. Every figure comes from the log's core (rules/gamelog.h); this only
// lays them out: the score line with its average and best, the board's share by word length, wins and
// losses by level, and the bests.
#include "screen/stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/controls.h"
#include "platform/font.h"

namespace {

// The game's own colours: the panels' near-black navy and frame, the headings' gold, the opponent's lime.
const uint32_t kFill = RGB(4, 6, 24);
const uint32_t kFrame = RGB(72, 86, 125);
const uint32_t kGold = RGB(240, 190, 90);
const uint32_t kWhite = RGB(255, 255, 255);
const uint32_t kGrey = RGB(128, 128, 128);
const uint32_t kGrid = RGB(30, 38, 70);
const uint32_t kLime = RGB(0, 255, 0);
const uint32_t kScoreBlue = RGB(110, 160, 255);
const uint32_t kLoss = RGB(220, 70, 60);
const uint32_t kTrack = RGB(24, 30, 60);

const TFont kTitle{"Lucida Console", 18, kGold, true, false};
const TFont kHeading{"Lucida Console", 12, kGold, true, false};
const TFont kText{"Lucida Console", 11, kWhite, false, false};
const TFont kSmall{"Lucida Console", 10, kGrey, false, false};

// Wraps the target picture and keeps a record of each string drawn with its top left position;
// DrawStatistics hands that record to its caller. Text has to go through these methods to be
// listed. The picture is held by reference and must outlive the canvas.
class TCanvas {
 public:
  explicit TCanvas(TPicture& p) : p_(p) {}
  std::vector<TStatsText> Texts;

  void Text(int x, int y, const TFont& f, const std::string& s) {
    DrawText(p_, x, y, f, s, Bounds(0, 0, p_.Width(), p_.Height()));
    Texts.push_back({s, x, y});
  }
  // Turns the right edge into a left one by measuring the string in the same font, so the recorded
  // x is the left edge here too.
  void TextRight(int right, int y, const TFont& f, const std::string& s) { Text(right - TextWidth(f, s), y, f, s); }
  void TextCentred(int centre, int y, const TFont& f, const std::string& s) {
    Text(centre - TextWidth(f, s) / 2, y, f, s);
  }
  void Fill(const TRect& r, uint32_t c) { p_.FillRect(r, c); }
  // Right and Bottom lie just outside a rectangle, hence the - 1: all four edges fall inside r.
  void Frame(const TRect& r, uint32_t c) {
    Fill({r.Left, r.Top, r.Right, r.Top + 1}, c);
    Fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, c);
    Fill({r.Left, r.Top, r.Left + 1, r.Bottom}, c);
    Fill({r.Right - 1, r.Top, r.Right, r.Bottom}, c);
  }
  // A line `width` pixels thick, from one point to the other.
  void Line(double x0, double y0, double x1, double y1, int width, uint32_t c) {
    // One step more than the longer side keeps neighbouring dots within a pixel, so the line has
    // no gaps, and keeps the divisor above zero when both ends meet. From (0, 0) to (10, 4) there
    // are 11 steps and 12 dots.
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps;
      Dot(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), width, c);
    }
  }
  void Dot(int x, int y, int width, uint32_t c) {
    // An odd width is centred on the point: 3 starts at -1. An even one reaches further right and
    // down: 2 starts at 0.
    const int from = -(width - 1) / 2;
    Fill(Bounds(x + from, y + from, width, width), c);
  }
  void Disc(int x, int y, int radius, uint32_t c) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (dx * dx + dy * dy <= radius * radius) p_.SetPixel(x + dx, y + dy, c);
  }

 private:
  TPicture& p_;
};

// The score axis: a round step (1, 2 or 5 times a power of ten) that reaches the best in at most five.
struct TAxis {
  int Step, Steps;
};
// Tries steps 1, 2, 5, 10, 20, 50 and so on, rounding the count up, and takes the first that needs
// no more than five. For a best of 137, 20 would need 7 steps, so 50 is taken with 3 and the axis
// ends at 150.
TAxis ScoreAxis(int best) {
  for (int unit = 1;; unit *= 10)
    for (int k : {1, 2, 5}) {
      const int step = k * unit, steps = (best + step - 1) / step;
      if (steps <= 5) return {step, std::max(1, steps)};
    }
}

// Rounds to the nearest whole percent, so 1 of 3 gives 33%. A whole of zero gives a dash instead
// of a division by zero.
std::string Percent(int part, int whole) {
  if (whole <= 0) return "-";
  return std::to_string(int(std::lround(100.0 * part / whole))) + "%";
}

void ScoreChart(TCanvas& c, const TGameFigures& f) {
  c.Text(14, 40, kHeading, "SCORES, LAST " + std::to_string(f.Scores.size()) + " GAMES");
  const TRect plot = kStatsScoreChart;
  // Practice games alone leave the line empty: an empty plot, its axis at the lowest step.
  const int most = f.Scores.empty() ? 1 : *std::max_element(f.Scores.begin(), f.Scores.end());
  const TAxis axis = ScoreAxis(std::max(1, most));
  const int top = axis.Step * axis.Steps;
  for (int k = 0; k <= axis.Steps; ++k) {
    // Height less one puts step 0 on the plot's bottom row and the last step on its top row, both
    // inside the plot.
    const int y = plot.Bottom - 1 - (plot.Height() - 1) * k / axis.Steps;
    c.Fill({plot.Left, y, plot.Right, y + 1}, k == 0 ? kFrame : kGrid);
    c.TextRight(plot.Left - 6, y - 6, kSmall, std::to_string(axis.Step * k));
  }
  c.Fill({plot.Left, plot.Top, plot.Left + 1, plot.Bottom}, kFrame);
  const size_t n = f.Scores.size();
  auto x = [&](size_t i) {
    // A single game sits in the middle, which also avoids dividing by n - 1 = 0. Otherwise the
    // first and last games stand 4 pixels in from the plot's sides.
    return n < 2 ? (plot.Left + plot.Right) / 2.0 : plot.Left + 4 + (plot.Width() - 8.0) * double(i) / double(n - 1);
  };
  auto y = [&](double v) { return plot.Bottom - 1 - (plot.Height() - 1) * v / top; };
  for (size_t i = 0; i < n; ++i) {
    if (i) c.Line(x(i - 1), y(f.Scores[i - 1]), x(i), y(f.Scores[i]), 1, kScoreBlue);
    // Dots shrink from 3 pixels to 2 above 30 games, where they lie closer together.
    c.Dot(int(std::lround(x(i))), int(std::lround(y(f.Scores[i]))), n <= 30 ? 3 : 2, kScoreBlue);
  }
  // Drawn after the scores, so the average lies on top where they cross. Average is read with the
  // same index as Scores and needs an entry for every game; one game alone draws no line.
  for (size_t i = 1; i < n; ++i) c.Line(x(i - 1), y(f.Average[i - 1]), x(i), y(f.Average[i]), 2, kLime);
  // The legend, under the plot.
  c.Fill(Bounds(plot.Left, plot.Bottom + 12, 14, 2), kScoreBlue);
  c.Text(plot.Left + 18, plot.Bottom + 6, kSmall, "SCORE");
  c.Fill(Bounds(plot.Left + 80, plot.Bottom + 12, 14, 2), kLime);
  c.Text(plot.Left + 98, plot.Bottom + 6, kSmall, "AVERAGE OF " + std::to_string(kMovingAverageGames) + " GAMES");
  c.TextRight(plot.Right, plot.Bottom + 6, kSmall, "OLDEST TO NEWEST");
  // The best, marked where it lies, its score beside it on the side with room.
  if (f.BestAt < 0) return;
  // BestAt is an index into Scores, not a game number; a negative one has already returned above.
  const int bx = int(std::lround(x(size_t(f.BestAt)))), by = int(std::lround(y(f.Scores[size_t(f.BestAt)])));
  c.Disc(bx, by, 4, kGold);
  const std::string best = "BEST " + std::to_string(f.Scores[size_t(f.BestAt)]);
  const int w = TextWidth(kText, best);
  // The label goes right of the disc if it ends before the plot's edge, otherwise left of it. Its
  // top is held to at most 14 pixels above the plot, however high the best lies.
  c.Text(bx + 8 + w < plot.Right ? bx + 8 : bx - 8 - w, std::max(plot.Top - 14, by - 16),
         TFont{kText.Name, 11, kGold, true}, best);
}

void ShareBars(TCanvas& c, const TGameFigures& f) {
  c.Text(14, 284, kHeading, "BOARD FOUND, LAST " + std::to_string(f.ShareGames) + " GAMES");
  const TRect bars = kStatsShareBars;
  if (f.ShareGames == 0) {
    c.Text(14, bars.Top, kSmall, "NO GAME WITH THE BOARD'S WORDS COUNTED");
    return;
  }
  // One row for each word length, the first being kLogMinLength; Found and OnBoard are indexed the
  // same way.
  const int row = bars.Height() / kLogLengths;
  for (int k = 0; k < kLogLengths; ++k) {
    const int top = bars.Top + row * k;
    const int found = f.Found[size_t(k)], onBoard = f.OnBoard[size_t(k)];
    c.Text(14, top + 3, kText, std::to_string(kLogMinLength + k) + " LETTERS");
    const TRect track{bars.Left, top + 2, bars.Right, top + row - 8};
    c.Fill(track, kTrack);
    // With no words of this length on the board the track stays empty and Percent shows a dash.
    // With 3 found of 12, a quarter of the track is filled. The frame comes afterwards so that the
    // fill cannot cover it.
    if (onBoard > 0)
      c.Fill(
          {track.Left, track.Top, track.Left + int(std::lround(double(track.Width()) * found / onBoard)), track.Bottom},
          kLime);
    c.Frame(track, kFrame);
    c.Text(track.Right + 8, top + 3, kText, std::to_string(found) + " OF " + std::to_string(onBoard));
    c.TextRight(470, top + 3, TFont{kText.Name, 11, kGold, true}, Percent(found, onBoard));
  }
}

// All bars share one scale: the level with the most wins and losses together fills the track, and
// the others are drawn in proportion to it.
void LevelBars(TCanvas& c, const TGameFigures& f, const std::vector<std::string>& names) {
  c.Text(490, 40, kHeading, "WINS AND LOSSES BY LEVEL");
  const TRect bars = kStatsLevelBars;
  // Starting at 1 keeps the divisions below valid when no level has a win or a loss.
  int most = 1;
  for (const TLevelTally& t : f.Levels) most = std::max(most, t.Wins + t.Losses);
  const int row = bars.Height() / int(std::max<size_t>(1, f.Levels.size()));
  for (size_t i = 0; i < f.Levels.size(); ++i) {
    const TLevelTally& t = f.Levels[i];
    const int top = bars.Top + row * int(i);
    // The tally's own name comes first, then the name at the same position in the list passed in,
    // and last the level's number.
    std::string name = !t.Name.empty() ? t.Name : i < names.size() ? names[i] : "LEVEL " + std::to_string(t.Level);
    c.Text(490, top + 2, kText, name);
    // Both widths round down and wins plus losses never exceed most, so the two parts cannot run
    // past the track. With most at 8, 3 wins and 1 loss take three eighths and one eighth of it.
    const int wins = bars.Width() * t.Wins / most, losses = bars.Width() * t.Losses / most;
    c.Fill({bars.Left, top + 2, bars.Right, top + 14}, kTrack);
    c.Fill({bars.Left, top + 2, bars.Left + wins, top + 14}, kLime);
    c.Fill({bars.Left + wins, top + 2, bars.Left + wins + losses, top + 14}, kLoss);
    c.Text(bars.Left, top + 16, kSmall, std::to_string(t.Wins) + " WON  " + std::to_string(t.Losses) + " LOST");
  }
  c.Text(490, bars.Bottom + 4, kText, "SOLO GAMES: " + std::to_string(f.SoloGames));
  // Practice apart: its games have no clock, so they are counted here and nowhere among the wins.
  c.TextRight(kStatsBests.Right, bars.Bottom + 4, kText,
              "PRACTICE " + std::to_string(f.PracticeGames) + ", HINTS " + std::to_string(f.HintsUsed));
}

// The lines share the cursor y, which each one moves down, so their order here is their order on
// the screen and an omitted line leaves no gap.
void Bests(TCanvas& c, const TGameFigures& f, int dailyStreak) {
  c.Text(490, 262, kHeading, "PERSONAL BESTS");
  const TRect b = kStatsBests;
  int y = b.Top;
  auto line = [&](const std::string& what, const std::string& value, const std::string& when) {
    c.Text(b.Left, y, kText, what);
    c.TextRight(b.Right, y, TFont{kText.Name, 11, kGold, true}, value);
    if (!when.empty()) c.TextRight(b.Right, y + 13, kSmall, when.substr(0, 10));
    // A line with a date under it takes 28 pixels, one without takes 19.
    y += when.empty() ? 19 : 28;
  };
  // A negative value means there is no best yet and shows as a dash; zero is a real result and is
  // printed.
  auto value = [](const TBest& best) { return best.Value < 0 ? std::string("-") : std::to_string(best.Value); };
  line("BEST GAME", value(f.BestGame), f.BestGame.When);
  line("MOST WORDS", value(f.MostWords), f.MostWords.When);
  line("LONGEST WORD", f.LongestWord.Word.empty() ? "-" : f.LongestWord.Word, f.LongestWord.When);
  line("BEST WORD", f.BestWord.Word.empty() ? "-" : f.BestWord.Word + " " + std::to_string(f.BestWord.Value),
       f.BestWord.When);
  // A negative streak leaves the line out altogether, while 0 is shown as 0 DAYS.
  if (dailyStreak >= 0) line("DAILY STREAK", std::to_string(dailyStreak) + (dailyStreak == 1 ? " DAY" : " DAYS"), "");
  y += 2;
  c.Fill({b.Left, y, b.Right, y + 1}, kFrame);
  y += 8;
  line("GAMES PLAYED", std::to_string(f.Games), "");
  line("TIME PLAYED", PlayedTime(f.SecondsPlayed), "");
}

}  // namespace

// Paints over the whole target, then takes one of three ways: the error text alone, a notice that
// there are no games, or the four sections. Returns each string drawn with its position.
std::vector<TStatsText> DrawStatistics(TPicture& target, const TGameFigures& figures, const std::string& error,
                                       const std::vector<std::string>& levelNames, int dailyStreak) {
  TCanvas c(target);
  const TRect all = Bounds(0, 0, target.Width(), target.Height());
  c.Fill(all, kFill);
  c.Frame(all, kFrame);
  c.Frame({all.Left + 2, all.Top + 2, all.Right - 2, all.Bottom - 2}, kGrid);
  c.Text(14, 10, kTitle, "STATISTICS");
  c.TextRight(all.Right - 14, all.Bottom - 20, kSmall, "ESC, F2 OR A CLICK: BACK");
  if (!error.empty()) {
    int y = 80;
    c.Text(14, 50, kHeading, "THE GAME LOG CANNOT BE READ");
    for (const std::string& l : BreakLines(kText, error, all.Width() - 28)) {
      c.Text(14, y, kText, l);
      y += 16;
    }
    // Texts is a member, so a plain return would copy the vector; the move hands it over, and the
    // canvas is not used again.
    return std::move(c.Texts);
  }
  if (figures.Games == 0) {
    c.TextCentred(all.Width() / 2, all.Height() / 2 - 30, kTitle, "NO GAME YET");
    c.TextCentred(all.Width() / 2, all.Height() / 2 + 4, kText,
                  "EVERY GAME THAT ENDS (TIME OUT OR STOP) IS KEPT, AND ITS FIGURES SHOW HERE.");
  } else {
    ScoreChart(c, figures);
    ShareBars(c, figures);
    LevelBars(c, figures, levelNames);
    Bests(c, figures, dailyStreak);
  }
  // Reached with or without games to show, but not after an error, which has returned already.
  if (figures.BadLines > 0)
    c.Text(
        14, all.Bottom - 20, kSmall,
        std::to_string(figures.BadLines) +
            (figures.BadLines == 1 ? " LINE OF DATA/GAMES.CSV DOES NOT READ" : " LINES OF DATA/GAMES.CSV DO NOT READ") +
            ": KEPT, LEFT OUT");
  return std::move(c.Texts);
}
