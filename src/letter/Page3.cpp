/*
 * Runs the naughty-or-nice step. Either choice goes through Chosen, which marks the page complete
 * and enables the next button; isComplete and naughty_ outlast hiding, so OnShow can restore the
 * selection. Buttons, swipes and the back key share ClickNext and ClickBack, which put the page
 * change inside an AdThen callback.
 */
#include "letter/Page3.h"

#include "audio/AudioManager.h"
#include "letter/Page2.h"
#include "letter/Page4.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

void Page3::OnInit() {
    PageDefault::OnInit();
    // The callbacks test this reference before they use the page.
    Engine::Ref<Page3> self(this);
    auto bind = [this, self](UI::Button* button, void (Page3::*action)()) {
        if (button)
            button->onClick.AddListener(this, [self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    bind(nextButton.Get(), &Page3::ClickNext);
    bind(backButton.Get(), &Page3::ClickBack);
    // A missing choice gives a null button, which bind skips.
    bind(naughtyBtn ? naughtyBtn->button.Get() : nullptr, &Page3::ChooseNaughty);
    bind(niceBtn ? niceBtn->button.Get() : nullptr, &Page3::ChooseNice);
    if (nextButton) nextButton->SetInteractable(false);
    ListenToSwipes(
        [self] {
            // Swipes count only once the page is fully shown, so one made during the transition
            // changes nothing.
            if (self && self->IsFullyShown()) self->ClickNext();
        },
        [self] {
            if (self && self->IsFullyShown()) self->ClickBack();
        });
}

void Page3::OnShow() {
    step = 3;
    PageDefault::OnShow();
    for (SwitchButton* choice : {naughtyBtn.Get(), niceBtn.Get()}) {
        if (!choice) continue;
        choice->gameObject()->SetActive(true);
        // Both are cleared first, so only the stored choice can be lit afterwards.
        choice->OnDeselect();
    }
    // Coming back from the wish, the choice made stays in sight.
    if (isComplete)
        if (SwitchButton* chosen = naughty_ ? naughtyBtn.Get() : niceBtn.Get()) chosen->ShowSelected();
}

void Page3::OnHide() {
    PageDefault::OnHide();
    for (SwitchButton* choice : {naughtyBtn.Get(), niceBtn.Get()}) {
        if (!choice) continue;
        choice->StopEffect();
        choice->gameObject()->SetActive(false);
    }
}

void Page3::ChooseNaughty() {
    if (niceBtn) niceBtn->OnDeselect();
    if (naughtyBtn) naughtyBtn->OnSelect(true);
    naughty_ = true;
    Chosen();
}

void Page3::ChooseNice() {
    if (niceBtn) niceBtn->OnSelect(false);
    if (naughtyBtn) naughtyBtn->OnDeselect();
    naughty_ = false;
    Chosen();
}

void Page3::Chosen() {
    isComplete = true;
    if (nextButton) nextButton->SetInteractable(true);
    if (nextAttention) nextAttention->Restart();
}

void Page3::ResetChoice() {
    // naughty_ means nothing while this is false, so clearing it is what makes OnShow light
    // neither choice.
    isComplete = false;
    naughty_ = false;
    if (nextButton) nextButton->SetInteractable(false);
    for (SwitchButton* choice : {naughtyBtn.Get(), niceBtn.Get()})
        if (choice) choice->OnDeselect();
}

void Page3::ClickNext() {
    AdThen("next", [this] {
        OnClickNextButton(INCOMPLETETEXT);
        // Stays here until a choice is made. The isShowing test keeps a late callback from opening
        // Page4 after this page has gone.
        if (!isComplete || !isShowing) return;
        AudioManager::Instance()->PlaySound(SoundType::CongratStep);
        UIManager::Instance()->HideScreen<Page3>();
        UIManager::Instance()->ShowScreen<Page4>();
    });
}

void Page3::ClickBack() {
    AdThen("back", [this] {
        OnClickBackButton();
        if (!isShowing) return;
        UIManager::Instance()->HideScreen<Page3>();
        UIManager::Instance()->ShowScreen<Page2>();
    });
}

bool Page3::OnBack() {
    // Returning false leaves the back press unhandled while the page is hidden.
    if (!isShowing) return false;
    ClickBack();
    return true;
}
