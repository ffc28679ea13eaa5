/*
 * Runs the shop around selectCounter, the bike shown: the browsing buttons change it, then
 * MoveCamera and RefreshDisplay bring the camera, panels, buttons and turntables into line with
 * it. Coins and locks live in PlayerPrefs and are read again when needed, so the label and the
 * buttons follow what was really saved. Advertisement rewards take a second path: giveReward
 * counts them in unpaidRewards_, and PayRewards turns the count into coins, either after the delay
 * or early when the app pauses or the shop is destroyed.
 */
#include "menus/car_selection.h"

#include <string>

#include "ads/app_lovin_ads_network.h"
#include "core/bg_sound_controller.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "effects/pair_rotate.h"
#include "effects/text_effect.h"
#include "menus/garage_items.h"
#include "menus/main_manu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/text_label.h"

using namespace engine;

using garage::SetActive;

namespace {

constexpr int kStartingCoins = 100;
constexpr float kRewardDelay = 1.5f;

// A saved or scene-set bike when it is one of the shop's, else the first.
int ExistingBike(int bike) { return bike >= 1 && bike <= CarSelection::kBikes ? bike : 1; }

// The entry of bike n, counted from 1 (checked).
const Ref<GameObject>& Of(const std::array<Ref<GameObject>, CarSelection::kBikes>& entries, int bike) {
  // Bike 0 would turn into a huge index here, so at() throws instead of reading before the array.
  return entries.at(static_cast<std::size_t>(bike - 1));
}

// Bike 1 has no key and is never locked. For the others a missing key reads 0, which means locked;
// Purchase writes the 1 that opens them.
bool Locked(int bike) {
  return (bike == 2 && PlayerPrefs::GetInt(keys::kBike2Lock) == 0) ||
         (bike == 3 && PlayerPrefs::GetInt(keys::kBike3Lock) == 0);
}

void ShowCoins(int coins) {
  GameObject* holder = GameObject::Find("CoinsText");
  if (TextLabel* label = holder ? holder->GetComponent<TextLabel>() : nullptr) label->text = std::to_string(coins);
}

// Rocks the turntable or holds it where it stands.
void Rock(const Ref<GameObject>& pair, bool on) {
  GameObject* table = pair.get();
  if (!table) return;
  if (auto* rotate = table->GetComponent<PairRotate>()) rotate->SetEnabled(on);
  // The component and the object's tweens are switched together. Pausing keeps a tween's progress,
  // so the turntable later goes on from where it stopped.
  if (on) {
    Tween::Resume(*table);
  } else {
    Tween::Pause(*table);
  }
}

}  // namespace

void CarSelection::Start() {
  MainManuController::stateOfMenu = MenuState::BikeCharacterSelection;
  // Absent, or a bike the shop does not have (an edited or damaged save): the first bike.
  const int saved = PlayerPrefs::GetInt(keys::kCurrentBike);
  if (ExistingBike(saved) != saved) PlayerPrefs::SetInt(keys::kCurrentBike, ExistingBike(saved));
  // The gift and its marker are saved in one call. Someone who received the 100 coins and spent
  // them all has kOnce at 1, so a balance of 0 brings no second gift.
  if (PlayerPrefs::GetInt(keys::kCoins) == 0 && PlayerPrefs::GetInt(keys::kOnce) == 0) {
    PlayerPrefs::SetAll({{keys::kCoins, kStartingCoins}, {keys::kOnce, 1}});
  }
  ShowCoins(PlayerPrefs::GetInt(keys::kCoins));
  // Checked once more, so selectCounter starts within 1 to 3 even if the write above did not take.
  selectCounter = ExistingBike(PlayerPrefs::GetInt(keys::kCurrentBike));
  MoveCamera();
  RefreshDisplay();
}

void CarSelection::OnApplicationPause(bool paused) {
  // Pays on the way into the background, since a suspended app can be ended without OnDestroy
  // running. Coming back needs nothing.
  if (paused) PayRewards();
}

