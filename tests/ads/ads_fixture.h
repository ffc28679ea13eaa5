#pragma once
// A fresh engine per test with the 60 fps virtual clock, a recording device whose network the
// test switches, the simulated ad network behind a call log, the recording analytics backend,
// and the ad manager, gate holder and reporter as the boot scene builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/app_lovin_ads_network.h"
#include "analytics/byte_brew_analytics.h"
#include "analytics/byte_brew_connection.h"
#include "platform/ads_sdk/ad_mediation.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/analytics_sdk/recording_analytics.h"
#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"

namespace ads_tests {

// Forwards to a simulated network and writes down what the game asked of it: "init",
// "load <format>", "show <format>", "create <format>", "<format> shown" / "<format> hidden".
class CallLog final : public engine::AdNetwork {
 public:
  explicit CallLog(std::unique_ptr<engine::SimulatedAdNetwork> inner) : inner_(std::move(inner)) {}
  engine::SimulatedAdNetwork& sim() { return *inner_; }
  std::vector<std::string> calls;
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  void Initialize() override { calls.push_back("init"), inner_->Initialize(); }
  void ShowMediationDebugger() override { calls.push_back("debugger"), inner_->ShowMediationDebugger(); }
  void Load(engine::AdFormat f, const std::string& unit) override { calls.push_back("load " + Name(f)), inner_->Load(f, unit); }
  bool IsReady(engine::AdFormat f, const std::string& unit) const override { return inner_->IsReady(f, unit); }
  void Show(engine::AdFormat f, const std::string& unit) override { calls.push_back("show " + Name(f)), inner_->Show(f, unit); }
  void CreateView(engine::AdFormat f, const std::string& unit, const engine::AdViewConfiguration& c) override {
    calls.push_back("create " + Name(f)), inner_->CreateView(f, unit, c);
  }
  void SetExtraParameter(engine::AdFormat f, const std::string& unit, const std::string& key,
                         const std::string& value) override {
    inner_->SetExtraParameter(f, unit, key, value);
  }
  void SetViewVisible(engine::AdFormat f, const std::string& unit, bool visible) override {
    calls.push_back(Name(f) + (visible ? " shown" : " hidden")), inner_->SetViewVisible(f, unit, visible);
  }
  void Advance(double realtime, std::vector<engine::AdNotice>& out) override { inner_->Advance(realtime, out); }

 private:
  static std::string Name(engine::AdFormat f) { return std::string(engine::FormatName(f)); }
  std::unique_ptr<engine::SimulatedAdNetwork> inner_;
};

// A network the test drives by hand: full-screen formats are ready while the test says so, and
// the notifications it queues come out of the next frame, in order.
class ScriptedNetwork final : public engine::AdNetwork {
 public:
  bool ready[engine::kAdFormatCount] = {};
  std::vector<std::string> shows;  // "<format>" per Show
  void Queue(engine::AdFormat format, engine::AdNote note) {
    engine::AdNotice notice;
    notice.format = format;
    notice.note = note;
    queued_.push_back(notice);
  }

  void Initialize() override { Queue(engine::AdFormat::Interstitial, engine::AdNote::SdkInitialized); }
  void ShowMediationDebugger() override {}
  void Load(engine::AdFormat, const std::string&) override {}
  bool IsReady(engine::AdFormat f, const std::string&) const override { return ready[static_cast<int>(f)]; }
  void Show(engine::AdFormat f, const std::string&) override { shows.emplace_back(engine::FormatName(f)); }
  void CreateView(engine::AdFormat, const std::string&, const engine::AdViewConfiguration&) override {}
  void SetExtraParameter(engine::AdFormat, const std::string&, const std::string&, const std::string&) override {}
  void SetViewVisible(engine::AdFormat, const std::string&, bool) override {}
  void Advance(double, std::vector<engine::AdNotice>& out) override {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }

