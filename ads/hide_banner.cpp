/*
 * Passes each enabling of its object on to the ad manager.
 */
#include "ads/hide_banner.h"

#include "ads/app_lovin_ads_network.h"

void HideBanner::OnEnable() {
  if (AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get()) ads->HideMREC();
}
