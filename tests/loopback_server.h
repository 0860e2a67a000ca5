#pragma once
// A small HTTP server on 127.0.0.1, on a port the system picks, answering from a thread of its own. Each
// request gets the reply its path is routed to; a reply may also hold the connection open without a word.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

struct TServerReply {
  std::string Raw;    // the whole response, status line and headers included
  bool Hang = false;  // accept, read the request and never answer
};

inline std::string HttpReply(int status, const std::string& body, const std::string& headers = "") {
  return "HTTP/1.1 " + std::to_string(status) +
         " X\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

inline std::string Redirect(const std::string& to) { return HttpReply(302, "", "Location: " + to + "\r\n"); }

class TLoopbackServer {
 public:
  using TRoute = std::function<TServerReply(const std::string& path)>;

  explicit TLoopbackServer(TRoute route) : route_(std::move(route)) {
#ifdef _WIN32
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) throw std::runtime_error("the loopback server has no sockets");
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
#else
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
#endif
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (listen_ == kNoSocket || bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(listen_, 8) != 0 || getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || !MakeStop())
      throw std::runtime_error("the loopback server cannot listen");
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

#ifdef _WIN32
  using TSocket = SOCKET;
  static constexpr TSocket kNoSocket = INVALID_SOCKET;
  ~TLoopbackServer() {
    stop_ = true;
    thread_.join();
    for (TSocket fd : held_) closesocket(fd);
    closesocket(listen_);
    WSACleanup();
  }
#else
  using TSocket = int;
  static constexpr TSocket kNoSocket = -1;
  ~TLoopbackServer() {
    char c = 0;
    (void)!write(stop_[1], &c, 1);
    thread_.join();
    for (int fd : held_) close(fd);
    close(listen_);
    close(stop_[0]);
    close(stop_[1]);
  }
#endif

  int Port() const { return port_; }
  std::string Site() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Paths() {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }

 private:
#ifdef _WIN32
  // Winsock cannot wait on a pipe: the stop is a flag looked at every 20 ms.
  bool MakeStop() { return true; }
  bool Readable(TSocket fd) {
    WSAPOLLFD p{fd, POLLRDNORM, 0};
    while (!stop_) {
      if (WSAPoll(&p, 1, 20) > 0) return true;
    }
    return false;
  }
  static TSocket Accept(TSocket s) { return accept(s, nullptr, nullptr); }
  static int Read(TSocket s, char* buf, size_t n) { return recv(s, buf, int(n), 0); }
  static int Send(TSocket s, const char* buf, size_t n) { return send(s, buf, int(n), 0); }
  static void Close(TSocket s) {
    shutdown(s, SD_SEND);
    closesocket(s);
  }
#else
  bool MakeStop() { return pipe2(stop_, O_CLOEXEC) == 0; }
  // Waits for fd to be readable; false when the server is told to stop first.
  bool Readable(int fd) {
    pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    while (poll(p, 2, -1) < 0) {}
    return !(p[1].revents & POLLIN);
  }
  static int Accept(int s) { return accept4(s, nullptr, nullptr, SOCK_CLOEXEC); }
  static ssize_t Read(int s, char* buf, size_t n) { return read(s, buf, n); }
  static ssize_t Send(int s, const char* buf, size_t n) { return send(s, buf, n, MSG_NOSIGNAL); }
  static void Close(int s) {
    shutdown(s, SHUT_WR);
    close(s);
  }
#endif

  void Serve() {
    while (Readable(listen_)) {
      TSocket c = Accept(listen_);
      if (c == kNoSocket) continue;
      std::string request;
      char buf[4096];
      bool stopped = false;
      while (request.find("\r\n\r\n") == std::string::npos) {
        if (!Readable(c)) {
          stopped = true;
          break;
        }
        auto n = Read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, size_t(n));
      }
      if (stopped) {
        Close(c);
        return;
      }
      size_t sp = request.find(' '), sp2 = request.find(' ', sp + 1);
      std::string path =
          sp == std::string::npos || sp2 == std::string::npos ? "" : request.substr(sp + 1, sp2 - sp - 1);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(path);
      }
      TServerReply reply = route_(path);
      if (reply.Hang) {
        held_.push_back(c);
        continue;
      }
      // The client may stop reading early (a page over its cap): a failed send just ends this answer.
      for (size_t sent = 0; sent < reply.Raw.size();) {
        auto n = Send(c, reply.Raw.data() + sent, reply.Raw.size() - sent);
        if (n <= 0) break;
        sent += size_t(n);
      }
      Close(c);
    }
  }

  TRoute route_;
  TSocket listen_ = kNoSocket;
#ifdef _WIN32
  std::atomic<bool> stop_{false};
#else
  int stop_[2] = {-1, -1};
#endif
  int port_ = 0;
  std::thread thread_;
  std::vector<TSocket> held_;
  std::mutex mutex_;
  std::vector<std::string> paths_;
};
