/*
 * Ties a renderer to one engine at a time, leaving the earlier one before joining the next.
 */
#include "platform/render/scene/renderer.h"

namespace engine {

Renderer::~Renderer() { Uninstall(); }

void Renderer::Install(Engine& engine) {
  Uninstall();
  engine.AddSystem(FramePhase::BeforeFrame, *this);
  engine.AddSystem(FramePhase::Draw, *this);
  engine_ = &engine;
}

void Renderer::Uninstall() {
  // An engine that is no longer the current one is forgotten without being touched.
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(*this);
  engine_ = nullptr;
}

}  // namespace engine
