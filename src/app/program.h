#pragma once
#include <functional>

#include "platform/application.h"

class TForm1;

// The program entry: sets the title, creates the window, runs the event loop until the program is told
// to end, then destroys the window. `created` sees the window before it is shown, `ended` after the
// event loop has ended, while it still exists. Returns 1 at once, with an error box and no window, when
// the data folder is missing or another copy of the game holds it.
int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created = {},
               const std::function<void(TForm1&)>& ended = {});
