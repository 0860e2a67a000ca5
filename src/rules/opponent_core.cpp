// The opponent's levels, paths, and list scans, without the window.
#include <algorithm>

#include "rules/opponent.h"

// The row is cleared first, so an unknown level leaves it empty. Odds grow with the word list:
// with 30000 words level 1 gets 30000 / 50 = 600 for three letters, one candidate in 600 kept,
// while level 3 gets 30000 / 1900 = 15.
bool LevelRow(int level, int wordCount, TLevelRow& row) {
  const int w = wordCount;
  row = {};
  auto odds = [&](int length, int value) {
    row.Odds[length] = value;
    row.OddsSet[length] = true;
  };
  switch (level) {
    case 0: return true;
    case 1:
      // This assignment replaces the whole row, its odds and set flags included, so it has to come
      // before the calls to odds.
      row = {"ZOBBO", 3, 4};
      odds(3, w / 50);
      odds(4, w / 40);
      return true;
    case 2:
      row = {"KWIMP", 3, 5};
      odds(3, w / 350);
      odds(4, w / 370);
      odds(5, w / 290);
      return true;
    case 3:
      row = {"TOLV", 3, 6};
      odds(3, w / 1900);
      odds(4, w / 3000);
      odds(5, w / 3250);
      odds(6, w / 2000);
      return true;
    case 4:
      row = {"MURGE", 3, 6};
      odds(3, w / 3050);
      // Integer division would give 0 for a short list, so a fixed value stands in: 30000 words
      // give 6, 4750 or fewer give 2.
      odds(4, w > 4750 ? w / 4750 : 2);
      odds(5, w > 4050 ? w / 4050 : 20);
      odds(6, w > 4050 ? w / 4050 : 30);
      return true;
    case 5:
      row = {"GENIUS", 3, 7};
      // The zero is set explicitly so that it counts as a set slot; CpuSkipOdds takes a zero for
      // three letters to mean no skipping at any length.
      odds(3, 0);
      return true;
    default: return false;
  }
}

int CpuSkipOdds(const std::array<int, 8>& odds, int length) {
  if (odds[3] == 0 || length < 3 || length > 7) return 0;
  return odds[size_t(length)];
}

