// The key map and its help.
#include "rules/keymap.h"

// Keeps one table of key bindings and draws from it both the action a key starts and the help
// text, so a changed binding shows in both. KeyName gives typed characters the names the table
// uses, and ActionOfKey needs the phase as well, because ENTER and some function keys are bound in
// both phases. The help functions walk the table in its order and add a few fixed phrases that
// must be kept in step by hand. KeysGoNowhere does not use the table.
std::string KeyName(char typed) {
  switch (typed) {
    case 13: return "ENTER";
    case 8: return "BACKSPACE";
    case 27: return "ESC";
    case ' ': return "SPACE";
    default: return std::string(1, typed);
  }
}

const std::vector<TKeyBinding>& KeyBindings() {
  using A = TKeyAction;
  constexpr TKeyPhase kBetween = TKeyPhase::BetweenGames, kIn = TKeyPhase::InGame;
  static const std::vector<TKeyBinding> kBindings = {
      {"ENTER", "PLAY", A::Play, kBetween, true},
      {"LEFT", "LEVEL DOWN", A::LevelDown, kBetween, false},
      {"RIGHT", "LEVEL UP", A::LevelUp, kBetween, false},
      {"F1", "HELP", A::Help, kBetween, true},
      {"F2", "STATISTICS", A::Statistics, kBetween, true},
      {"F3", "REVIEW", A::Review, kBetween, true},
      {"F4", "SETTINGS", A::Settings, kBetween, true},
      {"F5", "SOUND", A::Sound, kBetween, true},
      {"F6", "MUSIC", A::Music, kBetween, true},
      {"CTRL+Q", "QUIT", A::Quit, kBetween, true},
      {"ENTER", "SEND WORD", A::Submit, kIn, true},
      {"BACKSPACE", "TAKE BACK", A::TakeBack, kIn, true},
      {"ESC", "CANCEL", A::Cancel, kIn, true},
      {"SPACE", "PAUSE", A::Pause, kIn, true},
      {"F1", "HELP", A::Help, kIn, false},
      {"F5", "SOUND", A::Sound, kIn, false},
      {"F6", "MUSIC", A::Music, kIn, false},
      {"CTRL+END", "STOP", A::Stop, kIn, true},
      {"F7", "HINT (IN PRACTICE)", A::Hint, kIn, false},
  };
  return kBindings;
}

// Both name and phase must match exactly: F7 gives None between games.
TKeyAction ActionOfKey(const std::string& key, TKeyPhase phase) {
  for (const TKeyBinding& b : KeyBindings())
    if (b.Phase == phase && key == b.Key) return b.Action;
  return TKeyAction::None;
}

std::string HelpLine(TKeyPhase phase) {
  std::string line = phase == TKeyPhase::InGame ? "TYPE A WORD" : "";
  for (const TKeyBinding& b : KeyBindings()) {
    if (b.Phase != phase || !b.OnHelpLine) continue;
    if (!line.empty()) line += "  ";
    line += std::string(b.Key) + " " + b.Label;
  }
  // LEFT and RIGHT are marked as off the short line in the table; this phrase stands for the pair.
  if (phase == TKeyPhase::BetweenGames) line += "  ARROWS LEVEL";
  return line;
}

std::vector<std::string> HelpScreen() {
  std::vector<std::string> lines;
  for (TKeyPhase phase : {TKeyPhase::BetweenGames, TKeyPhase::InGame}) {
    lines.push_back(phase == TKeyPhase::BetweenGames ? "BETWEEN GAMES" : "DURING A GAME");
    if (phase == TKeyPhase::InGame) lines.push_back("  LETTERS    TYPE A WORD ON THE BOARD");
    for (const TKeyBinding& b : KeyBindings()) {
      if (b.Phase != phase) continue;
      // Padding to 11 characters lines the labels up with the fixed lines; a key that long or
      // longer would touch its label.
      std::string key = b.Key;
      while (key.size() < 11) key += ' ';
      lines.push_back("  " + key + b.Label);
    }
  }
  lines.push_back("IN THE SETTINGS");
  lines.push_back("  UP DOWN    CHOOSE AN OPTION");
  lines.push_back("  SPACE      SET IT   ENTER OK");
  lines.push_back("  LEFT RIGHT THE LANGUAGE");
  return lines;
}

bool KeysGoNowhere(bool gameEnding, uint64_t endedAt, uint64_t now) {
  // Testing now >= endedAt first keeps the unsigned difference from wrapping. After an end at
  // 5000, keys are dropped up to 5999 and count again at 6000.
  return gameEnding || (endedAt != 0 && now >= endedAt && now - endedAt < kKeyGraceMs);
}
