#pragma once
// The grown-up gate: before the app hands the user to anything outside it (the store page,
// the in-app review, the share sheet, the Wi-Fi settings, the privacy options) it asks a
// small sum written in words, "What is seven plus five?", with six numbers to pick from. A
// child who cannot read yet cannot answer it at a glance; a grown-up answers in a second.
//
// Every such exit goes through this one gate:
//
//     GrownUpGate::Ask([self] { if (self) self->OpenTheStorePage(); });
//
// onPassed runs once, after the right number is tapped; onCancelled (optional) runs after a
// wrong number, "Not now" or the back key. Both run after the gate has closed, so either may
// ask again. While the gate shows it takes every touch and the back key, and it draws over
// every screen of every scene, above the ad slot (the card sits clear of the bottom MREC).
//
// Object names, for flows and tests: the root "GrownUpGate", the card "GrownUpGate/Card",
// the right answer "GrownUpGate/Card/Choices/Answer" (the wrong ones are "Wrong1" to
// "Wrong5" beside it), "GrownUpGate/Card/btnNotNow", and the question text
// "GrownUpGate/Card/Question".

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/HUD.h"

class ButtonBase;
namespace UI {
class Text;
}

class GrownUpGate : public Engine::Component {
    ENGINE_TYPE("GrownUpGate")
public:
    static constexpr const char* kName = "GrownUpGate";
    static constexpr const char* kAnswerPath = "GrownUpGate/Card/Choices/Answer";
    static constexpr const char* kNotNowPath = "GrownUpGate/Card/btnNotNow";
    // Above the app's canvases, below the system's and the ad networks' overlays.
    static constexpr int kSortingOrder = 20000;
    static constexpr int kChoiceCount = 6;

    // Shows a new question. False, calling nothing, while a question is already showing.
    static bool Ask(std::function<void()> onPassed, std::function<void()> onCancelled = {});
    static bool IsShown();
    // The gate, once it has been asked for the first time.
    static GrownUpGate* Current();

    // The sum on the card and its answer.
    const std::string& Question() const { return question_; }
    int Answer() const { return answer_; }

    // The English word of a whole number from 0 to 99 ("seventeen", "forty-two").
    static std::string NumberInWords(int number);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    static GrownUpGate* Build();
    void Open(std::function<void()> onPassed, std::function<void()> onCancelled);
    void Finish(bool passed);
    void LockHubBack();

    Engine::Ref<Engine::GameObject> backdrop_;
    Engine::Ref<Engine::GameObject> card_;
    Engine::Ref<UI::Text> questionText_;
    // The answer button first, then the wrong ones.
    std::vector<Engine::Ref<ButtonBase>> choices_;
    std::vector<Engine::Ref<UI::Text>> choiceLabels_;
    std::function<void()> onPassed_;
    std::function<void()> onCancelled_;
    std::string question_;
    int answer_ = 0;
    bool shown_ = false;
    // The hub's back key is held while the gate shows and given back at the end of the frame
    // that closed it, so the key that closed the gate does not also leave the screen below.
    Engine::Ref<HUD> lockedHub_;
    bool hubWasLocked_ = false;
    bool releaseHub_ = false;
};
