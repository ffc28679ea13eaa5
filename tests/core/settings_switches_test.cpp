// Loading the switches once per run, and the settings pop-up that flips and saves them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/saved_keys.h"
#include "platform/ui/button.h"
#include "scenes/boot_scene.h"
#include "scenes/settings_popup.h"
#include "tests/core/audio_fixture.h"

namespace core_tests {
namespace {

using engine::PlayerPrefs;

const char* const kSwitchKeys[] = {keys::kMusic, keys::kSound, keys::kVibration};

class SwitchTest : public AudioFixture {
 protected:
  // The start-up services, as a run builds them before its first scene.
  void LoadSettings() {
    engine.Build([] { scenes::BuildServices(scenes::StartedIn::AnotherScene); });
  }

  // The pop-up, built and opened.
  engine::GameObject& OpenPopup() {
    // The pointer carries the pop-up out of the build callback. It is activated only after the
    // build has finished.
    engine::GameObject* made = nullptr;
    engine.Build([&made] { made = &scenes::BuildSettingsPopup(nullptr); });
    made->SetActive(true);
    return *made;
  }

  static engine::GameObject& Child(engine::GameObject& popup, const std::string& path) {
    engine::Transform* found = popup.transform().Find(path);
    // Throwing names the missing path in the test's failure, where a null pointer would give no
    // hint of a renamed child.
    if (!found) throw std::runtime_error("no " + path + " in the pop-up");
    return found->gameObject();
  }

  // Taps a button of the pop-up; false when it was hidden (or not there).
  static bool Tap(engine::GameObject& popup, const std::string& path) {
    return engine::Ref<engine::Button>(Child(popup, path).GetComponent<engine::Button>())->Click();
  }

  // Which of the row's pair shows: "on" (only ButtonOff, the switch is on), "off", or "both"/"none".
  static std::string Shown(engine::GameObject& popup, const std::string& row) {
    // Each button is named after what it does, not after the state it shows: ButtonOn is visible
    // while the switch is off. With ButtonOn hidden and ButtonOff visible, the row reads "on".
    const bool turnOn = Child(popup, row + "/ButtonOn").activeSelf();
    const bool turnOff = Child(popup, row + "/ButtonOff").activeSelf();
    // Equal states mean the pair is out of step, so they get names of their own and fail a
    // comparison with "on" or "off".
    if (turnOn == turnOff) return turnOn ? "both" : "none";
    return turnOff ? "on" : "off";
  }
};

TEST_F(SwitchTest, FirstRunSavesEverySwitchOn) {
  // The switches already start on, so they are turned off first. Finding them on afterwards proves
  // that loading set them.
  GameSettings::music = GameSettings::sound = GameSettings::vibration = false;
  LoadSettings();
  EXPECT_TRUE(SetSettingsOfGame::setteled);
  EXPECT_TRUE(GameSettings::music && GameSettings::sound && GameSettings::vibration);
  // The fallback of -1 keeps an absent key apart from a saved 0.
  for (const char* key : kSwitchKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1) << key;
  engine::GameObject& popup = OpenPopup();
  for (const char* row : {"Music", "Sound", "Vibration"}) EXPECT_EQ(Shown(popup, row), "on") << row;
}

TEST_F(SwitchTest, StoredSwitchesAreReadOnceARun) {
  PlayerPrefs::SetInt(keys::kMusic, 0);
  PlayerPrefs::SetInt(keys::kSound, 7);  // anything but 0 is on
  PlayerPrefs::SetInt(keys::kVibration, 0);
  LoadSettings();
  EXPECT_FALSE(GameSettings::music);
  EXPECT_TRUE(GameSettings::sound);
  EXPECT_FALSE(GameSettings::vibration);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kSound), 7) << "a stored key is not rewritten";

  // A later scene's loader leaves the game settings, now the truth, alone.
  GameSettings::music = true;
  // Store and settings now disagree on purpose: music is saved as 0 but set to true, and vibration
  // is saved as 1 but set to false. If the second load read the keys again, both checks below
  // would fail.
  PlayerPrefs::SetInt(keys::kVibration, 1);
  LoadSettings();
  EXPECT_TRUE(GameSettings::music);
  EXPECT_FALSE(GameSettings::vibration);
}

