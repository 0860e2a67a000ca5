// The review after a game: a link in the board area opens a list of every word the board held, who found
// it and its score, in four views and three orders; choosing a word numbers its path on the board and
// shows its meaning. The choices are made by the review's core (rules/review.h); this draws them and
// takes the input. Nothing here changes a score, a list of the game or a record.
#include <cstdio>

#include "app/form.h"
#include "platform/textfile.h"
#include "rules/meanings.h"

namespace {
const uint32_t kLime = RGB(0, 255, 0);
const uint32_t kWhite = RGB(255, 255, 255);
const uint32_t kGrey = RGB(128, 128, 128);
// The gold of the picked dice behind the chosen word, its letters dark on it.
const uint32_t kGold = RGB(255, 200, 40);
const uint32_t kDark = RGB(24, 16, 0);
const uint32_t kTrack = RGB(48, 48, 48);
const char* const kSeeEveryWord = "SEE EVERY WORD";
const char* const kBack = "BACK";
const char* const kHelp = "WHEEL, ARROWS, PAGE UP/DOWN, HOME, END \u00b7 1-4 VIEWS";
const char* const kNoMeaning = "NO MEANING AVAILABLE";
const char* const kLookItUp = "LOOK IT UP";
const char* const kNoOpener = "NO PROGRAM HERE OPENS WEB PAGES";
const char* const kBan = "BAN THIS WORD";
const char* const kLiftBan = "LIFT THE BAN";
const char* const kRefusedTitle = "NOT IN THE LISTS: ADD YOURS FOR YOUR GAMES";
const char* const kAdd = "ADD";
const char* const kAdded = "ADDED";
constexpr TReviewView kViews[kReviewViews] = {TReviewView::All, TReviewView::Missed, TReviewView::Found,
                                              TReviewView::Opponent};
constexpr TReviewSort kSorts[kReviewSorts] = {TReviewSort::Score, TReviewSort::Length, TReviewSort::Alphabet};

uint32_t FinderColour(TFinder finder) {
  switch (finder) {
    case TFinder::Player: return kWhite;
    case TFinder::Opponent: return kLime;
    default: return kGrey;
  }
}

// An optional file of the language folder read whole into a word table; a missing or damaged one gives
// an empty table and a note that names the file.
TWordTable ReadWordTable(TApplication& app, const std::string& file) {
  try {
    // Read whole in one piece: the table keeps the text itself, and a copy line by line would double the
    // memory the meanings take for as long as the game runs. Bounded like the word lists, and never a pipe.
    const std::string text = ReadCheckedFile(file, kWordListBound);
    return TWordTable::Parse(text, file);
  } catch (const std::exception& e) {
    const std::string note = e.what();  // names the file
    app.Log(TLogNote{note});
    std::fprintf(stderr, "%s\n", note.c_str());
    return {};
  }
}
}  // namespace

