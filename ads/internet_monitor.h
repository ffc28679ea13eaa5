#pragma once
// Shows the no-internet pop-up over whatever screen is open while the device is offline, as
// long as the remote switch InternetCheckHandler asks for it. The pop-up's button opens the
// Android Wi-Fi settings; where they cannot be opened (the desktop) it checks again at once and,
// still offline, says so on the pop-up. The object survives scene loads (keep the pop-up and
// its button under it); there is no duplicate check, so each copy runs with its own pop-up.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

class InternetMonitor : public engine::Behaviour {
 public:
  // Set by the scene.
  engine::Ref<engine::GameObject> noInternetPopup;
  engine::Ref<engine::Button> TryAgain;
  float checkInterval = 4;  // scaled seconds between two checks: they stop at time scale 0
  engine::Ref<engine::TextLabel> message;  // the pop-up's text; may be absent
  // Shown in message when the button found the device still offline; the scene's text comes
  // back each time the pop-up opens.
  std::string stillOfflineText = "Still no internet connection";

  // Shows the pop-up exactly while the gate holder exists, its switch is on and the network is
  // not reachable; a pop-up already in that state is left alone.
  void Check();
  // Opens the Android Wi-Fi settings; false when they could not be opened (off Android, no
  // activity), which is never an error.
  static bool OpenWifiSettings();
  // The button: the Wi-Fi settings, or else a new check at once.
  void TryAgainPressed();

  void Awake() override;
  // Binds TryAgain and starts the checks.
  void Start() override;

 private:
  engine::Routine CheckLoop();

  std::string sceneText_;  // message's text as the scene set it
};
