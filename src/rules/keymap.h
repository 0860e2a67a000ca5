#pragma once
// Which key does what, between games and during one, and the help that lists them. Letters type words
// during a game and the player's name between games, so the controls take keys no word needs: function
// keys, arrows, Ctrl combinations, and Enter, Space, Backspace and Escape.
#include <cstdint>
#include <string>
#include <vector>

enum class TKeyAction {
  None,
  Help,        // the help screen, shown or hidden
  Statistics,  // the statistics screen
  Review,      // every word of the last board, or back
  Settings,    // the settings panel, opened or closed
  Sound,       // the effects switch
  Music,       // the music switch
  LevelDown,
  LevelUp,
  Play,
  Quit,
  Submit,    // the word on the board is sent, as a double click sends it
  TakeBack,  // the last letter of the word goes
  Cancel,    // the word goes, as the right button drops it
  Pause,     // pause, and resume
  Stop,      // the game ends now
  Hint,      // practice's next hint
};

enum class TKeyPhase { BetweenGames, InGame };

// A key's name: "F1".."F12", "LEFT", "RIGHT", "CTRL+Q" and the like, and for typed characters "ENTER",
// "BACKSPACE", "ESC" and "SPACE".
std::string KeyName(char typed);

struct TKeyBinding {
  const char* Key;    // as KeyName names it
  const char* Label;  // what the help says it does
  TKeyAction Action;
  TKeyPhase Phase;
  bool OnHelpLine;  // also on the short line under the board, not only on the help screen
};
const std::vector<TKeyBinding>& KeyBindings();

TKeyAction ActionOfKey(const std::string& key, TKeyPhase phase);
// The short line of the phase's keys, "F1 HELP  ENTER PLAY  ...".
std::string HelpLine(TKeyPhase phase);
// The help screen: a heading and a line a key for each phase.
std::vector<std::string> HelpScreen();

// Keys typed this soon after a game has ended go nowhere: a player typing at the buzzer neither renames
// themselves nor starts the next game before seeing the results.
constexpr uint64_t kKeyGraceMs = 1000;
// While the game's end runs and for the grace after it; `endedAt` 0: no game has ended yet.
bool KeysGoNowhere(bool gameEnding, uint64_t endedAt, uint64_t now);
