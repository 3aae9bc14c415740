/*
 * Keeps raw pointers to the sources that AudioSource adds in OnEnable and removes in OnDisable,
 * and ticks them in creation order with one shared unscaled step.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/CreationOrder.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(Scene&) {}

void AudioSystem::Add(AudioSource& s) { InsertInCreationOrder(sources_, s); }

void AudioSystem::Remove(AudioSource& s) { EraseFrom(sources_, s); }

void AudioSystem::BeforeUpdate() {
    const float dt = Time::unscaledDeltaTime();
    for (AudioSource* s : sources_) s->Tick(dt);
}

}  // namespace engine
