#pragma once
// The event log of scripted runs: what the player would have seen or heard, one typed entry per event, in
// order. Only the dump turns the entries into JSON (one object each).
#include <string>
#include <variant>
#include <vector>

class TJson;

// The audio refused a file: one line naming it and the reason. {"sound":message}
struct TLogSound {
  std::string Message;
};

// An error box. {"error":message}
struct TLogError {
  std::string Message;
};

// A call to the music player. {"music":"init"}, {"music":"volume 80"}, {"music":"load","file":"music/..."}
struct TLogMusic {
  enum TCall { Init, Free, Volume, FreeTune, Load, Position, Play, Pause, Stop } Call = Init;
  int Value = 0;     // Volume: 0..100; Position: the order
  std::string File;  // Load
};

// An effect started. {"effect":file,"wait":0 or 1}
struct TLogEffect {
  std::string File;
  bool Wait = false;
};

// A line typed into the message panel. {"message":text,"row":row}
struct TLogMessage {
  std::string Text;
  int Row = 0;
};

// A banner scrolled through the banner strip. {"banner":text}
struct TLogBanner {
  std::string Text;
};

// The update page asked for. {"fetch":address}
struct TLogFetch {
  std::string Address;
};

// The update page's answer. {"fetched":"page"} or {"fetched":the reason it was not had}
struct TLogFetched {
  bool Got = false;
  std::string Error;  // when not got
};

// The program has ended. {"end":1}
struct TLogEnd {};

// Something the player is told without a box, such as an optional file that could not be read: one line
// naming the file and the problem. {"note":message}
struct TLogNote {
  std::string Message;
};

using TLogEntry = std::variant<TLogSound, TLogError, TLogMusic, TLogEffect, TLogMessage, TLogBanner, TLogFetch,
                               TLogFetched, TLogEnd, TLogNote>;

// Writes the entry as one JSON object.
void WriteLogEntry(TJson& json, const TLogEntry& entry);
// The entries as the dump writes them, one JSON object each.
std::vector<std::string> LogJson(const std::vector<TLogEntry>& entries);
