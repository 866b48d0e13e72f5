/*
 * Drives a page with one text field, from typing to the next page. Each change of the text updates
 * the counter and decides whether next is enabled. Buttons and swipes end in the same ClickNext
 * and ClickBack, which run the page's own step as the continuation of AdThen, so page state is
 * read when that continuation runs.
 */
#include "letter/InputPage.h"

#include "chat/Utf8Text.h"
#include "letter/Page5.h"
#include "platform/engine/Service.h"
#include "platform/system/ITouchKeyboard.h"
#include "ui/UIManager.h"

Page5* InputPage::LetterPage() { return UIManager::Instance()->GetScreen<Page5>(); }

void InputPage::OnInit() {
    PageDefault::OnInit();
    Engine::Ref<InputPage> self(this);
    if (nextButton) {
        nextButton->onClick.AddListener(this, [self] {
            if (self) self->ClickNext();
        });
        nextButton->SetInteractable(false);
    }
    if (backButton)
        backButton->onClick.AddListener(this, [self] {
            if (self) self->ClickBack();
        });
    if (inputField) {
        inputField->SetCharacterLimit(Limit());
        inputField->onValueChanged.AddListener(this, [self](const std::string& text) {
            if (self) self->OnInputChanged(text);
        });
    }
    if (limitCharacter) limitCharacter->SetLimit(Limit());
    ListenToSwipes(
        [self] {
            if (self && self->TakesSwipe()) self->ClickNext();
        },
        [self] {
            if (self && self->TakesBackSwipe()) self->ClickBack();
        });
}

void InputPage::OnShow() {
    PageDefault::OnShow();
    if (inputField) inputField->ActivateInputField();
    if (auto* keyboard = Engine::Service<Engine::System::ITouchKeyboard>::TryGet()) keyboard->SetHideInput(true);
}

void InputPage::OnHide() {
    PageDefault::OnHide();
    // A hidden page's field keeps no focus, so the keyboard goes with the page.
    if (inputField && inputField->isFocused()) inputField->DeactivateInputField();
}

bool InputPage::OnBack() {
    if (!isShowing) return false;
    ClickBack();
    return true;
}

void InputPage::ClearInput() {
    if (inputField) inputField->SetText("");
}

void InputPage::OnInputChanged(const std::string& text) {
    // The counter is given the length from Utf8Text, not text.size(), which would count the bytes
    // of an accented letter separately.
    if (limitCharacter) limitCharacter->ChangeText(Utf8Text::Length(text));
    // Read before the button is changed below, since the button's state is the record of the
    // previous text. Going from "" to "A" bounces the button; from "A" to "Al" does not.
    const bool wasComplete = nextButton && nextButton->interactable();
    isComplete = !text.empty();
    if (isComplete && !wasComplete && nextAttention) nextAttention->Restart();
    if (nextButton) nextButton->SetInteractable(isComplete);
}

void InputPage::ClickNext() {
    AdThen(NextAdPosition(), [this] {
        OnClickNextButton(IncompleteText());
        // The text is stored before GoNext, so the letter already holds it when the next page
        // comes up. An incomplete page stores nothing.
        if (inputField && isComplete) Store(inputField->text());
        if (isComplete && isShowing) GoNext();
    });
}

void InputPage::ClickBack() {
    AdThen("back", [this] {
        OnClickBackButton();
        // Checked inside the continuation, because the page may have been hidden since the press.
        if (isShowing) GoBack();
    });
}
