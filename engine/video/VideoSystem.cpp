#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/scene/CreationOrder.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

VideoSystem::VideoSystem(Scene&) {}

void VideoSystem::Add(VideoPlayer& p) { InsertInCreationOrder(players_, p); }

void VideoSystem::Remove(VideoPlayer& p) { EraseFrom(players_, p); }

void VideoSystem::BeforeUpdate() {
    // End-of-clip handlers may switch players on or off: walk a checked copy.
    std::vector<Ref<VideoPlayer>> batch(players_.begin(), players_.end());
    const float dt = Time::unscaledDeltaTime();
    for (auto& ref : batch)
        if (VideoPlayer* p = ref.get(); p && p->isActiveAndEnabled()) p->Tick(dt);
}

}  // namespace engine
