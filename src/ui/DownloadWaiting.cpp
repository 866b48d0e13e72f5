#include "ui/DownloadWaiting.h"

void DownloadWaiting::OnEnable() {
    StopCoroutine(textAnimation);
    textAnimation = StartCoroutine(AnimateDots());
}

void DownloadWaiting::OnDisable() { StopCoroutine(textAnimation); }

Engine::IEnumerator DownloadWaiting::AnimateDots() {
    int dots = 1;
    while (true) {
        if (waitingText) waitingText->SetText(std::string(kSentence) + std::string(dots, '.'));
        co_await Engine::WaitForSecondsRealtime(kDotEvery);
        dots = dots % 3 + 1;
    }
}
