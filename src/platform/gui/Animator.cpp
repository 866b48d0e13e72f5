#include "platform/gui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace UI {

namespace {
const std::string kNone;
// A state handing over to others with zero durations could go on for ever in one frame.
constexpr int kMaxHandOversPerFrame = 16;
}  // namespace

void Animator::AddState(State state) {
    if (state.duration < 0) state.duration = 0;
    for (auto& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    if (defaultState_.empty()) defaultState_ = state.name;
    states_.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::SetDefaultState(std::string_view name) { defaultState_ = std::string(name); }

const Animator::State* Animator::Find(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const State* state = Find(name);
    if (!state) {
        Engine::Log::Warning("Animator on {0}: no state named \"{1}\"", gameObject()->name(), std::string(name));
        return;
    }
    Enter(*state, normalizedTime);
}

void Animator::Enter(const State& state, float normalizedTime) {
    current_ = static_cast<int>(&state - states_.data());
    time_ = std::max(0.0f, normalizedTime) * state.duration;
    ended_ = false;
    Sample();
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo() const {
    StateInfo info;
    if (current_ < 0) return info;
    const State& s = states_[static_cast<size_t>(current_)];
    info.name = s.name;
    info.length = s.duration;
    info.loop = s.loop;
    info.normalizedTime = s.duration > 0 ? time_ / s.duration : 1;
    if (!s.loop) info.normalizedTime = std::min(info.normalizedTime, 1.0f);
    return info;
}

const std::string& Animator::currentState() const {
    return current_ < 0 ? kNone : states_[static_cast<size_t>(current_)].name;
}

bool Animator::isPlaying() const { return current_ >= 0 && !ended_; }

void Animator::Sample() const {
    if (current_ < 0) return;
    const State& s = states_[static_cast<size_t>(current_)];
    if (!s.sample) return;
    float t = s.duration > 0 ? time_ / s.duration : 1;
    // A loop shows the pose of the turn it is in.
    t = s.loop ? t - std::floor(t) : std::min(t, 1.0f);
    std::function<void(float)> sample = s.sample;  // the sample may add or replace states
    Engine::Guard("Animator state", [&] { sample(t); });
}

void Animator::EnterDefault() {
    if (const State* s = Find(defaultState_)) Enter(*s, 0);
}

void Animator::OnEnable() {
    // The first enabling comes with the component's creation, before the prefab has added
    // the states; Start enters the default state then.
    if (enabledBefore_) EnterDefault();
    enabledBefore_ = true;
}

void Animator::Start() {
    if (current_ < 0) EnterDefault();
}

void Animator::Update() {
    if (current_ < 0 || ended_) return;
    float dt = updateMode == UpdateMode::UnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    time_ += dt * speed;
    for (int handOvers = 0; handOvers < kMaxHandOversPerFrame; ++handOvers) {
        const State& s = states_[static_cast<size_t>(current_)];
        if (s.loop || time_ < s.duration) break;
        // The end of a non-looping state: show its last pose, report it, then hand over with
        // the time left over so chained states keep their rhythm.
        float over = time_ - s.duration;
        time_ = s.duration;
        std::string name = s.name, next = s.next;
        Sample();
        ended_ = true;
        onStateEnd.Invoke(name);
        // A listener may have played another state already.
        if (!ended_ || next.empty() || !IsAlive()) return;
        const State* n = Find(next);
        if (!n) {
            Engine::Log::Warning("Animator on {0}: no state named \"{1}\"", gameObject()->name(), next);
            return;
        }
        current_ = static_cast<int>(n - states_.data());
        time_ = over;
        ended_ = false;
    }
    Sample();
}

}  // namespace UI