 private:
  std::vector<engine::AdNotice> queued_;
};

class AdsFixture : public testing::Test {
 protected:
  using Configure = std::function<void(AppLovinAdsNetwork&)>;

  AdsFixture() {
    engine::Device::Reset();
    device = &dynamic_cast<engine::RecordingDevice&>(engine::Device::Backend());
    analytics = &engine::RecordingAnalytics::Install(engine);
  }

  // Installs the simulated network with these settings (see simulated_ad_settings.h); its
  // network is the device's. Fast by default: ready and filled on the next frame.
  CallLog& Network(const std::string& text = "init=0,latency=0") {
    engine::SimulatedAdSettings settings;
    EXPECT_EQ(engine::ApplyAdSettings(text, settings), "");
    settings.reachable = [] { return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable; };
    auto sim = std::make_unique<engine::SimulatedAdNetwork>(engine, std::move(settings));
    engine::AdNetwork& installed = engine.Service<engine::AdMediation>().SetNetwork(std::make_unique<CallLog>(std::move(sim)));
    log = &static_cast<CallLog&>(installed);
    return *log;
  }

  ScriptedNetwork& Scripted() {
    return static_cast<ScriptedNetwork&>(engine.Service<engine::AdMediation>().SetNetwork(std::make_unique<ScriptedNetwork>()));
  }

  void SetOnline(bool online) {
    device->SetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                   : engine::NetworkReachability::NotReachable);
  }

  // The manager as the boot scene makes it, with a hidden advertisement-coming screen. Its
  // Start runs at the next frame.
  AppLovinAdsNetwork& MakeManager(const Configure& configure = {}) {
    AppLovinAdsNetwork* made = nullptr;
    engine.Build([&] {
      auto& object = engine::GameObject::Create("AdsManager");
      made = &object.AddComponent<AppLovinAdsNetwork>();
      auto& screen = engine::GameObject::Create("AdScreen", &object.transform());
      screen.SetActive(false);
      made->adScreen = screen;
      if (configure) configure(*made);
    });
    return *made;
  }

  // The gate holder with every default as given (all on unless said).
  ByteBrewConnection& MakeGates(const std::function<void(ByteBrewConnection&)>& configure = {}) {
    ByteBrewConnection* made = nullptr;
    engine.Build([&] {
      made = &engine::GameObject::Create("ByteBrewConnection").AddComponent<ByteBrewConnection>();
      if (configure) configure(*made);
    });
    return *made;
  }

  ByteBrewAnalytics& MakeReporter() {
    ByteBrewAnalytics* made = nullptr;
    engine.Build([&] { made = &engine::GameObject::Create("ByteBrewAnalytics").AddComponent<ByteBrewAnalytics>(); });
    return *made;
  }

  // Runs frames until the manager's SDK is ready and the first full-screen loads are in.
  void Initialise(AppLovinAdsNetwork& manager) {
    for (int i = 0; i < 600 && !manager.initialized; ++i) engine.RunFrame();
    ASSERT_TRUE(manager.initialized);
    engine.RunFrames(2);
  }

  engine::GameObject& adScreen(AppLovinAdsNetwork& manager) { return *manager.adScreen; }

  // The advertisement impressions the reporter sent, as "<type> <location> <provider>".
  std::vector<std::string> Impressions() const {
    std::vector<std::string> out;
    for (const engine::AnalyticsEvent& e : analytics->events()) {
      if (const auto* ad = std::get_if<engine::AdImpressionEvent>(&e)) {
        out.push_back(std::string(engine::AdTypeName(ad->type)) + " " + ad->location + " " + ad->provider);
      } else if (const auto* custom = std::get_if<engine::CustomEvent>(&e)) {
        out.push_back("custom " + custom->name);
      }
    }
    return out;
  }

  engine::Engine engine;
  engine::RecordingDevice* device = nullptr;
  engine::RecordingAnalytics* analytics = nullptr;
  CallLog* log = nullptr;
};

}  // namespace ads_tests
