#pragma once
// The game's one window: its controls and timers by name, the hidden pictures it draws from, the game
// state, and every operation and handler of the game. The operations are defined in the folder of the
// subsystem that owns them.
#include <string>

#include <memory>

#include "game/solver.h"
#include "game/state.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "screen/layout.h"

// Helpers that need no window.
int BannerCell(char c);                 // cell of a character in the banner font
std::string CounterDigits(int value);   // the four digits a counter shows
std::string TuneFile(int k);            // the k-th music module's name
bool IsNeighbour(int c, int r, int lastCol, int lastRow);  // one of the eight cells around the last pick
std::string DefaultSiteAddress();       // the maker's site the program was built with

class TForm1 : public TWindow, public TGameState {
 public:
  explicit TForm1(TApplication& app);
  TApplication& App;
  // The event pump, waiting and the random draw of the game's application.
  void PumpEvents() { App.PumpEvents(); }
  void WaitMs(int ms) { App.WaitMs(ms); }
  int Random(int n) { return App.Random(n); }

  // Hidden pictures (sprite sheets) and the hidden copy of the big board.
  TPicture Image1, dark, cpufound, littlenos, little, scorefont, players, bonus, font, fontbmp, Image4;
  TPicture backboard{320, 320};
  TPicture pic_b_go, pic_go_d, pic_b_stop, pic_stop_d, pic_b_pause, pic_pause_d, pic_Image5, pic_Image6,
      pic_won, pic_woff, pic_non, pic_noff, pic_time2;

  // Controls, bottom to top.
  TImage* Image3;  // the background picture: covers the window and takes the mouse where nothing else lies
  TLabel *mess01, *mess03, *mess05, *mess06, *free, *mess08, *mess10, *mess13;
  TListBox *ListBox1, *ListBox2;
  TEdit* Edit1;
  TImage* time2;
  TImage *b_go, *go_d, *b_stop, *stop_d, *b_pause, *pause_d;
  TImage *Image5, *Image6, *won, *woff, *non, *noff;
  TImage *less, *right;
  TImage* Image2;
  TPanel* Panel1;
  TLabel *Label2, *Label1, *Label4, *Label3;
  TGroupBox *GroupBox2, *GroupBox4, *GroupBox1, *GroupBox3;
  TRadioButton *RadioButton1, *RadioButton2, *RadioButton9, *RadioButton10, *abyes, *abno;
  TButton *Button2, *Button1;
  TComboBox* ComboBox1;

  // Timers.
  TTimer *Timer1, *Timer2, *Timer3, *animface, *startsprites, *Timer4;

  // The maker's site, with and without the update page's path.
  std::string SiteAddress = DefaultSiteAddress();
  void SetSiteAddress(const std::string& url);  // also the captions of the two links

  // Start-up, display mode, shutdown.
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void SaveDisplayMode();
  void SetDisplayMode(int bits, int width, int height, int rate);
  std::string LanguageLine() const;

  // Game flow.
  void b_goClick();
  void Edit1KeyPress(char& key);
  void PlayPressed();
  void StartGame();
  void Timer1Timer();
  void b_stopClick();
  void EndGame();
  void b_pauseClick();
  void TogglePause();
  void SetTimeBar(int width);

  // Dice.
  void LoadLetterTable();
  void MakeDice();
  void DealBoard();
  void RollBoard();

  // Typed words.
  void FormKeyPress(char key);
  void Timer4Timer();

  // Scoring and acceptance.
  void ScoreWord(const std::string& word);
  void SubmitWord();

  // Word lists.
  int CountWords();
  void LoadPairStarts();
  void LookUpWord();
  void LoadLengthWords(int length);  // the word list of one length into LengthWords

  // The computer opponent and its levels.
  void CpuSearch();
  void SetOpponent(int level);
  void DrawPortrait(int level, int face);
  void ClearCpuCounters();
  void lessClick();   // the left arrow under the portrait: the level below
  void rightClick();  // the right arrow: the level above
  void ChangeLevel(int level);
  void animfaceTimer();

  // The results after a timed-out game.
  void ShowResults();

  // The review after a game: every word the board held, with its path.
  TLabel* ReviewLink;    // the link "SEE EVERY WORD" (or "BACK") in the board area after a game
  TListBox* ReviewList;  // every word of the board, lying over the two found-word lists
  void CreateReviewControls();
  void ShowReviewLink();      // a game has ended: its board and lists can be reviewed
  void ReviewLinkClick();
  void OpenReview();
  void CloseReview();         // back to what the end of the game showed
  void EndReview();           // a new game begins: the review and its link go
  void HideReviewLink();      // the settings panel opens
  void RestoreReviewLink();   // the settings panel closes
  void ReviewSelect();        // draws the path of the chosen word
  void ReviewNavKey(TNavKey key);
  void DrawReviewBoard(const std::vector<TBoardCell>& path);
  void PlaceReviewLink(bool back);  // where the link lies and what it reads, in the review or not
  bool ReviewOpen() const { return reviewOpen_; }

