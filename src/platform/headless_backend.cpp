#include "platform/headless_backend.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/application.h"
#include "platform/sdl_sound_files.h"
#include "platform/silent_output.h"

namespace {
constexpr uint64_t kNever = ~0ull;
constexpr uint64_t kDoubleClickGap = 50;
constexpr uint64_t kLongestRealWaitMs = 1000;  // a real wait for a download; the caller loops

// A script's name of a command key ("f1", "left", "ctrl+q") as the window gets it ("F1", "LEFT", "CTRL+Q");
// null when it names none. Ctrl+A, Ctrl+C and Ctrl+V are not among them: they are the name box's
// select-all, copy and paste characters.
const char* ShortcutNamed(const std::string& name) {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) names.push_back("F" + std::to_string(i));
    names.insert(names.end(), {"LEFT", "RIGHT", "CTRL+END"});
    for (char c = 'B'; c <= 'Z'; ++c)
      if (c != 'C' && c != 'V') names.push_back(std::string("CTRL+") + c);
    return names;
  }();
  std::string upper = name;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& n : kNames)
    if (upper == n) return n.c_str();
  return nullptr;
}

std::optional<TNavKey> NavKeyNamed(const std::string& name) {
  static const std::pair<const char*, TNavKey> kNames[] = {{"up", TNavKey::Up},         {"down", TNavKey::Down},
                                                           {"pageup", TNavKey::PageUp}, {"pagedown", TNavKey::PageDown},
                                                           {"home", TNavKey::Home},     {"end", TNavKey::End}};
  for (auto& [n, key] : kNames)
    if (name == n) return key;
  return std::nullopt;
}

int ParseInt(const std::string& s, const std::string& where) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used != s.size()) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    throw std::runtime_error(where + ": \"" + s + "\" is not a whole number");
  }
}
}  // namespace

TScript ParseScript(const std::string& text, const std::string& what) {
  TScript script;
  std::vector<TScriptLine>& out = script.Lines;
  std::istringstream in(text);
  std::string raw;
  uint64_t t = 0;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t b = raw.find_first_not_of(" \t");
    if (b == std::string::npos || raw[b] == '#') continue;
    std::string line = raw.substr(b);
    std::string where = what + ":" + std::to_string(number);
    size_t sp = line.find(' ');
    std::string cmd = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    std::istringstream args(rest);
    std::vector<std::string> words;
    for (std::string w; args >> w;) words.push_back(w);
    auto need = [&](size_t n) {
      if (words.size() != n)
        throw std::runtime_error(where + ": \"" + cmd + "\" takes " + std::to_string(n) + " argument(s)");
    };
    TScriptLine l;
    l.Time = t;
    l.Line = number;
    if (cmd == "start") {
      need(0);
      l.Type = TScriptLine::Start;
    } else if (cmd == "wait") {
      need(1);
      int ms = ParseInt(words[0], where);
      if (ms < 0) throw std::runtime_error(where + ": a wait cannot be negative");
      t += uint64_t(ms);
      continue;
    } else if (cmd == "move" || cmd == "click" || cmd == "dblclick" || cmd == "rclick") {
      need(2);
      l.X = ParseInt(words[0], where);
      l.Y = ParseInt(words[1], where);
      l.Type = cmd == "move"       ? TScriptLine::Move
               : cmd == "click"    ? TScriptLine::Click
               : cmd == "dblclick" ? TScriptLine::DblClick
                                   : TScriptLine::RClick;
      if (l.Type == TScriptLine::DblClick) t += kDoubleClickGap;  // the second click ends the line
    } else if (cmd == "wheel") {
      need(3);
      l.Type = TScriptLine::Wheel;
      l.X = ParseInt(words[0], where);
      l.Y = ParseInt(words[1], where);
      l.Steps = ParseInt(words[2], where);
    } else if (cmd == "type") {
      if (rest.empty()) throw std::runtime_error(where + ": \"type\" needs the text to type");
      l.Type = TScriptLine::TypeText;
      l.Text = rest;
    } else if (cmd == "key") {
      need(1);
      l.Type = TScriptLine::Key;
      if (words[0] == "enter") l.Text = std::string(1, char(13));
      else if (words[0] == "backspace") l.Text = std::string(1, char(8));
      else if (words[0] == "escape") l.Text = std::string(1, char(27));
      else if (words[0] == "space") l.Text = " ";
      else if (words[0] == "ctrl+a") l.Text = std::string(1, char(1));
      else if (words[0] == "ctrl+c") l.Text = std::string(1, char(3));
      else if (words[0] == "ctrl+v") l.Text = std::string(1, char(22));
      else if (NavKeyNamed(words[0])) {
        l.Type = TScriptLine::NavKey;
        l.Text = words[0];
      } else if (ShortcutNamed(words[0])) {
        l.Type = TScriptLine::Shortcut;
        l.Text = ShortcutNamed(words[0]);
      } else
        throw std::runtime_error(where + ": unknown key \"" + words[0] +
                                 "\" (enter, backspace, escape, space, ctrl+a, ctrl+c, ctrl+v, up, down, pageup, "
                                 "pagedown, home, end, left, right, f1 to f12, ctrl+end or ctrl+ another letter)");
    } else if (cmd == "paste") {
      // The clipboard takes the text, then Ctrl+V is pressed.
      if (rest.empty()) throw std::runtime_error(where + ": \"paste\" needs the text to paste");
      l.Type = TScriptLine::Paste;
      l.Text = rest;
    } else if (cmd == "close") {
      need(0);
      l.Type = TScriptLine::Close;
    } else if (cmd == "dump") {
      need(0);
      l.Type = TScriptLine::Dump;
    } else if (cmd == "shot") {
      need(1);
      l.Type = TScriptLine::Shot;
      l.Text = words[0];
    } else {
      throw std::runtime_error(where + ": unknown command \"" + cmd + "\"");
    }
    out.push_back(l);
  }
  script.EndTime = t;
  return script;
}

