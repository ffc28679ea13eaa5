#pragma once
// Shows the no-internet pop-up over whatever screen is open while the device is offline, as
// long as the remote switch InternetCheckHandler asks for it. The pop-up's button opens the
// Android Wi-Fi settings. The object survives scene loads (keep the pop-up and its button
// under it); there is no duplicate check, so each copy runs with its own pop-up.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"

class InternetMonitor : public engine::Behaviour {
 public:
  // Set by the scene.
  engine::Ref<engine::GameObject> noInternetPopup;
  engine::Ref<engine::Button> TryAgain;
  float checkInterval = 4;  // scaled seconds between two checks: they stop at time scale 0

  // Shows the pop-up exactly while the gate holder exists, its switch is on and the network is
  // not reachable; a pop-up already in that state is left alone.
  void Check();
  // Opens the Android Wi-Fi settings; any failure (off Android, no activity) is ignored.
  static void OpenWifiSettings();

  void Awake() override;
  // Binds TryAgain and starts the checks.
  void Start() override;

 private:
  engine::Routine CheckLoop();
};
