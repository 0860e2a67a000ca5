// The settings file and the high-score table as lines.
#include "rules/formats.h"

#include <algorithm>

#include "rules/lines.h"
#include "rules/records.h"

namespace {
// The lambda takes unsigned char because std::tolower is undefined for a negative value, which a
// byte above 127 may be as a plain char.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
}  // namespace

// The order is the file format: ReadSettingsLines tells the lines apart by position alone, and the
// count must stay kSettingsLines.
std::vector<std::string> SettingsLines(const TSettings& settings) {
  return {settings.FullScreen ? "fullscreen" : "window",
          settings.Language,
          std::to_string(settings.WindowLeft),
          std::to_string(settings.WindowTop),
          settings.PlayerName,
          settings.AlphaBlend ? "yes" : "no",
          settings.CheckForUpdate ? "yes" : "no"};
}

TSettingsFile ReadSettingsLines(const std::vector<std::string>& lines) {
  TSettingsFile file;
  size_t next = 0;
  // Both lambdas share `next`, so asking `ended` before each group is what tells an absent group
  // from an empty line.
  auto ended = [&] { return next >= lines.size(); };
  // Past the end a read gives an empty text, as a reader at the end of a file does.
  auto read = [&] { return ended() ? std::string() : lines[next++]; };

  std::string first = Lower(read());
  file.FullScreen = first != "window";
  // A file holding only "german" gives full screen and German, as that line serves as both the
  // first and the second.
  std::string second = ended() ? first : Lower(read());
  if (IsLanguageName(second)) file.Language = second;
  if (!ended()) {
    TSettingsFile::TPlace place;
    try {
      place.Left = ParseDecimal(read(), 3);
      place.Top = ParseDecimal(read(), 4);
    } catch (const std::runtime_error& e) {
      file.Error = e.what();
      return file;
    }
    place.PlayerName = read();
    file.Place = place;
  }
  if (!ended()) file.AlphaBlend = read();
  if (!ended()) file.CheckForUpdate = read() == "yes";
  return file;
}

std::vector<std::string> MergeSettingsLines(const std::vector<std::string>& now, const std::vector<bool>& take,
                                            const std::vector<std::string>& file) {
  size_t last = 0;  // one past the last line that has something to write
  for (size_t i = 0; i < now.size(); ++i)
    if ((i < take.size() && take[i]) || i < file.size()) last = i + 1;
  std::vector<std::string> lines;
  for (size_t i = 0; i < last; ++i) {
    const bool taken = i < take.size() && take[i];
    lines.push_back(!taken && i < file.size() ? file[i] : now[i]);
  }
  return lines;
}

THiScoreTable ReadHiScoreLines(const std::vector<std::string>& lines) {
  auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  THiScoreTable table;
  // Place 0 uses lines[0] and lines[1], place 9 uses lines[18] and lines[19].
  for (size_t place = 0; place < table.size(); ++place) table[place] = {line(2 * place), line(2 * place + 1)};
  return table;
}

std::vector<std::string> HiScoreLines(const THiScoreTable& table) {
  std::vector<std::string> lines;
  for (const THiScoreRow& row : table) {
    lines.push_back(row.Name);
    lines.push_back(row.Score);
  }
  return lines;
}

int HiScoreValue(const THiScoreRow& row, size_t index) { return ParseDecimal(row.Score, int(2 * index + 2)); }

TBestWord ReadBestWordLines(const std::vector<std::string>& lines) {
  auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  return {line(0), line(1)};
}

std::vector<std::string> BestWordLines(const TBestWord& best) { return {best.Word, best.By}; }

int ReadHistoryLines(const std::vector<std::string>& lines) {
  return ParseDecimal(lines.empty() ? std::string() : lines[0], 1);
}

std::vector<std::string> HistoryLines(int gamesPlayed) { return {std::to_string(gamesPlayed)}; }

std::runtime_error FileLineError(const std::string& path, const std::string& error) {
  return std::runtime_error(path + ", " + error);
}
