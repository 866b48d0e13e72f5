#pragma once
// The random call: while the user stays on the home screen or a character list, a random
// character that can call rings after 20 to 29 whole seconds. The hub arms it on those
// screens and disarms it on every other screen change; arming again restarts the wait.

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "ui/HubFeatures.h"

class RandomCall : public Engine::Component, public IRandomCall {
    ENGINE_TYPE("RandomCall")
public:
    static constexpr int kShortestWait = 20;
    static constexpr int kLongestWait = 29;

    // The random call of the scene, set when it is created.
    static inline Engine::Ref<RandomCall> Instance;

    // Forgets the pending call and arms a new one for a callable character, if any.
    void OnRandomCall() override;
    void CancelRandomCall() override;
    // Rings at once for one drawn character; nothing when that one cannot call.
    void Call();
    // Waits 20 to 29 whole seconds of real time, then rings for character id.
    Engine::IEnumerator StartCall(int id);

    // Whether a random call is pending.
    bool IsArmed() const { return randomSequence.IsRunning(); }

protected:
    void Awake() override;

private:
    // Tries the characters in random order, each at most once; -1 when none can call. The
    // one found is the hub's current character.
    int DrawCallable();
    // Whether the catalogue entry index exists and its call video could be set up.
    static bool CanCall(int index);
    // Prepares the ringing screen and the call screen for character id and rings.
    static void Ring(int id);

    Engine::Coroutine randomSequence;
};
