// The two older main menus as a player meets them: the policy pop-up and the dialogs that block
// other buttons, the back key, the slide-ins and slide-outs, and the saved keys they write.
#include <string>
#include <vector>

#include "ads/app_lovin_ads_network.h"
#include "core/scene_names.h"
#include "menus/main_menu.h"
#include "menus/main_menu_effects.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite_button.h"
#include "scenes/menus/test_menu_scene.h"
#include "tests/menus/menus_fixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class OlderMenusTest : public MenusTest {
 protected:
  OlderMenusTest() {
    // Play is all these tests look at of the bike shop.
    engine.StandInScene(scene_names::kBikeShop, [] { GameObject::Create("BikeShopStandIn"); });
  }

  // A press held for frames, then let go.
  void HoldBack(int frames) {
    // The key goes down before the first frame runs, and its release takes a frame of its own, so
    // the call spends frames + 1 frames: HoldBack(20) lasts 21 frames, 0.35 s at 60 per second.
    input->KeyDown(engine::KeyCode::Escape);
    engine.RunFrames(frames);
    input->KeyUp(engine::KeyCode::Escape);
    engine.RunFrame();
  }

  // The ad manager as the boot scene makes it, so the rate buttons reach the store page.
  void MakeAdManager() {
    // The package name is the one OpenedStorePage searches for, so the two strings have to change
    // together.
    engine.Build([] { GameObject::Create("AdsManager").AddComponent<AppLovinAdsNetwork>().PackageName = "com.example.ninerider"; });
  }
  bool OpenedStorePage() const {
    // Searches all links opened so far for the package id, so other links opened earlier in the
    // test do not matter, nor does what precedes the query.
    for (const std::string& url : device().openedURLs()) {
      if (url.find("details?id=com.example.ninerider") != std::string::npos) return true;
    }
    return false;
  }

  // These lookups use the result of Find unchecked, so the right scene must be open and the object
  // active. Where an object may be absent, ask Shown instead.
  static MainMenu& Older() { return *GameObject::Find("MainMenu")->GetComponent<MainMenu>(); }
  static MainMenuEffects& Animated() { return *GameObject::Find("MainMenuEffects")->GetComponent<MainMenuEffects>(); }
  static GameObject& Named(const char* name) { return *GameObject::Find(name); }
  // The animated menu's dialog, found even while hidden.
  static GameObject& Dialog() { return GameObject::Find("MainMenuEffects")->transform().Find("Dialog")->gameObject(); }
  // Reads the button component's enabled flag, not whether the object is active: the animated menu
  // switches buttons off behind its dialog while they stay in the scene.
  static bool ButtonOn(const char* name) { return Named(name).GetComponent<engine::SpriteButton>()->enabled(); }
};

// --- the older menu ---------------------------------------------------------------------

TEST_F(OlderMenusTest, DecliningThePolicyLeavesItUnsetSoThePopUpOpensAgainAtTheNextStart) {
  Open(scene_names::kMenu);
  EXPECT_TRUE(Shown("PolicyPopup")) << "a fresh install opens it";
  Tap("DeclineButton");
  EXPECT_FALSE(Shown("PolicyPopup"));
  // HasKey tells a key that was never written from one written as 0.
  EXPECT_FALSE(PlayerPrefs::HasKey("Policy"));
  EXPECT_FALSE(Older().isPress);

  // Opening the scene again stands for the next start, since the saved keys are kept between the
  // two.
  Open(scene_names::kMenu);
  EXPECT_TRUE(Shown("PolicyPopup"));
  Tap("AcceptButton");
  EXPECT_FALSE(Shown("PolicyPopup"));
  EXPECT_EQ(PlayerPrefs::GetInt("Policy"), 1);

  Open(scene_names::kMenu);
  EXPECT_FALSE(Shown("PolicyPopup"));
  Tap("PrivacyButton");
  EXPECT_TRUE(Shown("PolicyPopup")) << "the privacy button opens it again";
}

