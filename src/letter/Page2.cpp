/*
 * Takes the age in digits and puts it into the letter that Page5 holds. Each edit is cleaned here
 * before the base page handles it, and the page hides itself before Page1 or Page3 shows.
 */
#include "letter/Page2.h"

#include <algorithm>
#include <cctype>

#include "audio/AudioManager.h"
#include "letter/Page1.h"
#include "letter/Page3.h"
#include "letter/Page5.h"
#include "ui/UIManager.h"

void Page2::OnInit() {
    if (inputField) inputField->SetContentType(UI::InputField::ContentType::IntegerNumber);
    InputPage::OnInit();
}

void Page2::OnShow() {
    step = 2;
    InputPage::OnShow();
}

void Page2::OnInputChanged(const std::string& text) {
    // An age is digits: the integer field would also take a minus sign in front.
    std::string digits = text;
    // "-12" becomes "12". The cast matters because isdigit is undefined for negative char values.
    digits.erase(std::remove_if(digits.begin(), digits.end(),
                                [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }),
                 digits.end());
    // Writing back without notifying keeps this handler from being called again by its own
    // correction.
    if (digits != text && inputField) inputField->SetTextWithoutNotify(digits);
    InputPage::OnInputChanged(digits);
}

void Page2::Store(const std::string& text) {
    if (Page5* page = LetterPage(); page && page->letter) page->letter->infoInput.age = text;
}

void Page2::GoNext() {
    AudioManager::Instance()->PlaySound(SoundType::CongratStep);
    UIManager::Instance()->HideScreen<Page2>();
    UIManager::Instance()->ShowScreen<Page3>();
}

void Page2::GoBack() {
    UIManager::Instance()->HideScreen<Page2>();
    UIManager::Instance()->ShowScreen<Page1>();
}
