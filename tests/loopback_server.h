#pragma once
// A small HTTP server on 127.0.0.1, on a port the system picks, answering from a thread of its own. Each
// request gets the reply its path is routed to; a reply may also hold the connection open without a word.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: text/html\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

inline std::string Redirect(const std::string& to) { return HttpReply(302, "", "Location: " + to + "\r\n"); }

class TLoopbackServer {
 public:
  using TRoute = std::function<TServerReply(const std::string& path)>;

  explicit TLoopbackServer(TRoute route) : route_(std::move(route)) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listen_, 8) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || pipe2(stop_, O_CLOEXEC) != 0)
      throw std::runtime_error("the loopback server cannot listen");
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~TLoopbackServer() {
    char c = 0;
    (void)!write(stop_[1], &c, 1);
    thread_.join();
    for (int fd : held_) close(fd);
    close(listen_);
    close(stop_[0]);
    close(stop_[1]);
  }

  int Port() const { return port_; }
  std::string Site() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Paths() {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }

 private:
  // Waits for fd to be readable; false when the server is told to stop first.
  bool Readable(int fd) {
    pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    while (poll(p, 2, -1) < 0) {
    }
    return !(p[1].revents & POLLIN);
  }

  void Serve() {
    while (Readable(listen_)) {
      int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::string request;
      char buf[4096];
      bool stopped = false;
      while (request.find("\r\n\r\n") == std::string::npos) {
        if (!Readable(c)) {
          stopped = true;
          break;
        }
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, size_t(n));
      }
      if (stopped) {
        close(c);
        return;
      }
      size_t sp = request.find(' '), sp2 = request.find(' ', sp + 1);
      std::string path = sp == std::string::npos || sp2 == std::string::npos ? "" : request.substr(sp + 1, sp2 - sp - 1);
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
        ssize_t n = send(c, reply.Raw.data() + sent, reply.Raw.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
      }
      shutdown(c, SHUT_WR);
      close(c);
    }
  }

  TRoute route_;
  int listen_ = -1, stop_[2] = {-1, -1}, port_ = 0;
  std::thread thread_;
  std::vector<int> held_;
  std::mutex mutex_;
  std::vector<std::string> paths_;
};
