// A small rule-based composer: each tune has a fixed character (tempo, metre,
// key, mode, instruments, groove) and a seeded generator that writes the
// chord progressions, melodies, bass lines and drum parts in song form.
#pragma once

#include "modfile.h"

namespace glimmo::soundgen {

// Throws std::out_of_range for an index outside 0..23.
TModSong ComposeTune(int index);

}  // namespace glimmo::soundgen
