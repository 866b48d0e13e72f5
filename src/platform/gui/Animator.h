#pragma once
// Plays named states, one at a time, each lasting a set time: a state can loop, hand over to
// another state when it ends, and drive whatever it animates through a function of its
// normalised time (0 at the start, 1 at the end; a loop passes the time within its turn).
// Prefabs declare the states; app code plays them by name ("PanelHandleApear", "Reward").
//
// The state advances in Update on game time (or unscaled time). The animator enters its
// default state (the first one added unless set otherwise) before its first frame unless a
// state was played already, and again whenever it is re-enabled.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/gui/UIEvent.h"

namespace UI {

class Animator : public Engine::Component {
    ENGINE_TYPE("Animator")
public:
    enum class UpdateMode { Normal, UnscaledTime };

    struct State {
        std::string name;
        float duration = 1;  // seconds at speed 1; 0 ends at once
        bool loop = false;
        std::string next;                                  // played when a non-looping state ends; empty: hold the end
        std::function<void(float normalizedTime)> sample;  // applies the pose at a time
    };

    // What is playing now.
    struct StateInfo {
        std::string name;
        float length = 0;          // seconds
        float normalizedTime = 0;  // 1 = one full run; loops count their turns
        bool loop = false;
        bool IsName(std::string_view n) const { return name == n; }
    };

    // Called with the state's name when a non-looping state reaches its end.
    UIEvent<const std::string&> onStateEnd;
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;

    // Adds a state or replaces the one with the same name.
    void AddState(State state);
    bool HasState(std::string_view name) const;
    void SetDefaultState(std::string_view name);

    // Starts a state at a normalised time (from its start by default). An unknown name is
    // logged and changes nothing.
    void Play(std::string_view name, float normalizedTime = 0);
    StateInfo GetCurrentAnimatorStateInfo() const;
    const std::string& currentState() const;
    // Whether a state is running: looping, or not yet at its end.
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    const State* Find(std::string_view name) const;
    void Enter(const State& state, float normalizedTime);
    void Sample() const;
    void EnterDefault();

    std::vector<State> states_;
    std::string defaultState_;
    int current_ = -1;
    float time_ = 0;  // seconds into the current state
    bool ended_ = false;
    bool enabledBefore_ = false;
};

}  // namespace UI
