#pragma once
// Rules of the record files that need no window.
#include <array>
#include <string>
#include <vector>

// The name the records use: the capital letters typed; else the log-in name in capitals; else NONAME.
std::string CleanPlayerName(const std::string& typed, const std::string& loginName);

// The table "RESET SCORES" writes, as file lines.
std::vector<std::string> FactoryHiScoreLines();

// The language folders the game knows, in the order they are looked for.
extern const std::array<const char*, 17> kLanguageNames;
bool IsLanguageName(const std::string& name);
// How the dice spell a language's own letters, told once in the greeting (the
// message panel's 21 characters); empty where the dice need no note.
std::string LetterNote(const std::string& language);

// The games-played count after one more game; it stays at the largest count it can hold.
int AddOneGame(int gamesPlayed);
