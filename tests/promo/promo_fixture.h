#pragma once
// An engine, a recording device and a catalogue server on 127.0.0.1, with helpers to place the
// fetcher and icon slots.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/net/http.h"
#include "platform/net/image_decoder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "core/statics.h"
#include "promo/kestrov_icon_ads.h"
#include "promo/server_icon_ad.h"
#include "tests/promo/promo_server.h"

namespace promotest {

class PromoTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Device::Reset();
    engine::Device::Use(std::make_unique<engine::RecordingDevice>());
    statics::ResetAll();
  }
  void TearDown() override {
    // The engine closes its connections before the server stops.
    eng.reset();
    engine::Device::Reset();
    statics::ResetAll();
  }

  engine::RecordingDevice& device() { return dynamic_cast<engine::RecordingDevice&>(engine::Device::Backend()); }
  engine::Http& http() { return eng->Service<engine::Http>(); }

  std::string Record(int id, std::string_view icon, bool active = true,
                     std::string_view bundle = "com.example.game") const {
    return server.Record(id, icon, active, bundle);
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
  // No transfer left and no decode pending.
  bool Settled() { return http().activeCount() == 0 && eng->Service<engine::ImageDecoder>().pendingCount() == 0; }
  // Until the catalogue was answered at least once and the icons asked for are in.
  bool RunUntilSettled() {
    return RunUntil([&] { return server.Hits("/catalogue") > 0 && Settled(); });
  }

  // Declared first: it outlives the engine.
  PromoServer server;
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
};

}  // namespace promotest
