#pragma once
// The game's one window: its controls and timers by name, the hidden pictures it draws from, the game
// state, and every operation and handler of the game. The operations are defined in the folder of the
// subsystem that owns them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/sheets.h"
#include "rules/board.h"
#include "rules/boardcode.h"
#include "rules/daily.h"
#include "rules/formats.h"
#include "rules/gamelog.h"
#include "rules/keymap.h"
#include "rules/meanings.h"
#include "rules/opponent.h"
#include "rules/practice.h"
#include "rules/review.h"
#include "rules/solver.h"
#include "rules/text.h"
#include "screen/layout.h"
#include "screen/stats.h"

std::string DefaultSiteAddress();  // the maker's site the program was built with

// Leaves the window's place as it is when a display shows enough of the window to grab it (a 32-pixel
// square), or when nothing is known of the displays; otherwise moves it to the first display's top-left
// corner and returns false.
bool KeepOnDisplays(int& left, int& top, int width, int height, const std::vector<TRect>& displays);

class TForm1 : public TWindow, public TGameState {
 public:
  explicit TForm1(TApplication& app);
  ~TForm1() override;
  TApplication& App;
  // The event pump, waiting and the random draw of the game's application.
  void PumpEvents() { App.PumpEvents(); }
  void WaitMs(int ms) { App.WaitMs(ms); }
  int Random(int n) { return App.Random(n); }

  // Hidden pictures: the sprite sheets the game draws from, decoded once for the program and never copied.
  const TPicture& Image1 = Sheet("Image1");      // the dice, 64 pixels: a row each for lit, plain and picked
  const TPicture& dark = Sheet("dark");          // the dice hidden: the same rows, darkened
  const TPicture& cpufound = Sheet("cpufound");  // 16-pixel letter tiles: the small board, the last words, the records
  const TPicture& littlenos = Sheet("littlenos");  // 16-pixel digits: the last words' scores and the records
  const TPicture& little = Sheet("little");        // 32-pixel letters of the word being picked
  const TPicture& scorefont = Sheet("scorefont");  // the digits of a word's score bursting over the board
  const TPicture& players = Sheet("players");      // the opponents' portraits, a column per level, a row per face
  const TPicture& bonus = Sheet("bonus");          // the "BONUS" burst
  const TPicture& font = Sheet("font");            // the message panel's 8-pixel characters, a row per colour
  const TPicture& fontbmp = Sheet("fontbmp");      // the banner's 16-pixel characters
  const TPicture& Image4 = Sheet("Image4");        // the counters' 48-pixel digits, a row per side
  TPicture backboard{kBoardSize, kBoardSize};      // a copy of the big board as drawn, read by the particles
  // The buttons' pictures, named after the buttons that show them.
  const TPicture &pic_b_go = Sheet("b_go"), &pic_go_d = Sheet("go_d"), &pic_b_stop = Sheet("b_stop"),
                 &pic_stop_d = Sheet("stop_d"), &pic_b_pause = Sheet("b_pause"), &pic_pause_d = Sheet("pause_d"),
                 &pic_Image5 = Sheet("Image5"), &pic_Image6 = Sheet("Image6"), &pic_won = Sheet("won"),
                 &pic_woff = Sheet("woff"), &pic_non = Sheet("non"), &pic_noff = Sheet("noff"),
                 &pic_time2 = Sheet("time2");

  // Controls, bottom to top.
  TImage* Image3;  // the background picture: covers the window and takes the mouse where nothing else lies
  // The results over the board after a timed-out game.
  TLabel* mess01;      // the title "R E S U L T S"
  TLabel* mess03;      // who won, or the solo game's verdict
  TLabel* mess05;      // the player's best word of the game
  TLabel* mess06;      // what it scored
  TLabel* free;        // six-letter words found
  TLabel* mess08;      // seven-letter words found
  TLabel* mess10;      // bonus seconds won
  TLabel* mess13;      // the link to the maker's site
  TListBox* ListBox1;  // the player's found words
  TListBox* ListBox2;  // the opponent's found words
  TEdit* Edit1;        // the player's name
  TImage* time2;       // the time bar, as wide as seconds are left
  // Each button is an active picture with an inactive twin (*_d) lying over it while it cannot be used.
  TImage *b_go, *go_d;        // Play
  TImage *b_stop, *stop_d;    // Stop
  TImage *b_pause, *pause_d;  // Pause and resume
  TImage *Image5, *Image6;    // the settings button, and its inactive look during a game
  TImage *won, *woff;         // the effects switch: on, off
  TImage *non, *noff;         // the music switch: on, off
  TImage *less, *right;       // the level arrows under the portrait: down, up
  TImage* Image2;             // the quit mark in the top right corner
  // The configuration panel over the board.
  TPanel* Panel1;
  TLabel* Label2;        // its title
  TLabel* Label1;        // the version line
  TLabel* Label4;        // "changes take effect the next time"
  TLabel* Label3;        // the link to the maker's site
  TGroupBox* GroupBox2;  // language: ComboBox1
  TGroupBox* GroupBox4;  // update check: RadioButton1 yes, RadioButton2 no
  TGroupBox* GroupBox1;  // display: RadioButton9 full screen, RadioButton10 window
  TGroupBox* GroupBox3;  // translucent window: abyes, abno
  TRadioButton *RadioButton1, *RadioButton2, *RadioButton9, *RadioButton10, *abyes, *abno;
  TButton* Button2;      // RESET SCORES
  TButton* Button1;      // OK: saves and closes the panel
  TComboBox* ComboBox1;  // the languages found

