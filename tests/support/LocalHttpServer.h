#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the network tests: one thread per connection, answers
// fixed routes, counts requests per path. Never listens anywhere but the loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::string location;    // a redirect target (with status 30x)
    bool sendLength = true;  // false: no Content-Length, the body ends with the connection
    int delayMs = 0;         // wait before answering
    int trickleMs = 0;       // > 0: send the body one byte every trickleMs
  };

  LocalHttpServer() {
#ifdef __EMSCRIPTEN__
    // WebAssembly under node has no threads to serve from: the server stays shut there, and
    // every test that needs it skips itself by name (INKFALL_SKIP_UNDER_NODE).
    return;
#endif
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 64);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LocalHttpServer() {
    if (!acceptor_.joinable()) return;  // never started (see above)
    stop_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    acceptor_.join();  // no new workers after this
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (auto& t : workers) t.join();  // without the lock: a worker may still count its hit
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  void Set(const std::string& path, std::string body, std::string type) {
    Route r;
    r.body = std::move(body);
    r.contentType = std::move(type);
    Set(path, std::move(r));
  }
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  // Requests read whose answer has not been sent yet (delayed ones among them).
  int Waiting() const { return waiting_.load(); }
  int TotalHits() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [p, h] : hits_) n += h;
    return n;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard lock(mutex_);
      workers_.emplace_back([this, c] { Serve(c); });
    }
  }
  bool SendAll(int c, const std::string& s) {
    size_t sent = 0;
    while (sent < s.size()) {
      const ssize_t n = ::send(c, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  void Serve(int c) {
    std::string head;
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !stop_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      head.append(buf, static_cast<size_t>(n));
    }
    const size_t sp1 = head.find(' ');
    const size_t sp2 = head.find(' ', sp1 + 1);
    const std::string path = sp1 == std::string::npos || sp2 == std::string::npos
                                 ? ""
                                 : head.substr(sp1 + 1, sp2 - sp1 - 1);
    Route r;
    bool found = false;
    {
      std::lock_guard lock(mutex_);
      ++hits_[path];
      ++waiting_;
      if (auto it = routes_.find(path); it != routes_.end()) {
        r = it->second;
        found = true;
      }
    }
    if (!found) {
      r.status = 404;
      r.body = "not here";
    }
    for (int waited = 0; waited < r.delayMs && !stop_; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    struct Answered {
      std::atomic<int>& n;
      ~Answered() { --n; }
    } answered{waiting_};
    std::string out =
        "HTTP/1.0 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType + "\r\n";
    if (!r.location.empty()) out += "Location: " + r.location + "\r\n";
    if (r.sendLength) out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (r.trickleMs <= 0) {
      SendAll(c, out + r.body);
    } else if (SendAll(c, out)) {
      for (char ch : r.body) {
        if (stop_ || !SendAll(c, std::string(1, ch))) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(r.trickleMs));
      }
    }
    ::shutdown(c, SHUT_WR);
    ::close(c);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> waiting_{0};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

}  // namespace testsupport
