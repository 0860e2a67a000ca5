// The message panel, the banner strip, the counters and the last-word strips.
#include "app/form.h"

void TForm1::ClearMessages() { Surface.FillBlack(kMessagePanel); }

void TForm1::ScrollMessages() {
  if (ScrollBusy || TypingBusy) return;
  ScrollBusy = true;
  for (int i = 0; i < kPanelLineHeight; ++i) {
    PumpEvents();
    Surface.CopyRect(Moved(kPanelScroll, 0, -1), Surface, kPanelScroll);
    WaitMs(2);
  }
  ScrollBusy = false;
}

void TForm1::TypeText(const std::string& text, int row) {
  if (ScrollBusy || TypingBusy) return;
  TypingBusy = true;
  const std::vector<int> cells = MessageCells(text);
  for (size_t i = 1; i <= cells.size(); ++i) {
    PumpEvents();
    if (i != cells.size())
      Surface.CopyRect(Bounds(kPanelTextX + 8 * int(i), kPanelTextY, 8, 8), font,
                       Bounds((127 - 32) * 8, row * 8, 8, 8));
    Surface.CopyRect(Bounds(kPanelTextX + 8 * int(i - 1), kPanelTextY, 8, 8), font,
                     Bounds(cells[i - 1] * 8, row * 8, 8, 8));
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
    Surface.CopyRect(Bounds(x + kBannerCharSize * int(i - 1) + gap * int(i), y, kBannerCharSize, kBannerCharSize),
                     fontbmp, Bounds(cell * kBannerCharSize, row * kBannerCharSize, kBannerCharSize, kBannerCharSize));
  }
}

void TForm1::ShowBanner(const std::string& text) {
  App.Log(TLogBanner{text});
  const std::string blank(kBannerChars, ' ');
  const std::string padded = blank + text + blank;
  for (int k = 1; k <= kBannerChars + 1; ++k) {
    DrawBannerText(kBannerLeft, kBannerTop, kBannerGap, padded.substr(size_t(k - 1), kBannerChars), 0);
    WaitMs(20);
  }
  // The banner timer may have run out (or been stopped) in the events the scroll handled, a Stop's or a
  // time-out's waited sound among them: the text drawn since then would stay for good.
  if (!Timer2->Enabled()) Timer2->Restart();
}

void TForm1::ClearBanner() { DrawBannerText(kBannerLeft, kBannerTop, kBannerGap, std::string(kBannerChars, ' '), 0); }

void TForm1::Timer2Timer() {
  Timer2->SetEnabled(false);
  ClearBanner();
  PumpEvents();
}

void TForm1::DrawCounter(int value, const TRect& counter, int row) {
  const std::string s = CounterDigits(value);
  const int size = kCounterDigitSize;
  for (int i = 0; i < kCounterDigits; ++i) {
    int d = s[size_t(i)] >= '0' && s[size_t(i)] <= '9' ? s[size_t(i)] - '0' : 10;  // a sign has no digit: blank
    Surface.CopyRect(Bounds(counter.Left + size * i, counter.Top, size, size), Image4,
                     Bounds(d * size, row * size, size, size));
  }
}

void TForm1::DrawPlayerScore(int value) { DrawCounter(value, kPlayerScoreCounter, 0); }
void TForm1::DrawPlayerWords(int value) { DrawCounter(value, kPlayerWordsCounter, 0); }
void TForm1::DrawCpuScore(int value) { DrawCounter(value, kCpuScoreCounter, 1); }
void TForm1::DrawCpuWords(int value) { DrawCounter(value, kCpuWordsCounter, 1); }

void TForm1::ClearLastWords() {
  Surface.FillBlack(kPlayerLastWord);
  Surface.FillBlack(kCpuLastWord);
}
