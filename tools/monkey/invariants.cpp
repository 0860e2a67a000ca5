#include "invariants.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "app/form.h"
#include "rules/opponent.h"
#include "rules/scoring.h"

namespace {
constexpr int kBannerX = kBannerLeft, kBannerY = kBannerTop, kBannerCells = kBannerChars;

bool Same(const TPicture& surface, int x, int y, const TPicture& sheet, int sx, int sy, int w, int h,
          const std::set<std::pair<int, int>>& skip = {}) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!skip.empty() && skip.count({x + i, y + j})) continue;
      if (surface.Pixel(x + i, y + j) != sheet.Pixel(sx + i, sy + j)) return false;
    }
  return true;
}

int CappedSum(const std::vector<std::string>& words) {
  long sum = 0;
  for (auto& w : words) sum += ScoreOf(w);
  return int(std::min<long>(9999, sum));
}

std::string Value(const std::string& entry, const std::string& key) {
  std::string k = "\"" + key + "\":\"";
  size_t at = entry.find(k);
  if (at == std::string::npos) return {};
  at += k.size();
  return entry.substr(at, entry.find('"', at) - at);
}
}  // namespace

namespace {
// The message of a log entry {"message":"...","row":n}, and its row; false for other entries.
bool MessageOf(const std::string& entry, std::string& text, int& row) {
  if (entry.rfind("{\"message\":", 0) != 0) return false;
  text = Value(entry, "message");
  size_t at = entry.find("\"row\":");
  row = at == std::string::npos ? -1 : std::atoi(entry.c_str() + at + 6);
  return true;
}

std::string FileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Listed(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Which of a button's two pictures shows.
std::string Shows(const TControl* active, const TControl* inactive, const char* name) {
  if (active->Visible() == inactive->Visible()) return std::string(name) + " shows both or neither of its pictures";
  return active->Visible() ? "active" : "inactive";
}
}  // namespace

void ClockTicked(TForm1& f, TWatch& w) {
  const uint64_t now = f.App.Now(), count = f.Timer1->SwitchedOn();
  const uint64_t from = w.TickCount == count && w.TickAt >= count ? w.TickAt : count;
  const bool sound = w.WaitedSoundsPlaying > 0 || w.WaitedSoundEnd >= from;
  // Held back: the last tick's own handler was still running when this one came due.
  const bool held =
      w.TickReturnedOf == from && from == w.TickAt && w.TickReturnedAt > from + uint64_t(f.Timer1->Interval);
  if (!sound && now - from > (held ? kClockHeldGapMs : kClockGapMs))
    w.Seen.push_back("the clock did not tick for " + std::to_string(now - from) + " ms of a running game (from " +
                     std::to_string(from) + " to " + std::to_string(now) + ")");
  w.TickAt = now;
  w.TickCount = count;
}

void ClockTickReturned(TForm1& f, TWatch& w, uint64_t began) {
  w.TickReturnedAt = f.App.Now();
  w.TickReturnedOf = began;
}

void WaitedSoundBegins(TWatch& w) { ++w.WaitedSoundsPlaying; }
void WaitedSoundEnds(TForm1& f, TWatch& w) {
  --w.WaitedSoundsPlaying;
  w.WaitedSoundEnd = f.App.Now();
}

bool CounterShows(TForm1& f, int left, int top, int row, int value) {
  std::string s = CounterDigits(value);
  for (int i = 0; i < 4; ++i) {
    int d = s[size_t(i)] >= '0' && s[size_t(i)] <= '9' ? s[size_t(i)] - '0' : 10;
    if (!Same(f.Surface, left + 48 * i, top, f.Image4, d * 48, row * 48, 48, 48)) return false;
  }
  return true;
}

bool BoardLooksDark(TForm1& f) {
  std::set<std::pair<int, int>> specks;
  for (const TParticle& p : f.Particles)
    if (p.Active) specks.insert({p.X, p.Y});
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) {
      int k = f.BoardShown.At(c, r) - 'A';
      if (k < 0 || k > 25) continue;
      int x = f.BoardLeft + 64 * c, y = f.BoardTop + 64 * r;
      // Picked dice show their dark picked look; a cancel turns them into plain dark dice.
      if (!Same(f.Surface, x, y, f.dark, 64 * k, 64, 64, 64, specks) &&
          !Same(f.Surface, x, y, f.dark, 64 * k, 128, 64, 64, specks))
        return false;
    }
  return true;
}

