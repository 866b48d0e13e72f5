/*
 * Paints the button and its icon together, white for chosen and half-clear grey for not. OnSelect
 * also writes the choice into the letter held by Page5. The other button is not touched here, so
 * the caller has to deselect it.
 */
#include "letter/SwitchButton.h"

#include "audio/AudioManager.h"
#include "letter/Page5.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

void SwitchButton::OnSelect(bool isNaughty) {
    if (clickFx) clickFx->Play();
    AudioManager::Instance()->PlaySound(isNaughty ? SoundType::ClickNaughty : SoundType::ClickNice);
    // The choice is not stored if the screen or its letter is absent.
    if (Page5* page = UIManager::Instance()->GetScreen<Page5>(); page && page->letter)
        page->letter->infoInput.naughty = isNaughty;
    ShowSelected();
    for (UI::Image* image : {imgButton.Get(), imgIcon.Get()})
        if (image) Tween::Fade(Engine::Ref<UI::Graphic>(image), 1, 0.1f).SetUpdate(true);
}

void SwitchButton::ShowSelected() {
    for (UI::Image* image : {imgButton.Get(), imgIcon.Get()})
        if (image) image->SetColor(Engine::Color::white());
}

void SwitchButton::OnDeselect() {
    for (UI::Image* image : {imgButton.Get(), imgIcon.Get()}) {
        if (!image) continue;
        // Stops the fade begun by OnSelect, which would otherwise pull the alpha back up from 0.8
        // to 1.
        Tween::Kill(Engine::Ref<UI::Image>(image));
        image->SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 0.8f));
    }
}

void SwitchButton::StopEffect() {
    if (clickFx) clickFx->Stop();
}