  // Timers.
  TTimer* Timer1;        // the game clock: a second a tick
  TTimer* Timer2;        // clears the banner a while after it was shown
  TTimer* Timer3;        // the glitter of the boards between games
  TTimer* animface;      // the portrait's faces during a game
  TTimer* startsprites;  // moves the particles
  TTimer* Timer4;        // empties the buffer of typed keys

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
  // The next Play plays this setup (a given seed and level) instead of a drawn seed.
  void SetNextGame(const TGameSetup& setup) { nextSetup_ = setup; }
  const std::optional<TGameSetup>& NextGame() const { return nextSetup_; }
  uint64_t DrawSeed();
  void StartGame(const TGameSetup& setup, const std::vector<std::string>& pairs);
  void Timer1Timer();  // a second of the game clock
  void b_stopClick();
  void FinishGame(TEndReason reason);  // the time-out's and Stop's one ending
  const TGameSummary& LastGame() const { return lastGame_; }
  void b_pauseClick();
  void TogglePause();
  void SetTimeBar(int width);

  // Dice.
  void LoadLetterTable();
  void MakeDice();
  void DealFrame();                  // one frame of the roll: the dice made by MakeDice, laid at random
  void ShowDeal(const TDeal& deal);  // the board a game is played on, as the roll ends
  void RollBoard();

  // Typed words.
  void FormKeyPress(char key);
  void Timer4Timer();  // the typed keys are forgotten

  // Playing from the keyboard: words typed onto the board, and the controls on keys.
  TLabel* HelpLineLabel;                // the keys of the moment, under the board
  TPanel* HelpPanel;                    // the help screen (F1), over the board
  std::vector<TLabel*> HelpPanelLines;  // its lines
  void CreateKeyControls();
  TKeyPhase KeyPhase() const;
  void ShowHelpLine();  // the line for the phase the game is in; the help screen closes
  void ToggleHelp();
  bool FormKeyPreview(char key);  // every typed key first: the grace after a game, then the review's keys
  void FormShortcut(const std::string& key);
  void FormNavKey(TNavKey key);                 // the settings panel's options, else the review's list
  std::vector<TControl*> PanelOptions() const;  // the panel's options in the order Up and Down move
  bool PanelKey(char key);                      // Space on the panel's focused option; true: taken
  void FormLetter(const std::string& utf8);     // a letter outside A-Z
  void WordKey(char key);                       // a letter, Enter, Backspace or Escape during a game
  void ActOnWordKey(char key);                  // the same, now
  void ReplayHeldKeys();                        // the keys typed while the last word was judged
  void TypeOnBoard(const std::string& letters);
  void TakeBackLetter();
  void ShowTypedWord(const TTypedWord& word);
  void DropTracedCommand();  // a typed word fired: the dice its letters traced go
  uint64_t GameEndedAt() const { return gameEndedAt_; }

  // Scoring and acceptance.
  void ScoreWord(const std::string& word);
  void SubmitWord();

  // Word lists.
  int CountWords();
  std::vector<std::string> ReadPairStarts();  // the language's two-letter starts, read and checked
  void LoadPairStarts(const std::vector<std::string>& pairs);
  void LoadPairStarts() { LoadPairStarts(ReadPairStarts()); }
  void LookUpWord();
  void LoadLengthWords(int length);  // the word list of one length into LengthWords