// Leaving the shop during the delay ends the wait in DelayForReward, so the coins still owed are
// saved here.
void CarSelection::OnDestroy() { PayRewards(); }

void CarSelection::MoveCamera() {
  GameObject* rig = mainObj.get();
  // camPositions is a vector filled by the scene and may be shorter than kBikes; a bike without an
  // entry leaves the camera where it is.
  if (!rig || selectCounter < 1 || static_cast<std::size_t>(selectCounter) > camPositions.size()) return;
  const Vector3 at = camPositions[static_cast<std::size_t>(selectCounter - 1)];
  Tween::MoveTo(*rig, TweenArgs::Hash("x", at.x, "y", at.y, "z", at.z, "time", 0.7f, "delay", 0.0f, "islocal", true,
                                      "easetype", "linear"));
}

void CarSelection::RefreshDisplay() {
  for (int i = 1; i <= kBikes; ++i) {
    const Ref<GameObject>& pricePanel = Of(specs, i);
    const Ref<GameObject>& pair = Of(pairs, i);
    // The other bikes lose their panel and stop rocking, but must not touch unlockBtn or playBtn:
    // those two are shared, and a later pass of the loop would overwrite the state set for the
    // bike shown.
    if (i != selectCounter) {
      SetActive(pricePanel, false);
      Rock(pair, false);
      continue;
    }
    const bool locked = Locked(i);
    SetActive(pricePanel, locked);
    SetActive(unlockBtn, locked);
    SetActive(playBtn, !locked);
    Rock(pair, true);
  }
}

void CarSelection::NextButton() {
  // The remainder wraps before the 1 is added: 2 gives 3, and 3 gives 0 + 1 = 1.
  selectCounter = ExistingBike(selectCounter) % kBikes + 1;
  MoveCamera();
  RefreshDisplay();
}

void CarSelection::BackButton() {
  // Adding kBikes keeps the left side of the remainder positive: bike 1 gives (1 + 3 - 2) % 3 + 1
  // = 3, where 1 - 2 alone would give -1 and end at bike 0.
  selectCounter = (ExistingBike(selectCounter) + kBikes - 2) % kBikes + 1;
  MoveCamera();
  RefreshDisplay();
}

void CarSelection::PlayButton() {
  PlayClickIfSoundOn();
  // No lock test is made here; the method relies on RefreshDisplay showing playBtn for unlocked
  // bikes only.
  PlayerPrefs::SetInt(keys::kCurrentBike, ExistingBike(selectCounter));
  SceneManager::LoadScene(scene_names::kModeSelection);
}

void CarSelection::GotoMenu() {
  PlayClickIfSoundOn();
  SceneManager::LoadScene(scene_names::kMainMenu);
}

void CarSelection::UnlockButton() {
  SetActive(adimage, false);
  SetActive(earned, false);
  struct Offer {
    int bike, price;
    const char* key;
  };
  // Bike 1 matches neither offer, so nothing is bought. A balance equal to the price is enough:
  // 500 coins buy bike 2 and leave 0.
  for (const Offer offer : {Offer{3, kPrices[2], keys::kBike3Lock}, Offer{2, kPrices[1], keys::kBike2Lock}}) {
    if (selectCounter != offer.bike) continue;
    if (PlayerPrefs::GetInt(keys::kCoins) < offer.price) {
      SetActive(notEnoughCoins, true);
      return;
    }
    if (Purchase(offer.price, offer.key)) SetActive(Of(specs, offer.bike), false);
  }
}