namespace {
// Column and row steps of codes 1 .. 8.
constexpr int kStepColumn[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
// Rows grow downwards, so code 3 is straight down, 5 left and 7 up. Index 0 only pads the table so
// that codes index it directly.
constexpr int kStepRow[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
}  // namespace

int StepColumn(int code) { return code >= 1 && code <= 8 ? kStepColumn[code] : 0; }
int StepRow(int code) { return code >= 1 && code <= 8 ? kStepRow[code] : 0; }

// {1, 8} becomes {2, 1}. {8, 8} wraps to {1, 1} and returns false, and an empty row returns false
// at once.
bool AdvanceCodes(std::vector<int>& codes) {
  for (size_t i = codes.size(); i-- > 0;) {
    if (++codes[i] <= 8) return true;
    codes[i] = 1;
  }
  return false;
}

// The start cell is read unchecked, so it must lie on the board. The marks double as the record of
// visited cells.
TCpuPath BuildPath(const TBoard& letters, int startCol, int startRow, const std::vector<int>& codes) {
  TCpuPath path;
  for (auto& column : path.Marks.Cell) column.fill('0');
  int c = startCol, r = startRow;
  path.Word = letters.At(c, r);
  path.Marks.At(c, r) = '1';
  for (int code : codes) {
    c += StepColumn(code);
    r += StepRow(code);
    // OnBoard comes first because the marks may only be read at a cell that exists.
    if (!OnBoard(c, r) || path.Marks.At(c, r) == '1') {
      // The rest of an invalid path changes nothing that matters.
      path.Valid = false;
      break;
    }
    path.Word += letters.At(c, r);
    path.Marks.At(c, r) = '1';
  }
  return path;
}

// From CAT, DOG, BEE, EEL the entry BEE is dropped, since a scan for it would already have stopped
// at CAT. Equal entries are kept, so the result never decreases, as Contains requires.
TScanList::TScanList(const std::vector<std::string>& entries, size_t count) {
  count = std::min(count, entries.size());
  const std::string* highest = nullptr;
  for (size_t k = 0; k < count; ++k) {
    if (highest && entries[k] < *highest) continue;  // the scan stops before it, at the greater entry
    highest = &entries[k];
    reachable_.push_back(entries[k]);
  }
}

bool TScanList::Contains(std::string_view text) const {
  auto it = std::lower_bound(reachable_.begin(), reachable_.end(), text,
                             [](const std::string& e, std::string_view t) { return std::string_view(e) < t; });
  return it != reachable_.end() && *it == text;
}

TCpuSearchCore::TCpuSearchCore(const TBoard& letters, int minLength, int maxLength, const TScanList& pairs)
    : letters_(letters), minLength_(minLength), maxLength_(maxLength), pairs_(pairs), length_(minLength) {}

// Runs through the phases until there is something to report, and resumes from the stored phase at
// the next call. Skipped lengths and cells loop on without returning.
TCpuSearchCore::TEvent TCpuSearchCore::Next(bool clockRunning, bool gameRunning) {
  for (;;) {
    switch (phase_) {
      case TPhase::StartLength:
        if (length_ > maxLength_) {
          // Pass and length move on before the return, so after PassDone they already describe the
          // next pass.
          ++pass_;
          length_ = minLength_;
          return TEvent::PassDone;
        }
        if (!clockRunning) {
          ++length_;  // skipped: no list read, no events handled
          continue;
        }
        cell_ = 0;
        phase_ = TPhase::StartCell;
        return TEvent::LoadWords;

      case TPhase::StartCell:
        if (cell_ == kBoardCells) {
          // Likewise, Length() has already moved on when LengthDone is reported.
          ++length_;
          phase_ = TPhase::StartLength;
          return TEvent::LengthDone;
        }
        if (!clockRunning) {
          ++cell_;
          continue;
        }
        // One code for each step after the first letter: length 3 has two codes, so 8 * 8 = 64
        // rows from each start cell.
        codes_.assign(size_t(std::max(0, length_ - 1)), 1);
        cellDone_ = false;
        phase_ = TPhase::InCell;
        break;

      case TPhase::InCell:
        // Only the game flag is tested here, so a cell already begun runs to its end when the
        // clock stops.
        if (cellDone_ || !gameRunning) {
          ++cell_;
          phase_ = TPhase::StartCell;
          continue;
        }
        break;
    }

    // One code row from the start cell, in reading order: row by row, left to right.
    TCpuPath path = BuildPath(letters_, cell_ % kBoardSide, cell_ / kBoardSide, codes_);
    // Paths shorter than three letters skip the test against the pairs and count as candidates
    // when valid.
    bool candidate = path.Valid;
    // Only a path whose first two letters start some word can become one.
    if (candidate && path.Word.size() >= 3) candidate = pairs_.Contains(std::string_view(path.Word).substr(0, 2));
    row_.Length = length_;
    row_.Word = std::move(path.Word);
    row_.Marks = path.Marks;
    row_.Candidate = candidate;
    // The odometer turns after the row is stored, so the last row is still reported; the next call
    // then leaves the cell.
    cellDone_ = !AdvanceCodes(codes_);
    return TEvent::Row;
  }
}

// Equal scores give the player's line.
std::string ResultOutcome(int opponentLevel, const std::string& opponentName, int cpuScore, int playerScore) {
  if (opponentLevel <= 0) return "SOLO GAME";
  if (cpuScore > playerScore) return opponentName + " BEAT YOUR SCORE";
  return "YOU BEAT " + opponentName + "S SCORE";
}
