#pragma once
// An HTTP server on 127.0.0.1, on a free port, serving from its own thread for one test.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace nettest {

class LoopbackServer {
 public:
  // routes adds the handlers: they must all be in place before the server starts.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    released_ = true;
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

  // For handlers that hold their answer back: returns once the server shuts down or after
  // at most `most`, so that no handler outlives its test by long.
  void WaitForShutdown(std::chrono::milliseconds most = std::chrono::milliseconds(3000)) const {
    const auto until = std::chrono::steady_clock::now() + most;
    while (!released_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> released_{false};
  int port_ = 0;
};

}  // namespace nettest
