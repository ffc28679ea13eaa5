/*
 * Gives a selection screen its backdrop, its title bar and a back button whose click is sent to
 * the screen's own object.
 */
#include "scenes/menus/screen_frame.h"

#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/race/hud_kit.h"

namespace scenes {

void ScreenFrame(engine::Transform& hud, engine::Color tint, const std::string& title, engine::GameObject& screen,
                 const std::string& backMethod) {
  const engine::Vector2 half = menu::HalfScreen();
  menu::Backdrop(hud, tint);
  engine::Transform& bar = menu::TitleBar(hud, title);
  // The x of -5.4 leaves 0.25 between the button and the left edge. The caption is empty because
  // the arrow takes its place.
  engine::Button& back = menu::TapButton("BackButton", bar, {-half.x + 1.0f, 0, menu::kFront}, {1.5f, 0.75f},
                                         menu::colors::kSlate, "", screen, backMethod);
  hud::Anchor(back.gameObject(), {-1, 0});
  engine::Sprite& arrow = menu::Picture("Arrow", back.transform(), {0, 0, 2 * menu::kFront}, {0.5f, 0.5f}, menu_art::kArrow);
  // The art points right, so it is mirrored to point back.
  arrow.flipX = true;
}

}  // namespace scenes
