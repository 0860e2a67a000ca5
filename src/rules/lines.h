#pragma once
// Parsing the lines of the game's text files: numbers, and lines quoted in error messages.
#include <string>

// A line quoted for an error message: at most 40 characters, control and non-ASCII bytes shown as \xNN; a longer line
// is cut and says how long it was.
std::string QuoteLine(const std::string& text);

// A decimal integer as the whole of a line; otherwise throws std::runtime_error naming the line
// ("line 3: ...") or, given the file's path too, the file and the line ("data/history.dat, line 1: ...").
int ParseDecimal(const std::string& text, int line);
int ParseDecimal(const std::string& text, const std::string& path, int line);
