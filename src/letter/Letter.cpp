/*
 * Plays the writing of the letter as one timeline worked out in advance. WriteDownLetter turns the
 * text lengths and typing speeds into start times, hands the lines to their typewriters and queues
 * the circle, stamp, effects and zoom back through At. The button doubles as state: it is disabled
 * when writing starts and enabled again after the zoom back, which is what IsFinished reads.
 */
#include "letter/Letter.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "chat/Utf8Text.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Text.h"
#include "platform/tween/Tween.h"

namespace {

// The texts go on one line each: a line break typed into a field is written as a space.
std::string OneLine(std::string text) {
    // Each break is replaced one for one, so "\r\n" becomes two spaces and the length stays the
    // same.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// Puts text on the typewriter's label and starts typing it after delay; returns the seconds
// the typing takes.
float Type(typewriterUI* writer, const std::string& text, float delay) {
    if (!writer) return 0;
    for (UI::Text* label : {writer->_text.Get(), writer->_tmpProText.Get()})
        if (label) label->SetText(text);
    writer->Write(delay);
    return writer->Duration(Utf8Text::Length(text));
}

// A line without a typewriter counts as 0 seconds per character, so the later lines still get
// valid start times.
float Speed(const typewriterUI* writer) { return writer ? writer->timeBtwChars : 0; }

}  // namespace

void Letter::Start() {
    Engine::Ref<Letter> self(this);
    if (button)
        button->onClick.AddListener(this, [self] {
            if (!self) return;
            if (self->isZoom) self->ZoomOutLetter();
            else self->ZoomInLetter();
        });
}

void Letter::At(float delay, std::function<void()> action) {
    // The handle is kept so that a new writing can cancel this call. The link ties the call to
    // this letter, which matters because actions capture this.
    writing_.push_back(Tween::DelayedCall(delay, std::move(action), true).SetLink(this));
}

void Letter::WriteDownLetter() {
    // Calls left from an earlier writing would otherwise stamp or zoom in the middle of the new
    // one.
    for (Tween::Handle& pending : writing_) pending.Kill();
    writing_.clear();
    if (button) button->SetInteractable(false);
    OnClickBack();
    const std::string nameText = OneLine(infoInput.name);
    const std::string ageText = OneLine(infoInput.age);
    const std::string wishText = OneLine(infoInput.wish);

    ZoomInLetter();
    Type(name.Get(), nameText, 1);
    // With 0.08 s per character, a name of 4 letters starts at 1 s and ends at 1.32 s; d1 is 0.32
    // + 1.5 = 1.82, a pause of half a second before the age.
    const float d1 = Speed(name.Get()) * Utf8Text::Length(nameText) + 1.5f;
    Type(age.Get(), ageText, d1);
    // Continuing with the age "7": d2 = 1.82 + 0.08 + 1 = 2.9, one second after the age is done.
    // The circle uses that second, starting at 1.9 and fading in until the wish begins.
    const float d2 = d1 + Speed(age.Get()) * Utf8Text::Length(ageText) + 1;
    UI::Image* circle = infoInput.naughty ? naughtyCheck.Get() : niceCheck.Get();
    if (circle) {
        Engine::Ref<UI::Graphic> ring(circle);
        At(d2 - 1, [ring] {
            if (!ring) return;
            Tween::Fade(ring, 1, 1).SetUpdate(true);
            AudioManager::Instance()->PlaySound(SoundType::DrawCircle);
        });
    }
    Type(wish.Get(), wishText, d2);
    const float d3 = d2 + Speed(wish.Get()) * Utf8Text::Length(wishText) + 1.5f;
    Type(sign.Get(), nameText, d3);
    // d1 contains the typing time of the name plus 1.5 s, and the signature is the same text. At
    // equal speeds the stamp therefore falls 1.5 s after the signature ends.
    At(d1 + d3, [this] { Stamp(); });
    At(d1 + d3 + 0.5f, [this] {
        AudioManager::Instance()->PlaySound(SoundType::CongratFinish);
        if (congratFx) congratFx->Play();
    });
    At(d1 + d3 + 2, [this] { ZoomBack(); });
}

void Letter::Stamp() {
    if (stemCheck) {
        Tween::Fade(Engine::Ref<UI::Graphic>(stemCheck.Get()), 1, 0.1f).SetUpdate(true);
        // The stamp comes down from above the paper and lands with a thump.
        Engine::Ref<UI::RectTransform> rect(UI::RectTransform::Of(stemCheck->gameObject()));
        rect->SetLocalScale({1.6f, 1.6f, 1});
        Tween::Scale(rect, 1, 0.15f).SetEase(Tween::Ease::OutBounce).SetUpdate(true);
    }
    AudioManager::Instance()->PlaySound(SoundType::Stamp);
    if (stampFx) stampFx->Play();
}

void Letter::ZoomBack() {
    ZoomOutLetter();
    Engine::Ref<UI::Button> letterButton = button;
    // The letter is finished once it is back in its place.
    Tween::DelayedCall(
        1,
        [letterButton] {
            if (letterButton) letterButton->SetInteractable(true);
        },
        true)
        .SetLink(this);
}

void Letter::ZoomInLetter() {
    if (letterRectTransform) {
        Tween::Scale(letterRectTransform, 1.2f, 1).SetUpdate(true);
        Tween::AnchorPos(letterRectTransform, {0, 50}, 1).SetUpdate(true);
    }
    EventDispatcher::Instance()->PostEvent(EventID::ZoomLetter);
    isZoom = true;
}

void Letter::ZoomOutLetter() {
    if (letterRectTransform) {
        Tween::Scale(letterRectTransform, originalScaleValue, 1).SetUpdate(true);
        Tween::AnchorPos(letterRectTransform, originalLetter, 1).SetUpdate(true);
    }
    isZoom = false;
    EventDispatcher::Instance()->PostEvent(EventID::FadeInUI);
}

void Letter::ChangeBorder(const UI::Sprite& borderSprite) {
    if (border) border->SetSprite(borderSprite);
}

void Letter::Hide(UI::Image* image) {
    if (!image) return;
    // A fade still running would write its own alpha over the 0 set below, so it is stopped first.
    Tween::Kill(Engine::Ref<UI::Image>(image));
    Engine::Color color = image->color();
    color.a = 0;
    image->SetColor(color);
}

void Letter::OnClickBack() {
    Hide(naughtyCheck.Get());
    Hide(niceCheck.Get());
    Hide(stemCheck.Get());
}

bool Letter::IsFinished() const { return button && button->interactable(); }
