/*
 * Shares the model's current video once the grown-up gate agrees. A press starts a coroutine that
 * waits for the end of the frame, checks that a video is selected and asks the gate, whose answer
 * leads to Send or to the cancel callback. The sharing flag is set at the press, and each way out
 * has to clear it, or later presses do nothing.
 */
#include "calls/myvideos/ShareButton.h"

#include "calls/myvideos/MyVideoUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/IShareSheet.h"
#include "ui/GrownUpGate.h"

void ShareButton::Start() {
    ButtonBase::Start();
    if (hooked_) return;
    hooked_ = true;
    OnPress(this, &ShareButton::Share);
}

void ShareButton::Share() {
    if (sharing_) return;
    shareMessage = "";
    sharing_ = true;
    StartCoroutine(IEShare());
}

Engine::IEnumerator ShareButton::IEShare() {
    co_await Engine::WaitForEndOfFrame();
    MyVideoData* videos = MyVideoUI::Model();
    if (!videos || !videos->Current) {
        sharing_ = false;
        co_return;
    }
    Engine::Ref<ShareButton> self(this);
    auto send = [self] {
        if (self) self->Send();
    };
    auto cancelled = [self] {
        if (self) self->sharing_ = false;
    };
    // A gate that reports false ends the attempt here.
    if (!GrownUpGate::Ask(send, cancelled)) sharing_ = false;
}

void ShareButton::Send() {
    // Cleared first, so the early returns below leave the button usable.
    sharing_ = false;
    MyVideoData* videos = MyVideoUI::Model();
    // The entry may have gone while the gate was answered.
    if (!videos || !videos->Current) return;
    auto* sheet = Engine::Service<Engine::System::IShareSheet>::TryGet();
    if (!sheet) return;
    Engine::System::ShareRequest request;
    request.files = {videos->Current->Url};
    request.subject = kSubject;
    request.text = shareMessage;
    if (auto status = sheet->Share(request); !status) Engine::Log::Warning("Share failed: {0}", status.error());
}
