/*
 * Shows each hint once, using a settings key as the mark that it has been seen. Every setter first
 * hides other hints, then asks FirstTime, which stores the key as it answers. The next hint alone
 * waits in a coroutine before it appears.
 */
#include "videos/TutorialHandle.h"

#include "core/assets/SettingsAccess.h"

namespace {

// Stores the key and says true the first time only.
bool FirstTime(const char* key) {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    if (store.HasKey(key)) return false;
    // Only the key's presence counts, not its value.
    store.SetInt(key, 0);
    store.Save();
    return true;
}

}  // namespace

void TutorialHandle::Show(const Engine::Ref<Engine::GameObject>& hint, bool shown) {
    if (Engine::GameObject* go = hint.Get()) go->SetActive(shown);
}

void TutorialHandle::SetListTutorial() {
    Show(replayTutorial, false);
    Show(nextTutorial, false);
    if (FirstTime("done_list")) Show(listTutorial, true);
}

void TutorialHandle::SetReplayTutorial() {
    Show(listTutorial, false);
    Show(replayTutorial, false);
    if (FirstTime("done_replay")) Show(replayTutorial, true);
}

void TutorialHandle::SetNextTutorial() {
    Show(listTutorial, false);
    Show(replayTutorial, false);
    // The key is stored before the delay, so a hint hidden during the wait does not come back.
    if (!FirstTime("done_next")) return;
    StopCoroutine(showNextCoroutine);
    if (gameObject()->activeInHierarchy()) showNextCoroutine = StartCoroutine(IEShowNext());
}

Engine::IEnumerator TutorialHandle::IEShowNext() {
    co_await Engine::WaitForSecondsRealtime(kNextHintDelay);
    Show(nextTutorial, true);
}

void TutorialHandle::HideTutorial() {
    // The timer stops first; otherwise a waiting hint would appear after everything was hidden.
    StopCoroutine(showNextCoroutine);
    Show(listTutorial, false);
    Show(replayTutorial, false);
    Show(nextTutorial, false);
}
