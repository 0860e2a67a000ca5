// The settings file, the installed languages and the configuration panel.
#include <algorithm>

#include "app/form.h"
#include "platform/textfile.h"
#include "rules/formats.h"
#include "rules/records.h"

namespace {
const char* kSettings = "data/glimmo.ini";
}  // namespace

void TForm1::LoadSettings() {
  FullScreen = false;
  Language = "english";
  LoadHistory();
  if (!FileExists(kSettings)) {
    settingsRead_ = true;  // a first start: the close mark creates the file
    return;
  }
  TSettingsFile file = ReadSettingsLines(ReadLines(kSettings));
  FullScreen = file.FullScreen;
  (FullScreen ? RadioButton9 : RadioButton10)->SetChecked(true);
  Language = file.Language;
  ComboBox1->SetText(Language);
  // A bad window position stops here, with the display mode and the language already taken.
  if (!file.Error.empty()) throw FileLineError(kSettings, file.Error);
  if (file.Place) {
    App.Backend.SetWindowPos(file.Place->Left, file.Place->Top);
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
  TSettings settings;
  settings.FullScreen = RadioButton9->Checked();
  settings.Language = ComboBox1->Text();
  settings.WindowLeft = App.Backend.WindowLeft();
  settings.WindowTop = App.Backend.WindowTop();
  settings.PlayerName = Edit1->Text();
  settings.AlphaBlend = abyes->Checked();
  settings.CheckForUpdate = RadioButton1->Checked();
  WriteLines(kSettings, SettingsLines(settings));
}

void TForm1::Image5Click() {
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
  SaveSettings();
  ComboBox1->Hide();
  Image5->Show();
  Image6->Hide();
  if (startedUp_) {  // closed before start-up has finished, the panel leaves Play to start-up
    b_go->Show();
    go_d->Hide();
  }
  Panel1->Hide();
  DrawBoard(TBoardLook::Glitter);
  Timer3->SetEnabled(true);
  RestoreReviewLink();
}
