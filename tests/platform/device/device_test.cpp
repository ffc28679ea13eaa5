/*
 * Checks the Device front that game code calls: which links it lets through, what it passes to its
 * backend, and which values it holds itself. Its state is shared by the whole process, so the
 * fixture resets it around each test. Most tests install a recording backend and compare what
 * arrived there with what the caller was told. Quitting and pausing also act on the engine, so
 * those tests create one first.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

class DeviceTest : public testing::Test {
 protected:
  // Reset runs before as well as after, so that a backend or value left by another suite cannot
  // leak in.
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, OnlyHttpHttpsAndMarketLinksReachTheSystem) {
  struct Case {
    std::string url;
    bool taken;
  };
  // The link with a zero byte needs its length given: 20 characters, the zero and the x make 22.
  // Built from the bare literal, the string would end at the zero and become an ordinary link that
  // is accepted.
  const std::vector<Case> cases = {
      {"http://example.com/", true},
      {"https://example.com/store/apps/details?id=org.example.game", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=org.example.game", true},
      {"https://example.com/a page with spaces", true},
      {"https://example.com/;rm -rf ~", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"", false},
      {"example.com", false},
      {" https://example.com", false},
      {"https://example.com/\n--new-window", false},
      {std::string("https://example.com/\0x", 22), false},
      {"intent://scan", false},
  };
  RecordingDevice& device = UseRecordingDevice();
  // With a store app present the backend accepts market links, so a false in this table can only
  // come from the filter.
  device.SetStoreApp(true);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // A new capture for each link, so that the count of one refusal belongs to this link alone.
    LogCapture log;
    EXPECT_EQ(Device::OpenURL(c.url), c.taken) << c.url;
    EXPECT_EQ(log.Count("not opening"), c.taken ? 0 : 1) << c.url;
    if (c.taken) expected.push_back(c.url);
  }
  // The backend must get the accepted links unchanged and in order, upper case and spaces
  // included.
  EXPECT_EQ(device.openedURLs(), expected);
}

TEST_F(DeviceTest, TheRecordingDeviceHasNoStoreAppUnlessToldAndRecordsEveryCall) {
  RecordingDevice& device = UseRecordingDevice();
  // The call returns false, yet the link is recorded below: it passed the filter and the backend
  // turned it down.
  EXPECT_FALSE(Device::OpenURL("market://details?id=a.b"));
  EXPECT_TRUE(Device::OpenURL("https://example.com/store/apps/details?id=a.b"));
  EXPECT_EQ(device.openedURLs(),
            (std::vector<std::string>{"market://details?id=a.b", "https://example.com/store/apps/details?id=a.b"}));
  Device::Vibrate();
  Device::Vibrate();
  EXPECT_EQ(device.vibrations(), 2);

  // Quit has to reach both the backend and the running engine. Once it is asked for, RunFrames
  // runs no frame, so the count stays 0.
  Engine engine;
  Device::Quit();
  EXPECT_EQ(device.quits(), 1);
  EXPECT_TRUE(engine.quitRequested());
  engine.RunFrames(5);
  EXPECT_EQ(engine.frameCount(), 0);
}

TEST_F(DeviceTest, OfflineOverridesWhatTheBackendSees) {
  RecordingDevice& device = UseRecordingDevice();
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  device.SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  // Offline hides the backend's answer without replacing it, so switching it off brings back the
  // carrier network set earlier.
  Device::SetOffline(true);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
  Device::SetOffline(false);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(DeviceTest, ScreenValuesAreHeldAndResetStartsOver) {
  EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Device::sleepTimeout(), Device::kSystemSleepSetting);
  Device::SetOrientation(ScreenOrientation::Portrait);
  Device::SetSleepTimeout(Device::kNeverSleep);
  Device::SetOffline(true);
  EXPECT_EQ(Device::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
  Device::Reset();
  EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Device::sleepTimeout(), Device::kSystemSleepSetting);
  EXPECT_FALSE(Device::offline());
}

class Listener : public Behaviour {
 public:
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

// A pause brings the blur before it, and a resume brings the focus after it, so the first three
// calls give blur, pause, resume, focus. The repeated pause adds nothing. The last two entries
// come from the focus calls alone. No frame is run: the notices arrive during the calls
// themselves.
TEST_F(DeviceTest, PauseAndResumeReachBehavioursOnceEachInOrder) {
  Engine engine;
  Listener& listener = GameObject::Create("AdManager").AddComponent<Listener>();
  Device::NotifyPause(true);
  Device::NotifyPause(true);  // the window layer may report a minimise twice
  EXPECT_TRUE(Device::paused());
  Device::NotifyPause(false);
  Device::NotifyFocus(false);
  Device::NotifyFocus(true);
  EXPECT_FALSE(Device::paused());
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"blur", "pause", "resume", "focus", "blur", "focus"}));
}

}  // namespace
}  // namespace engine
