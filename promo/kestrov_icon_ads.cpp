#include "promo/kestrov_icon_ads.h"

#include <cstddef>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "promo/server_icon_ad.h"

using namespace engine;

void KestrovIconAds::OnEnable() {
  if (showingAd) return;
  SetWidgetsEnabled(false);
  StartCoroutine(CheckForAd());
}

// Disabling only the component leaves its routines running; a second enable would then poll
// twice.
void KestrovIconAds::OnDisable() { StopAllCoroutines(); }

Routine KestrovIconAds::CheckForAd() {
  while (!showingAd) {
    StartCoroutine(LookUpAd());
    co_await WaitForSeconds{1};
  }
}

Routine KestrovIconAds::LookUpAd() {
  co_await WaitForSeconds{0.5f};
  ServerIconAD* server = ServerIconAD::serverAdInstance.get();
  if (!server) co_return;
  server->WantIcon(indexOfAd);
  if (!server->adsFetched) co_return;
  // With several matches the slot ends on the last one.
  for (std::size_t i = 0; i < server->fetchedAds.size(); ++i) {
    const IconAd& ad = server->fetchedAds[i];
    if (ad.id != indexOfAd || !ad.active || !ad.ready) continue;
    tempIndex = static_cast<int>(i);
    ShowAdIcon();
  }
}

void KestrovIconAds::ShowAdIcon() {
  ServerIconAD* server = ServerIconAD::serverAdInstance.get();
  if (!server || tempIndex < 0 || static_cast<std::size_t>(tempIndex) >= server->fetchedAds.size()) return;
  const IconAd& ad = server->fetchedAds[static_cast<std::size_t>(tempIndex)];
  if (!ad.ready) return;
  Image* image = GetComponent<Image>();
  const bool newPicture = image && image->spriteName != ad.spriteRunTime;
  if (image) image->spriteName = ad.spriteRunTime;
  // Shown already: only the picture follows tempIndex; one handler, so one tap is one click.
  if (!showingAd) {
    showingAd = true;
    if (Button* button = GetComponent<Button>()) {
      button->onClick.AddListener([slot = Ref<KestrovIconAds>(this)] {
        if (KestrovIconAds* live = slot.get()) live->OnIconClicked();
      });
    }
    SetWidgetsEnabled(true);
    server->attachedObjects.emplace_back(gameObject());
  }
  if (newPicture) TraceIcon(ad);
}

// QA sees which record's picture each slot shows, and its size, once per change of picture.
void KestrovIconAds::TraceIcon(const IconAd& ad) const {
  const Engine* engine = Engine::CurrentOrNull();
  Trace* trace = engine ? engine->trace() : nullptr;
  if (!trace) return;
  auto line = trace->Event("icon");
  line.Str("object", gameObject().path()).Int("id", ad.id);
  line.Int("width", ad.myTexture ? ad.myTexture->width() : 0).Int("height", ad.myTexture ? ad.myTexture->height() : 0);
}

void KestrovIconAds::OnIconClicked() {
  if (!showingAd) return;
  const ServerIconAD* server = ServerIconAD::serverAdInstance.get();
  if (!server || tempIndex < 0 || static_cast<std::size_t>(tempIndex) >= server->fetchedAds.size()) return;
  server->fetchedAds[static_cast<std::size_t>(tempIndex)].CallIcon();
}

void KestrovIconAds::SetWidgetsEnabled(bool enabled) {
  if (Image* image = GetComponent<Image>()) image->SetEnabled(enabled);
  if (Button* button = GetComponent<Button>()) button->SetEnabled(enabled);
}