void TForm1::CreateReviewControls() {
  auto link = [&](const char* name, const TRect& r, const std::string& caption) {
    TLabel* l = &Add<TLabel>(nullptr, name, r);
    l->Font = {"Lucida Console", 11, kLime, false, true};
    l->Colour = 0;
    l->HandCursor = true;
    l->SetCaption(caption);
    l->Hide();
    return l;
  };
  auto text = [&](const char* name, const TRect& r, uint32_t colour) {
    TLabel* l = &Add<TLabel>(nullptr, name, r);
    l->Font = {"Lucida Console", 11, colour, false, false};
    l->Colour = 0;
    l->Hide();
    return l;
  };

  // Created first, so the review's parts lie above it and nothing of the found-word lists shows between.
  ReviewBack = &Add<TPanel>(nullptr, "ReviewBack", kReviewColumn);
  ReviewBack->Colour = 0;
  ReviewBack->Hide();
  ReviewBack->OnMouseWheel = [this](int steps) { ReviewWheel(steps); };

  ReviewLink = &Add<TLabel>(nullptr, "ReviewLink", kReviewLink);
  ReviewLink->Font = {"Lucida Console", 16, kLime, true, true};
  ReviewLink->Alignment = TAlignment::Center;
  ReviewLink->Colour = 0;
  ReviewLink->HandCursor = true;
  ReviewLink->SetCaption(kSeeEveryWord);
  ReviewLink->Hide();
  ReviewLink->OnClick = [this] { ReviewLinkClick(); };

  static const char* const kViewNames[kReviewViews] = {"ReviewAll", "ReviewMissed", "ReviewFound", "ReviewOpponent"};
  for (int v = 0; v < kReviewViews; ++v) {
    const TRect r = Bounds(kReviewViewRow.Left + v * kReviewLinkWidth, kReviewViewRow.Top, kReviewLinkWidth,
                           kReviewViewRow.Height());
    ReviewViewLinks[size_t(v)] = link(kViewNames[v], r, std::to_string(v + 1) + " " + ReviewViewName(kViews[v]));
    ReviewViewLinks[size_t(v)]->OnClick = [this, v] { SetReviewView(kViews[v]); };
  }
  ReviewSortCaption =
      text("ReviewSortCaption",
           Bounds(kReviewSortRow.Left, kReviewSortRow.Top, kReviewLinkWidth, kReviewSortRow.Height()), kWhite);
  ReviewSortCaption->SetCaption("SORT BY");
  static const char* const kSortNames[kReviewSorts] = {"ReviewByScore", "ReviewByLength", "ReviewByAlphabet"};
  for (int s = 0; s < kReviewSorts; ++s) {
    const TRect r = Bounds(kReviewSortRow.Left + kReviewLinkWidth + s * kReviewSortLinkWidth, kReviewSortRow.Top,
                           kReviewSortLinkWidth, kReviewSortRow.Height());
    ReviewSortLinks[size_t(s)] = link(kSortNames[s], r, ReviewSortName(kSorts[s]));
    ReviewSortLinks[size_t(s)]->OnClick = [this, s] { SetReviewSort(kSorts[s]); };
  }
  ReviewTally = text("ReviewTally", kReviewTally, kWhite);
  ReviewLengths = text("ReviewLengths", kReviewLengths, kWhite);
  ReviewLengths->WordWrap = true;

  ReviewList = &Add<TListBox>(nullptr, "ReviewList", kReviewList);
  ReviewList->Font = {"Lucida Console", 11, kWhite, false, false};
  ReviewList->Colour = 0;
  ReviewList->Columns = kReviewColumns;
  ReviewList->Sorted = false;  // the review's own order
  ReviewList->Selectable = true;
  ReviewList->SelectionColour = kGold;
  ReviewList->SelectedTextColour = kDark;
  ReviewList->Hide();
  ReviewList->OnSelect = [this] { ReviewSelect(); };
  // The second click of a quick pair arrives as a double click: it steps through the paths the same way.
  ReviewList->OnDblClick = [this] { NextReviewPath(); };
  ReviewList->OnMouseWheel = [this](int steps) { ReviewWheel(steps); };

  ReviewScrollTrack = &Add<TPanel>(nullptr, "ReviewScrollTrack", kReviewScrollBar);
  ReviewScrollTrack->Colour = kTrack;
  ReviewScrollTrack->Hide();
  ReviewScrollTrack->OnMouseWheel = [this](int steps) { ReviewWheel(steps); };
  ReviewScrollThumb = &Add<TPanel>(ReviewScrollTrack, "ReviewScrollThumb", 0, 0, 0, kReviewScrollBar.Height());
  ReviewScrollThumb->Colour = kGold;

  ReviewHelp = text("ReviewHelp", kReviewHelp, kGrey);
  ReviewMeaning = text("ReviewMeaning", kReviewMeaning, kWhite);
  ReviewMeaning->WordWrap = true;
  ReviewLookUp = link("ReviewLookUp", kReviewLookUp, kLookItUp);
  ReviewLookUp->Alignment = TAlignment::Right;
  ReviewLookUp->OnClick = [this] { ReviewLookUpClick(); };
  ReviewBan = link("ReviewBan", kReviewBan, kBan);
  ReviewBan->OnClick = [this] { ReviewBanClick(); };
  ReviewRefusedTitle =
      text("ReviewRefusedTitle",
           Bounds(kReviewRefused.Left, kReviewRefused.Top, kReviewRefused.Width(), kReviewAddRowHeight), kGrey);
  ReviewRefusedTitle->SetCaption(kRefusedTitle);
  const int cell = kReviewRefused.Width() / kReviewColumns;
  for (size_t k = 0; k < kReviewAddable; ++k) {
    const int left = kReviewRefused.Left + int(k % kReviewColumns) * cell;
    const int top = kReviewRefused.Top + kReviewAddRowHeight * (1 + int(k / kReviewColumns));
    ReviewAddWords[k] = text(("ReviewAddWord" + std::to_string(k)).c_str(),
                             Bounds(left, top, kReviewAddWordWidth, kReviewAddRowHeight), kWhite);
    ReviewAddLinks[k] =
        link(("ReviewAddLink" + std::to_string(k)).c_str(),
             Bounds(left + kReviewAddWordWidth, top, cell - kReviewAddWordWidth, kReviewAddRowHeight), kAdd);
    ReviewAddLinks[k]->OnClick = [this, k] { ReviewAddClick(k); };
  }

  OnNavKey = [this](TNavKey key) { ReviewNavKey(key); };
  OnKeyPreview = [this](char key) { return ReviewKeyPreview(key); };
}