THeadlessBackend::THeadlessBackend() = default;

void THeadlessBackend::SetTimeline(std::vector<TScriptLine> lines, uint64_t endTime) {
  lines_ = std::move(lines);
  next_ = 0;
  end_ = endTime;
  scripted_ = true;
}

std::vector<TScriptLine> THeadlessBackend::Remaining() {
  std::vector<TScriptLine> rest(lines_.begin() + long(next_), lines_.end());
  next_ = lines_.size();
  return rest;
}

void THeadlessBackend::Deliver(TApplication& app, const TScriptLine& l) {
  auto post = [&](TInputEvent::Kind k, uint64_t time, TMouseButton b = TMouseButton::Left) {
    TInputEvent e;
    e.Type = k;
    e.X = l.X;
    e.Y = l.Y;
    e.Button = b;
    e.Time = time;
    app.Post(e);
  };
  switch (l.Type) {
    case TScriptLine::Move: post(TInputEvent::MouseMove, l.Time); break;
    case TScriptLine::Click:
      post(TInputEvent::MouseMove, l.Time);
      post(TInputEvent::MouseDown, l.Time);
      post(TInputEvent::MouseUp, l.Time);
      break;
    case TScriptLine::RClick:
      post(TInputEvent::MouseMove, l.Time);
      post(TInputEvent::MouseDown, l.Time, TMouseButton::Right);
      post(TInputEvent::MouseUp, l.Time, TMouseButton::Right);
      break;
    case TScriptLine::DblClick:
      // The second click is delivered later on its own; see Poll.
      post(TInputEvent::MouseMove, l.Time);
      post(TInputEvent::MouseDown, l.Time);
      post(TInputEvent::MouseUp, l.Time);
      break;
    case TScriptLine::TypeText:
    case TScriptLine::Key:
      // A character of several UTF-8 bytes arrives as a letter, as the real window sends it.
      for (size_t i = 0; i < l.Text.size();) {
        const unsigned char b = static_cast<unsigned char>(l.Text[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (i + n > l.Text.size()) n = 1;
        TInputEvent e;
        e.Time = l.Time;
        if (n == 1) {
          e.Type = TInputEvent::Key;
          e.Char = char(b);
        } else {
          e.Type = TInputEvent::Letter;
          e.Text = l.Text.substr(i, n);
        }
        app.Post(e);
        i += n;
      }
      break;
    case TScriptLine::Shortcut: {
      TInputEvent e;
      e.Type = TInputEvent::Shortcut;
      e.Text = l.Text;
      e.Time = l.Time;
      app.Post(e);
      break;
    }
    case TScriptLine::Wheel: {
      post(TInputEvent::MouseMove, l.Time);
      TInputEvent e;
      e.Type = TInputEvent::Wheel;
      e.X = l.X;
      e.Y = l.Y;
      e.Steps = l.Steps;
      e.Time = l.Time;
      app.Post(e);
      break;
    }
    case TScriptLine::NavKey: {
      TInputEvent e;
      e.Type = TInputEvent::NavKey;
      e.Nav = *NavKeyNamed(l.Text);
      e.Time = l.Time;
      app.Post(e);
      break;
    }
    case TScriptLine::Paste: {
      Clipboard = l.Text;
      TInputEvent e;
      e.Type = TInputEvent::Key;
      e.Char = 22;
      e.Time = l.Time;
      app.Post(e);
      break;
    }
    case TScriptLine::Close: post(TInputEvent::Close, l.Time); break;
    case TScriptLine::Dump:
      if (OnDump) OnDump();
      break;
    case TScriptLine::Shot:
      if (OnShot) OnShot(l.Text, l.Line);
      break;
    case TScriptLine::Start: break;
  }
}

namespace {
volatile std::sig_atomic_t gEndSignal = 0;
extern "C" void OnEndSignal(int signal) {
  gEndSignal = signal;
  std::signal(signal, SIG_DFL);
}
}  // namespace

void CatchEndSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGTERM, OnEndSignal);
  std::signal(SIGINT, OnEndSignal);
}

