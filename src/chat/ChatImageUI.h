#pragma once
// A picture message from the character: a selfie drawn from the catalogue, never the one
// shown just before. A locked selfie is covered until a rewarded ad unlocks it for good; a
// tap on an open one shows it full screen after an ad step.

#include <memory>

#include "chat/ChatItem.h"
#include "core/assets/Selfie.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"

class ChatImageUI : public ChatItem {
    ENGINE_TYPE("ChatImageUI")
public:
    Engine::Ref<UI::Image> imageMessage;
    // Covers the picture while it is locked; it holds the unlock button.
    Engine::Ref<Engine::GameObject> blurMask;
    std::shared_ptr<Selfie> data;
    // The index of the last picture shown (-1 before the first).
    static inline int currentDataIndex = -1;

    // Draws and shows a selfie; false when the catalogue has none (the item stays empty).
    bool Init();
    // A tap on the picture.
    void OnClick();
    // A tap on the lock.
    void OnUnlockClick();
    // Shows the picture full screen.
    void OnClickHandle();

    // The selfie to show after the one at currentDataIndex: any other, drawn evenly; the only
    // one when there is one; null when there is none.
    static std::shared_ptr<Selfie> Draw();
};
