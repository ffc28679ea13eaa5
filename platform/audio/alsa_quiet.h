#pragma once
// ALSA prints its own error lines to stderr when it finds no sound card, before SDL falls back to
// its dummy driver and the game logs one clear line of its own. This silences ALSA's printing.

namespace engine {

// Hands ALSA's library an error printer that prints nothing. Call before SDL opens audio; does
// nothing where there is no ALSA library to load. Safe to call more than once.
void QuietAlsaErrors();

}  // namespace engine
