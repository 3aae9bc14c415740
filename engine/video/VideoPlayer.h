#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/video/VideoClip.h"

namespace engine {

class Image;
class SpriteRenderer;

// Plays a VideoClip: shows its current frame on a UI Image or a SpriteRenderer and plays its
// sound track as audio track 0. Time runs on real frame time, like sound.
//
// The picture goes to `targetImage`, else `targetRenderer`, else an Image or SpriteRenderer on the
// same object. At the end a non-looping video stops on its last frame (isPlaying false) and the
// loopPointReached handlers run; a looping one starts over and runs them at every pass.
class VideoPlayer : public Behaviour {
    ORVIK_COMPONENT("VideoPlayer")
  public:
    std::shared_ptr<VideoClip> clip;
    bool playOnAwake = false;
    bool isLooping = false;
    float playbackSpeed = 1.0f;
    Ref<Image> targetImage;
    Ref<SpriteRenderer> targetRenderer;

    // Called, in order, whenever playback reaches the end of the clip.
    std::vector<std::function<void(VideoPlayer&)>> loopPointReached;

    // Makes the first frame ready; Play does this itself.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    // Starts or resumes; nothing when already playing.
    void Play();
    void Pause();
    // Ends playback and goes back to the start.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return prepared_ && !playing_ && paused_; }

    double time() const { return time_; }
    void setTime(double seconds);
    // Index of the frame shown, -1 before the first.
    long frame() const { return frame_; }
    long frameCount() const { return clip ? clip->frameCount() : 0; }
    double length() const { return clip ? clip->length() : 0.0; }
    int width() const { return clip ? clip->width : 0; }
    int height() const { return clip ? clip->height : 0; }

    // Volume (0..1) of the sound track; only track 0 exists.
    void SetDirectAudioVolume(int track, float volume);
    float GetDirectAudioVolume(int track) const;

    // One step of the video clock (VideoSystem).
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void showFrame(long index);
    void startSound();

    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    long frame_ = -1;
    float audioVolume_ = 1.0f;
    AudioVoice sound_;
    const VideoClip* preparedClip_ = nullptr;
};

}  // namespace engine
