#pragma once
// Rules of the record files that need no window.
#include <array>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/picture.h"

// The name the records use: the capital letters typed; else the log-in name in capitals; else NONAME.
std::string CleanPlayerName(const std::string& typed, const std::string& loginName);

// The table "RESET SCORES" writes, as file lines.
std::vector<std::string> FactoryHiScoreLines();

// The language folders the game knows, in the order they are looked for.
extern const std::array<const char*, 17> kLanguageNames;
bool IsLanguageName(const std::string& name);

// The games-played count after one more game; it stays at the largest count it can hold.
int AddOneGame(int gamesPlayed);

// Leaves the window's place as it is when a display shows enough of the window to grab it (a 32-pixel
// square), or when nothing is known of the displays; otherwise moves it to the first display's top-left
// corner and returns false.
bool KeepOnDisplays(int& left, int& top, int width, int height, const std::vector<TRect>& displays);
