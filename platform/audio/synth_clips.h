#pragma once
// The game's sounds, made in code so that the repository holds no recordings. Every call
// makes the same samples (mono, 44100 Hz).
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace engine {

enum class SynthSound { Click, Engine, Horn, Win, Lose, Kick, Crash, Siren, Jingle };
inline constexpr SynthSound kAllSynthSounds[] = {SynthSound::Click, SynthSound::Engine, SynthSound::Horn,
                                                 SynthSound::Win,   SynthSound::Lose,   SynthSound::Kick,
                                                 SynthSound::Crash, SynthSound::Siren,  SynthSound::Jingle};

// The clip's name: "click", "engine", …
std::string_view ToString(SynthSound sound);
// A new clip of that sound. Engine (1 s) and Siren (2 s) loop without a seam; the engine is a
// low tone rich in harmonics whose pitch the bike raises with its revolutions.
std::shared_ptr<const AudioClip> Synthesize(SynthSound sound);

}  // namespace engine
