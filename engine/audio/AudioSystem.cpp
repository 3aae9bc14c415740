#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(Scene&) {}

void AudioSystem::Add(AudioSource& s) {
    auto it = std::lower_bound(sources_.begin(), sources_.end(), &s,
                               [](const AudioSource* a, const AudioSource* b) {
                                   return a->instanceId() < b->instanceId();
                               });
    if (it != sources_.end() && *it == &s) return;
    sources_.insert(it, &s);
}

void AudioSystem::Remove(AudioSource& s) {
    auto it = std::find(sources_.begin(), sources_.end(), &s);
    if (it != sources_.end()) sources_.erase(it);
}

void AudioSystem::BeforeUpdate() {
    const float dt = Time::unscaledDeltaTime();
    for (AudioSource* s : sources_) s->Tick(dt);
}

}  // namespace engine
