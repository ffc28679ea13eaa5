// The waiting overlays and the connectivity monitor's pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_loading_canvas.h"
#include "ads/internet_monitor.h"
#include "ads/loading_ad_pannel.h"
#include "platform/animator/animator.h"
#include "platform/device/android_bridge.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/text_label.h"
#include "tests/ads/ads_fixture.h"

namespace ads_tests {
namespace {

using OverlaysTest = AdsFixture;

// The canvas as the boot scene has it, with an active waiting panel playing a looped clip.
void BuildCanvas() {
  auto& canvas = engine::GameObject::Create("AdLoadingCanvas");
  canvas.AddComponent<AdLoadingCanvas>();
  auto& panel = engine::GameObject::Create("LoadingAdPannel", &canvas.transform());
  auto& animator = panel.AddComponent<engine::Animator>();
  // Both clips loop for 1 s without any tracks, so the states differ by name only, and neither
  // ends by itself while a test watches which one is playing.
  animator.AddState("Idle", engine::AnimationClip{"Idle", 1, true, {}});
  animator.AddState("Waiting", engine::AnimationClip{"Waiting", 1, true, {}});
  animator.AddTransition(std::string(engine::Animator::kAnyState), "Go", "Waiting");
  panel.AddComponent<LoadingAdPannel>().ani = animator;
}

TEST_F(OverlaysTest, AWaitingPanelHidesItselfAfterTwoRealSecondsAlsoWhilePaused) {
  engine.RegisterScene("Boot", 0, BuildCanvas);
  engine.LoadSceneNow("Boot");
  engine::GameObject& panel = AdLoadingCanvas::instance->transform().Find("LoadingAdPannel")->gameObject();
  engine::Animator& animator = *panel.GetComponent<LoadingAdPannel>()->ani;
  animator.SetTrigger("Go");
  // Steps the animator by hand so that the trigger takes effect before any frame runs; the panel's
  // 2 s wait has not begun to count yet.
  animator.Advance(0.1f);
  ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Waiting"));
  // With game time stopped, only a wait on real time can still finish. The runs of 1.9 s and 0.2 s
  // then bracket the 2 s mark: still shown at 1.9 s, hidden by 2.1 s.
  engine::Time::SetTimeScale(0);
  engine.RunFor(1.9);
  EXPECT_TRUE(panel.activeSelf());
  engine.RunFor(0.2);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle")) << "rewound for the next showing";
  // Shown again later, it stays: the component starts only once.
  panel.SetActive(true);
  // Longer than the 2 s wait, so a second countdown would have hidden the panel by now.
  engine.RunFor(3);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(OverlaysTest, ASecondCanvasGoesWithItsChildren) {
  engine.RegisterScene("Boot", 0, BuildCanvas);
  engine.LoadSceneNow("Boot");
  // Kept across the reload to tell the two canvases apart: the second load of the scene builds
  // another one, and the instance must still be this first one.
  const engine::Ref<AdLoadingCanvas> first = AdLoadingCanvas::instance;
  engine.LoadSceneNow("Boot");
  EXPECT_EQ(AdLoadingCanvas::instance, first);
  // The search takes in inactive panels too, so a count of one shows that the second canvas took
  // its own panel with it rather than leaving it hidden.
  EXPECT_EQ(engine.FindObjectsOfType<LoadingAdPannel>(true).size(), 1u);
  // ActiveLoadingPannel acts only while isShow is on, which this game never sets.
  first->ActiveLoadingPannel();
  engine.RunFor(2.1);
  // Without the flag the search passes over inactive objects, so null here means that the
  // remaining panel has hidden itself, not that it is gone.
  EXPECT_EQ(engine.FindObjectOfType<LoadingAdPannel>(), nullptr);
}

// --- the connectivity monitor -------------------------------------------------------------

class MonitorTest : public AdsFixture {
 protected:
  void SetUp() override {
    engine.Build([this] {
      auto& object = engine::GameObject::Create("InternetMonitor");
      monitor = &object.AddComponent<InternetMonitor>();
      auto& popup = engine::GameObject::Create("NoInternetPopup", &object.transform());
      popup.SetActive(false);
      auto& button = engine::GameObject::Create("TryAgain", &popup.transform()).AddComponent<engine::Button>();
      auto& text = engine::GameObject::Create("Message", &popup.transform()).AddComponent<engine::TextLabel>();
      text.text = "No internet connection";
      monitor->noInternetPopup = popup;
      monitor->TryAgain = button;
      monitor->message = text;
    });
  }
  // Reads the pop-up's own active flag, which is what the monitor switches; SetUp leaves it off,
  // so a true value comes from a check.
  bool Shown() const { return monitor->noInternetPopup->activeSelf(); }

  InternetMonitor* monitor = nullptr;
};

TEST_F(MonitorTest, ThePopUpFollowsTheNetworkWithinOneCheck) {
  MakeGates();
  engine.RunFor(1);
  EXPECT_FALSE(Shown());
  SetOnline(false);
  // The connection drops at 1 s and this run ends at 4.5 s, so a check made every 4 s falls inside
  // it.
  engine.RunFor(3.5);
  EXPECT_TRUE(Shown()) << "at most 4 s after the connection dropped";
  SetOnline(true);
  // Just over one full interval, so a check falls inside it wherever the previous one was.
  engine.RunFor(4.1);
  EXPECT_FALSE(Shown());
}

TEST_F(MonitorTest, ChecksStandStillWhileTheGameIsPaused) {
  MakeGates();
  engine.RunFor(1);
  engine::Time::SetTimeScale(0);
  SetOnline(false);
  engine.RunFor(30);
  EXPECT_FALSE(Shown());
  engine::Time::SetTimeScale(1);
  // The 30 s under a time scale of 0 add nothing to the game's clock: 1 s before the pause and 3.1
  // s now make 4.1 s, just past the 4 s check.
  engine.RunFor(3.1);
  EXPECT_TRUE(Shown());
  engine::Time::SetTimeScale(0);
  SetOnline(true);
  engine.RunFor(30);
  EXPECT_TRUE(Shown()) << "it keeps its state until play resumes";
}

TEST_F(MonitorTest, TheSwitchOrAMissingHolderKeepsItHidden) {
  ByteBrewConnection& gates = MakeGates();
  SetOnline(false);
  engine.RunFor(1);
  ASSERT_TRUE(Shown());
  // Hydrating without remote values takes the defaults: a stand-in for a remote "off".
  gates.defaultNetCheck = false;
  gates.Hydrate();
  engine.RunFor(4.1);
  EXPECT_FALSE(Shown());
  gates.defaultNetCheck = true;
  gates.Hydrate();
  engine.RunFor(4);
  EXPECT_TRUE(Shown());
  // The network is still offline and the switch was last on, so only the missing holder can
  // account for the pop-up going away.
  engine::Destroy(gates.gameObject());
  engine.RunFor(4);
  EXPECT_FALSE(Shown());
}

// Writes down what reaches the Android side and answers like a phone.
class FakeAndroid final : public engine::AndroidBridgeBackend {
 public:
  explicit FakeAndroid(std::vector<std::string>& calls) : calls_(calls) {}
  engine::JavaObjectId FindClass(const std::string& name) override { return Made("class " + name); }
  // Expects a string as first argument, as the intent's action is; an empty list or another type
  // throws and fails the test.
  engine::JavaObjectId NewObject(const std::string& name, const std::vector<engine::JavaValue>& args) override {
    return Made("new " + name + " " + std::get<std::string>(args.at(0)));
  }
  engine::JavaValue GetStatic(engine::JavaObjectId, const std::string& field) override {
    calls_.push_back("get " + field);
    if (field == "ACTION_WIFI_SETTINGS") return std::string("android.settings.WIFI_SETTINGS");
    // Any other field counts as an object and gets a new id, which the caller then has to release.
    return engine::JavaObjectId{++next_};
  }
  engine::JavaValue Call(engine::JavaObjectId, const std::string& method, const std::vector<engine::JavaValue>&) override {
    calls_.push_back("call " + method);
    return {};
  }
  void Release(engine::JavaObjectId) noexcept override { ++released; }
  int released = 0;

 private:
  // Ids start at 1 and are never reused, so 0 is never handed out as an object.
  engine::JavaObjectId Made(const std::string& what) {
    calls_.push_back(what);
    return {++next_};
  }
  std::vector<std::string>& calls_;
  std::uint64_t next_ = 0;
};

TEST_F(MonitorTest, OffAndroidTheButtonChecksAgainAtOnceAndSaysWhenStillOffline) {
  MakeGates();
  SetOnline(false);
  engine.RunFor(1);
  ASSERT_TRUE(Shown());
  engine::LogCapture logs;
  ASSERT_TRUE(monitor->TryAgain->Click());  // the bridge throws here: no settings screen
  EXPECT_TRUE(Shown());
  EXPECT_EQ(monitor->message->text, "Still no internet connection");
  EXPECT_EQ(logs.text(), "") << "nothing is an error";

  // Back online: the button hides it at once, without waiting for the next check.
  SetOnline(true);
  // No frame runs between the click and the next expectation, so the hiding has to happen inside
  // the click itself.
  ASSERT_TRUE(monitor->TryAgain->Click());
  EXPECT_FALSE(Shown());
  // Offline again: the pop-up opens with the scene's text.
  SetOnline(false);
  engine.RunFor(4.1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(monitor->message->text, "No internet connection");
}

TEST_F(MonitorTest, OnAndroidTheButtonOpensTheWifiSettings) {
  MakeGates();
  SetOnline(false);
  engine.RunFor(1);
  std::vector<std::string> calls;
  auto fake = std::make_unique<FakeAndroid>(calls);
  // Taken before the move, since the bridge owns the fake afterwards; it may be used only until
  // the bridge lets go of it.
  FakeAndroid& android = *fake;
  engine::AndroidBridge::Use(std::move(fake));
  monitor->TryAgain->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"class org.ninerider.engine.PlayerActivity", "get currentActivity",
                                             "class android.provider.Settings", "get ACTION_WIFI_SETTINGS",
                                             "new android.content.Intent android.settings.WIFI_SETTINGS",
                                             "call startActivity"}));
  // Ids 1 to 4 go to the player class, the activity, the settings class and the intent. The action
  // is a plain string and startActivity returns nothing, so neither adds a release.
  EXPECT_EQ(android.released, 4) << "both class proxies, the activity and the intent";
  EXPECT_EQ(monitor->message->text, "No internet connection") << "the settings screen is the answer";
  // The fake writes into the local list of calls, so it must leave the bridge before this test
  // returns. The checks above are EXPECTs, which do not return early and skip this line.
  engine::AndroidBridge::Use(nullptr);
}

}  // namespace
}  // namespace ads_tests