  // The computer opponent and its levels.
  void CpuSearch();      // starts the search of a game or a resume; the event loop steps it
  void CpuSearchStep();  // one row of the search (or a list load, or a length's end)
  uint64_t CpuSearchDue() const;
  void SetOpponent(int level);
  void DrawPortrait(int level, int face);
  void ClearCpuCounters();
  void lessClick();   // the left arrow under the portrait: the level below
  void rightClick();  // the right arrow: the level above
  void ChangeLevel(int level);
  void animfaceTimer();  // the portrait changes face

  // The results after a timed-out game.
  void ShowResults();

  // The review after a game: every word the board held, with its path.
  TLabel* ReviewLink;    // the link "SEE EVERY WORD" (or "BACK") in the board area after a game
  TPanel* ReviewBack;    // black behind the review's column, over the two found-word lists
  TListBox* ReviewList;  // every word of the board, lying over the two found-word lists
  std::array<TLabel*, kReviewViews> ReviewViewLinks;  // "1 ALL" ... "4 OPPONENT'S": the views
  std::array<TLabel*, kReviewSorts> ReviewSortLinks;  // SCORE, LENGTH, A-Z: the orders
  TLabel* ReviewSortCaption;                          // "SORT BY" before them
  TLabel* ReviewTally;                                // the view's words and points
  TLabel* ReviewLengths;                              // the player's finds by length
  TPanel *ReviewScrollTrack, *ReviewScrollThumb;      // where the list stands
  TLabel* ReviewHelp;                                 // the keys, or which path is shown
  TLabel* ReviewMeaning;                              // the chosen word's meaning
  TLabel* ReviewLookUp;                               // "LOOK IT UP": the word's page in the browser
  TLabel* ReviewBan;                                  // "BAN THIS WORD" or "LIFT THE BAN": the player's own words
  TLabel* ReviewRefusedTitle;                         // over the game's refused words
  std::array<TLabel*, kReviewAddable> ReviewAddWords, ReviewAddLinks;  // each refused word and its ADD
  void CreateReviewControls();
  void ShowReviewLink();  // a game has ended: its board and lists can be reviewed
  void ReviewLinkClick();
  void OpenReview();
  void CloseReview();        // back to what the end of the game showed
  void EndReview();          // a new game begins: the review and its link go
  void HideReviewLink();     // the settings panel opens
  void RestoreReviewLink();  // the settings panel closes
  void ReviewSelect();       // draws the path of the chosen word
  void ReviewNavKey(TNavKey key);
  void ReviewWheel(int steps);
  bool ReviewKeyPreview(char key);  // 1-4 and Space while the review is open; true: taken
  void SetReviewView(TReviewView view);
  void SetReviewSort(TReviewSort sort);
  void NextReviewPath();  // Space, or a second click on the chosen word
  void ReviewLookUpClick();
  void ReviewBanClick();
  void ReviewAddClick(size_t index);
  void ShowReviewAddList();
  void HideReviewExtras();  // the look-up, ban and add links
  const std::vector<std::string>& ReviewAddable() const { return reviewAddable_; }
  // The player's own words of the language (data/ownwords-<language>.dat), read at start-up: a file that
  // cannot be read is told once and left as it is, and the games use the shipped lists alone.
  void LoadOwnWords();
  const TOwnWords& OwnWords() const { return own_; }
  bool OwnWordsRead() const { return ownRead_; }
  void DrawReviewBoard(const std::vector<TBoardCell>& path);
  void PlaceReviewLink(bool back);  // where the link lies and what it reads, in the review or not
  bool ReviewOpen() const { return reviewOpen_; }
  TReviewView ReviewView() const { return reviewView_; }
  TReviewSort ReviewSort() const { return reviewSort_; }

