#pragma once
// The engine's HTTP client: GET requests driven by libcurl's multi interface, advanced once
// per frame before anything else runs, on the main thread. Reach it as
// `Engine::Current().Service<Http>()`.
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/net/http_request.h"

namespace engine {

class Http final : public EngineService, public FrameSystem {
 public:
  // Joins engine's before-frame phase for as long as this lives (the engine's lifetime).
  explicit Http(Engine& engine);
  // Cancels every request still running and frees its transfer.
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts a GET of url and returns at once. The request moves on only while frames run and
  // finishes in real time; it is held here until done, so a caller may drop it unread (fire
  // and forget) or Cancel() it when its owner goes away. An address that is not http or https
  // comes back already done with Refused, without touching the network.
  std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpLimits& limits = kTextLimits);
  // Offline (the app's --offline), every request comes back already done with ConnectionError
  // and nothing leaves the process. Requests already running go on.
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }
  // Transfers held now: running, or cancelled and not yet dropped (that happens at the next
  // poll).
  std::size_t activeCount() const;

  // Advances every transfer without blocking and finishes those that ended (before-frame
  // phase only).
  void RunPhase(FramePhase phase, float dt) override;

 private:
  struct Impl;

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  bool offline_ = false;
};

}  // namespace engine
