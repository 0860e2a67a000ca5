#include "app/program.h"

#include <memory>

#include "app/form.h"
#include "platform/json.h"

int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created,
               const std::function<void(TForm1&)>& ended) {
  auto form = std::make_unique<TForm1>(app);
  app.MainWindow = form.get();
  if (created) created(*form);
  app.Backend.CreateWindow(form->Title);
  app.Guard([&] { form->FormCreate(); });
  app.Guard([&] { form->FormActivate(); });
  app.Run();
  app.Guard([&] { form->FormDestroy(); });
  app.Log("{\"end\":1}");
  if (ended) ended(*form);
  app.MainWindow = nullptr;
  return 0;
}