  // Board codes, play again and the daily board: a row of links inside the word line's box between games
  // (the last game's code, which a click copies; play again; the daily board; entering a code or a board's
  // letters), and the two small files of the boards played and the days' tries.
  TLabel* CodeLink;       // "BOARD EN3-K7QF-2M9X-4T+412": the last game's code with its score; a click copies
  TLabel* ShareLink;      // "SHARE" after a daily game: copies its share line
  TLabel* AgainLink;      // "PLAY AGAIN": the last game's board once more
  TLabel* DailyLink;      // "DAILY": the board of the day
  TLabel* EnterCodeLink;  // "ENTER CODE": opens CodeEdit
  TEdit* CodeEdit;        // a code, or the 25 letters of a board, then Enter
  std::string StartCode;  // given on the command line: played once start-up is done
  // A hidden link of the rows between games: lime, underlined, as wide as its caption, clicked by `click`.
  TLabel* AddLinkLabel(const char* name, const TRect& place, const std::string& caption, void (TForm1::*click)());
  void CreateCodeControls();
  void LoadBoardRecords();                 // start-up: data/played.dat and data/daily.dat, then the command line's code
  void PrepareBoard();                     // Play: a code given, the daily board or play again becomes the next game
  void AnnounceBoard();                    // a game begins: its code is kept and named, a replay said
  void ShowCodeRow();                      // a game has ended: its code, the daily try and the share line
  void GiveCode(const std::string& text);  // a code typed, pasted or given on the command line
  void GiveTypedText(const std::string& text);  // the code field's Enter: a code or a board's letters
  bool CodeKeyPreview(char key);                // Ctrl+C, Ctrl+V; keys for the code field
  void CodeLinkClick();
  void ShareLinkClick();
  void AgainLinkClick();
  void DailyLinkClick();
  void EnterCodeClick();
  std::string ShownCode() const { return codeShown_; }  // what a click on the code copies; empty before a game

  // Practice: a board without the countdown, with hints. Between games a link under the word line's box
  // makes the next Play practice, and after a game another practises its board at once; during practice
  // a link there (or F7) gives the next hint.
  TLabel* PracticeLink;       // "PRACTICE": the next Play is practice (a second click takes it back)
  TLabel* PracticeBoardLink;  // "PRACTICE THIS BOARD": the last game's board, in practice, at once
  TLabel* HintLink;           // "HINT (F7)" during practice
  void CreatePracticeControls();
  void PlacePracticeRow();  // the links of the phase the game is in
  void PracticeLinkClick();
  void PracticeBoardClick();
  void HintClick();         // the next hint: its lines in the message panel, its dice glowing
  void PreparePractice();   // a practice board is dealt: its words are counted for the bar and the hints
  int PracticeBar() const;  // the time bar's width in practice
  void EndPractice();       // practice's end: the review opens, the finds by length are told
  bool PracticeChosen() const { return practiceChosen_; }
  const std::vector<TBoardWord>& PracticeWords() const { return practiceWords_; }
  const THint& LastHint() const { return lastHint_; }

  // The game log and the statistics between games: a link under the high scores (or F2) opens a screen of
  // figures drawn from data/games.csv over the board and the lists; Escape, F2 or a click closes it.
  TLabel* StatsLink;   // "STATISTICS (F2)"
  TImage* StatsImage;  // the screen's picture
  TLabel* StatsClear;  // "CLEAR HISTORY", on the screen
  TLabel* StatsAsk;    // the question it asks, and its two answers
  TLabel *StatsYes, *StatsNo;
  void CreateStatsControls();
  void StatsLinkClick();
  void ToggleStatistics();         // F2
  bool StatsKeyPreview(char key);  // Escape closes the screen; nothing typed passes it
  void OpenStatistics();           // between games only
  void CloseStatistics();
  bool StatsOpen() const { return statsOpen_; }
  void AskClearHistory();
  void ClearHistory();  // empties the log (the high scores keep their own reset)
  void KeepHistory();   // the question is answered no
  // What the screen shows: the figures of the log as last read, and the texts drawn with where they lie.
  const TGameFigures& StatsFigures() const { return statsFigures_; }
  const std::vector<TStatsText>& StatsTexts() const { return statsTexts_; }
  // The game that ended as a line of the log; written with the high-score entry.
  TGameRecord GameRecordOf(const TGameSummary& game);
  void SaveGameRecord(const TGameRecord& game);

  // The game's phase for checks from outside: games begun, and whether one is ending (time-out or Stop).
  uint64_t GameSerial() const { return gameSerial_; }
  bool AcceptanceRunning() const { return acceptingSerial_ == wordSerial_; }  // of the word on the line
  bool ResultsShown() const { return mess01->Visible(); }                     // a time-out's results lie over the board
  bool GameEnding() const { return gameEnding_; }

  // Mouse tracing on the board.
  void PickDie();
  void DrawPick(int c, int r);     // a die just picked, by click or key
  TTypedWord WordOnBoard() const;  // the word's dice as picked
  void ShowReachableDice();
  void DrawLitDie(int c, int r);
  void DrawCurrentWord();
  void ClearWordLine();
  void CancelWord();
  void ResetPicks();
  void Image3Click();     // a click on the board picks a die
  void Image3DblClick();  // a double click submits the word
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
  void Timer2Timer();  // the banner clears
  void DrawPlayerScore(int value);
  void DrawPlayerWords(int value);
  void DrawCpuScore(int value);
  void DrawCpuWords(int value);
  void ClearLastWords();

