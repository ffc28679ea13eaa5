#pragma once
// The one path by which the game's process-wide state goes back to how a fresh start finds it.
// It resets GameSettings and GameManager, and every static of a game component that is not an
// instance field registers its reset here from its own .cpp; a fresh engine (each test) calls
// ResetAll once. Such a static is defined in the .cpp that registers its reset, not inline in its
// header: a program that can touch it then links its reset too.
#include <functional>

namespace statics {

// Adds a reset that every later ResetAll runs. Returns true, so that a file can register from a
// namespace-scope initialiser: `const bool kReset = statics::RegisterReset([] { ... });`.
bool RegisterReset(std::function<void()> reset);

// Runs every registered reset, in the order registered.
void ResetAll();

}  // namespace statics
