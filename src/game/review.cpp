// The review after a game: a link in the board area opens a list of every word the board held, who found
// it and its score; choosing a word lights its path on the board. Nothing here changes a score, a list of
// the game or a record.
#include "app/form.h"
#include "platform/textfile.h"

namespace {
const uint32_t kLime = RGB(0, 255, 0);
const uint32_t kWhite = RGB(255, 255, 255);
const uint32_t kGrey = RGB(128, 128, 128);
const char* const kSeeEveryWord = "SEE EVERY WORD";
const char* const kBack = "BACK";

uint32_t FinderColour(TFinder finder) {
  switch (finder) {
    case TFinder::Player: return kWhite;
    case TFinder::Opponent: return kLime;
    default: return kGrey;
  }
}
}  // namespace

void TForm1::CreateReviewControls() {
  ReviewLink = &Add<TLabel>(nullptr, "ReviewLink", kReviewLink);
  ReviewLink->Font = {"Lucida Console", 16, kLime, true, true};
  ReviewLink->Alignment = TAlignment::Center;
  ReviewLink->Colour = 0;
  ReviewLink->HandCursor = true;
  ReviewLink->SetCaption(kSeeEveryWord);
  ReviewLink->Hide();
  ReviewLink->OnClick = [this] { ReviewLinkClick(); };

  ReviewList = &Add<TListBox>(nullptr, "ReviewList", kReviewList);
  ReviewList->Font = {"Lucida Console", 11, kWhite, false, false};
  ReviewList->Colour = 0;
  ReviewList->Columns = 3;
  ReviewList->Sorted = false;  // the solver's order: highest score first
  ReviewList->Selectable = true;
  ReviewList->Hide();
  ReviewList->OnSelect = [this] { ReviewSelect(); };

  OnNavKey = [this](TNavKey key) { ReviewNavKey(key); };
}

void TForm1::PlaceReviewLink(bool back) {
  const bool shown = ReviewLink->Visible();
  ReviewLink->Hide();  // repaints where it lay
  const char* caption = back ? kBack : kSeeEveryWord;
  ReviewLink->SetCaption(caption);
  // Over the results it has a row of its own; wherever the dice show, it keeps clear of them.
  const TRect place = back || !reviewOverResults_ ? kReviewLinkUnderBoard : kReviewLink;
  const int width = place == kReviewLink ? place.Width() : TextWidth(ReviewLink->Font, caption) + 16;
  ReviewLink->Left = (place.Left + place.Right - width) / 2;
  ReviewLink->Top = place.Top;
  ReviewLink->Width = width;
  ReviewLink->SetVisible(shown);
}

void TForm1::ShowReviewLink() {
  reviewGame_ = {BoardShown, ListBox1->Items(), ListBox2->Items()};
  reviewAvailable_ = true;
  reviewOverResults_ = mess01->Visible();
  PlaceReviewLink(false);
  if (!Panel1->Visible()) ReviewLink->Show();
}

void TForm1::ReviewLinkClick() {
  if (!reviewAvailable_) return;
  if (reviewOpen_) CloseReview();
  else OpenReview();
}

void TForm1::OpenReview() {
  // The lists are read once a run (the language changes only at the next start); a list that cannot be
  // read ends the click here, with nothing changed.
  if (!solver_ || solverLanguage_ != Language) {
    std::array<std::vector<std::string>, 5> lists;
    for (int n = TWordSolver::kMinLength; n <= TWordSolver::kMaxLength; ++n)
      lists[size_t(n - TWordSolver::kMinLength)] =
          ReadLines("data/" + Language + "/" + std::to_string(n) + ".dic", kWordListBound);
    solver_ = std::make_unique<TWordSolver>(lists);
    solverLanguage_ = Language;
  }
  review_ = MakeReview(solver_->Solve(reviewGame_.Board), reviewGame_.Player, reviewGame_.Opponent);

  reviewOpen_ = true;
  reviewGlitter_ = Timer3->Enabled();
  Timer3->SetEnabled(false);
  reviewHidden_.clear();
  for (TLabel* l : {mess01, mess03, mess05, mess06, free, mess08, mess10, mess13})
    if (l->Visible()) {
      reviewHidden_.push_back(l);
      l->Hide();
    }
  ReviewList->Clear();
  for (const TReviewItem& item : review_.Items) ReviewList->Add(ReviewLine(item), FinderColour(item.Finder));
  ReviewList->SetTopIndex(0);
  ReviewList->Show();
  PlaceReviewLink(true);
  DrawReviewBoard({});
  // Typing pumps events: everything above is in place before it.
  AddMessageLine(ReviewFoundLine(review_), 0);
  AddMessageLine(ReviewPointsLine(review_), 0);
}

void TForm1::CloseReview() {
  if (!reviewOpen_) return;
  reviewOpen_ = false;
  ReviewList->Hide();
  PlaceReviewLink(false);
  if (!reviewHidden_.empty()) {
    Surface.FillBlack(kResultsArea);
    for (TLabel* l : reviewHidden_) l->Show();
    reviewHidden_.clear();
  }
  if (reviewGlitter_) Timer3->SetEnabled(true);
}

void TForm1::EndReview() {
  // The new game draws its own board and hides the results: nothing is restored.
  reviewOpen_ = false;
  reviewAvailable_ = false;
  reviewHidden_.clear();
  ReviewList->Hide();
  ReviewLink->Hide();
  PlaceReviewLink(false);
}

void TForm1::HideReviewLink() {
  CloseReview();
  ReviewLink->Hide();
}

void TForm1::RestoreReviewLink() {
  if (reviewAvailable_) ReviewLink->Show();
}

void TForm1::ReviewSelect() {
  if (!reviewOpen_) return;
  const int i = ReviewList->ItemIndex();
  if (i >= 0 && i < int(review_.Items.size())) DrawReviewBoard(review_.Items[size_t(i)].Word.Path);
}

void TForm1::ReviewNavKey(TNavKey key) {
  if (!reviewOpen_ || ReviewList->Count() == 0) return;
  const int i = ReviewList->ItemIndex();
  const int next = key == TNavKey::Down ? std::min(i + 1, ReviewList->Count() - 1) : std::max(i - 1, 0);
  ReviewList->SetItemIndex(next);
  ReviewSelect();
}

void TForm1::DrawReviewBoard(const std::vector<TBoardCell>& path) {
  // The dice in their normal look, the path's in the picked look.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const int k = reviewGame_.Board.At(c, r) - 'A';
      if (k < 0 || k > 25) continue;
      const bool picked = std::find(path.begin(), path.end(), TBoardCell{c, r}) != path.end();
      const TRect cell = DieCell(k, picked ? 2 : 1);
      Surface.CopyRect(DieRect(c, r), Image1, cell);
      backboard.CopyRect(Moved(DieRect(c, r), -BoardLeft, -BoardTop), Image1, cell);
    }
}
