// The results shown over the board when a game runs out of time.
#include "app/form.h"
#include "rules/opponent.h"

void TForm1::ShowResults() {
  if (PlayerWordCount <= 0) {
    Timer3->SetEnabled(true);  // nothing to tell: the board goes on glittering
    return;
  }
  Surface.FillBlack(kResultsArea);
  mess03->SetCaption(ResultOutcome(OpponentLevel, OpponentName, CpuScore, PlayerScore));
  mess05->SetCaption("YOUR BEST WORD WAS : " + GameBestWord);
  mess06->SetCaption("WHICH SCORED YOU " + std::to_string(GameBestScore) + " POINTS");
  int six = 0, seven = 0;
  for (const std::string& w : ListBox1->Items()) {
    six += w.size() == 6;
    seven += w.size() == 7;
  }
  free->SetCaption("SIX LETTER WORDS : " + std::to_string(six));
  mess08->SetCaption("SEVEN LETTER WORDS : " + std::to_string(seven));
  mess10->SetCaption("BONUS SECONDS : " + std::to_string(BonusSeconds));
  PumpEvents();
  for (TLabel* l : {mess01, mess03, mess05, mess06, mess08, free, mess10, mess13}) l->Show();
}