TEST_F(OlderMenusTest, WhileThePolicyIsOpenTheExitDialogAndPrivacyButtonAreIgnoredButPlayRateAndSiteAreNot) {
  MakeAdManager();
  GameSettings::sound = false;  // the older menu clicks all the same
  Open(scene_names::kMenu);
  ASSERT_TRUE(Shown("PolicyPopup"));
  const engine::AudioSource& click = *Named("ClickSound").GetComponent<engine::AudioSource>();

  // The exit dialog is tried by both ways in, the back key and its button, before one check covers
  // the two.
  HoldBack(10);
  Tap("ExitButton");
  EXPECT_FALSE(Shown("ExitDialog"));
  Tap("PrivacyButton");
  // Has to be checked before the next tap, because ReadPolicyButton does start the click sound.
  EXPECT_FALSE(click.isPlaying()) << "an ignored button does not click";
  EXPECT_TRUE(Shown("PolicyPopup"));

  Tap("ReadPolicyButton");
  ASSERT_FALSE(device().openedURLs().empty());
  // rfind from position 0 can match only at the start, so 0 means the link begins with https.
  EXPECT_EQ(device().openedURLs()[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(click.isPlaying());
  Tap("RateButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Rate"), 1);
  EXPECT_TRUE(OpenedStorePage());
  // Comes last because it leaves the menu scene, to which the click source above belongs.
  Tap("PlayButton");
  EXPECT_EQ(scene(), scene_names::kBikeShop);
}

TEST_F(OlderMenusTest, TheBackKeyHeldOpensTheExitDialogWhichNoClosesAndYesQuits) {
  // With the policy already accepted no pop-up opens, which would otherwise keep the exit dialog
  // shut.
  PlayerPrefs::SetInt("Policy", 1);
  // The press that left the previous screen is still down when the menu starts.
  input->KeyDown(engine::KeyCode::Escape);
  // This frame uses up the press itself before the menu exists, so the menu finds the key held
  // down without having seen it go down.
  engine.RunFrame();
  Open(scene_names::kMenu);
  engine.RunFrames(10);
  EXPECT_FALSE(Shown("ExitDialog")) << "a hold carried over from the last screen";
  input->KeyUp(engine::KeyCode::Escape);
  engine.RunFrame();

  // The hold goes on for 30 frames and the dialog is still there, so holding the key does not
  // toggle it.
  HoldBack(30);
  EXPECT_TRUE(Shown("ExitDialog"));
  EXPECT_TRUE(Older().isPress);
  Tap("PrivacyButton");
  EXPECT_FALSE(Shown("PolicyPopup")) << "the dialog blocks it";
  Tap("NoButton");
  EXPECT_FALSE(Shown("ExitDialog"));
  EXPECT_FALSE(Older().isPress);
  // One frame down is enough; the dialog asks for no minimum length of hold.
  HoldBack(1);
  EXPECT_TRUE(Shown("ExitDialog"));
  Tap("YesButton");
  EXPECT_EQ(device().quits(), 1);
}

// --- both menus at start ------------------------------------------------------------------

TEST_F(OlderMenusTest, BothMenusStartWithTimeSoundOrientationAndMusicVolumeRestored) {
  struct Case {
    const char* scene;
    const char* music;
  };
  for (const Case& c : {Case{scene_names::kMenu, "AudioSource"}, Case{scene_names::kMenuAnimated, "BgSound"}}) {
    // The state a paused portrait game would leave is set again in each pass, because the menu
    // opened in the pass before has already restored it.
    engine::Time::SetTimeScale(0);
    engine::AudioListener::SetPause(true);
    engine::Device::SetOrientation(engine::ScreenOrientation::Portrait);
    Open(c.scene);
    EXPECT_EQ(engine::Time::timeScale(), 1) << c.scene;
    EXPECT_FALSE(engine::AudioListener::pause()) << c.scene;
    EXPECT_EQ(engine::Device::orientation(), engine::ScreenOrientation::LandscapeLeft) << c.scene;
    EXPECT_EQ(Named(c.music).GetComponent<engine::AudioSource>()->volume(), 1) << c.scene;
  }
  // Read once after both menus have opened, so these checks do not tell which of the two wrote the
  // keys.
  EXPECT_EQ(PlayerPrefs::GetInt("AcceptPolicy"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Consent"), 1);
  EXPECT_FALSE(Shown("ConsentCanvas")) << "nothing opens it at start";
}

TEST_F(OlderMenusTest, PlayInEitherMenuLoadsTheBikeShop) {
  PlayerPrefs::SetInt("Policy", 1);
  struct Case {
    const char* scene;
    const char* play;
  };
  for (const Case& c : {Case{scene_names::kMenu, "PlayButton"}, Case{scene_names::kMenuAnimated, "Play"}}) {
    Open(c.scene);
    // Gives the animated menu's Play button time to finish sliding in before it is tapped.
    engine.RunFor(2);
    Tap(c.play);
    EXPECT_EQ(scene(), scene_names::kBikeShop) << c.scene;
  }
}

// --- the animated menu --------------------------------------------------------------------

TEST_F(OlderMenusTest, TheAnimatedExitDialogSlidesAwayOnNoAndOpensAgainOnExit) {
  Open(scene_names::kMenuAnimated);
  engine.RunFor(2);
  EXPECT_FLOAT_EQ(Named("Play").transform().localPosition().x, 2.42f) << "slid in";

  Tap("ExitButton");
  engine.RunFor(0.6);
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_FLOAT_EQ(Dialog().transform().localPosition().y, 0);
  for (const char* button : {"Play", "Policy", "RateUs"}) EXPECT_FALSE(ButtonOn(button)) << button;

  Tap("NoButton");
  // The buttons are back on as soon as No is tapped, while the dialog is still on its way out.
  for (const char* button : {"Play", "Policy", "RateUs"}) EXPECT_TRUE(ButtonOn(button)) << button;
  engine.RunFor(0.2);
  EXPECT_TRUE(Shown("Dialog")) << "still sliding away";
  engine.RunFor(0.4);
  EXPECT_FALSE(Shown("Dialog"));

  Tap("ExitButton");
  engine.RunFor(0.6);
  EXPECT_TRUE(Shown("Dialog")) << "opens again";
  EXPECT_FLOAT_EQ(Dialog().transform().localPosition().y, 0);

  // Exit while the dialog is still sliding away keeps it.
  Tap("NoButton");
  engine.RunFor(0.2);
  Animated().Exit();
  // A full second is longer than the slide away took above, so a hide left over from the No tap
  // would have happened by now.
  engine.RunFor(1);
  EXPECT_TRUE(Shown("Dialog"));
  Tap("YesButton");
  EXPECT_EQ(device().quits(), 1);
}

TEST_F(OlderMenusTest, TheAnimatedDialogHoldsTheSlideOfPlayUntilNo) {
  Open(scene_names::kMenuAnimated);
  // Early enough that Play is still on its way in when the dialog opens.
  engine.RunFor(0.2);
  Animated().Exit();
  engine.RunFrame();
  const float heldAt = Named("Play").transform().localPosition().x;
  // Two seconds would have finished the slide had it not been held.
  engine.RunFor(2);
  EXPECT_FLOAT_EQ(Named("Play").transform().localPosition().x, heldAt);
  // Without this check the one above would also pass for a button that had already arrived and had
  // nowhere left to go.
  EXPECT_NE(heldAt, 2.42f);
  Tap("NoButton");
  engine.RunFor(2);
  EXPECT_FLOAT_EQ(Named("Play").transform().localPosition().x, 2.42f);
}

TEST_F(OlderMenusTest, TheBackKeyOpensTheAnimatedDialogOnlyWhileNothingIsOpen) {
  Open(scene_names::kMenuAnimated);
  engine.RunFor(2);
  Tap("Policy");
  // The panel opens by growing its vertical scale to 1 and closes by shrinking it to 0, so the
  // scale is what tells the two states apart.
  engine.RunFor(1.1);
  EXPECT_FLOAT_EQ(Named("Privacy").transform().localScale().y, 1);
  HoldBack(20);
  EXPECT_FALSE(Shown("Dialog")) << "the privacy panel is open";

  Tap("AcceptButton");
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(Named("Privacy").transform().localScale().y, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Privacy"), 1);
  HoldBack(20);
  EXPECT_TRUE(Shown("Dialog"));
  // No further wait is needed: the hold itself took 21 frames, 0.35 s, longer than the slide.
  EXPECT_FLOAT_EQ(Dialog().transform().localPosition().y, 0) << "0.2 s up";
  EXPECT_TRUE(Animated().btnPress);
}

TEST_F(OlderMenusTest, TheAnimatedMenusButtonsHeedTheDialogAndThePanel) {
  MakeAdManager();
  Open(scene_names::kMenuAnimated);
  engine.RunFor(2);
  MainMenuEffects& menu = Animated();

  // The two flags are set by hand, one at a time, to show what each blocks by itself.
  menu.btnPress = true;  // the exit dialog is open
  menu.btnFun();
  menu.btnRateUs();
  menu.btnPlay();
  menu.PrivacyPolicy();
  // Gives a scene load, had btnPlay asked for one, a frame to happen before the scene is checked.
  engine.RunFrame();
  EXPECT_TRUE(device().openedURLs().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("rateUs"));
  EXPECT_EQ(scene(), scene_names::kMenuAnimated);
  EXPECT_FALSE(menu.privacyOn);

  menu.btnPress = false;
  menu.privacyOn = true;  // a panel is open: play waits, the others do not
  menu.btnPlay();
  engine.RunFrame();
  EXPECT_EQ(scene(), scene_names::kMenuAnimated);
  menu.btnFun();
  ASSERT_EQ(device().openedURLs().size(), 1u);
  EXPECT_EQ(device().openedURLs()[0], "https://example.com/store/apps/developer?id=Nine%20Riders%20Games&hl=en");
  menu.btnRateUs();
  EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 1);
  EXPECT_TRUE(OpenedStorePage());
}

TEST_F(OlderMenusTest, BothConsentButtonsCloseTheCanvasAndSaveTheConsent) {
  for (const char* button : {"NoThanksButton", "AgreeButton"}) {
    // A fresh store for each button, so keys written in the first pass cannot satisfy the checks
    // of the second.
    PlayerPrefs::Use(nullptr);
    Open(scene_names::kMenuAnimated);
    engine.RunFor(2);
    MainMenuEffects& menu = Animated();
    // The menu saves Consent as 1 when it starts, so it is put back to 0 to prove that the button
    // writes it.
    PlayerPrefs::SetInt("Consent", 0);
    // Nothing in the menu's start opens the canvas, so the test opens it and sets the matching
    // flag itself.
    menu.canvas->SetActive(true);
    menu.privacyOn = true;
    Tap(button);
    EXPECT_FALSE(Shown("ConsentCanvas")) << button;
    EXPECT_EQ(PlayerPrefs::GetInt("Consent"), 1) << button;
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentSet"), 1) << button;
    EXPECT_FALSE(menu.privacyOn) << button;
  }
}

// --- the test menu's way there -------------------------------------------------------------

TEST_F(OlderMenusTest, TheTestMenusRowLeadsToEachOlderScreen) {
  struct Way {
    const char* button;
    const char* scene;
  };
  const std::vector<Way> ways = {{"ToMenu", scene_names::kMenu},
                                 {"ToMenuAnimated", scene_names::kMenuAnimated},
                                 {"ToBikeShop", scene_names::kBikeShop},
                                 {"ToOlderModeSelection", scene_names::kOlderModeSelection},
                                 {"ToLevelsTiles", scene_names::kLevelsTiles},
                                 {"ToLevelsPages", scene_names::kLevelsPages},
                                 {"ToLevelsSeries", scene_names::kLevelsSeries}};
  int spare = 960;
  for (const Way& way : ways) {
    if (!engine.HasScene(way.scene)) engine.RegisterScene(way.scene, spare++, [] { GameObject::Create("StandIn"); });
  }
  for (const Way& way : ways) {
    // The test menu is opened anew for each row, since the tap before has left it.
    Open(scenes::kTestMenu);
    Tap(way.button);
    EXPECT_EQ(scene(), way.scene) << way.button;
  }
}

}  // namespace
