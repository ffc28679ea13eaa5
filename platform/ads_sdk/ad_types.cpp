/*
 * Gives the ad enums the fixed spellings used in trace lines and in AdInfo's format, and separates
 * full-screen formats from views. The returned views point at string literals, so callers may keep
 * them.
 */
#include "platform/ads_sdk/ad_types.h"

namespace engine {

std::string_view FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app-open";
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "mrec";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "unknown";
}

std::string_view NoteName(AdNote note) {
  switch (note) {
    case AdNote::SdkInitialized: return "sdk-initialized";
    case AdNote::Loaded: return "loaded";
    case AdNote::LoadFailed: return "load-failed";
    case AdNote::Displayed: return "displayed";
    case AdNote::DisplayFailed: return "display-failed";
    case AdNote::Clicked: return "clicked";
    case AdNote::RevenuePaid: return "revenue-paid";
    case AdNote::Hidden: return "hidden";
    case AdNote::RewardReceived: return "reward-received";
    case AdNote::Expanded: return "expanded";
    case AdNote::Collapsed: return "collapsed";
  }
  return "unknown";
}

// Scenes store anchors as numbers, so a number outside 0 to 8 ends up as "unknown" here instead of
// failing.
std::string_view AnchorName(AdViewPosition anchor) {
  switch (anchor) {
    case AdViewPosition::TopLeft: return "top-left";
    case AdViewPosition::TopCenter: return "top-center";
    case AdViewPosition::TopRight: return "top-right";
    case AdViewPosition::Centered: return "centered";
    case AdViewPosition::CenterLeft: return "center-left";
    case AdViewPosition::CenterRight: return "center-right";
    case AdViewPosition::BottomLeft: return "bottom-left";
    case AdViewPosition::BottomCenter: return "bottom-center";
    case AdViewPosition::BottomRight: return "bottom-right";
  }
  return "unknown";
}

// The simulated network branches on this: Load and Show ignore formats for which it is false, and
// CreateView ignores those for which it is true. A new format has to be placed on one side.
bool IsFullScreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

}  // namespace engine
