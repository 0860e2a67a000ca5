// A word list keeps its painted look between frames; whatever changes after a paint must show in the next one.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace {

struct TListChange {
  const char* Name;
  std::function<void(TListBox&)> Apply;
};

void PrintTo(const TListChange& c, std::ostream* os) { *os << c.Name; }

// A list with some words, as the game's word lists are set up.
void Fill(TListBox& l) {
  l.Colour = RGB(0, 0, 40);
  l.Font.Colour = RGB(255, 255, 255);
  for (const char* w : {"TEAMS", "CAT", "PLANETS", "DOGS", "STEAM"}) l.Add(w);
}

// What the list shows, painted onto a screen of its own.
TPicture Look(const TListBox& l) {
  TPicture screen(400, 600);
  screen.FillRect(Bounds(0, 0, 400, 600), RGB(9, 99, 199));
  l.Paint(screen, l.ScreenRect());
  return screen;
}

bool SamePixels(const TPicture& a, const TPicture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Data(), a.Data() + size_t(a.Width()) * a.Height(), b.Data());
}

class ListLookAfterChange : public testing::TestWithParam<TListChange> {};

TEST_P(ListLookAfterChange, IsTheLookOfAListMadeThatWay) {
  TWindow window;
  TListBox& seen = window.Add<TListBox>(nullptr, "seen", 20, 30, 183, 479);
  Fill(seen);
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

INSTANTIATE_TEST_SUITE_P(
    Changes, ListLookAfterChange,
    testing::Values(TListChange{"AddedWord", [](TListBox& l) { l.Add("BEE"); }},
                    TListChange{"Cleared", [](TListBox& l) { l.Clear(); }},
                    TListChange{"Ground", [](TListBox& l) { l.Colour = RGB(0, 40, 0); }},
                    TListChange{"TextColour", [](TListBox& l) { l.Font.Colour = RGB(0, 255, 0); }},
                    TListChange{"FontSize", [](TListBox& l) { l.Font.Size = 15; }},
                    TListChange{"NarrowColumns", [](TListBox& l) { l.Columns = 6; }},
                    TListChange{"Narrower", [](TListBox& l) { l.Width = 120; }},
                    TListChange{"Moved", [](TListBox& l) { l.Left = 150; l.Top = 80; }}),
    [](const testing::TestParamInfo<TListChange>& info) { return std::string(info.param.Name); });

}  // namespace
