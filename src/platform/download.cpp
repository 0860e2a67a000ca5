/*
 * Fetches one page through libcurl's multi interface on the caller's thread. The constructor sets
 * up the transfer, and each Step moves it on, with Collect gathering the body as curl delivers it.
 * Wait and QuietMs only help the caller decide when to call Step again. The curl state exists
 * exactly while the outcome is Pending: a failed start or the Step that sees the end frees it and
 * leaves a null pointer, so the other methods check for that first.
 */
#include "platform/download.h"

#include <curl/curl.h>

#include <climits>

// Lives on the heap because curl holds pointers to it and to its error buffer for as long as the
// transfer lasts.
struct TDownload::TCurl {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  std::string body;
  size_t maxBytes = 0;
  bool truncated = false;
  char error[CURL_ERROR_SIZE] = {};
  long timeoutMs = 0;
};

namespace {
const char* const kUserAgent = "GlimmoDeluxe/" GLIMMO_VERSION;
const char* const kProtocols = "http,https";

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* c = static_cast<TDownload::TCurl*>(user);
  size_t n = size * count;
  // With a limit of 65536 and 60000 bytes held, a chunk of 16384 adds its first 5536 and ends the
  // transfer; a page of exactly 65536 bytes passes whole.
  if (c->body.size() + n > c->maxBytes) {
    // The page's start is all that is needed: keep what fits and end the transfer (curl reports a write
    // error, which Step turns back into a finished page).
    c->body.append(data, c->maxBytes - c->body.size());
    c->truncated = true;
    return 0;
  }
  c->body.append(data, n);
  return n;
}

void InitCurlOnce() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)done;
}
}  // namespace

TDownload::TDownload(const std::string& url, const TDownloadLimits& limits) : url_(url) {
  InitCurlOnce();
  curl_ = new TCurl;
  curl_->maxBytes = size_t(limits.MaxBytes);
  curl_->timeoutMs = limits.TimeoutMs;
  curl_->multi = curl_multi_init();
  curl_->easy = curl_easy_init();
  CURL* e = curl_->easy;
  bool ok = curl_->multi && e;
  // One refused option keeps ok false, whatever the later ones return.
  auto set = [&](CURLcode c) { ok = ok && c == CURLE_OK; };
  if (ok) {
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curl_->error));
    set(curl_easy_setopt(e, CURLOPT_URL, url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.MaxRedirects));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.TimeoutMs));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, curl_));
  }
  if (ok) ok = curl_multi_add_handle(curl_->multi, e) == CURLM_OK;
  if (!ok) {
    result_.Outcome = TDownloadResult::Failed;
    result_.Error = url + ": the download cannot be started";
    if (curl_->easy) curl_easy_cleanup(curl_->easy);
    if (curl_->multi) curl_multi_cleanup(curl_->multi);
    delete curl_;
    curl_ = nullptr;
  }
}

TDownload::~TDownload() {
  if (!curl_) return;
  curl_multi_remove_handle(curl_->multi, curl_->easy);
  curl_easy_cleanup(curl_->easy);
  curl_multi_cleanup(curl_->multi);
  delete curl_;
}

bool TDownload::Step() {
  if (Finished()) return true;
  int running = 0;
  curl_multi_perform(curl_->multi, &running);
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(curl_->multi, &left)) {
    if (m->msg != CURLMSG_DONE) continue;
    CURLcode code = m->data.result;
    if (code == CURLE_WRITE_ERROR && curl_->truncated) code = CURLE_OK;  // the page's start was kept
    // Read before the handle is freed. An error page is a successful transfer to curl, so the
    // status is tested separately; a 404 page cut at the limit still ends as Failed.
    curl_easy_getinfo(curl_->easy, CURLINFO_RESPONSE_CODE, &result_.HttpStatus);
    if (code == CURLE_OK && result_.HttpStatus >= 400) {
      result_.Outcome = TDownloadResult::Failed;
      result_.Error = url_ + ": HTTP status " + std::to_string(result_.HttpStatus);
    } else if (code == CURLE_OK) {
      result_.Outcome = TDownloadResult::Done;
      result_.Body = std::move(curl_->body);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result_.Outcome = TDownloadResult::TimedOut;
      result_.Error = url_ + ": no answer within " + std::to_string(curl_->timeoutMs) + " ms";
    } else {
      result_.Outcome = TDownloadResult::Failed;
      // The buffer goes with the curl state below, so its text is copied into the result first;
      // when curl left it empty, the code's general description serves.
      result_.Error = url_ + ": " + (curl_->error[0] ? curl_->error : curl_easy_strerror(code));
    }
    // The connection is closed now, not when the download object goes.
    curl_multi_remove_handle(curl_->multi, curl_->easy);
    curl_easy_cleanup(curl_->easy);
    curl_multi_cleanup(curl_->multi);
    delete curl_;
    curl_ = nullptr;
    // The message and the multi handle are gone, so the loop must not ask for another.
    break;
  }
  return Finished();
}

void TDownload::Wait(int ms, int extraFd) {
  if (Finished()) return;
  curl_waitfd extra{};
  extra.fd = extraFd;
  extra.events = CURL_WAIT_POLLIN;
  // curl shortens the wait to what its own timers need; the whole-fetch bound is one of them.
  int timeout = ms < 0 ? int(curl_->timeoutMs) : ms;
  curl_multi_poll(curl_->multi, extraFd >= 0 ? &extra : nullptr, extraFd >= 0 ? 1u : 0u, timeout, nullptr);
}

// 0 means Step is due at once, or that the download has finished.
long TDownload::QuietMs() {
  if (Finished()) return 0;
  long ms = -1;
  curl_multi_timeout(curl_->multi, &ms);
  return ms;
}