bool BannerBlank(TForm1& f) {
  for (int i = 1; i <= kBannerCells; ++i)
    if (!Same(f.Surface, kBannerX + 17 * (i - 1) + 1, kBannerY, f.fontbmp, BannerCell(' ') * 16, 0, 16, 16))
      return false;
  return true;
}

std::vector<std::string> CheckInvariants(TForm1& f, TWatch& w, const std::vector<std::string>& log) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& s) { faults.push_back(s); };

  faults = std::exchange(w.Seen, {});
  const uint64_t now = f.App.Now();
  bool bannerShown = false;
  for (auto& e : log) {
    std::string text;
    int row = 0;
    if (MessageOf(e, text, row) && row == 0) {
      size_t open = text.rfind(" [");
      if (open != std::string::npos) w.Announced.insert(text.substr(0, open));
    }
    if (e.rfind("{\"banner\":", 0) == 0) {
      bannerShown = true;
      std::string b = Value(e, "banner");
      if (b == "     ROLLING") w.Announced.clear(), w.AcceptBanners = 0;
      if (b == "  WORD ACCEPTED" || b == "    BEST WORD") ++w.AcceptBanners;
    }
    if (e.rfind("{\"music\":", 0) == 0) {
      std::string op = Value(e, "music");
      if (op == "play" || op == "pause" || op == "stop") w.Music = op;
      if (op == "freetune") w.Music = "stop";
    }
    if (e.rfind("{\"error\":", 0) == 0 && !w.FilesMadeBad) fault("an error box without a spoiled file: " + e);
    if (e == "{\"banner\":\"     ROLLING\"}") w.LevelChanged = false;  // a game start resets the scores
  }

  // Found words: the game's own record, which the two lists show; none twice, none on both sides.
  auto words = [](const std::vector<TFoundWord>& found) {
    std::vector<std::string> out;
    for (const TFoundWord& w : found) out.push_back(w.Word);
    return out;
  };
  const std::vector<std::string> mine = words(f.Game.PlayerWords), theirs = words(f.Game.CpuWords);
  // The lists keep their words in order of the alphabet.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  if (!w.LevelChanged) {
    if (sorted(f.ListBox1->Items()) != sorted(mine)) fault("ListBox1 does not show the player's words");
    if (sorted(f.ListBox2->Items()) != sorted(theirs)) fault("ListBox2 does not show the opponent's words");
  }
  std::set<std::string> seen;
  for (auto& word : mine)
    if (!seen.insert(word).second) fault("the player holds " + word + " twice");
  std::set<std::string> seenCpu;
  for (auto& word : theirs) {
    if (!seenCpu.insert(word).second) fault("the opponent holds " + word + " twice");
    if (seen.count(word)) fault(word + " is in both lists");
  }

  // Scores and counts follow the lists, and the counters show them; a change of level empties the lists
  // and draws zeros, while the scores stay until the next game.
  if (!w.LevelChanged) {
    if (f.Game.PlayerScore != CappedSum(mine))
      fault("PlayerScore " + std::to_string(f.Game.PlayerScore) + " is not the capped sum of ListBox1's words (" +
            std::to_string(CappedSum(mine)) + ")");
    if (f.Game.PlayerWordCount != int(mine.size()))
      fault("PlayerWordCount " + std::to_string(f.Game.PlayerWordCount) + " but ListBox1 holds " +
            std::to_string(mine.size()));
    if (f.Game.CpuScore != CappedSum(theirs))
      fault("CpuScore " + std::to_string(f.Game.CpuScore) + " is not the capped sum of ListBox2's words (" +
            std::to_string(CappedSum(theirs)) + ")");
    if (f.Game.CpuWordCount != int(theirs.size()))
      fault("CpuWordCount " + std::to_string(f.Game.CpuWordCount) + " but ListBox2 holds " +
            std::to_string(theirs.size()));
    if (!CounterShows(f, 592, 37, 0, f.Game.PlayerScore))
      fault("the score counter does not show " + std::to_string(f.Game.PlayerScore));
    if (!CounterShows(f, 592, 119, 0, f.Game.PlayerWordCount))
      fault("the word counter does not show " + std::to_string(f.Game.PlayerWordCount));
    if (f.OpponentLevel != 0 && (f.GameRunning || f.Paused)) {
      if (!CounterShows(f, 808, 37, 1, f.Game.CpuScore))
        fault("the opponent's score counter does not show " + std::to_string(f.Game.CpuScore));
      if (!CounterShows(f, 808, 119, 1, f.Game.CpuWordCount))
        fault("the opponent's word counter does not show " + std::to_string(f.Game.CpuWordCount));
    }
  }
  if (w.LevelJustChanged) {
    w.LevelJustChanged = false;
    if (f.GameRunning || f.Paused) {
      // A paused game's change keeps the player's words and starts the opponent afresh.
      if (!theirs.empty()) fault("a change of level in a paused game left the opponent's words");
      if (f.OpponentLevel != 0 && (!CounterShows(f, kCpuScoreCounter.Left, kCpuScoreCounter.Top, 1, 0) ||
                                   !CounterShows(f, kCpuWordsCounter.Left, kCpuWordsCounter.Top, 1, 0)))
        fault("a change of level in a paused game left the opponent's counters unzeroed");
    } else {
      if (!mine.empty() || !theirs.empty()) fault("a change of level left words in the lists");
      // Against an opponent all four counters show 0; a change to the solo game clears only the
      // opponent's and leaves the player's as they were.
      if (f.OpponentLevel != 0 && (!CounterShows(f, 592, 37, 0, 0) || !CounterShows(f, 592, 119, 0, 0) ||
                                   !CounterShows(f, 808, 37, 1, 0) || !CounterShows(f, 808, 119, 1, 0)))
        fault("a change of level left the counters unzeroed");
    }
  }

  if (f.Paused) {
    if (f.GameRunning) fault("Paused and GameRunning both set");
    if (f.Timer1->Enabled()) fault("the clock runs while paused");
    if (!BoardLooksDark(f)) fault("the board shows its letters while paused");
    if (w.Music == "play") fault("music plays while paused");
  }
  if (!f.GameRunning && !f.Paused) {
    if (f.Timer1->Enabled()) fault("the clock runs between games");
    if (w.Music == "play") fault("music plays between games");
    if (f.animface->Enabled()) fault("the portrait timer runs between games");
  }
  if (f.GameRunning && !f.Timer1->Enabled()) fault("GameRunning without the clock between handlers");
  // The word being built, clicked or typed, lies on its dice: the dice shown picked are the word's, each
  // touching the one before, none twice, and they spell the word on the line.
  if (f.GameRunning) {
    const TTypedWord word = f.WordOnBoard();
    if (int(word.Cells.size()) != f.WordLength) {
      fault("the word \"" + f.CurrentWord + "\" on the line has no path of dice");
    } else {
      std::set<int> cells(word.Cells.begin(), word.Cells.end());
      if (cells.size() != word.Cells.size()) fault("the word \"" + f.CurrentWord + "\" uses a die twice");
      for (size_t i = 1; i < word.Cells.size(); ++i)
        if (!IsNeighbour(CellCol(word.Cells[i]), CellRow(word.Cells[i]), CellCol(word.Cells[i - 1]),
                         CellRow(word.Cells[i - 1])))
          fault("the word \"" + f.CurrentWord + "\" jumps between dice that do not touch");
      for (int cell = 0; cell < 25; ++cell)
        if ((f.BoardShownMarks.At(CellCol(cell), CellRow(cell)) == '1') != (cells.count(cell) > 0))
          fault("the dice shown picked are not the dice of the word \"" + f.CurrentWord + "\"");
    }
  }
  // Every banner is followed by a restart of the banner timer, which blanks it 1.5 s later.
  if (!BannerBlank(f) && !f.Timer2->Enabled()) fault("a banner stays on screen with no banner timer to clear it");

  const bool inGame = f.GameRunning || f.Paused;
  // No banner outlives the game by long: between games each one clears soon after it was shown.
  if (inGame || BannerBlank(f)) w.BannerSince = 0;
  else if (bannerShown || w.BannerSince == 0) w.BannerSince = now;
  else if (now - w.BannerSince > kBannerAfterGameMs)
    fault("a banner stays up " + std::to_string(now - w.BannerSince) + " ms between games");

  // A word announced is a word counted: its message line names it, and each "WORD ACCEPTED" or "BEST
  // WORD" banner stands for one word in the player's list.
  if (!w.LevelChanged) {
    for (const std::string& word : w.Announced)
      if (!Listed(mine, word)) fault(word + " was announced but is not in ListBox1");
    if (w.AcceptBanners > int(mine.size()))
      fault(std::to_string(w.AcceptBanners) + " words were announced accepted, ListBox1 holds " +
            std::to_string(mine.size()));
  }

  // The results name the opponent the game was played against.
  if (inGame) w.Opponent = f.OpponentLevel == 0 ? std::string() : f.OpponentName;
  if (!inGame && f.mess03->Visible()) {
    const std::string& said = f.mess03->Caption();
    bool right = w.Opponent.empty()
                     ? said == "SOLO GAME"
                     : said == ResultOutcome(1, w.Opponent, 1, 0) || said == ResultOutcome(1, w.Opponent, 0, 1);
    if (!right)
      fault("the results say \"" + said + "\" after a game against " + (w.Opponent.empty() ? "nobody" : w.Opponent));
  }
  w.InGame = inGame;

  // Practice: the clock runs but never counts down; no warning, beat, bonus, command, time-out or best
  // word; the hint link is there while it runs; the records stay as they were, to its end and after.
  const bool samePractice = w.PracticeSerial != 0 && w.PracticeSerial == f.GameSerial();
  if (samePractice) {
    static const char* const kNever[] = {"{\"banner\":\"     TIME OUT\"}",
                                         "{\"banner\":\"  2 MINUTES LEFT\"}",
                                         "{\"banner\":\"  1 MINUTE LEFT\"}",
                                         "{\"banner\":\"    30 SECONDS\"}",
                                         "{\"banner\":\"      HURRY\"}",
                                         "{\"banner\":\"    BEST WORD\"}",
                                         "{\"banner\":\" EXTRA TIME CHEAT\"}",
                                         "{\"banner\":\"  STEALING WORDS\"}",
                                         "{\"message\":\"TIME OUT\",\"row\":1}",
                                         "{\"effect\":\"wavs/timeout.wav\",\"wait\":1}",
                                         "{\"effect\":\"wavs/beat.wav\",\"wait\":0}"};
    for (auto& e : log)
      for (const char* never : kNever)
        if (e == never) fault("practice showed " + e);
    if (FileText("data/hiscores.dat") != w.HiScoresAtPractice) fault("practice changed data/hiscores.dat");
    if (FileText("data/bestword.dat") != w.BestWordFileAtPractice) fault("practice changed data/bestword.dat");
    if (f.BestWordEver != w.BestWordEverAtPractice) fault("practice changed the best word ever to " + f.BestWordEver);
  }
  for (auto& e : log)
    if (e.rfind("{\"note\":\"hint ", 0) == 0) ++w.Hints;
  if (inGame && f.Game.Practice()) {
    if (!samePractice) {
      w.PracticeSerial = f.GameSerial();
      w.HiScoresAtPractice = FileText("data/hiscores.dat");
      w.BestWordFileAtPractice = FileText("data/bestword.dat");
      w.BestWordEverAtPractice = f.BestWordEver;
    }
    if (f.Game.SecondsLeft != kGameSeconds)
      fault("practice's clock counted down to " + std::to_string(f.Game.SecondsLeft));
    if (f.Game.BonusSeconds != 0) fault("practice gave " + std::to_string(f.Game.BonusSeconds) + " bonus seconds");
    if (!f.HintLink->Showing()) fault("practice runs without its hint link");
  } else if (inGame && f.HintLink->Showing()) {
    fault("the hint link shows in a game against the clock");
  }

  // The buttons match the phase: during a game Play and the settings are inactive, Stop and Pause active;
  // between games the other way round (the settings panel, while open, makes Play inactive).
  const std::string play = Shows(f.b_go, f.go_d, "Play"), stop = Shows(f.b_stop, f.stop_d, "Stop"),
                    pause = Shows(f.b_pause, f.pause_d, "Pause"), settings = Shows(f.Image5, f.Image6, "Settings");
  for (const std::string* s : {&play, &stop, &pause, &settings})
    if (*s != "active" && *s != "inactive") fault(*s);
  if (inGame &&
      (play != "inactive" || stop != "active" || pause != "active" || settings != "inactive" || f.Image2->Visible()))
    fault("buttons during a game: Play " + play + ", Stop " + stop + ", Pause " + pause + ", settings " + settings +
          (f.Image2->Visible() ? ", quit shown" : ""));
  if (!inGame && !f.GameEnding()) {
    const bool panel = f.Panel1->Visible();
    if (play != (panel ? "inactive" : "active") || stop != "inactive" || pause != "inactive" ||
        settings != (panel ? "inactive" : "active"))
      fault("buttons between games: Play " + play + ", Stop " + stop + ", Pause " + pause + ", settings " + settings);
  }
  if (f.GameEnding() && play != "inactive") fault("Play is active while the game is still ending");
  return faults;
}
