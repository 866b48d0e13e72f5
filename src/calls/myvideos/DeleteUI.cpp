#include "calls/myvideos/DeleteUI.h"

#include "core/framework/EventDispatcher.h"
#include "platform/tween/Tweens.h"

void DeleteUI::Start() {
    UIBase::Start();
    if (hooked_) return;
    hooked_ = true;
    Engine::Ref<DeleteUI> self(this);
    if (acceptButton) acceptButton->AddListener([self] { if (self) self->Delete(); }, true);
    if (denyButton) denyButton->AddListener([self] { if (self) self->Close(); }, true);
}

void DeleteUI::Open() {
    gameObject()->SetAsLastSibling();
    UIBase::Open();
    if (mainFrame) {
        mainFrame->SetLocalScale({0, 0, 1});
        Showing().Add(Tween::Scale(mainFrame, 1.0f, activeTime));
    }
}

void DeleteUI::Close() {
    if (mainFrame) Tween::Scale(mainFrame, 0.0f, activeTime);
    UIBase::Close();
}

void DeleteUI::Delete() {
    if (!isShowing) return;
    EventDispatcher::Instance()->PostEvent(EventID::DeleteMyVideo);
    Close();
}
