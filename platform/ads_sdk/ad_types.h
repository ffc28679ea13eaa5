#pragma once
// The records and names of the ad mediation seam: formats, notifications, anchors, the
// information that comes with a notification.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
inline constexpr int kAdFormatCount = 5;

// What a notification reports. SdkInitialized is the SDK's own (its format is unused). Full-screen
// formats: Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, RevenuePaid, Hidden, and
// RewardReceived for the rewarded one. Views (banner, medium rectangle): Loaded, LoadFailed,
// Clicked, RevenuePaid, Expanded, Collapsed.
enum class AdNote {
  SdkInitialized,
  Loaded,
  LoadFailed,
  Displayed,
  DisplayFailed,
  Clicked,
  RevenuePaid,
  Hidden,
  RewardReceived,
  Expanded,
  Collapsed,
};

// The nine places a view can sit, numbered 0 to 8 in this order.
enum class AdViewPosition {
  TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight,
};
static_assert(static_cast<int>(AdViewPosition::BottomCenter) == 7, "scenes store anchors by number");

enum class AdErrorCode {
  None,
  NoFill,          // the network had no advertisement for the unit
  NetworkError,    // not reachable when the load finished
  LoadFailed,      // the network failed to load (an injected fault)
  NotInitialized,  // called before the SDK-initialised notification
  NotReady,        // shown with nothing loaded
  AlreadyShowing,  // another full-screen advertisement is on screen
  DisplayFailed,   // the advertisement could not be shown (an injected fault)
};

// About the advertisement a notification concerns.
struct AdInfo {
  std::string adUnitId;
  std::string format;       // FormatName()
  std::string networkName;  // who filled it
  std::string placement;    // empty: none was given
  double revenue = 0;       // US dollars, a made-up figure for the simulated network
};

struct AdError {
  AdErrorCode code = AdErrorCode::None;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// One notification. info is set for every note; error for LoadFailed and DisplayFailed;
// reward for RewardReceived.
struct AdNotice {
  AdFormat format = AdFormat::Interstitial;
  AdNote note = AdNote::Loaded;
  std::string adUnitId;
  AdInfo info;
  AdError error;
  AdReward reward;
};

// How a banner view is made: where it sits and whether it takes the screen's width.
struct AdViewConfiguration {
  AdViewPosition anchor = AdViewPosition::BottomCenter;
  bool adaptive = true;
};

// Names one subscription; 0 is none.
struct AdSubscription {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const AdSubscription&) const = default;
};

// "interstitial", "rewarded", "app-open", "banner", "mrec".
std::string_view FormatName(AdFormat format);
// "sdk-initialized", "loaded", "load-failed", "displayed", ... (lower case, dashed).
std::string_view NoteName(AdNote note);
// "top-left" ... "bottom-right".
std::string_view AnchorName(AdViewPosition anchor);
// Whether format is drawn full screen (interstitial, rewarded, app-open).
bool IsFullScreen(AdFormat format);

}  // namespace engine
