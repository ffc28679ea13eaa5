#pragma once
// A catalogue server on 127.0.0.1, an engine, a recording device and helpers to place the
// fetcher and icon slots.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/net/http.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "promo/kestrov_icon_ads.h"
#include "promo/server_icon_ad.h"
#include "tests/promo/png_file.h"

namespace promotest {

struct Answer {
  int status = 200;
  std::string body;
};

inline constexpr int kIconWidth = 3;
inline constexpr int kIconHeight = 2;

// Serves "/catalogue" from a queue of answers (the last one repeats), icons under "/icon/"
// ("ok.png", "missing.png" a 404, "text.png" no image, "huge.png" over the image bound),
// "/hit/..." with 204, and counts every request by path. Runs on its own thread.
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

  const std::string png_ = MakePng(kIconWidth, kIconHeight);
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::deque<Answer> answers_;
  std::map<std::string, int, std::less<>> hits_;
};

class PromoTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Device::Reset();
    engine::Device::Use(std::make_unique<engine::RecordingDevice>());
    ServerIconAD::catalogueOverride.clear();
  }
  void TearDown() override {
    // The engine closes its connections before the server stops.
    eng.reset();
    engine::Device::Reset();
    ServerIconAD::catalogueOverride.clear();
  }

  engine::RecordingDevice& device() { return dynamic_cast<engine::RecordingDevice&>(engine::Device::Backend()); }
  engine::Http& http() { return eng->Service<engine::Http>(); }

  // One catalogue record as the server writes it; icon names a file under "/icon/".
  std::string Record(int id, std::string_view icon, bool active = true,
                     std::string_view bundle = "com.example.game") const {
    return R"({"id":)" + std::to_string(id) + R"(,"bundle_id":")" + std::string(bundle) +
           R"(","image_url":"unused","active":)" + (active ? "true" : "false") + R"(,"image_link":")" +
           server.Url("/icon/" + std::string(icon)) + R"(","hit_link":")" +
           server.Url("/hit/" + std::to_string(id)) + R"("})";
  }
  std::string Catalogue(const std::vector<std::string>& records) const {
    std::string body = "[";
    for (const std::string& record : records) body += (body.size() > 1 ? "," : "") + record;
    return body + "]";
  }

  // A fetcher as a scene places it; valid until it is destroyed.
  ServerIconAD& MakeFetcher(std::string url) {
    ServerIconAD* made = nullptr;
    eng->Build([&] {
      made = &engine::GameObject::Create("IconServer").AddComponent<ServerIconAD>();
      made->fetchURL = std::move(url);
    });
    return *made;
  }
  // A slot object with its image and button, as a menu places it.
  engine::Ref<KestrovIconAds> MakeSlot(int id) {
    KestrovIconAds* made = nullptr;
    eng->Build([&] {
      engine::GameObject& object = engine::GameObject::Create("IconSlot" + std::to_string(id));
      object.AddComponent<engine::Image>();
      object.AddComponent<engine::Button>();
      made = &object.AddComponent<KestrovIconAds>();
      made->indexOfAd = id;
    });
    return made;
  }

  // Runs frames until done holds, for at most realSeconds of wall time (HTTP answers come in
  // real time while the engine's clock is virtual). Returns done().
  bool RunUntil(const std::function<bool()>& done, double realSeconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done() && std::chrono::steady_clock::now() < until) eng->RunFrame();
    return done();
  }
  // Until the catalogue was answered at least once and no transfer is left (images included).
  bool RunUntilSettled() {
    return RunUntil([&] { return server.Hits("/catalogue") > 0 && http().activeCount() == 0; });
  }

  // Declared first: it outlives the engine.
  PromoServer server;
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
};

}  // namespace promotest
