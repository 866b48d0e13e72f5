/*
 * Switches a loop flag on and off and shows the matching sprite; the flag changes even when there
 * is no image.
 */
#include "soundboard/LoopingSound.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void LoopingSound::LoadComponents() {
    // An image already wired is kept, and the child is not searched for.
    if (loopImage) return;
    Engine::Log::Info("Reset loopTickImage in {0}", GetTypeName());
    Engine::GameObject* button = gameObject()->Find("Button");
    loopImage = button ? button->GetComponent<UI::Image>() : nullptr;
}

void LoopingSound::ClickLoop() {
    if (isLooping) SetLoopFalse();
    else SetLoopTrue();
}

void LoopingSound::SetLoopTrue() {
    if (loopImage) loopImage->SetSprite(loopTickImage);
    isLooping = true;
}

void LoopingSound::SetLoopFalse() {
    if (loopImage) loopImage->SetSprite(loopNotImage);
    isLooping = false;
}
