/*
 * Runs the wait before a call on two clocks started together by Active. A delayed tween decides
 * when the call comes: it goes through an ad step, then runs onCompleted and closes the screen.
 * The remaining time counted down in Update only feeds the label and the circle. Both the tween
 * and the ad callback belong to the current showing, so cancelling that showing stops the call at
 * either stage.
 */
#include "calls/waiting/WaitingUI.h"

#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "core/assets/CharacterConfig.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

void WaitingUI::Active(int time, std::shared_ptr<CharacterConfig> characterConfig, std::function<void()> onCompleted) {
    timerIsRunning = true;
    timeRemaining = timeSaved = static_cast<float>(time);
    // Without a character the texts and the picture keep what they had, and the countdown runs all
    // the same.
    if (characterConfig) {
        if (title) title->SetText("Call " + characterConfig->nameCharacter);
        if (textCountDown) textCountDown->SetText("Countdown to call " + characterConfig->nameCharacter);
        if (avatar) avatar->SetSprite(ContentSprite::Load(characterConfig->icon));
    }
    if (Circle) Circle->SetFillAmount(0);
    Open();
    // Drops a call still pending from an earlier Active, so that two cannot ring.
    waitTween.Kill();
    // Held by the showing: leaving the waiting screen (the back key) withdraws the call, also
    // while its ad step is under way.
    waitTween = Showing().Add(Tween::DelayedCall(
                                  static_cast<float>(time),
                                  [this, onCompleted] {
                                      AdsManager::instance->ShowAdUnit(Showing().Bind([this, onCompleted] {
                                          if (onCompleted) onCompleted();
                                          timerIsRunning = false;
                                          Close();
                                      }),
                                                                       "wait_completed", nullptr, false);
                                  },
                                  true)
                                  .SetLink(this));
}

void WaitingUI::Close() {
    UIBase::Close();
    waitTween1.Kill();
}

void WaitingUI::PhysicalBack() {
    // The call does not come: not at its time, nor after an ad step already under way.
    Showing().Cancel();
    if (HUD* hud = HUD::Instance()) hud->OpenRequestScene(hud->RequestOpenedFromHome());
}

void WaitingUI::Update() {
    if (timerIsRunning) {
        // Real time, as the pending call counts it: the two always agree.
        if (timeRemaining > 0) {
            timeRemaining -= Engine::Time::unscaledDeltaTime();
            DisplayTime(timeRemaining);
        } else {
            // The last subtraction can pass below zero; this brings it back to exactly 0, where
            // the circle is full.
            timeRemaining = 0;
            timerIsRunning = false;
        }
        // The share of time gone: 4 s left of 10 gives 1 - 0.4 = 0.6. A wait of 0 s would divide
        // by zero and counts as full.
        if (Circle) Circle->SetFillAmount(timeSaved > 0 ? 1 - timeRemaining / timeSaved : 1);
    }
    DisplayTime(timeRemaining);
}

std::string WaitingUI::FormatTime(float timeToDisplay) {
    // With 59.5 s left this is 60.5, which reads 01:00.
    float shown = timeToDisplay + 1;
    int minutes = static_cast<int>(std::floor(shown / 60));
    int seconds = static_cast<int>(std::floor(std::fmod(shown, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void WaitingUI::DisplayTime(float timeToDisplay) {
    if (timeText) timeText->SetText(FormatTime(timeToDisplay));
}
