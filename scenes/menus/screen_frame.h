#pragma once
// The frame the selection screens share: backdrop, title bar and a back button "BackButton"
// that sends backMethod to screen.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace scenes {

void ScreenFrame(engine::Transform& hud, engine::Color tint, const std::string& title, engine::GameObject& screen,
                 const std::string& backMethod);

}  // namespace scenes
