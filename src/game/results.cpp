// The results shown over the board when a game runs out of time.
#include "app/form.h"
#include "rules/opponent.h"

void TForm1::ShowResults() {
  if (Game.PlayerWordCount <= 0) {
    Timer3->SetEnabled(true);  // nothing to tell: the board goes on glittering
    return;
  }
  Surface.FillBlack(kResultsArea);
  mess03->SetCaption(ResultOutcome(OpponentLevel, OpponentName, Game.CpuScore, Game.PlayerScore));
  mess05->SetCaption("YOUR BEST WORD WAS : " + Game.GameBestWord);
  mess06->SetCaption("WHICH SCORED YOU " + std::to_string(Game.GameBestScore) + " POINTS");
  free->SetCaption("SIX LETTER WORDS : " + std::to_string(lastGame_.PlayerLengths[6]));
  mess08->SetCaption("SEVEN LETTER WORDS : " + std::to_string(lastGame_.PlayerLengths[7]));
  mess10->SetCaption("BONUS SECONDS : " + std::to_string(Game.BonusSeconds));
  PumpEvents();
  for (TLabel* l : {mess01, mess03, mess05, mess06, mess08, free, mess10, mess13}) l->Show();
}
