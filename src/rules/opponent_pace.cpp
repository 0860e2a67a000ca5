// The opponent's pace in game time.
#include "rules/opponent_pace.h"

#include "rules/board.h"

#include <cstddef>

uint64_t PassRows(int length) {
  if (length < 1 || length > 7) return 0;
  return uint64_t(kBoardCells) << (3 * (length - 1));
}

uint64_t EvenMs(int length) { return PassRows(length) * 1000 / kCpuRowsPerSecond; }

TPaceRow PaceRow(int level) {
  TPaceRow row;
  auto& ms = row.LengthMs;
  switch (level) {
    // The weak levels try few lengths and go over them again and again, each pass taking a few of the
    // words by their odds: at the even rate their words already come spread over the game.
    case 1:
    case 2: break;
    // About two passes a game, as many rows as at the even rate, but the short words slower and the
    // six-letter ones faster: a pass of 95 s, seven letters never tried.
    case 3:
    case 4: ms[3] = 20000, ms[4] = 40000, ms[5] = 15000, ms[6] = 20000; break;
    // One pass over three to six letters in 160 s, then seven letters at the even rate.
    case 5: ms[3] = 30000, ms[4] = 30000, ms[5] = 40000, ms[6] = 60000; break;
    default: break;
  }
  return row;
}

uint64_t LengthMs(const TPaceRow& pace, int length) {
  if (length < 3 || length > 7) return 0;
  // A length the row leaves out goes at the even rate, never unpaced.
  return pace.LengthMs[std::size_t(length)] ? pace.LengthMs[std::size_t(length)] : EvenMs(length);
}

uint64_t PassMs(const TPaceRow& pace, int minLength, int maxLength) {
  uint64_t ms = 0;
  for (int n = minLength; n <= maxLength; ++n) ms += LengthMs(pace, n);
  return ms;
}

uint64_t RowDueInPass(const TPaceRow& pace, int minLength, int length, uint64_t row) {
  // The lengths before it, then this length's rows evenly over its share.
  const uint64_t rows = PassRows(length);
  return PassMs(pace, minLength, length - 1) + (rows ? row * LengthMs(pace, length) / rows : 0);
}

TCpuPace::TCpuPace(const TPaceRow& pace, int minLength, int maxLength, uint64_t startMs)
    : pace_(pace), minLength_(minLength), maxLength_(maxLength), start_(startMs) {}

uint64_t TCpuPace::RowDone(int pass, int length, uint64_t nowMs) {
  if (pass != pass_ || length != length_) {
    pass_ = pass;
    length_ = length;
    rows_ = 0;
  }
  ++rows_;
  const uint64_t passStart = start_ + uint64_t(pass_) * PassMs(pace_, minLength_, maxLength_);
  uint64_t next = passStart + RowDueInPass(pace_, minLength_, length_, rows_);
  // Behind by more than the catch-up: the rest of the lag moves the whole search later.
  if (nowMs > next + kCpuCatchUpMs) {
    const uint64_t shift = nowMs - next - kCpuCatchUpMs;
    start_ += shift;
    next += shift;
  }
  return next > nowMs ? next - nowMs : 0;
}
