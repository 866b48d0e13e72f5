#pragma once
// The player's one-time hints: where the list is, how to replay and how to go on. Each shows
// at most once per installation; its settings key ("done_list", "done_replay", "done_next")
// is stored the first time.

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class TutorialHandle : public Engine::Component {
    ENGINE_TYPE("TutorialHandle")
public:
    static constexpr float kNextHintDelay = 3.f;

    Engine::Ref<Engine::GameObject> nextTutorial;
    Engine::Ref<Engine::GameObject> replayTutorial;
    Engine::Ref<Engine::GameObject> listTutorial;

    void SetListTutorial();
    void SetReplayTutorial();
    void SetNextTutorial();
    void HideTutorial();

private:
    Engine::IEnumerator IEShowNext();
    static void Show(const Engine::Ref<Engine::GameObject>& hint, bool shown);

    Engine::Coroutine showNextCoroutine;
};
