// A word list keeps its painted look between frames; whatever changes after a paint must show in the next one.
// A selectable list selects by click and scrolls its selection into view.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/font.h"

namespace {

// Tests TListBox in two ways, by whole pictures and by its indices. A table of named changes
// drives the picture test: one list is painted, changed and painted again, a second takes the same
// change before its first paint, and the two pictures must match, while an unchanged third must
// differ. The selection tests paint nothing; they build lists in a window and read ItemIndex,
// TopIndex and the OnSelect callback after calls and clicks. Windows and lists are made afresh
// inside the tests, so no case depends on another.
struct TListChange {
  const char* Name;
  std::function<void(TListBox&)> Apply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TListChange; failures then print the name instead of raw bytes.
void PrintTo(const TListChange& c, std::ostream* os) { *os << c.Name; }

// A list with some words, as the game's word lists are set up.
void Fill(TListBox& l) {
  l.Colour = RGB(0, 0, 40);
  l.Font.Colour = RGB(255, 255, 255);
  for (const char* w : {"TEAMS", "CAT", "PLANETS", "DOGS", "STEAM"}) l.Add(w);
}

// What the list shows, painted onto a screen of its own.
TPicture Look(const TListBox& l) {
  // Large enough for each position in the table: the moved list, 183 by 479 at (150, 80), ends at
  // (333, 559).
  TPicture screen(400, 600);
  // A ground that no list here uses, so a list's edges and place count in the comparison as well
  // as its text.
  screen.FillRect(Bounds(0, 0, 400, 600), RGB(9, 99, 199));
  l.Paint(screen, l.ScreenRect());
  return screen;
}

bool SamePixels(const TPicture& a, const TPicture& b) {
  // The sizes go first because std::equal reads as many pixels from b as a holds.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Data(), a.Data() + size_t(a.Width()) * a.Height(), b.Data());
}

class ListLookAfterChange : public testing::TestWithParam<TListChange> {};

TEST_P(ListLookAfterChange, IsTheLookOfAListMadeThatWay) {
  TWindow window;
  TListBox& seen = window.Add<TListBox>(nullptr, "seen", 20, 30, 183, 479);
  Fill(seen);
  // The picture is dropped on purpose: this paint gives the list a look to keep, and without it
  // the test would only compare two first paints.
  Look(seen);  // painted once before the change
  GetParam().Apply(seen);
  const TPicture after = Look(seen);

  TListBox& fresh = window.Add<TListBox>(nullptr, "fresh", 20, 30, 183, 479);
  Fill(fresh);
  GetParam().Apply(fresh);
  EXPECT_TRUE(SamePixels(after, Look(fresh))) << "the list still shows its look from before: " << GetParam().Name;
  // The picture cannot have been the same before and after, or the case would prove nothing.
  TListBox& before = window.Add<TListBox>(nullptr, "before", 20, 30, 183, 479);
  Fill(before);
  EXPECT_FALSE(SamePixels(after, Look(before))) << GetParam().Name << " changes nothing visible";
}

// Each Name becomes part of a test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Changes, ListLookAfterChange,
                         testing::Values(TListChange{"AddedWord", [](TListBox& l) { l.Add("BEE"); }},
                                         TListChange{"Cleared", [](TListBox& l) { l.Clear(); }},
                                         TListChange{"Ground", [](TListBox& l) { l.Colour = RGB(0, 40, 0); }},
                                         TListChange{"TextColour", [](TListBox& l) { l.Font.Colour = RGB(0, 255, 0); }},
                                         TListChange{"FontSize", [](TListBox& l) { l.Font.Size = 15; }},
                                         TListChange{"NarrowColumns", [](TListBox& l) { l.Columns = 6; }},
                                         TListChange{"Narrower", [](TListBox& l) { l.Width = 120; }},
                                         TListChange{"Moved",
                                                     [](TListBox& l) {
                                                       l.Left = 150;
                                                       l.Top = 80;
                                                     }},
                                         TListChange{"Selected", [](TListBox& l) { l.SetItemIndex(1); }},
                                         TListChange{"SelectionColour",
                                                     [](TListBox& l) {
                                                       l.SetItemIndex(1);
                                                       l.SelectionColour = RGB(90, 0, 0);
                                                     }},
                                         TListChange{"ItemColour",
                                                     [](TListBox& l) {
                                                       l.Sorted = false;
                                                       l.Add("BEE", RGB(255, 0, 0));
                                                     }},
                                         TListChange{"Scrolled",
                                                     [](TListBox& l) {
                                                       // In a single column the top index counts items, so
                                                       // 2 need not be a multiple of RowsShown.
                                                       l.Columns = 1;
                                                       l.SetTopIndex(2);
                                                     }}),
                         [](const testing::TestParamInfo<TListChange>& info) { return std::string(info.param.Name); });

// ---- Selection ----

TListBox& Many(TWindow& window, int columns, int items) {
  TListBox& l = window.Add<TListBox>(nullptr, "list", 20, 30, 399, 479);
  l.Columns = columns;
  l.Sorted = false;
  l.Selectable = true;
  // With sorting off, item i stays at index i; 300 items run from W1000 to W1299.
  for (int i = 0; i < items; ++i) l.Add("W" + std::to_string(1000 + i));
  return l;
}

TEST(ListSelection, KeepsTheSelectionInViewScrollingByColumnsOrByItems) {
  struct Case {
    int columns, select;
    bool columnsScroll;
  } cases[] = {{1, 0, false}, {1, 100, false}, {1, 40, false}, {3, 200, true}, {3, 107, true}, {3, 5, true}};
  for (const Case& c : cases) {
    TWindow window;
    TListBox& l = Many(window, c.columns, 300);
    const int shown = l.RowsShown() * c.columns;
    ASSERT_LT(shown, 300) << "the list must overflow";
    // From here targets such as 0, 5 and 40 lie backwards and 200 forwards, so the list is not
    // tried only from its initial top.
    l.SetItemIndex(150);  // scrolled away first
    l.SetItemIndex(c.select);
    EXPECT_EQ(l.ItemIndex(), c.select);
    EXPECT_LE(l.TopIndex(), c.select) << c.columns << " " << c.select;
    EXPECT_LT(c.select, l.TopIndex() + shown) << c.columns << " " << c.select;
    if (c.columnsScroll) {
      // Items run down one column and on into the next, so a top that is no multiple of RowsShown
      // would break up the columns.
      EXPECT_EQ(l.TopIndex() % l.RowsShown(), 0) << "whole columns";
    }
  }
  TWindow window;
  TListBox& l = Many(window, 1, 300);
  l.SetItemIndex(299);
  EXPECT_EQ(l.TopIndex(), 300 - l.RowsShown()) << "the last item at the bottom";
  // Valid indices end at 299; one past the end clears the selection instead of being clamped to
  // the last item.
  l.SetItemIndex(300);
  EXPECT_EQ(l.ItemIndex(), -1) << "no such item: nothing selected";
}

TEST(ListSelection, AClickSelectsTheItemUnderItInASelectableListOnly) {
  TWindow window;
  TListBox& l = Many(window, 3, 300);
  int selected = 0;
  l.OnSelect = [&] { ++selected; };
  const int rowH = TextHeight(l.Font), colW = l.Width / 3;
  l.SetTopIndex(l.RowsShown());           // one column on
  // Clicks are relative to the list, not the window. Columns are 399 / 3 = 133 wide, so x = 138 is
  // in the second; rows start 2 pixels down, and the final 1 steps inside row index 4.
  l.Clicked(colW + 5, 2 + 4 * rowH + 1);  // second column, fifth row
  // One RowsShown is the column scrolled past, the other the first visible column; with 20 rows
  // this would be item 44.
  EXPECT_EQ(l.ItemIndex(), l.RowsShown() + l.RowsShown() + 4);
  EXPECT_EQ(selected, 1);
  l.Clicked(5, l.Height - 1);  // below the last whole row: nothing there
  EXPECT_EQ(selected, 1);

  TListBox& plain = window.Add<TListBox>(nullptr, "plain", 20, 30, 183, 479);
  plain.Add("CAT");
  // This point is inside the first row, where CAT is, so it is the list's refusal that is tested
  // and not a missed click.
  plain.Clicked(5, 3);
  EXPECT_EQ(plain.ItemIndex(), -1) << "the found-word lists take no selection";
}

TEST(ListSelection, StaysOnItsItemAsItemsComeAndClearingDropsIt) {
  TWindow window;
  TListBox& l = window.Add<TListBox>(nullptr, "list", 20, 30, 183, 479);
  l.Add("DOG");
  l.Add("EEL", RGB(255, 0, 0));
  l.SetItemIndex(1);
  // EEL moves from index 1 to 2, so the stored selection and the item colours must both shift with
  // the insertion.
  l.Add("CAT");  // sorts before both
  EXPECT_EQ(l.Items()[size_t(l.ItemIndex())], "EEL");
  EXPECT_EQ(l.ItemColour(l.ItemIndex()), RGB(255, 0, 0)) << "the colour moves with its item";
  // CAT was added without a colour of its own and so reports the font's.
  EXPECT_EQ(l.ItemColour(0), l.Font.Colour);
  l.Clear();
  EXPECT_EQ(l.ItemIndex(), -1);
  EXPECT_EQ(l.TopIndex(), 0);
}

}  // namespace
