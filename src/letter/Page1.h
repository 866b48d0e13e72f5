#pragma once
// The first page: the child's name, up to 30 characters. Back leaves the letter for the hub.

#include "letter/InputPage.h"

class Page1 : public InputPage {
    ENGINE_TYPE("Page1")
public:
    static constexpr int characterLimit = 30;
    static constexpr const char* INCOMPLETETEXT = "Mr.Santa want to known your name";

    void OnShow() override;

protected:
    int Limit() const override { return characterLimit; }
    const char* IncompleteText() const override { return INCOMPLETETEXT; }
    void Store(const std::string& text) override;
    void GoNext() override;
    void GoBack() override;
    bool TakesSwipe() const override { return isShowing; }
    // A swipe to the right does nothing on the first page: only its button leaves the letter.
    bool TakesBackSwipe() const override { return false; }
};
