// The wide lists of a language (3.more .. 7.more beside the N.dic files): further real words a player's
// word is looked up in when the common lists lack it. The opponent, the review's missed words and the word
// count never read them. Built from sources of their own with the language's exclusions, and lists of
// their own; a word of the common lists is never in them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "glimmo_dict.h"

namespace glimmo::dict {

// Takes every word `common` holds out of `wide`; returns how many were there.
std::size_t SubtractWords(TLanguageWords& wide, const TLanguageWords& common);

// Writes folder/3.more .. 7.more with CR LF line ends, each to a temporary name first and all renamed into
// place once every one is written; refuses (std::runtime_error naming the file) before writing anything
// when one would exceed kMaxLines.
void WriteWideLists(const TLanguageWords& wide, const std::filesystem::path& folder);
// A build without wide sources leaves no wide list of an earlier build behind.
void RemoveWideLists(const std::filesystem::path& folder);

// The words of a folder's wide lists, per length (empty when it has none); throws std::runtime_error
// naming a file that cannot be read.
TLanguageWords ReadWideWords(const std::filesystem::path& folder);
bool HasWideLists(const std::filesystem::path& folder);

// Every fault of a folder's wide lists: a line that is not a word of its file's length in capitals A-Z, a
// word out of order or twice, a word the common lists hold, a file the game cannot hold; the files are all
// there or none is.
std::vector<TFault> CheckWideLists(const std::filesystem::path& folder);

}  // namespace glimmo::dict
