#pragma once
// The loop switch of the sound player: its button's picture shows a tick while the sound
// repeats and an empty switch while it plays once.

#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "ui/SetupBehaviour.h"

class LoopingSound : public SetupBehaviour {
    ENGINE_TYPE("LoopingSound")
public:
    UI::Sprite loopTickImage;
    UI::Sprite loopNotImage;
    Engine::Ref<UI::Image> loopImage;
    bool isLooping = false;

    bool IsLooping() const { return isLooping; }

    virtual void ClickLoop();
    virtual void SetLoopTrue();
    virtual void SetLoopFalse();

protected:
    void LoadComponents() override;
};
