#pragma once
// The fourth page: the wish, up to 80 characters. Next fades the page out and starts writing
// the letter on the letter page.

#include "letter/InputPage.h"

class Page4 : public InputPage {
    ENGINE_TYPE("Page4")
public:
    static constexpr int numberOfCharacterLimited = 80;
    static constexpr const char* INCOMPLETETEXT = "Let Santa known your wish";
    // The letter was started for this visit of the page.
    bool letterWriting = false;

    void OnShow() override;

protected:
    int Limit() const override { return numberOfCharacterLimited; }
    const char* IncompleteText() const override { return INCOMPLETETEXT; }
    void Store(const std::string& text) override;
    void GoNext() override;
    void GoBack() override;

private:
    void ToLetter();
    bool leaving_ = false;
};
