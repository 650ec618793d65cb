/*
 * Plays keyframed clips on a scene object and its descendants. Each frame Update passes the frame
 * time to Advance, which moves the enabled states on, has Sample pose the objects layer by layer
 * and then ends the states that have played through. Sample turns a state's running time into a
 * time within the clip by its wrap mode, and the clip interpolates its keys there. Play and Stop
 * only change the states; the pose follows at the next Sample.
 */
#include "engine/core/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// The value of a key list at `time`: linear between the two keys around it, held outside them.
template <typename T, typename Mix>
T Evaluate(const std::vector<std::pair<float, T>>& keys, float time, Mix mix) {
    // The list must not be empty and must be sorted by time. These two returns leave a time
    // strictly between the first and last key, so the search below finds neither begin nor end.
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const std::pair<float, T>& key) { return t < key.first; });
    // With keys at 0, 1 and 3, time 2 lies between 1 and 3 at the fraction 0.5. Where inner keys
    // share a time, the last of them counts from that time on, which allows a jump.
    auto before = after - 1;
    const float span = after->first - before->first;
    return mix(before->second, after->second, span > 0 ? (time - before->first) / span : 1.0f);
}

// The time within the clip that a state `time` seconds in shows.
float WrapTime(float time, float length, WrapMode mode) {
    // Also keeps fmod from dividing by zero.
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            // fmod keeps the sign of its argument: -0.25 in a clip of length 1 becomes 0.75.
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(std::abs(time), 2 * length);
            // The second half of the double period runs backwards: with length 1, time 1.25 shows
            // 0.75.
            return t > length ? 2 * length - t : t;
        }
        default: return std::clamp(time, 0.0f, length);
    }
}

}  // namespace

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const auto& track : tracks) {
        GameObject* target = root.FindDescendant(track.path);
        if (!target) continue;
        Transform& t = target->transform();
        // A part without keys is left as it is, so a clip on a higher layer can override the
        // rotation alone and keep the position set below it.
        if (!track.localPosition.empty()) t.SetLocalPosition(Evaluate(track.localPosition, time, Lerp));
        if (!track.localRotation.empty()) t.SetLocalRotation(Evaluate(track.localRotation, time, Quaternion::Slerp));
        if (!track.localScale.empty()) t.SetLocalScale(Evaluate(track.localScale, time, Lerp));
    }
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
    if (!added) return;
    auto state = std::make_unique<AnimationState>(name, std::move(added));
    for (auto& s : _states)
        if (s->name() == name) {
            // The replaced state is destroyed, so pointers to it from GetState or states() become
            // invalid. The new one starts disabled at time 0.
            s = std::move(state);
            return;
        }
    _states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(_states, [&](const std::unique_ptr<AnimationState>& s) { return s->name() == name; });
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> all;
    for (const auto& s : _states) all.push_back(s.get());
    return all;
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : _states)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    // A state that already bears the clip's name is used as it is, even if it was added with
    // another clip.
    if (!GetState(clip->name)) AddClip(clip, clip->name);
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) return false;
    // States on other layers play on. The chosen state keeps its time, so a call in every frame
    // does not restart it.
    for (const auto& other : _states)
        if (other.get() != state && other->layer == state->layer && other->enabled) {
            other->enabled = false;
            other->time = 0;
        }
    state->enabled = true;
    state->weight = 1;
    return true;
}

void Animation::Stop() {
    for (const auto& s : _states) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s && s->enabled;
}

WrapMode Animation::ModeOf(const AnimationState& state) const {
    // The state's own mode comes first, then the component's, then the clip's, and Once if all
    // three are Default.
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return state.clip().wrapMode == WrapMode::Default ? WrapMode::Once : state.clip().wrapMode;
}

void Animation::Sample() {
    std::vector<AnimationState*> playing;
    for (const auto& s : _states)
        if (s->enabled && s->weight > 0) playing.push_back(s.get());
    // The stable sort keeps the order of adding within a layer, so of two states that set the same
    // part the later one wins.
    std::stable_sort(playing.begin(), playing.end(),
                     [](const AnimationState* a, const AnimationState* b) { return a->layer < b->layer; });
    for (AnimationState* s : playing) s->clip().SampleAnimation(gameObject(), WrapTime(s->time, s->length(), ModeOf(*s)));
}

void Animation::Advance(float seconds) {
    for (const auto& s : _states)
        if (s->enabled) s->time += seconds * s->speed;
    // Posing comes before the end check: a clip of length 1 that goes from 0.9 to 1.1 is clamped
    // to its last pose, and only then disabled and rewound.
    Sample();
    // A clip played once ends on its last pose and rewinds.
    for (const auto& s : _states) {
        // ClampForever passes over this end, so its state stays enabled and holds the last pose
        // while its time runs on.
        if (!s->enabled || ModeOf(*s) != WrapMode::Once) continue;
        // A state with negative speed ends at the clip's start instead.
        if ((s->speed >= 0 && s->time >= s->length()) || (s->speed < 0 && s->time <= 0)) {
            s->enabled = false;
            s->time = 0;
        }
    }
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() { Advance(Time::deltaTime()); }

}  // namespace Engine
