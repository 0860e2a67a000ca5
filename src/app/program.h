#pragma once
#include <functional>
#include <string>

#include "platform/application.h"

class TForm1;
class THeadlessBackend;
struct TScript;

// The program entry: sets the title, creates the window, runs the event loop until the program is told
// to end, then destroys the window. `created` sees the window before it is shown, `ended` after the
// event loop has ended, while it still exists. Returns 1 at once, with an error box and no window, when
// the data folder is missing or another copy of the game holds it.
int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created = {},
               const std::function<void(TForm1&)>& ended = {});

// The scenario runner: the program driven by a script on the headless backend, in virtual time. The lines
// before "start" may only be dumps, given at once; the others are delivered from the start's time on. When
// the script has run out the program is asked to end, as the system asks it, and ends through its normal
// end (FormDestroy runs); dumps and shots the script still holds then are given at once. Throws
// std::runtime_error naming `what` and the line for another line before "start". Returns RunProgram's
// result, or 0 for a script without "start".
int RunScript(TApplication& app, THeadlessBackend& backend, const TScript& script, const std::string& what,
              const std::function<void(TForm1&)>& created, const std::function<void()>& dump,
              const std::function<void(const std::string& file, int line)>& shot);
