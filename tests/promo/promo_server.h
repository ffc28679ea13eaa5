#pragma once
// A cross-promotion server on 127.0.0.1: the catalogue, the icon images and the tracking links,
// with every request counted. Runs on its own thread.
#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/platform/net/image_maker.h"

namespace promotest {

struct Answer {
  int status = 200;
  std::string body;
};

inline constexpr int kIconWidth = 3;
inline constexpr int kIconHeight = 2;
inline constexpr int kWideIconWidth = 5;
inline constexpr int kWideIconHeight = 3;
inline constexpr int kBigIconSide = 4096;

// A JSON array of the records, as the server writes the catalogue.
inline std::string Catalogue(const std::vector<std::string>& records) {
  std::string body = "[";
  for (const std::string& record : records) body += (body.size() > 1 ? "," : "") + record;
  return body + "]";
}

// Serves "/catalogue" from a queue of answers (the last one repeats), icons under "/icon/"
// ("ok.png" and "wide.png", "big.png" kBigIconSide pixels square, "missing.png" a 404,
// "text.png" no image, "huge.png" over the image bound), "/hit/..." with 204, and counts every
// request by path.
class PromoServer {
 public:
  PromoServer() {
    server_.Get("/catalogue", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      std::lock_guard lock(mutex_);
      const Answer answer = answers_.empty() ? Answer{404, ""} : answers_.front();
      if (answers_.size() > 1) answers_.pop_front();
      res.status = answer.status;
      res.set_content(answer.body, "application/json");
    });
    server_.Get(R"(/icon/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      const std::string name = req.matches[1];
      if (name == "ok.png") {
        res.set_content(png_, "image/png");
      } else if (name == "wide.png") {
        res.set_content(widePng_, "image/png");
      } else if (name == "big.png") {
        static const std::string big = nettest::MakeSolidPng(kBigIconSide, kBigIconSide, 4, 200);
        res.set_content(big, "image/png");
      } else if (name == "text.png") {
        res.set_content("no picture here", "image/png");
      } else if (name == "huge.png") {
        res.set_content(std::string((4u << 20) + 1, 'x'), "image/png");
      } else {
        res.status = 404;
      }
    });
    server_.Get(R"(/hit/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      res.status = 204;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PromoServer() {
    server_.stop();
    thread_.join();
  }
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

  // One catalogue record as the server writes it; icon names a file under "/icon/", and the
  // record's tracking link is "/hit/<id>".
  std::string Record(int id, std::string_view icon, bool active = true,
                     std::string_view bundle = "com.example.game") const {
    return R"({"id":)" + std::to_string(id) + R"(,"bundle_id":")" + std::string(bundle) +
           R"(","image_url":"unused","active":)" + (active ? "true" : "false") + R"(,"image_link":")" +
           Url("/icon/" + std::string(icon)) + R"(","hit_link":")" + Url("/hit/" + std::to_string(id)) + R"("})";
  }

  void SetCatalogue(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    answers_.assign(answers.begin(), answers.end());
  }
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
  }
  // Requests for any path starting with prefix.
  int HitsUnder(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : hits_) total += path.starts_with(prefix) ? count : 0;
    return total;
  }
  void ClearHits() {
    std::lock_guard lock(mutex_);
    hits_.clear();
  }

 private:
  void Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++hits_[path];
  }

  const std::string png_ = nettest::MakePng(kIconWidth, kIconHeight, 4);
  const std::string widePng_ = nettest::MakePng(kWideIconWidth, kWideIconHeight, 4);
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::deque<Answer> answers_;
  std::map<std::string, int, std::less<>> hits_;
};

}  // namespace promotest
