/*
 * Turns typed log entries into JSON text. LogJson gives each entry its own writer and
 * WriteLogEntry wraps it in an object, inside which std::visit picks the TWriter overload that
 * adds the fields for that entry's type.
 */
#include "platform/event_log.h"

#include "platform/json.h"

namespace {
std::string MusicCallName(const TLogMusic& m) {
  switch (m.Call) {
    case TLogMusic::Init: return "init";
    case TLogMusic::Free: return "free";
    case TLogMusic::Volume: return "volume " + std::to_string(m.Value);
    case TLogMusic::FreeTune: return "freetune";
    case TLogMusic::Load: return "load";
    case TLogMusic::Position: return "position " + std::to_string(m.Value);
    case TLogMusic::Play: return "play";
    case TLogMusic::Pause: return "pause";
    case TLogMusic::Stop: return "stop";
  }
  // Reached only by a value outside the enumeration; the switch has no default.
  return "?";
}

// One overload per alternative of TLogEntry: std::visit does not compile if a type added to the
// variant has none here.
struct TWriter {
  TJson& j;
  void operator()(const TLogSound& e) const { j.Field("sound", e.Message); }
  void operator()(const TLogError& e) const { j.Field("error", e.Message); }
  void operator()(const TLogMusic& e) const {
    j.Field("music", MusicCallName(e));
    // Calls without a file name leave the field out instead of writing an empty one.
    if (!e.File.empty()) j.Field("file", e.File);
  }
  void operator()(const TLogEffect& e) const { j.Field("effect", e.File).Field("wait", e.Wait); }
  void operator()(const TLogMessage& e) const { j.Field("message", e.Text).Field("row", e.Row); }
  void operator()(const TLogBanner& e) const { j.Field("banner", e.Text); }
  void operator()(const TLogFetch& e) const { j.Field("fetch", e.Address); }
  // Error is written only when Got is false.
  void operator()(const TLogFetched& e) const { j.Field("fetched", e.Got ? std::string("page") : e.Error); }
  void operator()(const TLogEnd&) const { j.Field("end", 1); }
  void operator()(const TLogNote& e) const { j.Field("note", e.Message); }
};
}  // namespace

void WriteLogEntry(TJson& json, const TLogEntry& entry) {
  json.BeginObject();
  std::visit(TWriter{json}, entry);
  json.EndObject();
}

std::vector<std::string> LogJson(const std::vector<TLogEntry>& entries) {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const TLogEntry& e : entries) {
    // A fresh writer for each entry keeps every string a complete object of its own, in the order
    // of the entries.
    TJson j;
    WriteLogEntry(j, e);
    out.push_back(j.Str());
  }
  return out;
}
