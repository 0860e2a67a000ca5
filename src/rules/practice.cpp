// Practice: the hints, the bar of words found and the tally at its end.
#include "rules/practice.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
bool Holds(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

std::string Heading(int step) { return "HINT " + std::to_string(step) + " OF " + std::to_string(kHintSteps); }
}  // namespace

// Takes the first word in list order that neither side has found. The pointer leads into the
// caller's list and is valid only while that list is unchanged.
const TBoardWord* HintTarget(const std::vector<TBoardWord>& words, const std::vector<std::string>& player,
                             const std::vector<std::string>& opponent) {
  for (const TBoardWord& w : words)
    if (!Holds(player, w.Word) && !Holds(opponent, w.Word)) return &w;
  return nullptr;
}

THint NextHint(const std::vector<TBoardWord>& words, const std::vector<std::string>& player,
               const std::vector<std::string>& opponent, THintState& state) {
  THint hint;
  const TBoardWord* target = HintTarget(words, player, opponent);
  if (!target || target->Path.empty()) {
    // Clearing the state makes a later hint start again at step 1.
    state = {};
    hint.Lines = {"NO HINT LEFT", "EVERY WORD IS FOUND"};
    return hint;
  }
  // Once the word hinted at is found, the target changes and its steps start over. Otherwise each
  // call goes one step further and then repeats the last.
  if (state.Word != target->Word) state = {target->Word, 0};
  state.Step = std::min(kHintSteps, state.Step + 1);
  hint.Step = state.Step;
  // Word and path are filled in at every step, even the first; what the player may see is in Lines
  // and Glow.
  hint.Word = target->Word;
  hint.Path = target->Path;
  hint.Lines.push_back(Heading(hint.Step));
  switch (hint.Step) {
    case 1: {
      // Counts by length with the same test as HintTarget, so the target itself is among them. The
      // size check keeps longer words from indexing past the array.
      std::array<int, TWordSolver::kMaxLength + 1> left{};
      for (const TBoardWord& w : words)
        if (w.Word.size() < left.size() && !Holds(player, w.Word) && !Holds(opponent, w.Word)) ++left[w.Word.size()];
      hint.Lines.push_back("STILL TO FIND:");
      for (size_t n = TWordSolver::kMinLength; n < left.size(); ++n)
        if (left[n]) hint.Lines.push_back(std::to_string(n) + " LETTERS: " + std::to_string(left[n]));
      break;
    }
    case 2:
      hint.Glow = {hint.Path[0]};
      hint.Lines.push_back("A WORD OF " + std::to_string(hint.Word.size()) + " LETTERS");
      hint.Lines.push_back("STARTING WITH " + hint.Word.substr(0, 1));
      break;
    case 3:
      hint.Glow.assign(hint.Path.begin(), hint.Path.begin() + std::min<long>(2, long(hint.Path.size())));
      hint.Lines.push_back("ITS FIRST TWO DICE:");
      // CASTLE shows as "CA....". The subtraction needs a word of at least two letters.
      hint.Lines.push_back(hint.Word.substr(0, 2) + std::string(hint.Word.size() - 2, '.'));
      break;
    default:
      hint.Glow = hint.Path;
      hint.Traced = true;
      hint.Lines.push_back("ITS WHOLE PATH,");
      hint.Lines.push_back("DIE BY DIE");
      break;
  }
  return hint;
}

int PracticeBarWidth(int found, int total, int full) {
  if (total <= 0 || full <= 0) return 0;
  // Clamping keeps the bar within its full width, and the 64-bit product cannot overflow. 3 of 7
  // at width 100 gives 300 / 7 = 42, rounded down, so the bar is full only when every word is
  // found.
  return int(int64_t(std::clamp(found, 0, total)) * full / total);
}

std::vector<std::string> PracticeTallyLines(const TReview& review) {
  std::array<int, TWordSolver::kMaxLength + 1> found{}, all{};
  for (const TReviewItem& item : review.Items) {
    const size_t n = item.Word.Word.size();
    if (n >= all.size()) continue;
    ++all[n];
    // Words with any other finder count only towards the total, so a line reads as the player's
    // share.
    if (item.Finder == TFinder::Player) ++found[n];
  }
  std::vector<std::string> lines;
  // Lengths with no words on the board get no line, so the tally can be empty.
  for (size_t n = TWordSolver::kMinLength; n < all.size(); ++n)
    if (all[n])
      lines.push_back(std::to_string(n) + " LETTERS: " + std::to_string(found[n]) + " OF " + std::to_string(all[n]));
  return lines;
}
