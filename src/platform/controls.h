#pragma once
// The window and the controls laid over its drawing surface.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/picture.h"

class TWindow;
class TJson;

enum class TMouseButton { Left, Right, Middle };
// Keys that move a selection. They are no characters: no text box and no typed-word buffer sees them.
enum class TNavKey { Up, Down };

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

  void Changed();  // the control's look changed: the screen needs presenting

 protected:
  bool visible_ = true;
  bool enabled_ = true;
  std::vector<TControl*> children_;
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
    uint32_t Colour = 0, SelectionColour = 0;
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
  void SetText(const std::string& text);
  bool Focusable() const override { return true; }
  void KeyPress(char& key) override;
  void Paint(TPicture& target, const TRect& at) const override;
  void Dump(TJson& json) const override;

 private:
  std::string text_;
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
  void PaintDropDown(TPicture& target) const;  // drawn above everything while open
  TRect DropDownRect() const;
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

// The window: a 1024 x 768 drawing surface that starts as the background picture, with controls above it.
class TWindow {
 public:
  static constexpr int ClientWidth = 1024, ClientHeight = 768;
  TWindow();
  virtual ~TWindow() = default;

  std::string Title;
  TPicture Surface{ClientWidth, ClientHeight};
  TPicture Background{ClientWidth, ClientHeight};
  std::function<void(char& key)> OnKeyPress;  // keys while no control has the focus
  std::function<void()> OnCloseRequest;       // the system asks the window to close
  std::function<void(TNavKey key)> OnNavKey;  // the arrow keys, whatever has the focus

  // Sets the background picture and copies it onto the whole surface.
  void SetBackground(const TPicture& picture);

  template <class T>
  T& Add(TControl* parent, std::string name, int left, int top, int width, int height) {
    auto owned = std::make_unique<T>(*this, parent, std::move(name), left, top, width, height);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  TControl* Find(const std::string& name) const;
  const std::vector<std::unique_ptr<TControl>>& AllControls() const { return all_; }

  TControl* Focused() const { return focused_; }
  void SetFocus(TControl* control);

  // The topmost showing control under a window point that takes clicks, or null.
  TControl* ControlAt(int x, int y) const;

  // Surface plus controls (plus an open drop-down and a tooltip) as the player sees it.
  void Compose(TPicture& out) const;
  uint64_t LookVersion() const { return Surface.Version() + controlsVersion_; }

  void RepaintFromBackground(const TRect& r);
  void ControlsChanged() { ++controlsVersion_; }

  // Tooltip state, kept by the event pump.
  std::string TooltipText;
  int TooltipX = 0, TooltipY = 0;
  TComboBox* OpenCombo = nullptr;

 private:
  void Attach(std::unique_ptr<TControl> control);
  std::vector<std::unique_ptr<TControl>> all_;
  std::vector<TControl*> top_;  // z-order: later lies above
  TControl* focused_ = nullptr;
  uint64_t controlsVersion_ = 0;
};
