#include "promo/icon_ad.h"

#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/net/http.h"
#include "platform/net/json_record.h"
#include "platform/net/url.h"
#include "promo/server_icon_ad.h"

using namespace engine;

namespace {

const JsonField<IconAd> kIconAdFields[] = {
    {"id", &IconAd::id},
    {"bundle_id", &IconAd::bundle_id},
    {"image_url", &IconAd::image_url},
    {"active", &IconAd::active},
    {"image_link", &IconAd::image_link},
    {"hit_link", &IconAd::hit_link},
};

}  // namespace

std::optional<IconAd> IconAd::CreateIconFromJSON(std::string_view jsonString, std::vector<std::string_view>* wrongKeys) {
  IconAd ad;
  if (!FillRecord(jsonString, ad, kIconAdFields, wrongKeys)) return std::nullopt;
  return ad;
}

void IconAd::CallIcon() const {
  const ServerIconAD* server = ServerIconAD::serverAdInstance.get();
  const std::string host = server ? server->storeHost : std::string(ServerIconAD::kDefaultStoreHost);
  // The id comes from the server: encoded, it can only ever be the one query value.
  Device::OpenURL("https://" + host + "/store/apps/details?id=" + UrlEncode(bundle_id));
  // Http sends nothing for an address that is not http or https; the answer is not wanted.
  if (Engine* engine = Engine::CurrentOrNull(); engine && !hit_link.empty()) engine->Service<Http>().Get(hit_link);
}