int EndSignal() { return gEndSignal; }

const char* SignalName(int signal) { return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "a signal"; }

void THeadlessBackend::Poll(TApplication& app) {
  if (CloseOnEndSignal && !closePosted_ && EndSignal()) {
    closePosted_ = true;
    TInputEvent close;
    close.Type = TInputEvent::Close;
    app.Post(close);
  }
  if (delivering_) return;
  delivering_ = true;
  while (next_ < lines_.size() && lines_[next_].Time <= now_) {
    // A dump or shot sees the input delivered before it handled first: it waits for the next pump.
    bool looks = lines_[next_].Type == TScriptLine::Dump || lines_[next_].Type == TScriptLine::Shot;
    if (looks && app.InputPending()) break;
    TScriptLine l = lines_[next_++];
    Deliver(app, l);
    if (l.Type == TScriptLine::DblClick) {
      // The second click of a double click comes 50 ms after the first, as its own line.
      TScriptLine second = l;
      second.Type = TScriptLine::Click;
      second.Time = l.Time + kDoubleClickGap;
      lines_.insert(lines_.begin() + long(next_), second);
    }
  }
  delivering_ = false;
}

void THeadlessBackend::Sleep(TApplication& app, uint64_t until) {
  uint64_t next = next_ < lines_.size() ? lines_[next_].Time : kNever;
  if (scripted_ && next_ >= lines_.size() && until >= end_) {
    // Nothing left to deliver: the script is over once the program waits past its end. From here on the
    // clock just follows the program, so that waits still running can finish.
    now_ = std::max(now_, end_);
    scripted_ = false;
    if (OnScriptEnd) OnScriptEnd();
    return;
  }
  uint64_t target = std::min(until, next);
  if (TDownload* d = app.PendingDownload()) {
    // A download runs in real time: wait on its connection for real, and let the virtual clock move on by
    // the time that really passed (to the target at most), so that scripts see real replies.
    long quiet = target == kNever ? -1 : long(std::min<uint64_t>(target - std::min(target, now_), kLongestRealWaitMs));
    auto start = std::chrono::steady_clock::now();
    d->Wait(int(quiet));
    auto spent = uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    now_ = target == kNever ? now_ + spent : std::min(target, std::max(now_, now_ + spent));
    return;
  }
  if (target == kNever) {
    if (!scripted_) throw std::logic_error("the program waits for ever: nothing is due and no input will come");
    return;
  }
  if (target > now_) now_ = target;
}

namespace {
// Opened once for the whole process and left open: closing SDL's output waits for its audio thread, which
// made every short-lived window (each of a test's scenarios) pay for it.
bool OpenSilentOutput() {
  // The dummy driver plays into nothing; the mixer only loads and measures. Mono at a low rate keeps a long
  // file small in memory; whether SDL takes a file does not depend on the output's format.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok && Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}
}  // namespace

void ReleaseSilentOutput() {
  while (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
  while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool THeadlessAudio::OpenMixer() {
  // Whatever mixer the process has open judges: the silent output an earlier window opened, or a real
  // player's in the same process.
  if (Mix_QuerySpec(nullptr, nullptr, nullptr)) return true;
  if (mixerUnavailable_) return false;
  if (OpenSilentOutput()) return true;
  mixerUnavailable_ = true;
  Report(std::string("sound: SDL's silent output cannot be opened (") + SDL_GetError() +
         "); files are judged by their headers only");
  return false;
}

int THeadlessAudio::EffectLength(const std::string& file) {
  auto it = effectMs_.find(file);
  if (it != effectMs_.end()) return it->second;
  int ms = -1;
  if (OpenMixer()) {
    std::string why;
    if (Mix_Chunk* chunk = LoadEffect(file, why)) {
      ms = EffectMs(chunk);
      Mix_FreeChunk(chunk);
    } else {
      Report("sound: cannot play " + file + ": " + why);
    }
  } else {
    ms = WavDurationMs(file);
  }
  effectMs_[file] = ms;
  return ms;
}

bool THeadlessAudio::MusicLoad(const std::string& file) {
  if (!OpenMixer()) return std::filesystem::exists(file);
  std::string why, bytes;
  Mix_Music* music = LoadModule(file, bytes, why);
  if (!music) {
    Report("music: cannot load " + file + ": " + why);
    return false;
  }
  Mix_FreeMusic(music);
  return true;
}

void THeadlessAudio::PlayWav(const std::string& file, bool wait) {
  if (file.empty()) return;
  int ms = EffectLength(file);
  if (wait && ms > 0) backend_.Advance(uint64_t(std::min(ms, kMaxEffectWaitMs)));
}
