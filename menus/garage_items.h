#pragma once
// What the garage's two carousels share: item prices and locks, index wrapping, the purchase,
// and the cross-fade of a model's materials.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/texture2d.h"

namespace garage {

// The saved key of item n: keys::Bike or keys::BikerDress.
using ItemKey = std::string (*)(int n);

// Coins item n costs: 500·n + 500 (1000 for item 1, 2500 for item 4).
int Price(int n);
// The locked item's label: "Unlock for\n<price> coins".
std::string UnlockText(int n);
// Item 0 always; item n once its key holds 1.
bool Unlocked(int n, ItemKey key);
// Saves 1 under item n's key and takes its price from "Coins", both or neither, and shows the
// saved balance on the label of the object "CoinsText" (when there is one). True when bought.
bool Buy(int n, ItemKey key);

// index wrapped into 0 .. count - 1 (0 when count < 1).
int Wrap(int index, int count);
// A saved index when it names one of count items, else 0.
int ValidIndex(int saved, int count);
// Entry index of a texture list, or null when it has none.
std::shared_ptr<const engine::Texture2D> TextureAt(const std::vector<std::shared_ptr<const engine::Texture2D>>& textures, int index);
// Gives materials[first .. last] (those present) the texture; a null texture changes nothing.
void SetTexture(const std::vector<std::shared_ptr<engine::Material>>& materials, int first, int last,
                const std::shared_ptr<const engine::Texture2D>& texture);
// Every material's colour keeps its red, green and blue and takes this alpha.
void SetAlpha(const std::vector<std::shared_ptr<engine::Material>>& materials, float alpha);

void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

// What one frame of a cross-fade did. Out: alpha reached 0, the texture swap is due. In: alpha
// reached 1, the change has settled.
enum class FadeEvent { None, Out, In };
// One frame of a cross-fade, dt scaled seconds: alpha falls (makeTransparent) or rises (fillColor)
// by 2 a second and is clamped to 0 .. 1. The edges count as reached, so a fade can never stall
// one step short of them.
FadeEvent StepFade(bool makeTransparent, bool fillColor, float& alpha, float dt);

}  // namespace garage