  // Boards.
  // Die c, r of the big board on the window, and a die's picture in the dice sheets (letter k, row).
  TRect DieRect(int c, int r) const {
    return Bounds(BoardLeft + kDieSize * c, BoardTop + kDieSize * r, kDieSize, kDieSize);
  }
  static TRect DieCell(int k, int row) { return Bounds(kDieSize * k, kDieSize * row, kDieSize, kDieSize); }
  void DrawBoard(TBoardLook look);
  void DrawCpuBoard(TSmallBoardLook look);
  void Timer3Timer();  // the idle glitter
  void ShowPlayerWord(const std::string& word);
  void ShowCpuWord(const std::string& word);

  // Records: high scores, best word, games played, the player's name, quitting.
  void ShowHiScores();
  void EnterHiScore();
  void Button2Click();  // RESET SCORES
  void ShowBestWord(const std::string& finder);
  void LoadBestWord();
  void LoadHistory();
  std::string PlayerName(const std::string& typed);
  void SaveAndQuit();
  void Image2MouseDown();    // the quit mark
  void FormCloseRequest();   // the window manager's close
  void SaveBestWordIfNew();  // a game has ended: a new best word ever goes to its file
  void SaveGamesPlayed();    // the count has risen

  // Settings and the configuration panel.
  void LoadSettings();
  void FindLanguages();
  void SaveSettings();
  TSettings SettingsShown();  // the settings as the controls and the window stand
  void Image5Click();         // the settings button opens the panel
  void Button1Click();        // the panel's OK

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
  void wonClick();   // effects off
  void woffClick();  // effects on
  void nonClick();   // music off
  void noffClick();  // music on

  // The update check and the links to the maker's site.
  TDownloadLimits UpdateLimits;  // the bound on the wait can be shortened for tests
  bool IsOnline();
  void CheckForUpdate();
  void WebBrowser1DocumentComplete(const TDownloadResult& page);  // the update page arrived (or failed)
  bool OpenUrl(const std::string& url);                           // false when the system has no program to open it
  void mess13Click();                                             // the results' link
  void Label3Click();                                             // the panel's link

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
  // Words looked up and scored whose acceptance is still running (the game's Pending) count, and are
  // filed at its end or at the end of the game, whichever comes first.
  bool FileAcceptedWords();  // files them all; whether there were any
  std::optional<TGameSetup> nextSetup_;
  TGameSummary lastGame_;    // the summary of the game that ended last
  TSubmitOutcome lookedUp_;  // the judgement of the word last looked up
  // Games begun: a handler that pumped events finds out whether it still belongs to the game it began in.
  uint64_t gameSerial_ = 0;
  bool gameEnding_ = false;   // the time-out or Stop is ending the game: its banner, sound and records run
  uint64_t gameEndedAt_ = 0;  // when the last game's end had run, for the keys' grace; 0: none yet
  int tracedInBurst_ = 0;     // letters of the key buffer's burst that traced dice
  std::string heldKeys_;      // word keys typed while a word was judged, in order
  uint64_t heldGame_ = 0;     // the game they were typed in
  bool replayingKeys_ = false;
  bool startedUp_ = false;  // the start-up sequence has run to its end
  // Records read without fault (or, for the settings and history, rightly absent): only these are saved.
  bool settingsRead_ = false, bestWordRead_ = false, historyRead_ = false;
  std::unique_ptr<TCpuSearchRun> cpuSearch_;  // the running search, stepped by the event loop
  // The best word and its finder as the file holds them, so that only a new one is written.
  std::pair<std::string, std::string> savedBestWord_;
  // A record that failed to be written during play has been reported (it is not reported again).
  bool bestWordReported_ = false, historyReported_ = false;
  bool quitSaveFailed_ = false;
  // Which of the settings file's lines start-up read, and the lines the controls gave when it stopped
  // reading: a save writes only the lines read or changed since.
  std::vector<bool> settingsLineRead_;
  std::vector<std::string> settingsAtLoad_;  // the quit's save failed once: the next quit does not try again
  void SaveRecordInPlay(const std::string& path, const std::vector<std::string>& lines, bool& reported);
  std::string SaveAllRecords();  // settings, best word, games played: every failure, a line each
  void StopForQuit();            // the game's timers, music and flags stop before anything is saved
  void GiveBackDisplay();        // full screen gives back the display mode found at start
  uint64_t cpuSearches_ = 0;     // searches begun: a search that is no longer the newest ends
  // Board codes: the board chosen for the next Play, the board of the game played last, the files.
  struct TChosenBoard {
    TBoardCode Code;
    bool Daily = false, Replay = false;
    TDate Date;  // the daily board's day
  };
  std::optional<TChosenBoard> chosenBoard_;
  TChosenBoard gameBoard_;  // the game begun last
  bool gameBoardKnown_ = false;
  std::string codeShown_, shareLine_;
  std::string homeLanguage_;  // the settings' language: a code of another one plays in its own for that game
  TPlayedBoards played_;
  std::vector<TDailyTry> dailyTries_;
  bool playedRead_ = false, dailyRead_ = false;          // read without fault: only then written
  bool playedReported_ = false, dailyReported_ = false;  // a failed write is reported once
  TDate Today();
  void UseLanguage(const std::string& language);  // its letter table, word count and level table
  void RefuseCode(const std::string& text, const std::string& reason);
  void CopyText(const std::string& text, const std::string& what);
  void PlaceCodeRow();
  void HideCodeRow();
  void OpenTypedBoard(const std::string& letters);

