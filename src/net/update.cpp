// The update check at start-up and the two links to the maker's site.
#include "app/form.h"
#include "net/page.h"

bool TForm1::IsOnline() {
  // Any failure while asking counts as no connection.
  try {
    return App.Backend.IsOnline();
  } catch (...) {
    return false;
  }
}

void TForm1::CheckForUpdate() {
  if (IsOnline() && RadioButton1->Checked()) {
    AddMessageLine("Connecting...", 1);
    std::string page = UpdatePageAddress(SiteAddress);
    App.Log(TLogFetch{page});
    App.StartDownload(page, UpdateLimits, [this](const TDownloadResult& r) { WebBrowser1DocumentComplete(r); });
    return;
  }
  UpdateWaiting = false;
}

void TForm1::WebBrowser1DocumentComplete(const TDownloadResult& page) {
  App.Log(TLogFetched{page.Outcome == TDownloadResult::Done, page.Error});
  // No answer within the bound: as if there were no connection, nothing more is typed.
  if (page.Outcome == TDownloadResult::TimedOut) {
    UpdateWaiting = false;
    return;
  }
  // A page that could not be had shows as an error page would: without the marker.
  std::string inner = page.Outcome == TDownloadResult::Done ? BodyInnerHtml(page.Body) : std::string();
  AddMessageLine(" ", 0);
  AddMessageLine(UpdateText(inner), 0);
  UpdateWaiting = false;
}

bool TForm1::OpenUrl(const std::string& url) { return App.Backend.OpenUrl(url); }

void TForm1::mess13Click() {
  OpenUrl(SiteAddress);
  PumpEvents();
  SaveAndQuit();
}

void TForm1::Label3Click() {
  OpenUrl(SiteAddress);
  PumpEvents();
  SaveAndQuit();
}
