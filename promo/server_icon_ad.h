#pragma once
// The cross-promotion fetcher: downloads the catalogue once per run and keeps its records for
// the icon slots. Icon images are downloaded only for the ids the slots ask for (the last active
// record of each), decoded off the frame and kept no larger than they are drawn. One survives
// scene loads; copies placed in later scenes destroy themselves at once.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/net/image.h"
#include "promo/icon_ad.h"

class ServerIconAD : public engine::Behaviour {
 public:
  // The live fetcher, or null; read it each frame (a Ref, never a kept pointer).
  static inline engine::Ref<ServerIconAD> serverAdInstance;
  // When set, used in place of every fetcher's fetchURL: how the app's --promo-url reaches the
  // fetcher. Process-wide; read when a fetcher is created, so set it before the boot scene builds.
  // Defined beside its reset (core/statics.h).
  static std::string catalogueOverride;
  static constexpr std::string_view kDefaultStoreHost = "play.google.com";
  // Records read from one catalogue; the menus show two.
  static constexpr std::size_t kMaxRecords = 100;
  // Real seconds before asking again after a failed catalogue request: doubling from the first
  // to the longest.
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 300;

  // Set by the scene. An empty address (the shipped default) fetches nothing: no icon shows.
  std::string fetchURL;
  // Host of the store web page a tapped icon opens.
  std::string storeHost{kDefaultStoreHost};
  // Longest side, in pixels, an icon is kept at: larger images are scaled down to fit as they
  // are decoded. The scene sets it from the size its slots draw at.
  int iconSide = 256;
  // Entries 0 and 1: the menu's icon placements; entry 2: the pop-up's. Missing ones are skipped.
  std::vector<engine::Ref<engine::GameObject>> iconsPlacements;

  // The catalogue in answer order; a record turns ready once its image has arrived.
  std::vector<IconAd> fetchedAds;
  // The catalogue arrived and was read (also when it held no record).
  bool adsFetched = false;
  // Seconds until the next network check while offline: 1, growing by 1 to 10.
  int waitTime = 1;
  // Every slot object that has started showing an icon, in that order.
  std::vector<engine::Ref<engine::GameObject>> attachedObjects;

  // Activate or deactivate iconsPlacements entries 0 and 1 (the menu's), or entry 2 (the pop-up's).
  void EnableMenuIconAd();
  void DisableMenuIconAd();
  void EnablePopupIconAd();
  void DisablePopupIconAd();
  // A slot asks for the icon of the records with this id: the last active one's image is
  // downloaded once the catalogue is in (an earlier one's if that fails). Asking again does
  // nothing.
  void WantIcon(int id);

  // The first one keeps itself in serverAdInstance, survives scene loads and starts the fetch;
  // a later one destroys its object.
  void Awake() override;
  void OnDestroy() override;

  ENGINE_METHODS(ServerIconAD, engine::Behaviour, ENGINE_METHOD(EnableMenuIconAd), ENGINE_METHOD(DisableMenuIconAd),
                 ENGINE_METHOD(EnablePopupIconAd), ENGINE_METHOD(DisablePopupIconAd))

 private:
  // Asks until the catalogue is in (offline: growing waits; failed answers: a log line each,
  // and back-off).
  engine::Routine FetchAds(std::string url);
  // Appends the catalogue's records to fetchedAds; false at the first record that is not JSON.
  bool ReadCatalogue(std::string_view body);
  // The icon of the last active record with this id whose image arrives and decodes; no retry.
  engine::Routine LoadIcon(int id);
  // Makes ad ready with image as its texture and sprite.
  void KeepIcon(IconAd& ad, const engine::DecodedImage& image);
  void SetPlacementsActive(std::size_t first, std::size_t last, bool active);

  std::set<int> wantedIds_;
};
