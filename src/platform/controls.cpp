/*
 * Paints a window's controls, answers their clicks and keys, and lays them over a drawing surface
 * as the picture the player sees. Setters compare first and, when something differs, end in
 * TControl::Changed, which reports the old and new area to the window. TakeDamage hands those
 * areas out, and ComposeInto redraws one of them: surface, controls, open list, tooltip, message
 * boxes, in that order. Plain fields such as Colour or Left report nothing, so code that writes
 * them has to call Changed itself. The window owns the attached controls; parent, child, focus and
 * open-list links are bare pointers.
 */
#include "platform/controls.h"

#include <algorithm>
#include <utility>

#include "platform/json.h"

namespace {
const uint32_t kFace = RGB(192, 192, 192);  // button face
const uint32_t kLight = RGB(255, 255, 255);
const uint32_t kShadow = RGB(96, 96, 96);
const uint32_t kFocusFrame = RGB(255, 255, 0);  // around the focused option
const uint32_t kDisabledText = RGB(128, 128, 128);

// Right and Bottom are exclusive, hence the - 1. The bottom and right edges are painted last and
// so take the corner pixels they share with the other two. Light first and shadow second looks
// raised; the reverse looks sunken.
void Frame(TPicture& p, const TRect& r, uint32_t topLeft, uint32_t bottomRight) {
  p.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
  p.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
  p.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  p.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

// Splits text into lines that fit the width, breaking at blanks.
std::vector<std::string> Wrap(const TFont& font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flushWord = [&] {
    // Several blanks in a row leave the word empty and add nothing, so a run of them shrinks to
    // one.
    if (word.empty()) return;
    std::string tryLine = line.empty() ? word : line + " " + word;
    // The first word of a line is taken however wide it is: it is not cut, as BreakLines would do,
    // but sticks out.
    if (!line.empty() && TextWidth(font, tryLine) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tryLine;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ') flushWord();
    else if (c == '\n') {  // a break the caption asks for
      flushWord();
      lines.push_back(line);
      line.clear();
    } else word += c;
  }
  flushWord();
  // A break at the very end adds no empty line: "a\n" gives one line, while "a\n\nb" gives three,
  // the middle one empty.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// An empty rectangle counts as nothing. Taken into the minimum, one at 0, 0 would stretch the
// result to the window's corner.
TRect Union(const TRect& a, const TRect& b) {
  if (a.Width() <= 0 || a.Height() <= 0) return b;
  if (b.Width() <= 0 || b.Height() <= 0) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Rectangles that do not meet give a negative size, not zero: 0..10 and 20..30 give 20..10. Test
// the result with <= 0.
TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

bool Overlap(const TRect& a, const TRect& b) {
  TRect i = Intersection(a, b);
  return i.Width() > 0 && i.Height() > 0;
}

int AlignedX(const TRect& at, int textWidth, TAlignment a) {
  switch (a) {
    // Text wider than the rectangle sticks out evenly on both sides: 140 in a width of 100 starts
    // 20 to the left of it.
    case TAlignment::Center: return at.Left + (at.Width() - textWidth) / 2;
    case TAlignment::Right: return at.Right - textWidth;
    default: return at.Left;
  }
}
}  // namespace

// ---- TControl ----

TControl::TControl(TWindow& window, TControl* parent, std::string name, int left, int top, int width, int height)
    : Name(std::move(name)), Window(window), Parent(parent), Left(left), Top(top), Width(width), Height(height) {}

// The area reported last time goes in along with the present one, so a control that moved or
// shrank has its old place redrawn too. shownArea_ may only be overwritten after it has been
// reported.
void TControl::Changed() {
  const TRect now = Area();
  Window.Invalidate(shownArea_);
  Window.Invalidate(now);
  shownArea_ = now;
  Window.ControlsChanged();
}

// Goes down through the virtual Area, so a combo box below adds its list. Hidden children count as
// well: the area may be larger than needed.
TRect TControl::Area() const {
  TRect r = ScreenRect();
  for (const TControl* c : children_) r = Union(r, c->Area());
  return r;
}

void TControl::SetVisible(bool on) {
  if (on == visible_) return;
  visible_ = on;
  if (!on && Window.Focused() == this) Window.SetFocus(nullptr);
  // Whatever was drawn on the surface inside this rectangle is replaced by the background, on
  // showing as well as on hiding.
  Window.RepaintFromBackground(ScreenRect());
  Changed();
}

void TControl::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // A disabled control cannot hold the focus: given it back later, it gains it afresh (a name box selects
  // its text again).
  if (!on && Window.Focused() == this) Window.SetFocus(nullptr);
  Changed();
}

bool TControl::Showing() const {
  // A hidden parent leaves its children's own visible_ alone, so they return as they were when it
  // is shown again.
  for (const TControl* c = this; c; c = c->Parent)
    if (!c->visible_) return false;
  return true;
}

// Left and Top count from the parent, so the whole chain is added up: a control at 10 in a panel
// at 100 lies at 110.
TRect TControl::ScreenRect() const {
  int x = Left, y = Top;
  for (const TControl* p = Parent; p; p = p->Parent) {
    x += p->Left;
    y += p->Top;
  }
  return Bounds(x, y, Width, Height);
}

void TControl::Dump(TJson& j) const {
  j.Field("visible", visible_).Field("enabled", enabled_);
  // Where it lies on the window (left, top, right, bottom), so a script can find a control by what it says.
  const TRect r = ScreenRect();
  j.Key("rect").BeginArray().Value(r.Left).Value(r.Top).Value(r.Right).Value(r.Bottom).EndArray();
  // For a control that cannot take the focus the field is left out, not written as false.
  if (Focusable()) j.Field("focused", Window.Focused() == this);
}

// ---- TImage ----

void TImage::Paint(TPicture& target, const TRect& at) const {
  if (!Picture || Picture->Empty()) return;
  if (Stretch) target.CopyRect(at, *Picture, Bounds(0, 0, Picture->Width(), Picture->Height()));
  else
    target.CopyRect(Bounds(at.Left, at.Top, Picture->Width(), Picture->Height()), *Picture,
                    Bounds(0, 0, Picture->Width(), Picture->Height()));
}

// ---- TLabel ----

void TLabel::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  Changed();
}

void TLabel::Paint(TPicture& target, const TRect& at) const {
  if (!Transparent) target.FillRect(at, Colour);
  TFont f = Font;
  if (!enabled_) f.Colour = kDisabledText;
  std::vector<std::string> lines = WordWrap ? Wrap(f, caption_, at.Width()) : std::vector<std::string>{caption_};
  int y = at.Top, h = TextHeight(f);
  for (auto& line : lines) {
    DrawText(target, AlignedX(at, TextWidth(f, line), Alignment), y, f, line, at);
    y += h;
  }
}

void TLabel::Dump(TJson& j) const {
  TControl::Dump(j);
  j.Field("caption", caption_);
}

// ---- TListBox ----

namespace {
// An item without a colour of its own is drawn in the font's; colours are 24-bit, so this is none of them.
constexpr uint32_t kFontColour = 0xFF000000u;
}  // namespace

void TListBox::Add(const std::string& item) { Add(item, kFontColour); }

void TListBox::Add(const std::string& item, uint32_t colour) {
  // upper_bound places an equal item after those already there, so duplicates are kept in order of
  // arrival. It relies on items_ being sorted already: Sorted has to be chosen before the first
  // item goes in.
  auto pos = Sorted ? std::upper_bound(items_.begin(), items_.end(), item) : items_.end();
  // Worked out before the insertion, which makes pos invalid. The colour has to go to the same
  // place, since items_ and itemColours_ are matched by index.
  const long at = pos - items_.begin();
  items_.insert(pos, item);
  itemColours_.insert(itemColours_.begin() + at, colour);
  // The selection stays on its item.
  if (itemIndex_ >= at) ++itemIndex_;
  // Paint compares this number instead of the items themselves. Whatever alters items_ or
  // itemColours_ has to raise it, or the old picture stays.
  ++itemsVersion_;
  Changed();
}

uint32_t TListBox::ItemColour(int index) const {
  if (index < 0 || index >= Count()) return Font.Colour;
  return itemColours_[size_t(index)] == kFontColour ? Font.Colour : itemColours_[size_t(index)];
}

void TListBox::Clear() {
  if (items_.empty()) return;
  items_.clear();
  itemColours_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
  ++itemsVersion_;
  Changed();
}

// Two pixels stay free above and below the rows. The result is at least 1, so other methods can
// divide by it.
int TListBox::RowsShown() const { return std::max(1, (Height - 4) / std::max(1, TextHeight(Font))); }

void TListBox::SetTopIndex(int index) {
  const int unit = ScrollUnit();
  index = std::clamp(index, 0, std::max(0, Count() - 1));
  // With several columns the first item shown has to begin a column, so the index is rounded down:
  // with 10 rows, 17 becomes 10.
  index -= index % unit;
  if (index == topIndex_) return;
  topIndex_ = index;
  Changed();
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index != itemIndex_) {
    itemIndex_ = index;
    Changed();
  }
  if (index < 0) return;
  // This part also runs for an item that was selected already, bringing it back into view. With 10
  // rows and 3 columns from 0, item 35 asks for 35 - 30 + 10 = 15, rounded to 10, and items 10 to
  // 39 show. In one column of 10 rows, item 12 gives 3, and 3 to 12 show.
  const int shown = RowsShown() * std::max(1, Columns);
  if (index < topIndex_) SetTopIndex(index);
  else if (index >= topIndex_ + shown) SetTopIndex(index - shown + ScrollUnit());
}

void TListBox::Clicked(int x, int y) {
  if (!Selectable) return;
  const int rowH = std::max(1, TextHeight(Font));
  const int colW = Width / std::max(1, Columns);
  // The 2 is the margin PaintLook leaves above the rows. With 10 rows and columns 100 wide, a
  // click at x 150 in the fourth row gives column 1, row 3, and so the item 13 after the top one.
  const int col = x / std::max(1, colW), row = (y - 2) / rowH;
  if (y < 2 || row >= RowsShown() || col >= std::max(1, Columns)) return;
  const int index = topIndex_ + col * RowsShown() + row;
  if (index >= Count()) return;
  SetItemIndex(index);
  // Runs on a click on the selected item too. SetItemIndex called from code does not come here.
  if (OnSelect) OnSelect();
}

void TListBox::Paint(TPicture& target, const TRect& at) const {
  // Whatever PaintLook reads has to be part of this look, or a change to it would go on showing
  // the kept picture.
  const TLook look{Font,       Colour,      SelectionColour, SelectedTextColour, Columns,
                   at.Width(), at.Height(), itemsVersion_,   itemIndex_,         topIndex_};
  const TRect whole = Bounds(0, 0, at.Width(), at.Height());
  if (!hasPainted_ || !(look == paintedLook_)) {
    // The list covers its whole rectangle, so its look does not depend on what lies below it.
    painted_ = TPicture(at.Width(), at.Height());
    PaintLook(painted_, whole);
    paintedLook_ = look;
    hasPainted_ = true;
  }
  target.CopyRect(at, painted_, whole);
}

void TListBox::PaintLook(TPicture& target, const TRect& at) const {
  target.FillRect(at, Colour);
  int rowH = std::max(1, TextHeight(Font));
  // Has to give the same number as RowsShown, or a click would select another item than the one
  // under the pointer.
  int rows = std::max(1, (at.Height() - 4) / rowH);
  int colW = at.Width() / std::max(1, Columns);
  TFont f = Font;
  for (size_t i = size_t(std::max(0, topIndex_)); i < items_.size(); ++i) {
    // Items fill a column downwards before the next begins: with 10 rows, shown = 23 lies in
    // column 2, row 3.
    int shown = int(i) - topIndex_;
    int col = shown / rows, row = shown % rows;
    if (col >= Columns) break;
    TRect cell = Bounds(at.Left + col * colW, at.Top + 2 + row * rowH, colW, rowH);
    const bool selected = int(i) == itemIndex_;
    if (selected) target.FillRect(cell, SelectionColour);
    f.Colour = selected && SelectedTextColour != kItemColour ? SelectedTextColour : ItemColour(int(i));
    DrawText(target, cell.Left + 3, cell.Top, f, items_[i], cell);
  }
}

void TListBox::Dump(TJson& j) const {
  TControl::Dump(j);
  if (Selectable) j.Field("itemIndex", itemIndex_).Field("topIndex", topIndex_);
  j.Key("items").BeginArray();
  for (auto& s : items_) j.Value(s);
  j.EndArray();
}

// ---- TEdit ----

void TEdit::SetText(const std::string& text) {
  const int end = int(text.size());
  // The same text still counts as a change while the cursor is elsewhere or something is selected,
  // since Paint shows both.
  if (text == text_ && cursor_ == end && anchor_ == end) return;
  text_ = text;
  cursor_ = anchor_ = end;
  Changed();
}

void TEdit::SelectAll() {
  if (anchor_ == 0 && cursor_ == int(text_.size())) return;
  anchor_ = 0;
  cursor_ = int(text_.size());
  Changed();
}

void TEdit::Replace(const std::string& with) {
  const int start = SelStart();
  std::string text = text_.substr(0, size_t(start)) + with + text_.substr(size_t(start + SelLength()));
  // A result that is too long is refused whole, not cut, and the selection stays. Text set through
  // SetText is not measured against MaxLength.
  if (MaxLength > 0 && int(text.size()) > MaxLength) return;
  text_ = std::move(text);
  cursor_ = anchor_ = start + int(with.size());
  Changed();
}

void TEdit::KeyPress(char& key) {
  // The handler gets the key by reference and comes first, so the key it leaves behind is the one
  // handled below.
  if (OnKeyPress) OnKeyPress(key);
  if (key == 0) return;
  if (key == 1) {
    SelectAll();
  } else if (key == 8) {
    // With nothing selected, Backspace first selects the character before the cursor, so Replace
    // removes it like any selection. At the start of the text nothing happens.
    if (SelLength() == 0 && cursor_ > 0) anchor_ = cursor_ - 1;
    if (SelLength() > 0) Replace("");
  } else if (static_cast<unsigned char>(key) >= 32 && key != 127) {
    char c = key;
    // The cast matters for characters above 127: where char is signed they are negative, and
    // toupper and tolower are undefined for such values.
    if (CharCase == TCharCase::Upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (CharCase == TCharCase::Lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    Replace(std::string(1, c));
  }
}

// The 2 is the text's left margin in Paint. With a first letter 10 wide, a click at x 9 is 7 from
// gap 0 and 3 from gap 1, so the cursor goes to gap 1. On a tie the earlier gap stays.
void TEdit::Clicked(int x, int) {
  // The gap nearest to the click: past a character once the click passes its middle.
  int best = 0, bestDistance = std::abs(x - 2);
  for (int i = 1; i <= int(text_.size()); ++i) {
    int d = std::abs(x - 2 - TextWidth(Font, text_.substr(0, size_t(i))));
    if (d < bestDistance) best = i, bestDistance = d;
  }
  if (cursor_ == best && anchor_ == best) return;
  cursor_ = anchor_ = best;
  Changed();
}

void TEdit::Paint(TPicture& target, const TRect& at) const {
  target.FillRect(at, Colour);
  TFont f = Font;
  if (!enabled_) f.Colour = kDisabledText;
  int h = TextHeight(f);
  int y = at.Top + (at.Height() - h) / 2;
  const bool focused = Window.Focused() == this && enabled_;
  auto xAt = [&](int i) { return at.Left + 2 + (i > 0 ? TextWidth(f, text_.substr(0, size_t(i))) : 0); };
  if (focused && SelLength() > 0) {
    // The selection as the desktop shows it: white text on the highlight.
    target.FillRect({xAt(SelStart()), at.Top + 1, xAt(SelStart() + SelLength()), at.Bottom - 1}, RGB(0, 0, 128));
    f.Colour = RGB(255, 255, 255);
  }
  DrawText(target, at.Left + 2, y, f, text_, at);
  // The cursor bar and the highlight exclude each other: with characters selected, no bar is
  // drawn.
  if (focused && SelLength() == 0) {
    int x = xAt(cursor_);
    target.FillRect({x, y + 2, x + 2, std::min(at.Bottom, y + h - 2)}, f.Colour);
  }
}

void TEdit::Dump(TJson& j) const {
  TControl::Dump(j);
  j.Field("text", text_);
}

// ---- TPanel, TGroupBox ----

void TPanel::Paint(TPicture& target, const TRect& at) const { target.FillRect(at, Colour); }

void TGroupBox::Paint(TPicture& target, const TRect& at) const {
  target.FillRect(at, Colour);
  int h = TextHeight(Font);
  // The border starts at half the caption's height, so the caption sits on its top line. Two
  // frames one pixel apart with opposite colours make it look like a groove.
  Frame(target, {at.Left, at.Top + h / 2, at.Right, at.Bottom}, kShadow, kLight);
  Frame(target, {at.Left + 1, at.Top + h / 2 + 1, at.Right - 1, at.Bottom - 1}, kLight, kShadow);
  int w = TextWidth(Font, Caption);
  // Clears the border behind the caption, so it has to come after the frames and before the text.
  target.FillRect(Bounds(at.Left + 8, at.Top, w, h), Colour);
  DrawText(target, at.Left + 8, at.Top, Font, Caption, at);
}

void TGroupBox::Dump(TJson& j) const {
  TControl::Dump(j);
  j.Field("caption", Caption);
}

// ---- TRadioButton ----

void TRadioButton::SetChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  // The siblings are switched off by the same method with false, which skips this block, so the
  // calls go no deeper. Switching a button off directly checks no other in its place.
  if (on) {
    const std::vector<TControl*>* siblings = nullptr;
    std::vector<TControl*> top;
    if (Parent) siblings = &Parent->Children();
    if (siblings)
      for (TControl* c : *siblings)
        if (auto* r = dynamic_cast<TRadioButton*>(c); r && r != this) r->SetChecked(false);
  }
  Changed();
}

void TRadioButton::Clicked(int, int) { SetChecked(true); }

void TRadioButton::Paint(TPicture& target, const TRect& at) const {
  int d = 12, cx = at.Left + 1 + d / 2, cy = at.Top + at.Height() / 2;
  for (int y = -d / 2; y <= d / 2; ++y)
    for (int x = -d / 2; x <= d / 2; ++x) {
      // Squared distance from the centre, with radius 6: up to 36 is inside the circle, 25 and
      // above is its rim, and up to 6 is the dot. So 4, 3 (25) is rim, 3, 3 (18) is filling and 2,
      // 1 (5) is dot.
      int r2 = x * x + y * y;
      if (r2 <= (d / 2) * (d / 2)) target.SetPixel(cx + x, cy + y, r2 >= (d / 2 - 1) * (d / 2 - 1) ? kShadow : kLight);
      if (checked_ && r2 <= 6) target.SetPixel(cx + x, cy + y, 0);
    }
  TFont f = Font;
  if (!enabled_) f.Colour = kDisabledText;
  const int textX = at.Left + d + 6, textY = at.Top + (at.Height() - TextHeight(f)) / 2;
  DrawText(target, textX, textY, f, Caption, at);
  // The option the keys move is framed, so a player sees where Space goes.
  if (Window.Focused() == this && enabled_) {
    const TRect frame{textX - 2, at.Top, std::min(at.Right, textX + TextWidth(f, Caption) + 2), at.Bottom};
    Frame(target, frame, kFocusFrame, kFocusFrame);
  }
}

void TRadioButton::Dump(TJson& j) const {
  TControl::Dump(j);
  j.Field("caption", Caption).Field("checked", checked_);
}

// ---- TComboBox ----

void TComboBox::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

void TComboBox::Add(const std::string& item) {
  auto pos = Sorted ? std::upper_bound(items_.begin(), items_.end(), item) : items_.end();
  items_.insert(pos, item);
  Changed();
}

void TComboBox::KeyPress(char& key) {
  if (key == 8) {
    // There is no cursor in this box: typing and Backspace work at the end of the text, which need
    // not match an item.
    if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
  } else if (key == 13 || key == 27) {
    if (dropped_) {
      dropped_ = false;
      Window.OpenCombo = nullptr;
      Changed();
    }
  } else if (static_cast<unsigned char>(key) >= 32 && key != 127) {
    char c = key;
    if (CharCase == TCharCase::Lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (CharCase == TCharCase::Upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    SetText(text_ + c);
  }
}

void TComboBox::Clicked(int x, int) {
  // The arrow at the right opens the list; the text part only takes the focus.
  if (x < Width - Height && !items_.empty() && !dropped_) return;
  // The arrow is a square as wide as the box is high: at 150 by 24 it starts at x 126. While the
  // list is open, a click on either part closes it, and an empty list does not open.
  dropped_ = !dropped_ && !items_.empty();
  Window.OpenCombo = dropped_ ? this : nullptr;
  Changed();
}

// A row is the text height plus 2, and the last 2 are the border. PickAt and PaintDropDown work
// out the same row height and have to change together with this.
TRect TComboBox::DropDownRect() const {
  TRect r = ScreenRect();
  int rowH = TextHeight(Font) + 2;
  return Bounds(r.Left, r.Bottom, r.Width(), rowH * int(items_.size()) + 2);
}

void TComboBox::CloseDropDown() {
  if (!dropped_) return;
  dropped_ = false;
  // Another box's open list is left alone.
  if (Window.OpenCombo == this) Window.OpenCombo = nullptr;
  Changed();
}

void TComboBox::PickAt(int screenY) {
  TRect r = DropDownRect();
  int rowH = TextHeight(Font) + 2;
  // Takes off the one-pixel border: with rows 18 high and the list at 100, a click at 137 gives 36
  // / 18, item 2. Past the last row the text stays, but the list closes all the same.
  int i = (screenY - r.Top - 1) / rowH;
  if (i >= 0 && i < int(items_.size())) SetText(items_[i]);
  dropped_ = false;
  Window.OpenCombo = nullptr;
  Changed();
}

void TComboBox::Paint(TPicture& target, const TRect& at) const {
  target.FillRect(at, RGB(255, 255, 255));
  TFont f = Font;
  f.Colour = enabled_ ? 0 : kDisabledText;
  DrawText(target, at.Left + 3, at.Top + (at.Height() - TextHeight(f)) / 2, f, text_,
           {at.Left, at.Top, at.Right - at.Height(), at.Bottom});
  TRect arrow{at.Right - at.Height(), at.Top, at.Right, at.Bottom};
  target.FillRect(arrow, kFace);
  Frame(target, arrow, kLight, kShadow);
  int cx = (arrow.Left + arrow.Right) / 2, cy = (arrow.Top + arrow.Bottom) / 2 - 2;
  // Four rows 9, 7, 5 and 3 pixels wide form the triangle pointing down.
  for (int k = 0; k < 4; ++k) target.FillRect({cx - 4 + k, cy + k, cx + 5 - k, cy + k + 1}, 0);
}

// The list's rectangle counts even while closed, so the Changed that follows closing still reports
// the part of the window it covered.
TRect TComboBox::Area() const { return Union(TControl::Area(), DropDownRect()); }

void TComboBox::PaintDropDown(TPicture& target, int dx, int dy) const {
  TRect r = Moved(DropDownRect(), dx, dy);
  target.FillRect(r, RGB(255, 255, 255));
  Frame(target, r, 0, 0);
  int rowH = TextHeight(Font) + 2;
  TFont f = Font;
  for (size_t i = 0; i < items_.size(); ++i) {
    TRect row = Bounds(r.Left + 1, r.Top + 1 + int(i) * rowH, r.Width() - 2, rowH);
    // The entry is found by its text, not by an index, so equal items are all highlighted, and
    // typed text that matches none highlights nothing.
    bool current = items_[i] == text_;
    if (current) target.FillRect(row, RGB(0, 0, 128));
    f.Colour = current ? RGB(255, 255, 255) : 0;
    DrawText(target, row.Left + 3, row.Top + 1, f, items_[i], row);
  }
}

void TComboBox::Dump(TJson& j) const {
  TControl::Dump(j);
  j.Field("text", text_);
  j.Key("items").BeginArray();
  for (auto& s : items_) j.Value(s);
  j.EndArray();
}

// ---- TButton ----

void TButton::Paint(TPicture& target, const TRect& at) const {
  target.FillRect(at, kFace);
  // The default button has a black outer edge, which moves the raised frame in by one pixel.
  if (Default) {
    Frame(target, at, 0, 0);
    Frame(target, {at.Left + 1, at.Top + 1, at.Right - 1, at.Bottom - 1}, kLight, kShadow);
  } else {
    Frame(target, at, kLight, kShadow);
  }
  if (Window.Focused() == this && enabled_) Frame(target, {at.Left + 3, at.Top + 3, at.Right - 3, at.Bottom - 3}, 0, 0);
  TFont f = Font;
  f.Colour = enabled_ ? 0 : kDisabledText;
  std::vector<std::string> lines = Wrap(f, Caption, at.Width() - 4);
  int h = TextHeight(f);
  // Centres the lines as one block: two lines of 16 in a height of 40 start 4 below the top.
  int y = at.Top + (at.Height() - h * int(lines.size())) / 2;
  for (auto& line : lines) {
    DrawText(target, AlignedX(at, TextWidth(f, line), TAlignment::Center), y, f, line, at);
    y += h;
  }
}

void TButton::Dump(TJson& j) const {
  TControl::Dump(j);
  j.Field("caption", Caption);
}

// ---- TWindow ----

TWindow::TWindow() { Surface.TrackDamage(&damage_); }

// The picture is fitted to the window size once, here, so RepaintFromBackground can later copy a
// rectangle from the same place without scaling.
void TWindow::SetBackground(const TPicture& picture) {
  ownBackground_ = TPicture(ClientWidth, ClientHeight);
  ownBackground_.CopyRect(Bounds(0, 0, ClientWidth, ClientHeight), picture,
                          Bounds(0, 0, picture.Width(), picture.Height()));
  background_ = &ownBackground_;
  Surface.CopyRect(Bounds(0, 0, ClientWidth, ClientHeight), ownBackground_, Bounds(0, 0, ClientWidth, ClientHeight));
}

void TWindow::ShareBackground(const TPicture& lasting) {
  // Only a picture of the window's own size is taken as it is; any other is fitted into a copy.
  if (lasting.Width() != ClientWidth || lasting.Height() != ClientHeight) return SetBackground(lasting);
  // Frees the copy an earlier SetBackground made. From here on only the address is kept, so the
  // picture has to outlive its use as background.
  ownBackground_ = TPicture();
  background_ = &lasting;
  Surface.CopyRect(Bounds(0, 0, ClientWidth, ClientHeight), lasting, Bounds(0, 0, ClientWidth, ClientHeight));
}

// all_ owns the control, while children_ and top_ only point to it. Appending puts a newer control
// above its older siblings, both in painting and for clicks.
void TWindow::Attach(std::unique_ptr<TControl> control) {
  TControl* c = control.get();
  all_.push_back(std::move(control));
  if (c->Parent) c->Parent->children_.push_back(c);
  else top_.push_back(c);
  c->Changed();
}

void TWindow::SetFocus(TControl* control) {
  if (control == focused_) return;
  // focused_ changes before either control is told, because Paint asks the window who has the
  // focus.
  TControl* old = std::exchange(focused_, control);
  if (old) old->Changed();
  if (control) {
    control->FocusGained();
    // Needed besides FocusGained, which may find nothing to change: text already wholly selected
    // still has to be redrawn with its highlight.
    control->Changed();
  }
  ControlsChanged();
}

void TWindow::RepaintFromBackground(const TRect& r) {
  if (background_) Surface.CopyRect(r, *background_, r);
  else Surface.FillBlack(r);
}

namespace {
TControl* HitTest(const std::vector<TControl*>& list, int x, int y) {
  // Runs backwards because later controls are painted on top.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TControl* c = *it;
    // A child is reached only through its parent's rectangle, so a part that sticks out of the
    // parent gets no clicks. Enabled is not looked at: a disabled control is found too.
    if (!c->Visible() || !c->ScreenRect().Contains(x, y)) continue;
    if (TControl* child = HitTest(c->Children(), x, y)) return child;
    if (c->TakesClicks()) return c;
  }
  return nullptr;
}

// Paints the controls that reach into `area` onto `out`, whose top-left corner lies at the area's.
void PaintTree(TPicture& out, const TControl* c, const TRect& area) {
  if (!c->Visible()) return;
  const TRect r = c->ScreenRect();
  // The parent is painted before its children, so they lie on top. They are visited even when the
  // parent misses the area, since they may reach beyond it.
  if (Overlap(r, area)) c->Paint(out, Moved(r, -area.Left, -area.Top));
  for (const TControl* child : c->Children()) PaintTree(out, child, area);
}
}  // namespace

TControl* TWindow::ControlAt(int x, int y) const { return HitTest(top_, x, y); }

void TWindow::Compose(TPicture& out) const {
  if (out.Width() != ClientWidth || out.Height() != ClientHeight) out = TPicture(ClientWidth, ClientHeight);
  Compose(out, Bounds(0, 0, ClientWidth, ClientHeight));
}

TRect TWindow::TooltipRect() const {
  if (TooltipText.empty()) return {};
  TFont f;
  int w = TextWidth(f, TooltipText) + 8, h = TextHeight(f) + 4;
  // Keeps the tooltip one pixel off the right and bottom edges: 100 wide and asked for at 1000, it
  // moves to 923.
  int x = std::min(TooltipX, ClientWidth - w - 1), y = std::min(TooltipY, ClientHeight - h - 1);
  return Bounds(x, y, w, h);
}

void TWindow::Compose(TPicture& out, const TRect& wanted) const {
  const TRect area = Intersection(wanted, Bounds(0, 0, out.Width(), out.Height()));
  const TPicture part = ComposeArea(area);
  if (part.Empty()) return;
  // The same clipping ComposeInto does, so the part fits this rectangle exactly and is copied
  // without scaling.
  const TRect shown = Intersection(area, Bounds(0, 0, ClientWidth, ClientHeight));
  out.CopyRect(shown, part, Bounds(0, 0, shown.Width(), shown.Height()));
}

TPicture TWindow::ComposeArea(const TRect& wanted) const {
  TPicture part;
  ComposeInto(part, wanted);
  return part;
}

TRect TWindow::ComposeInto(TPicture& part, const TRect& wanted) const {
  const TRect area = Intersection(wanted, Bounds(0, 0, ClientWidth, ClientHeight));
  if (area.Width() <= 0 || area.Height() <= 0) {
    part.Reshape(0, 0);
    return {};
  }
  // Drawn on a picture of the area's size, so no control paints outside it.
  part.Reshape(area.Width(), area.Height());
  const TRect whole = Bounds(0, 0, area.Width(), area.Height());
  // The part starts as a copy of the surface; what follows is moved by the area's corner, so that
  // corner becomes 0, 0.
  part.CopyRect(whole, Surface, area);
  for (const TControl* c : top_) PaintTree(part, c, area);
  // OpenCombo stays set when the box or a parent is hidden, so Showing has to be asked. The list
  // is painted after the whole tree because it covers controls created later.
  if (OpenCombo && OpenCombo->Showing() && Overlap(OpenCombo->DropDownRect(), area))
    OpenCombo->PaintDropDown(part, -area.Left, -area.Top);
  const TRect tip = TooltipRect();
  if (Overlap(tip, area)) {
    TFont f;
    f.Colour = 0;
    TRect r = Moved(tip, -area.Left, -area.Top);
    part.FillRect(r, RGB(255, 255, 225));
    Frame(part, r, 0, 0);
    DrawText(part, r.Left + 4, r.Top + 2, f, TooltipText, r);
  }
  for (const TMessageBox* box : modals_)
    if (Overlap(box->Area(), area)) box->Paint(part, -area.Left, -area.Top);
  return area;
}

std::vector<TRect> TWindow::TakeDamage() const {
  // The tooltip is kept by the event pump as plain fields: compare with what was last handed out.
  if (TooltipText != shownTooltipText_ || !(TooltipRect() == shownTooltip_)) {
    // Both the old and the new place are needed: one uncovers what lay below, the other shows the
    // new text. Comparing the text as well catches a new one of equal size.
    damage_.Add(shownTooltip_);
    shownTooltip_ = TooltipRect();
    shownTooltipText_ = TooltipText;
    damage_.Add(shownTooltip_);
  }
  return damage_.Take();
}

// Only the pointer is kept, so the box has to live until PopModal, which still asks it for its
// area.
void TWindow::PushModal(TMessageBox* box) {
  modals_.push_back(box);
  Invalidate(box->Area());
  ControlsChanged();
}

void TWindow::PopModal(TMessageBox* box) {
  auto it = std::find(modals_.begin(), modals_.end(), box);
  if (it == modals_.end()) return;
  modals_.erase(it);
  Invalidate(box->Area());
  ControlsChanged();
}

// ---- TMessageBox ----

namespace {
constexpr int kBoxWidth = 520, kBoxPadding = 16, kBoxButtonW = 96, kBoxButtonH = 30;
const uint32_t kBoxColour = RGB(0, 0, 48);
const uint32_t kBoxEdge = RGB(255, 255, 0);
}  // namespace

// Unlike Wrap, this cuts words that are too wide and keeps a second blank between words, since the
// empty word between the two is joined on as well.
std::vector<std::string> BreakLines(const TFont& font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& s) { return TextWidth(font, s) <= width; };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    std::string tryLine = line.empty() ? word : line + " " + word;
    if (fits(tryLine)) {
      line = tryLine;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // A word wider than the line goes over several, broken after a '/' where one falls near the end.
      while (!fits(word)) {
        size_t n = 1;
        while (n < word.size() && fits(word.substr(0, n + 1))) ++n;
        // n is how many characters fit, at least 1, so the loop moves on even in a very narrow
        // width. A '/' counts only in the second half and stays at the end of its line: with n =
        // 20, one at index 14 cuts after 15 characters, one at index 5 is passed over.
        size_t slash = word.rfind('/', n - 1);
        if (slash != std::string::npos && slash + 1 > n / 2) n = slash + 1;
        lines.push_back(word.substr(0, n));
        word.erase(0, n);
      }
      line = word;
    }
    // Steps over the blank that ended the word, but stays on a line break for the next round to
    // handle.
    i = end < text.size() && text[end] == ' ' ? end + 1 : end;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TMessageBox::TMessageBox(TWindow& window, const std::string& title, const std::string& message)
    : title_(title), message_(message) {
  const TFont titleFont{"MS Sans Serif", 16, kBoxEdge, true, false};
  const TFont textFont{"MS Sans Serif", 14, RGB(255, 255, 255), false, false};
  const int textW = kBoxWidth - 2 * kBoxPadding;
  std::vector<std::string> lines = BreakLines(textFont, message, textW);
  constexpr size_t kMostLines = 16;  // a runaway message still leaves the button on the screen
  if (lines.size() > kMostLines) {
    lines.resize(kMostLines);
    lines.back() += " ...";
  }
  const int titleH = TextHeight(titleFont), lineH = TextHeight(textFont);
  const int height = kBoxPadding + titleH + 10 + lineH * int(lines.size()) + 16 + kBoxButtonH + kBoxPadding;
  // Without a parent, the parts take window coordinates, so each position below starts from this
  // rectangle.
  area_ = Bounds((TWindow::ClientWidth - kBoxWidth) / 2, (TWindow::ClientHeight - height) / 2, kBoxWidth, height);

  auto add = [&](auto part) {
    auto* raw = part.get();
    // The parts are not attached to the window: ControlAt does not find them, and only the box's
    // own Paint draws them.
    parts_.push_back(std::move(part));
    return raw;
  };
  // Added first because parts_ is painted in order: the panel fills the whole box and would cover
  // anything before it.
  auto* panel = add(std::make_unique<TPanel>(window, nullptr, "ErrorBox", area_.Left, area_.Top, kBoxWidth, height));
  panel->Colour = kBoxColour;
  int y = area_.Top + kBoxPadding;
  auto* heading =
      add(std::make_unique<TLabel>(window, nullptr, "ErrorTitle", area_.Left + kBoxPadding, y, textW, titleH));
  heading->Font = titleFont;
  heading->Transparent = true;
  heading->SetCaption(title);
  y += titleH + 10;
  for (size_t k = 0; k < lines.size(); ++k) {
    auto* text = add(std::make_unique<TLabel>(window, nullptr, "ErrorText", area_.Left + kBoxPadding, y, textW, lineH));
    text->Font = textFont;
    text->Transparent = true;
    text->SetCaption(lines[k]);
    y += lineH;
  }
  ok_ = add(std::make_unique<TButton>(window, nullptr, "ErrorOK", area_.Left + (kBoxWidth - kBoxButtonW) / 2,
                                      area_.Bottom - kBoxPadding - kBoxButtonH, kBoxButtonW, kBoxButtonH));
  ok_->Font = {"MS Sans Serif", 14, 0, true, false};
  ok_->Caption = "OK";
  ok_->Default = true;
}

TRect TMessageBox::ButtonRect() const { return ok_->ScreenRect(); }

void TMessageBox::MouseDown(int x, int y) { pressed_ = ButtonRect().Contains(x, y); }

void TMessageBox::MouseUp(int x, int y) {
  // Both the press and the release have to fall on the button, so sliding off it cancels the
  // click. This only sets a flag; the box does not take itself off the window's list.
  if (pressed_ && ButtonRect().Contains(x, y)) closed_ = true;
  pressed_ = false;
}

void TMessageBox::Key(char key) {
  if (key == 13 || key == 27 || key == ' ') closed_ = true;
}

void TMessageBox::Paint(TPicture& target, int dx, int dy) const {
  for (auto& part : parts_) part->Paint(target, Moved(part->ScreenRect(), dx, dy));
  const TRect r = Moved(area_, dx, dy);
  // The edge comes after the parts, since the panel fills the box right up to its border.
  Frame(target, r, kBoxEdge, kBoxEdge);
  Frame(target, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, kBoxEdge, kBoxEdge);
}
