#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

VideoSystem::VideoSystem(Scene&) {}

void VideoSystem::Add(VideoPlayer& p) {
    auto it = std::lower_bound(players_.begin(), players_.end(), &p,
                               [](const VideoPlayer* a, const VideoPlayer* b) {
                                   return a->instanceId() < b->instanceId();
                               });
    if (it != players_.end() && *it == &p) return;
    players_.insert(it, &p);
}

void VideoSystem::Remove(VideoPlayer& p) {
    auto it = std::find(players_.begin(), players_.end(), &p);
    if (it != players_.end()) players_.erase(it);
}

void VideoSystem::BeforeUpdate() {
    // End-of-clip handlers may switch players on or off: walk a checked copy.
    std::vector<Ref<VideoPlayer>> batch(players_.begin(), players_.end());
    const float dt = Time::unscaledDeltaTime();
    for (auto& ref : batch)
        if (VideoPlayer* p = ref.get(); p && p->isActiveAndEnabled()) p->Tick(dt);
}

}  // namespace engine
