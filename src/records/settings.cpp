// The settings file, the installed languages and the configuration panel.
#include <algorithm>

#include "app/form.h"
#include "platform/textfile.h"
#include "records/records.h"

namespace {
const char* kSettings = "data/glimmo.ini";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
}  // namespace

const std::array<const char*, 17> kLanguageNames = {
    "african", "czech",  "english", "french", "italian", "japanese", "norwegian", "polish", "german",
    "spanish", "dutch", "finnish", "greek",  "latin",   "turkish",  "swedish",   "danish"};

bool IsLanguageName(const std::string& name) {
  return std::any_of(kLanguageNames.begin(), kLanguageNames.end(), [&](const char* n) { return name == n; });
}

void TForm1::LoadSettings() {
  FullScreen = false;
  Language = "english";
  LoadHistory();
  if (!FileExists(kSettings)) {
    settingsRead_ = true;  // a first start: the close mark creates the file
    return;
  }
  TTextReader in(kSettings);
  std::string line1 = Lower(in.ReadLine());
  FullScreen = line1 != "window";
  (FullScreen ? RadioButton9 : RadioButton10)->SetChecked(true);
  // A file of one line has its first line stand in for the second.
  std::string line2 = in.Eof() ? line1 : Lower(in.ReadLine());
  Language = IsLanguageName(line2) ? line2 : "english";
  ComboBox1->SetText(Language);
  if (!in.Eof()) {
    int left = ParseDecimal(in.ReadLine(), kSettings, 3);
    int top = ParseDecimal(in.ReadLine(), kSettings, 4);
    App.Backend.SetWindowPos(left, top);
    Edit1->SetText(in.ReadLine());
  }
  if (!in.Eof()) {
    AlphaBlendSetting = in.ReadLine();
    (AlphaBlendSetting == "yes" ? abyes : abno)->SetChecked(true);
  }
  if (!in.Eof()) (in.ReadLine() == "yes" ? RadioButton1 : RadioButton2)->SetChecked(true);
  settingsRead_ = true;
}

void TForm1::FindLanguages() {
  (FullScreen ? RadioButton9 : RadioButton10)->SetChecked(true);
  for (const char* name : kLanguageNames)
    if (FolderExists(std::string("data/") + name)) ComboBox1->Add(name);
  if (IsLanguageName(Language)) ComboBox1->SetText(Language);
}

void TForm1::SaveSettings() {
  WriteLines(kSettings, {RadioButton9->Checked() ? "fullscreen" : "window", ComboBox1->Text(),
                         std::to_string(App.Backend.WindowLeft()), std::to_string(App.Backend.WindowTop()),
                         Edit1->Text(), abyes->Checked() ? "yes" : "no", RadioButton1->Checked() ? "yes" : "no"});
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
