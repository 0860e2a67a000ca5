#pragma once
// One web page fetched over HTTP(S) without a thread: libcurl's multi interface, advanced a step at a time
// by the event pump and waited on by the backends' sleeps together with their own input.
#include <cstdint>
#include <string>

struct TDownloadLimits {
  long TimeoutMs = 5000;      // the whole fetch, in real time
  long MaxBytes = 64 * 1024;  // a longer page is read this far, and the rest left unread
  long MaxRedirects = 5;
};

struct TDownloadResult {
  enum Kind { Pending, Done, Failed, TimedOut } Outcome = Pending;
  long HttpStatus = 0;  // the final HTTP status
  std::string Body;     // Done: the page's bytes, at most MaxBytes of them
  std::string Error;    // Failed, TimedOut: what went wrong
};

class TDownload {
 public:
  // Starts fetching `url` (http or https only; redirects only to those). A download that cannot even start
  // is finished at once, Failed.
  TDownload(const std::string& url, const TDownloadLimits& limits);
  ~TDownload();
  TDownload(const TDownload&) = delete;
  TDownload& operator=(const TDownload&) = delete;

  // Does what can be done without waiting; true once the download has finished.
  bool Step();
  bool Finished() const { return result_.Outcome != TDownloadResult::Pending; }
  const TDownloadResult& Result() const { return result_; }

  // Sleeps until the download's connection needs attention, `extraFd` (when >= 0) has something to read,
  // or ms milliseconds have passed (ms < 0: as long as the download lets it). Returns at once when
  // finished.
  void Wait(int ms, int extraFd = -1);
  // How long the download can be left alone, in ms; -1 when only its connection will wake it.
  long QuietMs();

  struct TCurl;  // libcurl's handles and the page so far

 private:
  TCurl* curl_ = nullptr;
  TDownloadResult result_;
  std::string url_;
};