// The sound switch is silent in both directions, while the other buttons follow the sound setting
// as it stood before the tap.
TEST_F(SwitchTest, TapsClickOnlyWhileSoundIsOnAndTheSoundSwitchNever) {
  MakeBgSound();
  engine::GameObject& popup = OpenPopup();
  struct Case {
    const char* button;
    bool soundBefore;
    bool clicks;
  };
  // The order of the rows matters, because a tap only works on a visible button and the music and
  // vibration settings carry over. Music/ButtonOff leaves music off, which is what makes
  // Music/ButtonOn available to the next row. Only the sound setting is set afresh for each row.
  const Case cases[] = {
      {"Music/ButtonOff", true, true},      {"Music/ButtonOn", true, true},
      {"Vibration/ButtonOff", true, true},  {"Vibration/ButtonOn", true, true},
      {"Sound/ButtonOff", true, false},     {"Music/ButtonOff", false, false},
      {"Music/ButtonOn", false, false},     {"Vibration/ButtonOff", false, false},
      {"Vibration/ButtonOn", false, false}, {"Sound/ButtonOn", false, false},
      {"CloseButton", true, true},          {"CloseButton", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.soundBefore ? " with sound" : " without sound"));
    GameSettings::sound = c.soundBefore;
    popup.SetActive(false);
    popup.SetActive(true);  // reopened: the pairs follow the settings set here
    ASSERT_TRUE(Tap(popup, c.button));
    EXPECT_EQ(TakeClick(), c.clicks);
  }
  // This reads the state left by the last row, which tapped the close button.
  EXPECT_FALSE(popup.activeSelf()) << "the close button hides the pop-up";
}

TEST_F(SwitchTest, EachSwitchFlipsItsSettingButtonsAndKey) {
  struct Case {
    const char* row;
    // A pointer to the live static, so each check reads the value after the tap and not a copy
    // taken when the table was built.
    bool* setting;
    const char* key;
  };
  const Case cases[] = {{"Music", &GameSettings::music, keys::kMusic},
                        {"Sound", &GameSettings::sound, keys::kSound},
                        {"Vibration", &GameSettings::vibration, keys::kVibration}};
  engine::GameObject& popup = OpenPopup();  // no background audio: the switches work alone
  // Every row starts with its switch on and is tapped off, then on again. The setting, the saved
  // key and the visible button must agree after each tap, since a mismatch would show the player
  // one state and load another on the next run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string row = c.row;
    EXPECT_FALSE(Tap(popup, row + "/ButtonOn")) << "hidden while the switch is on";
    ASSERT_TRUE(Tap(popup, row + "/ButtonOff"));
    EXPECT_FALSE(*c.setting);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
    EXPECT_EQ(Shown(popup, row), "off");
    ASSERT_TRUE(Tap(popup, row + "/ButtonOn"));
    EXPECT_TRUE(*c.setting);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
    EXPECT_EQ(Shown(popup, row), "on");
  }
}

TEST_F(SwitchTest, MusicSwitchStartsAndStopsTheMusic) {
  // The key is saved before the settings are loaded and the music object is made, so both start
  // from "off". The later taps then have to start and stop a music object that already exists.
  PlayerPrefs::SetInt(keys::kMusic, 0);
  LoadSettings();
  MakeBgSound();
  engine.RunFrames(2);
  EXPECT_FALSE(Music().isPlaying());
  engine::GameObject& popup = OpenPopup();
  EXPECT_EQ(Shown(popup, "Music"), "off");
  ASSERT_TRUE(Tap(popup, "Music/ButtonOn"));
  // Frames are run after each tap, before the music is checked, so the test does not demand a
  // change within the tap itself.
  engine.RunFrames(2);
  EXPECT_TRUE(Music().isPlaying());
  ASSERT_TRUE(Tap(popup, "Music/ButtonOff"));
  engine.RunFrames(2);
  EXPECT_FALSE(Music().isPlaying());
}

TEST_F(SwitchTest, TurningVibrationOnVibratesOnce) {
  engine::GameObject& popup = OpenPopup();
  // Vibration starts on, which hides ButtonOn, so it has to be switched off first. That tap must
  // not vibrate, and the device's running count then goes from 0 to exactly 1.
  ASSERT_TRUE(Tap(popup, "Vibration/ButtonOff"));
  EXPECT_EQ(device().vibrations(), 0);
  ASSERT_TRUE(Tap(popup, "Vibration/ButtonOn"));
  EXPECT_EQ(device().vibrations(), 1);
}

}  // namespace
}  // namespace core_tests
