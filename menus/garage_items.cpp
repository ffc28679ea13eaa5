/*
 * Holds the rules both garage carousels share, as free functions without state of their own.
 * Purchases and lock checks go through PlayerPrefs, with the item's key built by the function the
 * caller passes. StepFade works on the caller's flags and alpha and reports the two moments the
 * caller must act on; SetAlpha then puts that alpha on the materials.
 */
#include "menus/garage_items.h"

#include "core/saved_keys.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text_label.h"

using namespace engine;

namespace garage {

int Price(int n) { return 500 * n + 500; }

std::string UnlockText(int n) { return "Unlock for\n" + std::to_string(Price(n)) + " coins"; }

// Item 0 returns before its key is read, so it needs no saved entry.
bool Unlocked(int n, ItemKey key) { return n == 0 || PlayerPrefs::GetInt(key(n)) == 1; }

bool Buy(int n, ItemKey key) {
  // The balance is not compared here; the caller checks it first, as YesPurchaseButton does. With
  // 3000 coins, item 2 costs 1500 and leaves 1500.
  const bool bought = PlayerPrefs::SetAll({{keys::kCoins, PlayerPrefs::GetInt(keys::kCoins) - Price(n)}, {key(n), 1}});
  GameObject* label = GameObject::Find("CoinsText");
  if (auto* text = label ? label->GetComponent<TextLabel>() : nullptr) {
    // Read back from the store, so a refused purchase shows the balance that is really saved.
    text->text = std::to_string(PlayerPrefs::GetInt(keys::kCoins));
  }
  return bought;
}

int Wrap(int index, int count) {
  if (count < 1) return 0;
  // The remainder keeps the sign in C++, hence the added count: with 5 items, -1 gives -1 + 5 = 4,
  // and 5 gives 0.
  return ((index % count) + count) % count;
}

int ValidIndex(int saved, int count) { return saved >= 0 && saved < count ? saved : 0; }

std::shared_ptr<const Texture2D> TextureAt(const std::vector<std::shared_ptr<const Texture2D>>& textures, int index) {
  // The sign is tested first, because a negative index cast to size_t would become a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= textures.size()) return nullptr;
  return textures[static_cast<std::size_t>(index)];
}

void SetTexture(const std::vector<std::shared_ptr<Material>>& materials, int first, int last,
                const std::shared_ptr<const Texture2D>& texture) {
  if (!texture) return;
  for (int i = first; i <= last && i >= 0 && static_cast<std::size_t>(i) < materials.size(); ++i) {
    if (const auto& material = materials[static_cast<std::size_t>(i)]) material->mainTexture = texture;
  }
}

void SetAlpha(const std::vector<std::shared_ptr<Material>>& materials, float alpha) {
  for (const auto& material : materials) {
    if (material) material->color.a = alpha;
  }
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* target = object.get()) target->SetActive(active);
}

FadeEvent StepFade(bool makeTransparent, bool fillColor, float& alpha, float dt) {
  if (makeTransparent) {
    // Gone already: the swap is pending.
    if (alpha <= 0) return FadeEvent::None;
    // A full fade takes half a second: at dt 0.02 alpha drops by 0.04 a frame.
    alpha -= 2 * dt;
    if (alpha > 0) return FadeEvent::None;
    alpha = 0;
    return FadeEvent::Out;
  }
  // Alpha already at 1 reports nothing, so In comes once per fade.
  if (!fillColor || alpha >= 1) return FadeEvent::None;
  alpha += 2 * dt;
  if (alpha < 1) return FadeEvent::None;
  alpha = 1;
  return FadeEvent::In;
}

}  // namespace garage
