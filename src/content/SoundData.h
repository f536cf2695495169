#pragma once
// The game's sound clips from data/sounds.json: a recipe for each clip (tones, filtered noise and
// melodies with their envelopes, made by the host's synthesiser) and which clip each of the sound
// manager's sources plays.
//
// {"sources": {"buttonClick": clip, "ballKick": clip, "goalCelebrate": clip,
//              "stadiumAtmosphere": clip, "gameSound": clip, "ballBounce": clip},
//  "clips": {name: {"length": s, "gain": g, "loopBlend": s, "layers": [layer, ...]}}}
// A layer: {"kind": "tone" | "noise" | "melody", "start", "length", "gain",
//           "envelope": {"attack", "decay", "release", "wobbleRate", "wobbleDepth"},
//           tones and melodies: "wave" (sine, triangle, square, saw), "frequency", "frequencyEnd",
//             "glide", "harmonics": [...], "vibratoRate", "vibratoDepth", "voices", "detune";
//           every kind: "lowPass", "highPass", "poles", "band", "bandWidth", "seed";
//           notes, for melodies and for rhythms of noise: "tempo", "repeat",
//             "notes": "C4:1 E4:0.5 -:1 x:1 ..." (a name with # for sharps and an octave, - for a
//             rest or x for the layer's own frequency, then the beats), or an array of such
//             strings played one after another (a bar each, say)}

#include <string>

#include "content/DataFile.h"
#include "host/audio/Synth.h"
#include "presentation/SoundManager.h"

namespace Content {

host::audio::ClipRecipe ReadClipRecipe(const DataValue& clip);
// The six clips of the sound manager, each made once per process and shared.
Managers::SoundManager::Clips LoadSounds(const std::string& file = "sounds.json");

}  // namespace Content
