/*
 * Track stores what to follow, and Update polls DownloadTracker each frame until a file is ready
 * or all have failed. Ready hides the notice and runs the callback; failure freezes it until Retry
 * goes through Track again. Disabling the notice drops the keys, so tracking ends with it.
 */
#include "ui/DownloadWaiting.h"

#include "ui/DownloadTracker.h"

void DownloadWaiting::OnEnable() {
    StopCoroutine(textAnimation);
    textAnimation = StartCoroutine(AnimateDots());
    if (!IsTracking()) ShowProgress(false);
}

void DownloadWaiting::OnDisable() {
    StopCoroutine(textAnimation);
    // A notice sent away forgets what it followed; the download itself goes on.
    keys_.clear();
    whenReady_ = nullptr;
    failed_ = false;
}

Engine::IEnumerator DownloadWaiting::AnimateDots() {
    int dots = 1;
    while (true) {
        if (waitingText) waitingText->SetText(std::string(kSentence) + std::string(dots, '.'));
        co_await Engine::WaitForSecondsRealtime(kDotEvery);
        // Goes 1, 2, 3 and back to 1, since 3 % 3 + 1 = 1.
        dots = dots % 3 + 1;
    }
}

void DownloadWaiting::ShowProgress(bool shown) {
    if (Engine::GameObject* panel = progressPanel.Get()) panel->SetActive(shown);
    if (Engine::GameObject* retry = retryButton.Get()) retry->SetActive(false);
}

void DownloadWaiting::Track(std::vector<std::string> keys, std::string who, std::function<void()> whenReady) {
    keys_ = std::move(keys);
    who_ = std::move(who);
    whenReady_ = std::move(whenReady);
    failed_ = false;
    if (progressBar) progressBar->SetFillAmount(0);
    ShowProgress(true);
    if (DownloadTracker* tracker = DownloadTracker::instance.Get()) tracker->Hurry(keys_);
    // An inactive notice gets its dots from OnEnable instead. After a failure they were stopped,
    // so a retry restarts them here.
    if (gameObject()->activeInHierarchy() && !textAnimation.IsRunning()) textAnimation = StartCoroutine(AnimateDots());
}

void DownloadWaiting::Retry() {
    if (keys_.empty()) return;
    // Track takes its arguments by value, so these are copies and can be moved back into the same
    // members.
    Track(keys_, who_, whenReady_);
}

void DownloadWaiting::Update() {
    if (keys_.empty() || failed_) return;
    float progress = 0;
    DownloadTracker::Phase phase = DownloadTracker::PhaseOfAny(keys_, &progress);
    if (progressBar) progressBar->SetFillAmount(progress);
    if (phase == DownloadTracker::Phase::Ready) {
        // Taken out before hiding, because OnDisable clears whenReady_. Running it last also lets
        // the callback open or track this notice again.
        std::function<void()> then = std::move(whenReady_);
        gameObject()->SetActive(false);
        if (then) then();
        return;
    }
    if (phase == DownloadTracker::Phase::Failed) {
        failed_ = true;
        // Otherwise the next dot would overwrite the failure sentence.
        StopCoroutine(textAnimation);
        if (Engine::GameObject* panel = progressPanel.Get()) panel->SetActive(false);
        if (waitingText)
            waitingText->SetText((who_.empty() ? std::string("This video") : who_) +
                                 " can't call right now: no internet");
        if (Engine::GameObject* retry = retryButton.Get()) retry->SetActive(true);
    }
}
