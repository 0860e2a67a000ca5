#include "app/program.h"

#include <memory>

#include "app/form.h"
#include "platform/json.h"

int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created,
               const std::function<void(TForm1&)>& ended) {
  auto form = std::make_unique<TForm1>(app);
  app.MainWindow = form.get();
  if (created) created(*form);
  // The caption names the maker's site after the title.
  std::string site = form->SiteAddress.substr(form->SiteAddress.find("//") == std::string::npos ? 0 : form->SiteAddress.find("//") + 2);
  app.Backend.CreateWindow(form->Title + " - " + site);
  app.Guard([&] { form->FormCreate(); });
  app.Guard([&] { form->FormActivate(); });
  app.Run();
  app.Guard([&] { form->FormDestroy(); });
  app.Log("{\"end\":1}");
  if (ended) ended(*form);
  app.MainWindow = nullptr;
  return 0;
}
