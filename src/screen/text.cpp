// The message panel, the banner strip, the counters and the last-word strips.
#include "app/form.h"

namespace {
// The panel types on its bottom line and scrolls by one line of 10 pixels.
constexpr int kPanelTextX = 365, kPanelTextY = 133;
}  // namespace

int BannerCell(char c) {
  if (c >= '0' && c <= '9') return c - 47;
  if (c >= 'A' && c <= 'Z') return c - 54;
  return 0;
}

std::string CounterDigits(int value) {
  std::string s = std::to_string(value);
  while (s.size() < 4) s = "0" + s;
  return s.substr(0, 4);
}

void TForm1::ClearMessages() { Surface.FillBlack({360, 58, 528, 143}); }

void TForm1::ScrollMessages() {
  if (ScrollBusy || TypingBusy) return;
  ScrollBusy = true;
  for (int i = 0; i < 10; ++i) {
    PumpEvents();
    Surface.CopyRect({365, 63, 528, 142}, Surface, {365, 64, 528, 143});
    WaitMs(2);
  }
  ScrollBusy = false;
}

void TForm1::TypeText(const std::string& text, int row) {
  if (ScrollBusy || TypingBusy) return;
  TypingBusy = true;
  for (size_t i = 1; i <= text.size(); ++i) {
    PumpEvents();
    if (i != text.size()) Surface.CopyRect(Bounds(kPanelTextX + 8 * int(i), kPanelTextY, 8, 8), font, Bounds((127 - 32) * 8, row * 8, 8, 8));
    auto c = static_cast<unsigned char>(text[i - 1]);
    if (c >= 32 && c <= 127)
      Surface.CopyRect(Bounds(kPanelTextX + 8 * int(i - 1), kPanelTextY, 8, 8), font, Bounds((c - 32) * 8, row * 8, 8, 8));
    WaitMs(2);
  }
  TypingBusy = false;
}

void TForm1::AddMessageLine(const std::string& text, int row) {
  // A line asked for while another is scrolled or typed is dropped whole.
  if (ScrollBusy || TypingBusy) return;
  App.Log(TLogMessage{text, row});
  ScrollMessages();
  TypeText(text, row);
}

void TForm1::DrawBannerText(int x, int y, int gap, const std::string& text, int row) {
  for (size_t i = 1; i <= text.size(); ++i) {
    int cell = BannerCell(text[i - 1]);
    Surface.CopyRect(Bounds(x + 16 * int(i - 1) + gap * int(i), y, 16, 16), fontbmp, Bounds(cell * 16, row * 16, 16, 16));
  }
}

void TForm1::ShowBanner(const std::string& text) {
  App.Log(TLogBanner{text});
  std::string padded = std::string(18, ' ') + text + std::string(18, ' ');
  for (int k = 1; k <= 19; ++k) {
    DrawBannerText(257, 202, 1, padded.substr(size_t(k - 1), 18), 0);
    WaitMs(20);
  }
}

void TForm1::ClearBanner() { DrawBannerText(257, 202, 1, std::string(18, ' '), 0); }

void TForm1::Timer2Timer() {
  Timer2->SetEnabled(false);
  ClearBanner();
  PumpEvents();
}

void TForm1::DrawCounter(int value, int left, int top, int row) {
  std::string s = CounterDigits(value);
  for (int i = 0; i < 4; ++i)
    {
    int d = s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 10;  // a sign has no digit: blank
    Surface.CopyRect(Bounds(left + 48 * i, top, 48, 48), Image4, Bounds(d * 48, row * 48, 48, 48));
  }
}

void TForm1::DrawPlayerScore(int value) { DrawCounter(value, 592, 37, 0); }
void TForm1::DrawPlayerWords(int value) { DrawCounter(value, 592, 119, 0); }
void TForm1::DrawCpuScore(int value) { DrawCounter(value, 808, 37, 1); }
void TForm1::DrawCpuWords(int value) { DrawCounter(value, 808, 119, 1); }

void TForm1::ClearLastWords() {
  Surface.FillBlack({592, 202, 784, 218});
  Surface.FillBlack({808, 202, 1000, 218});
}
