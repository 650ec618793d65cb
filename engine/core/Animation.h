#pragma once
// Animation of scene objects by named states. A clip holds keyframed tracks of the local
// position, rotation and scale of the object and of its descendants (by their path of names);
// an Animation component keeps one state per clip it was given, in the order given, each with
// its own time, speed, wrap mode, layer and enabled flag. Every frame the component advances
// the enabled states by the frame time and applies them from the lowest layer to the highest,
// so that a higher layer overrides what a lower one set (no blending by weight). Main thread.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;

// What happens at the end of a clip. Default: the clip's own mode (for a clip: Once).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

// Keys of one transform, each list ordered by time (seconds); values between keys are linear
// (rotations spherical), values outside the keys those of the first or last key.
struct TransformTrack {
    std::string path;  // names below the animated object, "Arm/Hand"; empty for the object itself
    std::vector<std::pair<float, Vector3>> localPosition;
    std::vector<std::pair<float, Quaternion>> localRotation;
    std::vector<std::pair<float, Vector3>> localScale;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    std::vector<TransformTrack> tracks;

    // Poses `root` and its descendants as at `time` seconds into the clip (tracks whose path
    // names no object are skipped).
    void SampleAnimation(GameObject& root, float time) const;
};

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
        : _name(std::move(name)), _clip(std::move(clip)) {}

    const std::string& name() const { return _name; }
    const AnimationClip& clip() const { return *_clip; }
    float length() const { return _clip->length; }

    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;
    int layer = 0;
    float time = 0;  // seconds since the state began (not wrapped)
    float speed = 1;
    float weight = 0;

private:
    std::string _name;
    std::shared_ptr<const AnimationClip> _clip;
};

class Animation : public Component {
public:
    // The clip played when the component is enabled, with playAutomatically.
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;
    // The wrap mode of states that have none of their own.
    WrapMode wrapMode = WrapMode::Default;

    // Adds a state named `name` for the clip (replacing one of that name, keeping its place).
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    // In the order the clips were added.
    std::vector<AnimationState*> states() const;
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }

    // Plays the default clip; false without one.
    bool Play();
    // Enables the state at full weight and stops the other states of its layer; a state that is
    // already playing goes on from where it is. False (nothing changes) for an unknown name.
    bool Play(std::string_view name);
    // Stops (and rewinds) every state, or the named one.
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Advances every enabled state by `seconds` and poses the objects; the frame does this
    // with its own duration.
    void Advance(float seconds);
    // Poses the objects for the states' present times.
    void Sample();

protected:
    void OnEnable() override;
    void Update() override;

private:
    WrapMode ModeOf(const AnimationState& state) const;
    std::vector<std::unique_ptr<AnimationState>> _states;
};

}  // namespace Engine
