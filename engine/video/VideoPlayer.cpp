/*
 * Runs a video as a clock, time_, from which the picture is derived: the frame is the whole part
 * of time_ * fps. Prepare ties the player to its current clip and resets the clock, Play and Pause
 * switch the clock and the sound together, and Tick moves the clock and deals with the end of the
 * clip. The public `clip` can be replaced at any moment, so Prepare, Play and Tick compare it with
 * preparedClip_, the clip the state belongs to.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoSystem.h"

namespace engine {

ORVIK_REGISTER_COMPONENT(engine::VideoPlayer, "VideoPlayer", s) {
    s.field("clip", &VideoPlayer::clip)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .field("targetImage", &VideoPlayer::targetImage)
        .field("targetRenderer", &VideoPlayer::targetRenderer)
        .method("Play", &VideoPlayer::Play)
        .method("Pause", &VideoPlayer::Pause)
        .method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Prepare() {
    // Returning early keeps time_ and paused_, which is what lets Play resume after Pause.
    if (prepared_ && preparedClip_ == clip.get()) return;
    sound_.Stop();
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    // Matches no real index, so showFrame(0) below is not taken for a repeat of the frame already
    // shown.
    frame_ = -1;
    preparedClip_ = clip.get();
    prepared_ = clip && clip->frameCount() > 0;
    if (!clip) Log::Warning("VideoPlayer on \"" + gameObject().name() + "\": no clip to prepare");
    if (prepared_) showFrame(0);
}

void VideoPlayer::startSound() {
    if (clip && clip->audio) sound_.Start(*clip->audio, audioVolume_, isLooping);
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("VideoPlayer on \"" + gameObject().name() +
                     "\": cannot play while it is switched off");
        return;
    }
    // A new clip set during playback gets past this test, and Prepare then resets the player for
    // it.
    if (playing_ && preparedClip_ == clip.get()) return;
    Prepare();
    if (!prepared_) return;
    if (time_ >= length()) {  // played to the end before: start over
        time_ = 0.0;
        showFrame(0);
    }
    // A paused voice goes on from where it was. Prepare clears paused_ for a new clip, so that one
    // gets its own sound from the start.
    if (paused_)
        sound_.SetPaused(false);
    else
        startSound();
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    sound_.SetPaused(true);
}

// Leaves the picture and the prepared state alone; only the clock, the flags and the sound are
// reset.
void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    sound_.Stop();
}

void VideoPlayer::setTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, length());
    // At 12 fps, 1.3 seconds gives 15.6 and so frame 15. In a clip of 48 frames the full length of
    // 4 seconds gives 48, which showFrame brings back to 47.
    if (prepared_) showFrame(static_cast<long>(std::floor(time_ * clip->fps)));
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    if (track != 0) {
        Log::Warning("VideoPlayer on \"" + gameObject().name() + "\": no audio track " +
                     std::to_string(track));
        return;
    }
    // Remembered as well as applied, so that a sound started later begins at this volume.
    audioVolume_ = std::clamp(volume, 0.0f, 1.0f);
    sound_.SetVolume(audioVolume_);
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
    return track == 0 ? audioVolume_ : 0.0f;
}

void VideoPlayer::showFrame(long index) {
    if (!clip || clip->frameCount() == 0) return;
    index = std::clamp(index, 0L, static_cast<long>(clip->frameCount()) - 1);
    // Targets are written only when the frame changes, not on every tick.
    if (index == frame_) return;
    frame_ = index;
    std::shared_ptr<Sprite> picture;
    // A clip read without resources has paths but no pictures; the target is then given an empty
    // sprite.
    if (static_cast<size_t>(index) < clip->frames.size())
        picture = clip->frames[static_cast<size_t>(index)];
    // Only the first target found gets the picture.
    if (Image* img = targetImage.get())
        img->sprite = picture;
    else if (SpriteRenderer* r = targetRenderer.get())
        r->sprite = picture;
    else if (auto* own = gameObject().GetComponent<Image>())
        own->sprite = picture;
    else if (auto* ownR = gameObject().GetComponent<SpriteRenderer>())
        ownR->sprite = picture;
}

void VideoPlayer::Tick(float dt) {
    if (!playing_ || !clip) return;
    // Prepare clears playing_, so the new clip waits on its first frame until Play is called.
    if (preparedClip_ != clip.get()) {  // the clip was replaced while playing
        prepared_ = false;
        Prepare();
        return;
    }
    const double len = clip->length();
    time_ += static_cast<double>(dt) * playbackSpeed;
    if (time_ >= len) {
        if (isLooping) {
            // Keeps the overshoot, so loops do not drift: with a length of 4, a time of 4.3
            // becomes 0.3. A step spanning several passes still runs the handlers once.
            time_ = len > 0.0 ? std::fmod(time_, len) : 0.0;
        } else {
            // Resting exactly on the length is what tells the next Play to start over.
            time_ = len;
            playing_ = false;
            sound_.Stop();
        }
        showFrame(static_cast<long>(std::floor(time_ * clip->fps)));
        // A handler may stop, restart or switch this player off; each sees the list as it stood.
        auto handlers = loopPointReached;
        for (auto& h : handlers)
            if (h) h(*this);
        // The handlers may have changed the player's state, so nothing more is done with it in
        // this step.
        return;
    }
    showFrame(static_cast<long>(std::floor(time_ * clip->fps)));
    sound_.SetVolume(audioVolume_);
}

void VideoPlayer::OnEnable() {
    // Joins the system first, so that a clip started by playOnAwake is ticked.
    scene().system<VideoSystem>().Add(*this);
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    if (auto* sys = scene().findSystem<VideoSystem>()) sys->Remove(*this);
}

}  // namespace engine
