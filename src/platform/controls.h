#pragma once
// The window and the controls laid over its drawing surface.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/damage.h"
#include "platform/font.h"
#include "platform/picture.h"

class TWindow;
class TJson;

enum class TMouseButton { Left, Right, Middle };
// Keys that move a selection. They are no characters: no text box and no typed-word buffer sees them.
enum class TNavKey { Up, Down, PageUp, PageDown, Home, End };

class TControl {
 public:
  TControl(TWindow& window, TControl* parent, std::string name, int left, int top, int width, int height);
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string Name;
  TWindow& Window;
  TControl* const Parent;
  int Left, Top, Width, Height;  // relative to the parent, or the window for top-level controls
  std::string Hint;
  bool HandCursor = false;

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void(TMouseButton, int x, int y)> OnMouseDown;  // x, y relative to the control
  std::function<void(TMouseButton, int x, int y)> OnMouseUp;
  std::function<void(int x, int y)> OnMouseMove;
  // The wheel turned over the control: positive steps away from the player (up), as SDL counts them. A
  // control without a handler passes the wheel to its parent.
  std::function<void(int steps)> OnMouseWheel;

  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  // Showing or hiding repaints the control's rectangle on the surface from the background picture.
  void SetVisible(bool on);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetEnabled(bool on);

  // Visible here and in every parent.
  bool Showing() const;
  TRect ScreenRect() const;
  const std::vector<TControl*>& Children() const { return children_; }

  virtual bool Focusable() const { return false; }
  virtual bool TakesClicks() const { return true; }  // false: the pointer falls through to what lies below
  virtual void KeyPress(char& /*key*/) {}
  virtual void Paint(TPicture& target, const TRect& at) const = 0;
  virtual void Dump(TJson& json) const;
  virtual void Clicked(int /*x*/, int /*y*/) {}  // a control's own response to a left click, before OnClick
  virtual void FocusGained() {}

  // The control's look changed: where it is now and where it was last shown need presenting. Moving or
  // resizing a control is followed by this too.
  void Changed();
  // The window area the control's look covers: its rectangle and its children's (an open list's too).
  virtual TRect Area() const;

 protected:
  bool visible_ = true;
  bool enabled_ = true;
  std::vector<TControl*> children_;
  TRect shownArea_;  // the area last reported to the window
  friend class TWindow;
};

// A picture control; without a picture it is an invisible click area.
class TImage : public TControl {
 public:
  using TControl::TControl;
  const TPicture* Picture = nullptr;
  bool Stretch = true;
  void Paint(TPicture& target, const TRect& at) const override;
};

enum class TAlignment { Left, Center, Right };

class TLabel : public TControl {
 public:
  using TControl::TControl;
  TFont Font;
  TAlignment Alignment = TAlignment::Left;
  bool Transparent = false;
  uint32_t Colour = 0;  // background when not transparent
  bool WordWrap = false;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& text);
  void Paint(TPicture& target, const TRect& at) const override;
  void Dump(TJson& json) const override;

 private:
  std::string caption_;
};

// A list that keeps its items sorted and shows them in columns.
class TListBox : public TControl {
 public:
  using TControl::TControl;
  TFont Font;
  uint32_t Colour = 0;
  int Columns = 3;
  bool Sorted = true;
  // A list that takes clicks selects the item clicked; the others ignore clicks as before.
  bool Selectable = false;
  uint32_t SelectionColour = RGB(0, 0, 128);  // behind the selected item
  static constexpr uint32_t kItemColour = 0xFF000000u;
  uint32_t SelectedTextColour = kItemColour;  // the selected item's letters; kItemColour: as the others
  std::function<void()> OnSelect;             // the selection changed by a click
  const std::vector<std::string>& Items() const { return items_; }
  void Add(const std::string& item);
  void Add(const std::string& item, uint32_t colour);  // drawn in its own colour instead of the font's
  uint32_t ItemColour(int index) const;
  void Clear();
  int Count() const { return int(items_.size()); }
  // The selected item, -1 for none; setting it scrolls the item into view.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // The first item shown; whole columns scroll when the list has more than one.
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);
  int RowsShown() const;
  void Clicked(int x, int y) override;
  void Paint(TPicture& target, const TRect& at) const override;
  void Dump(TJson& json) const override;

 private:
  // Everything the list's look depends on. The painted look is kept and reused until one of these changes:
  // drawing every word's text again on each frame cost more than the rest of the window together.
  struct TLook {
    TFont Font;
    uint32_t Colour = 0, SelectionColour = 0, SelectedTextColour = 0;
    int Columns = 0, Width = 0, Height = 0;
    uint64_t Items = 0;
    int ItemIndex = -1, TopIndex = 0;
    bool operator==(const TLook&) const = default;
  };
  void PaintLook(TPicture& target, const TRect& at) const;
  int ScrollUnit() const { return Columns > 1 ? RowsShown() : 1; }

  std::vector<std::string> items_;
  std::vector<uint32_t> itemColours_;  // kFontColour: the font's
  int itemIndex_ = -1, topIndex_ = 0;
  uint64_t itemsVersion_ = 0;
  mutable TPicture painted_;
  mutable TLook paintedLook_;
  mutable bool hasPainted_ = false;
};

