#pragma once
// One record of the cross-promotion catalogue: the promoted game, its icon and its links.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/scene/texture2d.h"

struct IconAd {
  // Read from the catalogue by key name; a missing key keeps the empty value.
  int id = 0;
  std::string bundle_id;   // the promoted game's application id
  std::string image_url;   // kept, never used
  bool active = false;
  std::string image_link;  // address of the icon image
  std::string hit_link;    // click-tracking address
  // Filled by the game once the icon image has arrived.
  std::shared_ptr<const engine::Texture2D> myTexture;
  bool ready = false;
  std::string spriteRunTime;  // the icon's name in the engine's SpriteCollection

  // The record in one JSON object's text, or nullopt when the text is not one JSON object. A
  // value of the wrong type leaves its field empty; with wrongKeys, those keys are listed there
  // for the caller to report (else the log says so once per key per run).
  static std::optional<IconAd> CreateIconFromJSON(std::string_view jsonString,
                                                  std::vector<std::string_view>* wrongKeys = nullptr);

  // The tap: opens the promoted game's store web page and sends the click-tracking request
  // without waiting for it. The store host is the live fetcher's storeHost (else the default).
  void CallIcon() const;
};
