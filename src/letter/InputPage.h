#pragma once
// A page that asks for one text (the name, the age, the wish): the field with its limit and
// counter, a next button that is enabled while the text is not empty (and bounces when it
// becomes so), and the swipes of the scene.

#include <string>

#include "letter/LimitCharacter.h"
#include "letter/PageDefault.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Button.h"
#include "platform/gui/InputField.h"
#include "platform/tween/TweenAnimation.h"

class Page5;

class InputPage : public PageDefault {
    ENGINE_TYPE("InputPage")
public:
    Engine::Ref<UI::Button> nextButton;
    Engine::Ref<UI::Button> backButton;
    Engine::Ref<UI::InputField> inputField;
    Engine::Ref<LimitCharacter> limitCharacter;
    // The next button's bounce when the page becomes complete.
    Engine::Ref<Tween::TweenAnimation> nextAttention;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    bool OnBack() override;
    // Empties the field, for a new letter.
    void ClearInput();

    // Next and back, as the button and the swipes run them.
    void ClickNext();
    void ClickBack();

protected:
    // The page's own parts.
    virtual int Limit() const = 0;
    virtual const char* IncompleteText() const = 0;
    virtual const char* NextAdPosition() const { return "next"; }
    virtual void Store(const std::string& text) = 0;
    // What the page does once the ad step of next or back is done and the page is complete
    // (next) or showing (back).
    virtual void GoNext() = 0;
    virtual void GoBack() = 0;
    // Whether a swipe forward or back reaches the page.
    virtual bool TakesSwipe() const { return IsFullyShown(); }
    virtual bool TakesBackSwipe() const { return TakesSwipe(); }
    virtual void OnInputChanged(const std::string& text);

    // The letter the page writes into.
    static Page5* LetterPage();
};
