#pragma once
// The letter on page 5: it zooms in, writes itself (name, age, the circle around naughty or
// nice, the wish, the signature), gets its stamp and zooms back; then a tap zooms it in and
// out. It shows the border the child picks.

#include <vector>

#include "chat/typewriterUI.h"
#include "letter/CustomInformation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/tween/Handle.h"

class Letter : public Engine::Component {
    ENGINE_TYPE("Letter")
public:
    CustomInformation infoInput;
    bool isZoom = false;
    Engine::Ref<UI::RectTransform> letterRectTransform;
    Engine::Vector2 originalLetter{-200, -15};
    float originalScaleValue = 0.8f;
    // Tapping the letter toggles the zoom; disabled until the letter is finished.
    Engine::Ref<UI::Button> button;
    Engine::Ref<UI::Image> border;
    Engine::Ref<typewriterUI> name;
    Engine::Ref<typewriterUI> age;
    Engine::Ref<typewriterUI> wish;
    Engine::Ref<typewriterUI> sign;
    Engine::Ref<UI::Image> naughtyCheck;
    Engine::Ref<UI::Image> niceCheck;
    Engine::Ref<UI::Image> stemCheck;
    Engine::Ref<UI::ParticleSystem> stampFx;
    Engine::Ref<UI::ParticleSystem> congratFx;

    // Writes the letter from infoInput, from its start.
    void WriteDownLetter();
    void ZoomInLetter();
    void ZoomOutLetter();
    void ChangeBorder(const UI::Sprite& borderSprite);
    // The circles and the stamp go at once.
    void OnClickBack();
    // Whether the letter has been written and zoomed back (its button is enabled).
    bool IsFinished() const;

protected:
    void Start() override;

private:
    // Starts action after delay seconds of real time, as part of the writing.
    void At(float delay, std::function<void()> action);
    void Stamp();
    void ZoomBack();
    void Hide(UI::Image* image);

    std::vector<Tween::Handle> writing_;
};
