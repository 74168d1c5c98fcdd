/*
 * Counts each play before queuing it, so clips dropped by a full queue still count.
 */
#include "AudioSource.h"

#include "Engine.h"

namespace eng {

void AudioSource::play() {
    ++plays_;
    engine().audio().play(clip, volume);
}

}  // namespace eng
