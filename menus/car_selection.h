#pragma once
// The bike shop ("1_BikeSelection"): three bikes on rocking turntables, a camera rig that glides
// between them, coin purchases of bikes 2 (500) and 3 (1000), and 500 coins for a rewarded
// advertisement. The play button saves the bike shown under "currentBike"; browsing saves nothing.
// A granted reward is never lost: shown 1.5 s after it comes, it is paid at once when the shop
// closes (or the app goes to the background) before then.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

class CarSelection : public engine::Behaviour {
 public:
  // The menu HUD camera, the 2D toolkit's camera object; its child "Congrats" is the purchase pop-up.
  static constexpr const char* kToolkitCamera = "HudCamera";
  static constexpr int kBikes = 3;
  // Coins bike n costs, at n - 1 (bike 1 is free), and the coins a rewarded advertisement pays.
  static constexpr std::array<int, kBikes> kPrices = {0, 500, 1000};
  static constexpr int kRewardCoins = 500;

  // --- set by the scene ---
  engine::Ref<engine::GameObject> lock2;      // held for the scene
  engine::Ref<engine::GameObject> nextBt;     // held for the scene
  engine::Ref<engine::GameObject> backBt;     // held for the scene
  engine::Ref<engine::GameObject> mainObj;    // the camera rig
  engine::Ref<engine::GameObject> playBtn;    // shown for an unlocked bike
  engine::Ref<engine::GameObject> unlockBtn;  // shown for a locked bike
  engine::Ref<engine::GameObject> watchText;  // held for the scene
  engine::Ref<engine::GameObject> adimage;    // no advertisement available
  engine::Ref<engine::GameObject> notEnoughCoins;
  engine::Ref<engine::GameObject> earned;                     // coins earned
  std::array<engine::Ref<engine::GameObject>, kBikes> pairs;  // the turntables, each with a PairRotate
  std::array<engine::Ref<engine::GameObject>, kBikes> specs;  // each bike's price panel, shown while it is locked
  std::vector<engine::Ref<engine::Transform>> camTargets;     // held for the scene
  std::int32_t selectCounter = 1;                             // state: the bike shown, 1 to 3
  std::vector<engine::Vector3> camPositions;                  // the rig's local position for bike n at n - 1
  std::vector<engine::Quaternion> camRotations;               // held for the scene

  // Browsing, wrapping 3 -> 1 and 1 -> 3; no click.
  void NextButton();
  void BackButton();
  // Clicks, saves the bike shown under "currentBike" and loads "1_ModeSelection".
  void PlayButton();
  // Clicks and loads "0_MainMenu".
  void GotoMenu();
  // Buys the bike shown when "Coins" covers its price, else shows notEnoughCoins; no click.
  void UnlockButton();
  // Clicks and slides the "WantAd" panel in.
  void WantAd();
  // The panel's watch button: clicks and asks the ad manager for a rewarded advertisement.
  void ShowRewardedAd();
  // Clicks and slides the "WantAd" panel out.
  void NoAd();
  // Closes adimage.
  void wait();
  // The reward came: 1.5 s of scaled time later the coins are paid and shown (see DelayForReward).
  void giveReward();
  // No advertisement, or one closed before its reward: shows adimage, hides the panel.
  void adNotReady();
  // Waits 1.5 scaled seconds, then pays 500 coins (unless paid already), shows the balance, pulses
  // "CoinsText" and shows earned.
  engine::Routine DelayForReward();

  // Menu state, the first visit's 100 coins, the label, then the bike saved under "currentBike"
  // (saved as 1 when it names no bike of the shop).
  void Start() override;
  // Pay what was granted and not yet paid.
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  ENGINE_METHODS(CarSelection, engine::Behaviour, ENGINE_METHOD(NextButton), ENGINE_METHOD(BackButton),
                 ENGINE_METHOD(PlayButton), ENGINE_METHOD(GotoMenu), ENGINE_METHOD(UnlockButton), ENGINE_METHOD(WantAd),
                 ENGINE_METHOD(ShowRewardedAd), ENGINE_METHOD(NoAd), ENGINE_METHOD(wait), ENGINE_METHOD(giveReward),
                 ENGINE_METHOD(adNotReady))

 private:
  // Glides mainObj to the camPositions entry of the bike shown over 0.7 s.
  void MoveCamera();
  // Shows the bike's panel and buy or play button, and rocks only its turntable.
  void RefreshDisplay();
  // Pays price out of "Coins" and saves 1 under key, both or neither; when saved, congratulates
  // and swaps buy for play. The label shows the saved balance either way. True when bought.
  bool Purchase(int price, const char* key);
  // Saves the coins of every reward granted and not yet paid.
  void PayRewards();
  // Slides "WantAd" to local y over 0.2 s.
  void SlideWantAd(float y);

  int unpaidRewards_ = 0;  // granted, their coins not saved yet
};
