// The settings file, the installed languages and the configuration panel.
#include <algorithm>

#include "app/form.h"
#include "platform/textfile.h"
#include "rules/formats.h"
#include "rules/records.h"

namespace {
const char* kSettings = "data/glimmo.ini";
}  // namespace

TSettings TForm1::SettingsShown() {
  TSettings settings;
  settings.FullScreen = RadioButton9->Checked();
  settings.Language = ComboBox1->Text();
  settings.WindowLeft = App.Backend.WindowLeft();
  settings.WindowTop = App.Backend.WindowTop();
  settings.PlayerName = Edit1->Text();
  settings.AlphaBlend = abyes->Checked();
  settings.CheckForUpdate = RadioButton1->Checked();
  return settings;
}

bool KeepOnDisplays(int& left, int& top, int width, int height, const std::vector<TRect>& displays) {
  // A piece a button's size is enough to grab the window and drag it back.
  constexpr int kGrab = 32;
  for (const TRect& d : displays) {
    const int w = std::min(left + width, d.Right) - std::max(left, d.Left);
    const int h = std::min(top + height, d.Bottom) - std::max(top, d.Top);
    if (w >= kGrab && h >= kGrab) return true;
  }
  if (displays.empty()) return true;  // nothing known of the screens: the place stands
  left = displays.front().Left;
  top = displays.front().Top;
  return false;
}

void TForm1::LoadSettings() {
  // Whatever happens below, what the controls then show is what a later save compares against.
  settingsLineRead_.assign(kSettingsLines, false);
  struct Snapshot {
    TForm1& f;
    ~Snapshot() { f.settingsAtLoad_ = SettingsLines(f.SettingsShown()); }
  } snapshot{*this};
  FullScreen = false;
  Language = "english";
  LoadHistory();
  if (!PathExists(kSettings)) {
    settingsRead_ = true;  // a first start: the close mark creates the file
    settingsLineRead_.assign(kSettingsLines, true);
    return;
  }
  TSettingsFile file = ReadSettingsLines(ReadLines(kSettings, kRecordFileBound));
  FullScreen = file.FullScreen;
  (FullScreen ? RadioButton9 : RadioButton10)->SetChecked(true);
  Language = file.Language;
  ComboBox1->SetText(Language);
  settingsLineRead_[0] = settingsLineRead_[1] = true;
  // A bad window position stops here, with the display mode and the language already taken.
  if (!file.Error.empty()) throw FileLineError(kSettings, file.Error);
  settingsLineRead_.assign(kSettingsLines, true);
  if (file.Place) {
    int left = file.Place->Left, top = file.Place->Top;
    // A place on a screen that is gone (a monitor unplugged) would leave the whole window out of reach.
    KeepOnDisplays(left, top, kWindowWidth, kWindowHeight, App.Backend.DisplayBounds());
    App.Backend.SetWindowPos(left, top);
    Edit1->SetText(file.Place->PlayerName);
  }
  if (file.AlphaBlend) {
    AlphaBlendSetting = *file.AlphaBlend;
    (AlphaBlendSetting == "yes" ? abyes : abno)->SetChecked(true);
  }
  if (file.CheckForUpdate) (*file.CheckForUpdate ? RadioButton1 : RadioButton2)->SetChecked(true);
  settingsRead_ = true;
}

void TForm1::FindLanguages() {
  (FullScreen ? RadioButton9 : RadioButton10)->SetChecked(true);
  for (const char* name : kLanguageNames)
    if (FolderExists(std::string("data/") + name)) ComboBox1->Add(name);
  if (IsLanguageName(Language)) ComboBox1->SetText(Language);
}

void TForm1::SaveSettings() {
  const std::vector<std::string> now = SettingsLines(SettingsShown());
  // A line is written from the controls when start-up read it or the player has changed it since; every
  // other line stays as the file holds it, so a start-up that failed never costs a good file its lines.
  std::vector<bool> take(now.size(), true);
  bool any = false, all = true;
  if (settingsAtLoad_.size() == now.size())
    for (size_t i = 0; i < now.size(); ++i) {
      take[i] = (i < settingsLineRead_.size() && settingsLineRead_[i]) || now[i] != settingsAtLoad_[i];
      any = any || take[i];
      all = all && take[i];
    }
  if (!any) return;  // nothing read, nothing changed: the file is left alone
  if (all) {
    WriteLines(kSettings, now);
    return;
  }
  const std::vector<std::string> file =
      PathExists(kSettings) ? ReadLines(kSettings, kRecordFileBound) : std::vector<std::string>();
  WriteLines(kSettings, MergeSettingsLines(now, take, file));
}

void TForm1::Image5Click() {
  CloseStatistics();
  HideReviewLink();
  Timer3->SetEnabled(false);
  Panel1->Show();
  Image5->Hide();
  Image6->Show();
  b_go->Hide();
  go_d->Show();
  ComboBox1->Show();
}

void TForm1::Button1Click() {
  // A file that cannot be written must not keep the panel (and Play) shut: the error is shown once the
  // panel has closed, and the choices stay in the controls for the quit mark to save.
  std::string failure;
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  ComboBox1->Hide();
  Image5->Show();
  Image6->Hide();
  if (startedUp_) {  // closed before start-up has finished, the panel leaves Play to start-up
    b_go->Show();
    go_d->Hide();
  }
  Panel1->Hide();
  // The keys go back to the name box, whose caret shows it, and from which Enter plays.
  if (Edit1->Enabled()) SetFocus(Edit1);
  if (mess01->Visible()) {
    // The results stay as the time-out left them, on black, with no glitter until the next game.
    Surface.FillBlack(kResultsArea);
  } else {
    DrawBoard(TBoardLook::Glitter);
    Timer3->SetEnabled(true);
  }
  RestoreReviewLink();
  if (!failure.empty()) App.ShowError(failure + "\nThe choices are kept and saved when the game quits.");
}