// The caller has already checked that the balance covers price, so the difference does not go
// below 0. With 700 coins, bike 2 leaves 200.
bool CarSelection::Purchase(int price, const char* key) {
  const bool bought = PlayerPrefs::SetAll({{keys::kCoins, PlayerPrefs::GetInt(keys::kCoins) - price}, {key, 1}});
  ShowCoins(PlayerPrefs::GetInt(keys::kCoins));
  if (!bought) return false;  // nothing was paid: the bike stays for sale
  if (GameObject* camera = GameObject::Find(kToolkitCamera)) {
    if (Transform* congrats = camera->transform().Find("Congrats")) congrats->gameObject().SetActive(true);
  }
  // The jingle plays whatever the sound setting.
  GameObject* jingle = GameObject::Find("UnlockSound");
  if (AudioSource* source = jingle ? jingle->GetComponent<AudioSource>() : nullptr) source->Play();
  // RefreshDisplay does not run after a purchase, so the buttons are swapped here, and
  // UnlockButton hides the price panel.
  SetActive(unlockBtn, false);
  SetActive(playBtn, true);
  return true;
}

void CarSelection::SlideWantAd(float y) {
  if (GameObject* panel = GameObject::Find("WantAd")) {
    // Without x and z in the arguments the panel moves in height alone; WantAd brings it to 0 and
    // NoAd sends it to 10.
    Tween::MoveTo(*panel, TweenArgs::Hash("y", y, "time", 0.2f, "islocal", true, "easetype", "linear"));
  }
}

void CarSelection::WantAd() {
  PlayClickIfSoundOn();
  SlideWantAd(0);
}

void CarSelection::NoAd() {
  PlayClickIfSoundOn();
  SlideWantAd(10);
}

void CarSelection::wait() { SetActive(adimage, false); }

void CarSelection::ShowRewardedAd() {
  PlayClickIfSoundOn();
  AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get();
  if (!ads) {
    // No ad manager (a screen opened on its own): no advertisement to be had.
    adNotReady();
    return;
  }
  // The manager may call back scenes later, when the advertisement closes: reach the shop by Ref.
  const Ref<CarSelection> shop(*this);
  // The first callback grants the reward, the second handles an advertisement that gave none. Both
  // do nothing once the shop is gone.
  ads->ShowRewardedAd(
      [shop] {
        if (CarSelection* live = shop.get()) live->giveReward();
      },
      [shop] {
        if (CarSelection* live = shop.get()) live->adNotReady();
      });
}

void CarSelection::giveReward() {
  // Counted before the wait begins, so a pause during the 1.5 s already finds the reward owed. If
  // two rewards overlap, the first wait to end pays both and the second finds nothing left to pay.
  ++unpaidRewards_;
  StartCoroutine(DelayForReward());
}

void CarSelection::PayRewards() {
  if (unpaidRewards_ == 0) return;
  // A saved balance near the top of the range stops there rather than wrapping.
  int coins = PlayerPrefs::GetInt(keys::kCoins);
  // Adding one reward at a time lets each sum stop at the limit: 300 coins with two rewards owed
  // become 800, then 1300.
  for (int i = 0; i < unpaidRewards_; ++i) coins = engine::mathf::SaturatingAdd(coins, kRewardCoins);
  // A write the store refused stays owed, and is tried again when the shop closes.
  if (PlayerPrefs::SetAll({{keys::kCoins, coins}})) unpaidRewards_ = 0;
}

Routine CarSelection::DelayForReward() {
  co_await WaitForSeconds{kRewardDelay};
  SetActive(adimage, false);
  NoAd();
  // Must come before ShowCoins, or the label would show the old balance. If a pause has paid
  // already, this does nothing and the rest still tells the player.
  PayRewards();
  ShowCoins(PlayerPrefs::GetInt(keys::kCoins));
  GameObject* label = GameObject::Find("CoinsText");
  if (TextEffect* pulse = label ? label->GetComponent<TextEffect>() : nullptr) pulse->SetEnabled(true);
  SetActive(earned, true);
}

void CarSelection::adNotReady() {
  // Reuses the button's own method to slide the panel out, so the click sounds here too.
  NoAd();
  SetActive(adimage, true);
  SetActive(notEnoughCoins, false);
  SetActive(earned, false);
}
