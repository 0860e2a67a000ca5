#pragma once
// Parsing the lines of the game's text files: where a line ends, numbers, lines quoted in error messages,
// and whether a word list holds anything to play with.
#include <cstddef>
#include <string>
#include <string_view>

// The line of `text` that starts at `pos`, without its ending; `pos` moves past the ending. A line ends in
// CR LF, LF or CR alone, whichever an editor wrote; the end of the text ends the last line.
std::string_view NextLine(std::string_view text, size_t& pos);

// Why a word list (3.dic ... 7.dic, valid.dic) cannot be played with, or "" when it can: it is UTF-16
// text, or none of its lines is a word in capitals A to Z (the faces of the dice).
std::string WordListFault(std::string_view text);

// The same for a wide list (3.more ... 7.more), which may hold no words at all: a language can have further
// words of some lengths only. Only a text the game cannot read as a list of words is a fault.
std::string WideListFault(std::string_view text);

// A line quoted for an error message: at most 40 characters, control and non-ASCII bytes shown as \xNN; a longer line
// is cut and says how long it was.
std::string QuoteLine(const std::string& text);

// A decimal integer as the whole of a line; otherwise throws std::runtime_error naming the line
// ("line 3: ...") or, given the file's path too, the file and the line ("data/history.dat, line 1: ...").
int ParseDecimal(const std::string& text, int line);
int ParseDecimal(const std::string& text, const std::string& path, int line);