enum class TCharCase { Normal, Upper, Lower };

class TEdit : public TControl {
 public:
  using TControl::TControl;
  TFont Font;
  uint32_t Colour = 0;
  int MaxLength = 0;  // 0: no limit
  TCharCase CharCase = TCharCase::Normal;
  std::function<void(char& key)> OnKeyPress;  // may set key to 0 to swallow it
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);  // the cursor goes to the end, nothing selected
  bool Focusable() const override { return true; }
  // Typing replaces the selection; Backspace takes the selection or the character before the cursor;
  // Ctrl+A (key 1) selects all.
  void KeyPress(char& key) override;
  void Clicked(int x, int y) override;  // places the cursor at the nearest gap between characters
  void FocusGained() override { SelectAll(); }
  void SelectAll();
  int SelStart() const { return std::min(cursor_, anchor_); }
  int SelLength() const { return std::abs(cursor_ - anchor_); }
  void Paint(TPicture& target, const TRect& at) const override;
  void Dump(TJson& json) const override;

 private:
  void Replace(const std::string& with);  // the selection, or nothing at the cursor
  std::string text_;
  int cursor_ = 0, anchor_ = 0;  // selected: the characters between them
};

class TPanel : public TControl {
 public:
  using TControl::TControl;
  uint32_t Colour = 0;
  void Paint(TPicture& target, const TRect& at) const override;
};

class TGroupBox : public TControl {
 public:
  using TControl::TControl;
  TFont Font;
  uint32_t Colour = 0;
  std::string Caption;
  void Paint(TPicture& target, const TRect& at) const override;
  void Dump(TJson& json) const override;
};

// Radio buttons sharing a parent exclude each other.
class TRadioButton : public TControl {
 public:
  using TControl::TControl;
  TFont Font;
  std::string Caption;
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  bool Focusable() const override { return true; }
  void Clicked(int x, int y) override;
  void Paint(TPicture& target, const TRect& at) const override;
  void Dump(TJson& json) const override;

 private:
  bool checked_ = false;
};

class TComboBox : public TControl {
 public:
  using TControl::TControl;
  TFont Font;
  uint32_t Colour = 0;
  bool Sorted = true;
  TCharCase CharCase = TCharCase::Normal;
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  const std::vector<std::string>& Items() const { return items_; }
  void Add(const std::string& item);
  bool DroppedDown() const { return dropped_; }
  bool Focusable() const override { return true; }
  void KeyPress(char& key) override;
  void Clicked(int x, int y) override;
  void Paint(TPicture& target, const TRect& at) const override;
  // Drawn above everything while open; dx, dy move it on the target.
  void PaintDropDown(TPicture& target, int dx = 0, int dy = 0) const;
  TRect DropDownRect() const;
  TRect Area() const override;
  void Dump(TJson& json) const override;
  void PickAt(int screenY);  // a click inside the open list
  void CloseDropDown();

 private:
  std::string text_;
  std::vector<std::string> items_;
  bool dropped_ = false;
  friend class TWindow;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  TFont Font;
  std::string Caption;
  bool Default = false;  // Enter presses the default button while it is showing
  bool Focusable() const override { return true; }
  void Paint(TPicture& target, const TRect& at) const override;
  void Dump(TJson& json) const override;
};

// A modal message box inside the window, made of controls: the title, the message (broken into lines that
// fit, long file names included) and an OK button. Enter, Escape or the space bar press OK as well.
class TMessageBox {
 public:
  TMessageBox(TWindow& window, const std::string& title, const std::string& message);
  TRect Area() const { return area_; }
  bool Closed() const { return closed_; }
  void Close() { closed_ = true; }
  const std::string& Title() const { return title_; }
  const std::string& Message() const { return message_; }
  TRect ButtonRect() const;
  // Input while the box is showing; everything reaches the box and nothing else.
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void Key(char key);
  void Paint(TPicture& target, int dx, int dy) const;

 private:
  std::string title_, message_;
  TRect area_;
  std::vector<std::unique_ptr<TControl>> parts_;  // painted in order
  TButton* ok_ = nullptr;
  bool pressed_ = false, closed_ = false;
};