  // Mouse tracing on the board.
  void PickDie();
  void ShowReachableDice();
  void DrawLitDie(int c, int r);
  void DrawCurrentWord();
  void ClearWordLine();
  void CancelWord();
  void ResetPicks();
  void Image3Click();
  void Image3DblClick();
  void Image3MouseDown(TMouseButton button);
  void Image3MouseMove(int x, int y);

  // Particles.
  void BurstBonus();
  void MoveSprites();
  // Fills slots from a picture's non-black pixels, shown at double size from x0 along the board's top.
  void BurstPicture(const TPicture& picture, int left, int width, int height, int x0, int fallSpeed);

  // Message panel, banner, counters.
  void ClearMessages();
  void ScrollMessages();
  void TypeText(const std::string& text, int row);
  void AddMessageLine(const std::string& text, int row);
  void DrawBannerText(int x, int y, int gap, const std::string& text, int row);
  void ShowBanner(const std::string& text);
  void ClearBanner();
  void Timer2Timer();
  void DrawPlayerScore(int value);
  void DrawPlayerWords(int value);
  void DrawCpuScore(int value);
  void DrawCpuWords(int value);
  void ClearLastWords();

  // Boards.
  void DrawBoard(int mode);
  void DrawCpuBoard(int mode);
  void Timer3Timer();
  void ShowPlayerWord(const std::string& word);
  void ShowCpuWord(const std::string& word);

  // Records: high scores, best word, games played, the player's name, quitting.
  void ShowHiScores();
  void EnterHiScore();
  void Button2Click();
  void ShowBestWord(const std::string& finder);
  void LoadBestWord();
  void LoadHistory();
  std::string PlayerName(const std::string& typed);
  void SaveAndQuit();
  void Image2MouseDown();

  // Settings and the configuration panel.
  void LoadSettings();
  void FindLanguages();
  void SaveSettings();
  void Image5Click();
  void Button1Click();

  // Sound and music.
  void PlayEffect(const std::string& file, bool wait);
  bool InitMusic();
  void CloseMusic();
  void SetMusicVolume(int volume);
  void FreeTune();
  void PlayRandomTune();
  void PauseMusic();
  void ResumeMusic();
  void StopMusic();
  void wonClick();
  void woffClick();
  void nonClick();
  void noffClick();

  // The update check and the links to the maker's site.
  TDownloadLimits UpdateLimits;  // the bound on the wait can be shortened for tests
  bool IsOnline();
  void CheckForUpdate();
  void WebBrowser1DocumentComplete(const TDownloadResult& page);
  void OpenUrl(const std::string& url);
  void mess13Click();
  void Label3Click();

  // One line of JSON: the state, the timers, the controls and the log since the last dump.
  std::string DumpJson();

 private:
  void CreateControls();
  void LoadPictures();
  void WireEvents();
  // The word on the line: its serial moves on whenever the word is dropped, accepted or cancelled, so that
  // a handler that pumped events can tell whether it is still the word it began with.
  uint64_t wordSerial_ = 0;
  uint64_t acceptingSerial_ = ~uint64_t(0);  // the serial of the word whose acceptance is running
  bool AcceptanceRunning() const { return acceptingSerial_ == wordSerial_; }
  bool startedUp_ = false;  // the start-up sequence has run to its end
  // Records read without fault (or, for the settings and history, rightly absent): only these are saved.
  bool settingsRead_ = false, bestWordRead_ = false, historyRead_ = false;
  uint64_t cpuSearches_ = 0;   // searches begun: a search that is no longer the newest ends
  // The review: the game it shows, taken when the game ended, and what it covered up.
  struct TReviewGame {
    TBoard Board;
    std::vector<std::string> Player, Opponent;
  };
  bool reviewAvailable_ = false, reviewOpen_ = false;
  TReviewGame reviewGame_;
  TReview review_;
  std::vector<TLabel*> reviewHidden_;  // the result labels it hid
  bool reviewGlitter_ = false;         // the board glittered before it
  std::unique_ptr<TWordSolver> solver_;  // the word lists of solverLanguage_, read at the first review
  std::string solverLanguage_;
  void DrawCounter(int value, int left, int top, int row);
  void ShowLastWord(const std::string& word, int stripLeft, int letterX, int scoreX, int tileRow, int digitRow);
};
