#include "app/program.h"

#include <memory>

#include "app/form.h"
#include "net/page.h"
#include "platform/folderlock.h"
#include "platform/json.h"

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
  }
  auto form = std::make_unique<TForm1>(app);
  app.MainWindow = form.get();
  if (created) created(*form);
  // The caption names the maker's site after the title.
  app.Backend.CreateWindow(form->Title + " - " + SiteHost(form->SiteAddress));
  app.Guard([&] { form->FormCreate(); });
  app.Guard([&] { form->FormActivate(); });
  app.Run();
  app.Guard([&] { form->FormDestroy(); });
  app.Log("{\"end\":1}");
  if (ended) ended(*form);
  app.MainWindow = nullptr;
  return 0;
}
