#pragma once
// The ad network behind AdMediation: the simulated one for the desktop game and tests, a real
// SDK's bridge on a phone. AdMediation is its only caller, on the main thread.
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_types.h"

namespace engine {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Starts initialising; SdkInitialized comes out of a later Advance (again after each call).
  virtual void Initialize() = 0;
  virtual void ShowMediationDebugger() = 0;

  // Full-screen formats. Load starts one load; its result comes out of a later Advance.
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  // True when a loaded advertisement of that unit can be shown now.
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

  // Views (banner, medium rectangle): made (again) at an anchor, they load and refresh by themselves.
  virtual void CreateView(AdFormat format, const std::string& adUnitId, const AdViewConfiguration& configuration) = 0;
  virtual void SetExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                 const std::string& value) = 0;
  virtual void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible) = 0;

  // Once per frame, between frames: moves the network on to realtime (seconds since start-up)
  // and appends the notifications due, in order, to out. Nothing is delivered from elsewhere.
  virtual void Advance(double realtime, std::vector<AdNotice>& out) = 0;
};

}  // namespace engine