  // Practice: chosen for the next Play; the board's words, the hints' state and the last hint given.
  bool practiceChosen_ = false;
  std::vector<TBoardWord> practiceWords_;
  THintState hintState_;
  THint lastHint_;

  // The review: the game it shows, taken when the game ended, and what it covered up.
  bool reviewAvailable_ = false, reviewOpen_ = false;
  TReviewedGame reviewGame_;
  std::vector<TBoardWord> reviewWords_;     // the board's words of the common list, as solved
  std::vector<std::string> reviewAddable_;  // the refused words offered to add
  TReview review_;
  TOwnWords own_;
  std::string ownLanguage_;                     // the language own_ belongs to
  bool ownRead_ = false, ownReported_ = false;  // read without fault (only then used and written); a failed write told
  bool ownChanged_ = false;                     // banned or added to this run: the quit mark writes them too
  void SaveOwnWords();
  std::vector<TLabel*> reviewHidden_;    // the result labels it hid
  bool reviewGlitter_ = false;           // the board glittered before it
  bool reviewOverResults_ = false;       // the game's results are shown: the link has their free row
  std::unique_ptr<TWordSolver> solver_;  // the word lists of solverLanguage_, read at the first review
  std::string solverLanguage_;
  TReviewView reviewView_ = TReviewView::All;
  TReviewSort reviewSort_ = TReviewSort::Score;
  std::vector<int> reviewOrder_;  // indices into review_.Items, as listed
  TReviewScroll reviewScroll_{0, 1, 1};
  std::vector<std::vector<TBoardCell>> reviewPaths_;  // every path of the chosen word
  size_t reviewPath_ = 0;                             // the one drawn
  // The language's meanings and source spellings, read at the first review of a run.
  TWordTable meanings_, spellings_;
  std::string tablesLanguage_;
  bool tablesRead_ = false;
  std::vector<TControl*> ReviewParts() const;  // shown and hidden with the list
  void LoadReviewTables();
  void FillReviewList(int keepItem);  // the view in its order; keepItem stays chosen if listed
  void MarkReviewLink(TLabel* link, bool current);
  void SyncReviewList();
  int ReviewChosenItem() const;  // index into review_.Items, -1 for none
  void ShowReviewChoice();
  void ShowReviewPath();
  void DrawCounter(int value, const TRect& counter, int row);
  void ShowLastWord(const std::string& word, const TRect& strip, int tileRow, int digitRow);
  // The word lists of the language as one solver: read afresh, or (the review's) read once a run.
  std::unique_ptr<TWordSolver> ReadWordSolver() const;
  const TWordSolver& WordSolver();
  // The game log and its screen.
  bool gameLogReported_ = false;  // a fault of the log has been shown this run (it is not shown again)
  bool statsOpen_ = false;
  TPicture statsPicture_{kStatsArea.Width(), kStatsArea.Height()};
  TGameFigures statsFigures_;
  std::vector<TStatsText> statsTexts_;
  bool statsReadable_ = false;  // the log as last read could be read: it may be cleared
  void ReportGameLog(const std::string& error);
  void DrawStatsScreen();  // reads the log and draws the picture
  void ShowStatsQuestion(bool asking);
};
