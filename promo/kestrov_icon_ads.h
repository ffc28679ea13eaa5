#pragma once
// One cross-promotion icon slot on a menu. Its object also carries an engine::Image and an
// engine::Button: both stay off until the fetcher's record with id indexOfAd is ready, then
// the image shows that record's icon and a tap opens the promoted game. Add it after the image
// and the button (or inside a scene build), so that it finds them when it is first enabled.
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

struct IconAd;

class KestrovIconAds : public engine::Behaviour {
 public:
  // Set by the scene: the record id this slot shows.
  int indexOfAd = 0;
  // On for the rest of the component's life once the icon shows.
  bool showingAd = false;
  // Position in the fetcher's fetchedAds of the record shown.
  int tempIndex = 0;

  // Shows the record at tempIndex of the live fetcher's fetchedAds; does nothing while there is
  // no fetcher or the record is missing or not ready.
  void ShowAdIcon();

  void OnEnable() override;
  void OnDisable() override;

  ENGINE_METHODS(KestrovIconAds, engine::Behaviour, ENGINE_METHOD(ShowAdIcon))

 private:
  // A lookup every second until the icon shows.
  engine::Routine CheckForAd();
  engine::Routine LookUpAd();
  void OnIconClicked();
  void SetWidgetsEnabled(bool enabled);
  void TraceIcon(const IconAd& ad) const;
};