// Breaks text into lines no wider than `width`, at blanks where it can and inside over-long words (a
// path, say) where it must.
std::vector<std::string> BreakLines(const TFont& font, const std::string& text, int width);

// The window: a 1024 x 768 drawing surface that starts as the background picture, with controls above it.
class TWindow {
 public:
  static constexpr int ClientWidth = 1024, ClientHeight = 768;
  TWindow();
  virtual ~TWindow() = default;

  std::string Title;
  TPicture Surface{ClientWidth, ClientHeight};
  // What showing or hiding a control uncovers; black (and empty) until a background is set.
  const TPicture& Background() const { return background_ ? *background_ : ownBackground_; }
  std::function<void(char& key)> OnKeyPress;  // keys while no control has the focus
  std::function<void()> OnCloseRequest;       // the system asks the window to close
  std::function<void(TNavKey key)> OnNavKey;  // the arrow and page keys, whatever has the focus
  // Function keys, the left and right arrows and Ctrl combinations, by name ("F1", "LEFT", "CTRL+Q"),
  // whatever has the focus: they never type into a box.
  std::function<void(const std::string& key)> OnShortcut;
  // A character outside ASCII (UTF-8) typed while no control has the focus: a letter of the language.
  std::function<void(const std::string& utf8)> OnLetter;
  // Sees every typed key before the focused control does; true keeps it from going further. A screen that
  // owns a few keys for a while (the review) takes them here, so the name box never gets them.
  std::function<bool(char key)> OnKeyPreview;

  // Sets the background picture and copies it onto the whole surface. The window keeps a copy of it;
  // ShareBackground keeps a reference instead, to a picture that lives as long as the program (a built-in
  // sheet), so that the largest picture of all is not held twice.
  void SetBackground(const TPicture& picture);
  void ShareBackground(const TPicture& lasting);

  template <class T>
  T& Add(TControl* parent, std::string name, int left, int top, int width, int height) {
    auto owned = std::make_unique<T>(*this, parent, std::move(name), left, top, width, height);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T& Add(TControl* parent, std::string name, const TRect& r) {
    return Add<T>(parent, std::move(name), r.Left, r.Top, r.Width(), r.Height());
  }
  const std::vector<std::unique_ptr<TControl>>& AllControls() const { return all_; }

  TControl* Focused() const { return focused_; }
  void SetFocus(TControl* control);

  // The topmost showing control under a window point that takes clicks, or null.
  TControl* ControlAt(int x, int y) const;

  // Surface plus controls (plus an open drop-down, a tooltip and message boxes) as the player sees it.
  void Compose(TPicture& out) const;
  // The same, for one rectangle of `out` only; the rest of `out` is left as it is.
  void Compose(TPicture& out, const TRect& area) const;
  // One rectangle as the player sees it, on a picture of its own size (empty when nothing of the window
  // lies in it): what the display needs, without a picture of the whole window.
  TPicture ComposeArea(const TRect& area) const;
  // The same into a scratch picture, reshaped to the area (and kept for the next time); returns the
  // window's rectangle it holds.
  TRect ComposeInto(TPicture& part, const TRect& area) const;
  uint64_t LookVersion() const { return Surface.Version() + controlsVersion_; }

  void RepaintFromBackground(const TRect& r);
  void ControlsChanged() { ++controlsVersion_; }
  // Marks an area whose look changed (the surface marks its own writes).
  void Invalidate(const TRect& r) { damage_.Add(r); }
  // The rectangles whose look changed since the presenter last asked; asking starts afresh.
  std::vector<TRect> TakeDamage() const;

  // Message boxes showing over everything, the last on top; they take all input.
  void PushModal(TMessageBox* box);
  void PopModal(TMessageBox* box);
  TMessageBox* TopModal() const { return modals_.empty() ? nullptr : modals_.back(); }

  // Tooltip state, kept by the event pump.
  std::string TooltipText;
  int TooltipX = 0, TooltipY = 0;
  TRect TooltipRect() const;  // where the tooltip shows; empty without one
  TComboBox* OpenCombo = nullptr;

 private:
  void Attach(std::unique_ptr<TControl> control);
  std::vector<std::unique_ptr<TControl>> all_;
  std::vector<TControl*> top_;  // z-order: later lies above
  TControl* focused_ = nullptr;
  uint64_t controlsVersion_ = 0;
  std::vector<TMessageBox*> modals_;
  mutable TDamage damage_{ClientWidth, ClientHeight};
  TPicture ownBackground_;                // SetBackground's copy
  const TPicture* background_ = nullptr;  // the background in use: ownBackground_ or a shared picture
  mutable TRect shownTooltip_;
  mutable std::string shownTooltipText_;
};
