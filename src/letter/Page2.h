/*
 * Fits the shared input page to an age: the overrides supply a limit of 2, the prompt and the ad
 * position, and the input hook cleans the text before passing it to the base.
 */
#pragma once
// The second page: the child's age, up to two digits.

#include "letter/InputPage.h"

class Page2 : public InputPage {
    ENGINE_TYPE("Page2")
public:
    static constexpr int numberOfCharacterLimited = 2;
    static constexpr const char* INCOMPLEXT = "Write down your age";

    void OnInit() override;
    void OnShow() override;

protected:
    int Limit() const override { return numberOfCharacterLimited; }
    const char* IncompleteText() const override { return INCOMPLEXT; }
    const char* NextAdPosition() const override { return "back"; }
    void Store(const std::string& text) override;
    void GoNext() override;
    void GoBack() override;
    void OnInputChanged(const std::string& text) override;
};
