#include "promo/server_icon_ad.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/statics.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/net/backoff.h"
#include "platform/net/http.h"
#include "platform/net/image.h"
#include "platform/net/image_decoder.h"
#include "platform/render/scene/sprite_collection.h"

std::string ServerIconAD::catalogueOverride;

namespace {
[[maybe_unused]] const bool kReset = statics::RegisterReset([] { ServerIconAD::catalogueOverride.clear(); });
}  // namespace

using namespace engine;

namespace {

// The catalogue's first `most` records, cut at every "}": the server sends flat records only,
// so a value holding "}" (or a nested object) breaks a record, and that record fails to parse.
std::vector<std::string> SplitRecords(std::string_view body, std::size_t most) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t close = body.find('}'); close != std::string_view::npos && pieces.size() < most;
       close = body.find('}', start)) {
    std::string_view piece = body.substr(start, close - start);
    // The "[" before the first record, the "," before each later one.
    if (!piece.empty()) piece.remove_prefix(1);
    pieces.push_back(std::string(piece) + "}");
    start = close + 1;
  }
  return pieces;
}

// Why a catalogue request brought no catalogue, for the log.
std::string FailureOf(const HttpRequest& request) {
  if (!request.succeeded()) return request.error();
  return "HTTP status " + std::to_string(request.responseCode());
}

// A texture of its own for the icon; the decoded rows run top-down, a texture's bottom-up.
std::shared_ptr<Texture2D> MakeTexture(const engine::DecodedImage& image) {
  auto texture = std::make_shared<Texture2D>(image.width, image.height);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> pixels(image.rgba.size());
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const auto from = image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row);
    std::copy(from, from + static_cast<std::ptrdiff_t>(row), pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  texture->name = "promo icon";
  texture->wrapMode = WrapMode::Clamp;  // no bleeding of the far edge into an icon's border
  texture->SetPixels(std::move(pixels));
  return texture;
}

}  // namespace

void ServerIconAD::Awake() {
  if (serverAdInstance && serverAdInstance.get() != this) {
    Destroy(gameObject());
    return;
  }
  serverAdInstance = this;
  DontDestroyOnLoad(gameObject());
  const std::string url = catalogueOverride.empty() ? fetchURL : catalogueOverride;
  if (url.empty()) {
    Log("cross-promotion: no catalogue address; no icons this run");
    return;
  }
  StartCoroutine(FetchAds(url));
}

void ServerIconAD::OnDestroy() {
  if (serverAdInstance.get() == this) serverAdInstance = nullptr;
}

Routine ServerIconAD::FetchAds(std::string url) {
  Backoff retry(kFirstRetrySeconds, kLongestRetrySeconds);
  for (;;) {
    if (Device::internetReachability() == NetworkReachability::NotReachable) {
      co_await WaitForSeconds{static_cast<float>(waitTime)};
      if (waitTime <= 9) ++waitTime;
      continue;
    }
    const std::shared_ptr<HttpRequest> request = Engine::Current().Service<Http>().Get(url);
    co_await request;
    if (request->result() == HttpResult::Refused) {
      // Asking again could never succeed.
      Log("cross-promotion: catalogue address refused (" + request->error() + "); no icons this run");
      co_return;
    }
    if (!request->succeeded() || request->responseCode() != 200) {
      // Real seconds: the server's trouble does not pause with the game.
      const double delay = retry.Next();
      Log("cross-promotion: no catalogue (" + FailureOf(*request) + "); asking again in " +
          std::to_string(static_cast<int>(delay)) + " s");
      co_await WaitForSecondsRealtime{static_cast<float>(delay)};
      continue;
    }
    if (!ReadCatalogue(request->text())) co_return;
    adsFetched = true;
    for (int id : wantedIds_) StartCoroutine(LoadIcon(id));
    co_return;
  }
}

bool ServerIconAD::ReadCatalogue(std::string_view body) {
  const std::vector<std::string> pieces = SplitRecords(body, kMaxRecords + 1);
  if (pieces.size() > kMaxRecords) {
    Log("cross-promotion: the catalogue holds more than " + std::to_string(kMaxRecords) +
        " records; the rest are not read");
  }
  for (std::size_t i = 0; i < pieces.size() && i < kMaxRecords; ++i) {
    const std::string where = "cross-promotion: catalogue record " + std::to_string(i + 1);
    std::vector<std::string_view> wrongKeys;
    std::optional<IconAd> ad = IconAd::CreateIconFromJSON(pieces[i], &wrongKeys);
    if (!ad) {
      Log(where + " is not a JSON object; reading stops there, no icons this run");
      return false;
    }
    // Taken as 0, it would show in the slot of another record.
    if (std::ranges::find(wrongKeys, "id") != wrongKeys.end()) {
      Log(where + " has an \"id\" that is not a whole number; skipped");
      continue;
    }
    for (std::string_view key : wrongKeys) {
      Log(where + ": \"" + std::string(key) + "\" is of the wrong type; left empty");
    }
    fetchedAds.push_back(std::move(*ad));
  }
  return true;
}

void ServerIconAD::WantIcon(int id) {
  if (!wantedIds_.insert(id).second) return;
  if (adsFetched) StartCoroutine(LoadIcon(id));
}

Routine ServerIconAD::LoadIcon(int id) {
  // The slot ends on the last match, so that is the one worth an image.
  for (std::size_t i = fetchedAds.size(); i-- > 0;) {
    // The scene may change the list while a download runs: the record must still be there.
    if (i >= fetchedAds.size() || fetchedAds[i].id != id || !fetchedAds[i].active) continue;
    const std::shared_ptr<HttpRequest> request =
        Engine::Current().Service<Http>().Get(fetchedAds[i].image_link, kImageLimits);
    co_await request;
    std::shared_ptr<ImageDecoding> decoding;
    if (request->succeeded()) {
      decoding = Engine::Current().Service<ImageDecoder>().Decode(request->bytes(), iconSide);
      co_await decoding;
    }
    if (i >= fetchedAds.size()) continue;
    if (!decoding || !decoding->image()) {
      const std::string why = request->succeeded() ? "not a PNG image" : request->error();
      Log("cross-promotion: no icon for record " + std::to_string(id) + " (" + why + ")");
      continue;
    }
    KeepIcon(fetchedAds[i], *decoding->image());
    co_return;
  }
}

void ServerIconAD::KeepIcon(IconAd& ad, const DecodedImage& image) {
  std::shared_ptr<Texture2D> texture = MakeTexture(image);
  // Named after the texture, so no two icons of the run share a name.
  ad.spriteRunTime = "promo/icon/" + std::to_string(texture->assetId());
  Engine::Current().Service<SpriteCollection>().Add(ad.spriteRunTime, texture);
  ad.myTexture = std::move(texture);
  ad.ready = true;
}

void ServerIconAD::SetPlacementsActive(std::size_t first, std::size_t last, bool active) {
  for (std::size_t i = first; i <= last && i < iconsPlacements.size(); ++i) {
    if (GameObject* placement = iconsPlacements[i].get()) placement->SetActive(active);
  }
}

void ServerIconAD::EnableMenuIconAd() { SetPlacementsActive(0, 1, true); }
void ServerIconAD::DisableMenuIconAd() { SetPlacementsActive(0, 1, false); }
void ServerIconAD::EnablePopupIconAd() { SetPlacementsActive(2, 2, true); }
void ServerIconAD::DisablePopupIconAd() { SetPlacementsActive(2, 2, false); }
