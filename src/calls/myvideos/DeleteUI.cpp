/*
 * Runs the delete question from fade-in to answer. Open starts the fade and the scaling, and
 * isShowing turns true only when the fade completes; Delete does nothing until then. Confirming
 * posts DeleteMyVideo and then closes, while Close clears isShowing at once, so a second press
 * during the fade-out posts nothing.
 */
#include "calls/myvideos/DeleteUI.h"

#include "core/framework/EventDispatcher.h"
#include "platform/tween/Tweens.h"

void DeleteUI::Start() {
    UIBase::Start();
    if (hooked_) return;
    hooked_ = true;
    Engine::Ref<DeleteUI> self(this);
    if (acceptButton)
        acceptButton->AddListener(
            [self] {
                if (self) self->Delete();
            },
            true);
    if (denyButton)
        denyButton->AddListener(
            [self] {
                if (self) self->Close();
            },
            true);
}

// The question opens over the gallery without the hand-over of full screens: the gallery
// stays open and current beneath it.
void DeleteUI::Open() {
    gameObject()->SetAsLastSibling();
    Showing().Cancel();
    // An earlier fade, such as a closing one, must not go on pulling Group's alpha towards 0 while
    // this one raises it.
    fade_.Kill();
    Engine::Ref<DeleteUI> self(this);
    fade_ = Tween::Fade(Group, 1, activeTime).SetLink(this).OnComplete([self] {
        if (!self) return;
        if (self->Group) self->Group->SetBlocksRaycasts(true);
        self->isShowing = true;
    });
    if (mainFrame) {
        mainFrame->SetLocalScale({0, 0, 1});
        Showing().Add(Tween::Scale(mainFrame, 1.0f, activeTime));
    }
}

void DeleteUI::Close() {
    isShowing = false;
    Showing().Cancel();
    if (Group) Group->SetBlocksRaycasts(false);
    fade_.Kill();
    fade_ = Tween::Fade(Group, 0, activeTime).SetLink(this);
    if (mainFrame) Tween::Scale(mainFrame, 0.0f, activeTime);
}

void DeleteUI::Delete() {
    if (!isShowing) return;
    EventDispatcher::Instance()->PostEvent(EventID::DeleteMyVideo);
    Close();
}
