#include "app/program.h"

#include <malloc.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/form.h"
#include "net/page.h"
#include "platform/folderlock.h"
#include "platform/headless_backend.h"

int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created,
               const std::function<void(TForm1&)>& ended) {
  // Every record lives in data/: without it nothing works, and two copies of the game on one folder
  // would overwrite each other's records at their ends.
  TFolderLock lock;
  switch (lock.Acquire("data")) {
    case TFolderLock::Locked: break;
    case TFolderLock::Missing:
      app.ShowError(
          "The game's data folder (data/, with its word lists and records) is missing here: the game was "
          "started from the wrong folder, or its installation is incomplete.");
      return 1;
    case TFolderLock::Taken:
      app.ShowError("Glimmo Deluxe is already running on this data folder; this copy ends without touching it.");
      return 1;
    case TFolderLock::Failed:
      app.ShowError("The game's data folder (data/) cannot be locked against a second copy of the game (" +
                    lock.Error() + "); this copy ends without touching it.");
      return 1;
  }
  auto form = std::make_unique<TForm1>(app);
  app.MainWindow = form.get();
  if (created) created(*form);
  // The caption names the maker's site after the title.
  app.Backend.CreateWindow(form->Title + " - " + SiteHost(form->SiteAddress));
  app.Guard([&] { form->FormCreate(); });
  app.Guard([&] { form->FormActivate(); });
  // Start-up decodes the sprite sheets and reads the word lists through large temporary buffers: their
  // freed pages go back to the system instead of staying in the heap for the whole run.
#ifdef _WIN32
  _heapmin();
#else
  malloc_trim(0);
#endif
  app.Run();
  app.Guard([&] { form->FormDestroy(); });
  app.Log(TLogEnd{});
  if (ended) ended(*form);
  app.MainWindow = nullptr;
  return 0;
}

int RunScript(TApplication& app, THeadlessBackend& backend, const TScript& script, const std::string& what,
              const std::function<void(TForm1&)>& created, const std::function<void()>& dump,
              const std::function<void(const std::string& file, int line)>& shot) {
  backend.OnDump = dump;
  backend.OnShot = shot;
  // The script is all the input there will be: once it has run out, the program ends as when the system
  // asks it to, so that whatever handler runs unwinds and the window is destroyed as usual.
  backend.OnScriptEnd = [&app] { app.RequestQuit(); };

  size_t i = 0;
  for (; i < script.Lines.size() && script.Lines[i].Type != TScriptLine::Start; ++i) {
    const TScriptLine& l = script.Lines[i];
    if (l.Type != TScriptLine::Dump)
      throw std::runtime_error(what + ":" + std::to_string(l.Line) + ": only dumps can come before \"start\"");
    if (dump) dump();
  }
  if (i == script.Lines.size()) return 0;
  backend.SetNow(script.Lines[i].Time);
  backend.SetTimeline(std::vector<TScriptLine>(script.Lines.begin() + long(i) + 1, script.Lines.end()), script.EndTime);

  return RunProgram(app, created, [&](TForm1&) {
    // The program has ended: what the script still asks to see is shown at once.
    for (const TScriptLine& l : backend.Remaining()) {
      if (l.Type == TScriptLine::Dump && dump) dump();
      if (l.Type == TScriptLine::Shot && shot) shot(l.Text, l.Line);
    }
  });
}