std::vector<TControl*> TForm1::ReviewParts() const {
  std::vector<TControl*> parts{ReviewBack, ReviewSortCaption, ReviewTally, ReviewLengths,
                               ReviewList, ReviewScrollTrack, ReviewHelp,  ReviewMeaning};
  parts.insert(parts.end(), ReviewViewLinks.begin(), ReviewViewLinks.end());
  parts.insert(parts.end(), ReviewSortLinks.begin(), ReviewSortLinks.end());
  return parts;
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
  // The player's own words belong to the player's own games: a code's or the daily board's review offers
  // neither BAN nor ADD, and shows the shipped lists' words alone as missed.
  const bool own = lastGame_.Setup.OwnWords && ownRead_ && ownLanguage_ == Language;
  reviewGame_ = {BoardShown, lastGame_.PlayerWords, {}, own, {}, lastGame_.Refused};
  if (own) reviewGame_.Banned = own_.BannedWords();
  for (const TFoundWord& w : lastGame_.CpuWords) reviewGame_.Opponent.push_back(w.Word);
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

void TForm1::LoadReviewTables() {
  // Read once a run, like the lists: the language changes only at the next start.
  if (tablesLanguage_ == Language && tablesRead_) return;
  const std::string folder = "data/" + Language + "/";
  meanings_ = ReadWordTable(App, folder + "meanings.txt");
  spellings_ = ReadWordTable(App, folder + "spellings.txt");
  tablesLanguage_ = Language;
  tablesRead_ = true;
}

std::unique_ptr<TWordSolver> TForm1::ReadWordSolver() const {
  std::array<std::vector<std::string>, 5> lists;
  for (int n = TWordSolver::kMinLength; n <= TWordSolver::kMaxLength; ++n)
    lists[size_t(n - TWordSolver::kMinLength)] =
        ReadLines("data/" + Language + "/" + std::to_string(n) + ".dic", kWordListBound);
  return std::make_unique<TWordSolver>(lists);
}

const TWordSolver& TForm1::WordSolver() {
  if (!solver_ || solverLanguage_ != Language) {
    solver_ = ReadWordSolver();
    solverLanguage_ = Language;
  }
  return *solver_;
}

void TForm1::OpenReview() {
  // The lists are read once a run (the language changes only at the next start); a list that cannot be
  // read ends the click here, with nothing changed.
  reviewWords_ = WordSolver().Solve(reviewGame_.Board);
  review_ = MakeReview(reviewWords_, reviewGame_);
  LoadReviewTables();

  reviewOpen_ = true;
  reviewGlitter_ = Timer3->Enabled();
  Timer3->SetEnabled(false);
  reviewHidden_.clear();
  for (TLabel* l : {mess01, mess03, mess05, mess06, free, mess08, mess10, mess13})
    if (l->Visible()) {
      reviewHidden_.push_back(l);
      l->Hide();
    }
  reviewView_ = TReviewView::All;
  reviewSort_ = TReviewSort::Score;
  for (TControl* c : ReviewParts()) c->Show();
  ShowReviewAddList();
  ReviewLengths->SetCaption(ReviewLengthLine(review_));
  // The link moves off the board's bottom row (its old place is repainted) before the board is drawn.
  PlaceReviewLink(true);
  FillReviewList(-1);
  // Typing pumps events: everything above is in place before it.
  AddMessageLine(ReviewFoundLine(review_), 0);
  AddMessageLine(ReviewPointsLine(review_), 0);
}

void TForm1::FillReviewList(int keepItem) {
  reviewOrder_ = ReviewOrder(review_, reviewView_, reviewSort_);
  ReviewList->Clear();
  for (int i : reviewOrder_) {
    const TReviewItem& item = review_.Items[size_t(i)];
    ReviewList->Add(ReviewLine(item), FinderColour(item.Finder));
  }
  reviewScroll_ = TReviewScroll(int(reviewOrder_.size()), ReviewList->RowsShown(), kReviewColumns);
  ReviewTally->SetCaption(ReviewViewLine(review_, reviewView_));
  for (int v = 0; v < kReviewViews; ++v) MarkReviewLink(ReviewViewLinks[size_t(v)], kViews[v] == reviewView_);
  for (int s = 0; s < kReviewSorts; ++s) MarkReviewLink(ReviewSortLinks[size_t(s)], kSorts[s] == reviewSort_);
  // The chosen word stays chosen when the new list holds it.
  const auto kept = std::find(reviewOrder_.begin(), reviewOrder_.end(), keepItem);
  if (keepItem >= 0 && kept != reviewOrder_.end()) reviewScroll_.Select(int(kept - reviewOrder_.begin()));
  SyncReviewList();
  ShowReviewChoice();
}

void TForm1::MarkReviewLink(TLabel* link, bool current) {
  // The current view or sort in gold, the others as links.
  TFont f = link->Font;
  f.Colour = current ? kGold : kLime;
  f.Underline = !current;
  if (f.Colour == link->Font.Colour && f.Underline == link->Font.Underline) return;
  link->Font = f;
  link->HandCursor = !current;
  link->Changed();
}

void TForm1::SyncReviewList() {
  ReviewList->SetItemIndex(reviewScroll_.Selected());
  ReviewList->SetTopIndex(reviewScroll_.Top());
  const TReviewScroll::TThumb thumb = reviewScroll_.Thumb(kReviewScrollBar.Width());
  if (ReviewScrollThumb->Left != thumb.Start || ReviewScrollThumb->Width != thumb.Length) {
    ReviewScrollThumb->Left = thumb.Start;
    ReviewScrollThumb->Width = thumb.Length;
    ReviewScrollTrack->Changed();
  }
}

int TForm1::ReviewChosenItem() const {
  const int s = reviewScroll_.Selected();
  return s >= 0 && s < int(reviewOrder_.size()) ? reviewOrder_[size_t(s)] : -1;
}

void TForm1::ShowReviewChoice() {
  const int item = ReviewChosenItem();
  reviewPaths_.clear();
  reviewPath_ = 0;
  ReviewBan->SetVisible(item >= 0 && reviewGame_.OwnWords);
  if (item >= 0 && reviewGame_.OwnWords) {
    const char* caption = own_.Banned(review_.Items[size_t(item)].Word.Word) ? kLiftBan : kBan;
    if (ReviewBan->Caption() != caption) ReviewBan->SetCaption(caption);
  }
  if (item < 0) {
    ReviewMeaning->SetCaption("");
    ReviewLookUp->Hide();
    ReviewHelp->SetCaption(kHelp);
    DrawReviewBoard({});
    return;
  }
  const TBoardWord& w = review_.Items[size_t(item)].Word;
  reviewPaths_ = AllPaths(reviewGame_.Board, w.Word);
  if (reviewPaths_.empty()) reviewPaths_.push_back(w.Path);
  ShowReviewPath();
  // Two lines of the meaning at most; a longer one ends in dots.
  const auto meaning = meanings_.Find(w.Word);
  std::vector<std::string> lines = BreakLines(
      ReviewMeaning->Font, w.Word + ": " + (meaning ? std::string(*meaning) : kNoMeaning), kReviewMeaning.Width() - 4);
  if (lines.size() > 2) {
    lines.resize(2);
    while (!lines[1].empty() && TextWidth(ReviewMeaning->Font, lines[1] + "...") > kReviewMeaning.Width() - 4)
      lines[1].pop_back();
    lines[1] += "...";
  }
  ReviewMeaning->SetCaption(lines.empty() ? "" : lines.size() == 1 ? lines[0] : lines[0] + "\n" + lines[1]);
  const auto spelling = spellings_.Find(w.Word);
  ReviewLookUp->SetVisible(spelling && WiktionaryAddress(Language, std::string(*spelling)));
}

void TForm1::ShowReviewPath() {
  if (reviewPaths_.empty()) return;
  DrawReviewBoard(reviewPaths_[reviewPath_]);
  ReviewHelp->SetCaption(reviewPaths_.size() < 2
                             ? std::string(kHelp)
                             : "PATH " + std::to_string(reviewPath_ + 1) + " OF " +
                                   std::to_string(reviewPaths_.size()) + ": SPACE OR A CLICK FOR THE NEXT");
}

void TForm1::NextReviewPath() {
  if (!reviewOpen_ || reviewPaths_.size() < 2) return;
  reviewPath_ = (reviewPath_ + 1) % reviewPaths_.size();
  ShowReviewPath();
}

void TForm1::ShowReviewAddList() {
  reviewAddable_ = AddableWords(reviewGame_, own_, kReviewAddable);
  const bool any = !reviewAddable_.empty();
  // The list gives up its last rows to the refused words.
  const TRect list = any ? kReviewListShort : kReviewList;
  if (ReviewList->Height != list.Height()) {
    ReviewList->Height = list.Height();
    ReviewList->Changed();
  }
  ReviewRefusedTitle->SetVisible(any);
  for (size_t k = 0; k < kReviewAddable; ++k) {
    const bool shown = k < reviewAddable_.size();
    if (shown) {
      ReviewAddWords[k]->SetCaption(reviewAddable_[k]);
      MarkReviewLink(ReviewAddLinks[k], false);
      ReviewAddLinks[k]->SetCaption(kAdd);
    }
    ReviewAddWords[k]->SetVisible(shown);
    ReviewAddLinks[k]->SetVisible(shown);
  }
}

void TForm1::HideReviewExtras() {
  ReviewLookUp->Hide();
  ReviewBan->Hide();
  ReviewRefusedTitle->Hide();
  for (size_t k = 0; k < kReviewAddable; ++k) {
    ReviewAddWords[k]->Hide();
    ReviewAddLinks[k]->Hide();
  }
}

void TForm1::ReviewBanClick() {
  const int item = ReviewChosenItem();
  if (!reviewOpen_ || item < 0 || !reviewGame_.OwnWords) return;
  const std::string word = review_.Items[size_t(item)].Word.Word;
  if (own_.Banned(word)) own_.Forget(word);
  else if (!own_.Ban(word)) return;  // the file is full
  SaveOwnWords();                    // a box telling a failed write pumps events
  if (!reviewOpen_ || !reviewGame_.OwnWords) return;
  reviewGame_.Banned = own_.BannedWords();
  // The same words in the same order, the ban marked: a banned word leaves the missed words.
  review_ = MakeReview(reviewWords_, reviewGame_);
  ReviewLengths->SetCaption(ReviewLengthLine(review_));
  FillReviewList(item);
}

void TForm1::ReviewAddClick(size_t index) {
  if (!reviewOpen_ || !reviewGame_.OwnWords || index >= reviewAddable_.size()) return;
  if (own_.Added(reviewAddable_[index]) || !own_.Add(reviewAddable_[index])) return;
  SaveOwnWords();  // a box telling a failed write pumps events
  if (!reviewOpen_ || !reviewGame_.OwnWords || index >= reviewAddable_.size()) return;
  reviewGame_.Banned = own_.BannedWords();  // adding lifts a ban
  TLabel* l = ReviewAddLinks[index];
  MarkReviewLink(l, true);
  l->SetCaption(kAdded);
}

void TForm1::CloseReview() {
  if (!reviewOpen_) return;
  reviewOpen_ = false;
  for (TControl* c : ReviewParts()) c->Hide();
  HideReviewExtras();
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
  for (TControl* c : ReviewParts()) c->Hide();
  HideReviewExtras();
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
  // A click on the word already chosen steps to its next path.
  if (i >= 0 && i == reviewScroll_.Selected()) {
    NextReviewPath();
    return;
  }
  reviewScroll_.Select(i);
  SyncReviewList();
  ShowReviewChoice();
}

void TForm1::ReviewNavKey(TNavKey key) {
  static const TReviewMove kMoves[] = {TReviewMove::Up,       TReviewMove::Down, TReviewMove::PageUp,
                                       TReviewMove::PageDown, TReviewMove::Home, TReviewMove::End};
  if (!reviewOpen_ || statsOpen_) return;  // the statistics lie over it
  const int before = reviewScroll_.Selected();
  reviewScroll_.Move(kMoves[int(key)]);
  SyncReviewList();
  if (reviewScroll_.Selected() != before) ShowReviewChoice();
}

void TForm1::ReviewWheel(int steps) {
  if (!reviewOpen_) return;
  reviewScroll_.Wheel(steps);
  SyncReviewList();
}

bool TForm1::ReviewKeyPreview(char key) {
  if (!reviewOpen_) return false;
  if (key >= '1' && key < '1' + kReviewViews) {
    SetReviewView(kViews[key - '1']);
    return true;
  }
  if (key == ' ') {
    NextReviewPath();
    return true;
  }
  return false;
}

void TForm1::SetReviewView(TReviewView view) {
  if (!reviewOpen_ || view == reviewView_) return;
  reviewView_ = view;
  FillReviewList(ReviewChosenItem());
}

void TForm1::SetReviewSort(TReviewSort sort) {
  if (!reviewOpen_ || sort == reviewSort_) return;
  reviewSort_ = sort;
  FillReviewList(ReviewChosenItem());
}

void TForm1::ReviewLookUpClick() {
  const int item = ReviewChosenItem();
  if (!reviewOpen_ || item < 0) return;
  const auto spelling = spellings_.Find(review_.Items[size_t(item)].Word.Word);
  if (!spelling) return;
  if (auto address = WiktionaryAddress(Language, std::string(*spelling))) {
    // Without a program to open it the click would do nothing: the help line says why.
    if (!OpenUrl(*address)) ReviewHelp->SetCaption(kNoOpener);
  }
}

void TForm1::DrawReviewBoard(const std::vector<TBoardCell>& path) {
  // The dice in their normal look, the path's in the picked look with their place in the word in a corner.
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) {
      const int k = reviewGame_.Board.At(c, r) - 'A';
      if (k < 0 || k > 25) continue;
      const auto at = std::find(path.begin(), path.end(), TBoardCell{c, r});
      const TRect cell = DieCell(k, at != path.end() ? 2 : 1);
      Surface.CopyRect(DieRect(c, r), Image1, cell);
      backboard.CopyRect(Moved(DieRect(c, r), -BoardLeft, -BoardTop), Image1, cell);
      const int place = int(at - path.begin()) + 1;
      if (at == path.end() || place > 9) continue;
      const TRect die = DieRect(c, r);
      Surface.CopyRect(Bounds(die.Left + kPathDigitInset, die.Top + kPathDigitInset, kPathDigitSize, kPathDigitSize),
                       littlenos, Bounds(kPathDigitSize * place, 0, kPathDigitSize, kPathDigitSize));
    }
}
