/*
 * Swaps the two ad formats through the shared ad manager's instance.
 */
#include "ads/show_cutom_banner.h"

#include "ads/app_lovin_ads_network.h"

void ShowCutomBanner::OnEnable() {
  if (AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get()) {
    ads->ShowMREC();
    ads->HideBanner();
  }
}
