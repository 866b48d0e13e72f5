/*
 * Binds one saved video to a row and turns its buttons into actions. Start hooks the buttons and
 * the delete event once, while UpdateUI can be called again to give the row another video, so the
 * handlers read model, onDeleted and onSelected at press time. A delete takes two steps: the trash
 * button records the row in asking_ and opens the question, and the confirmation event is answered
 * by the row recorded there.
 */
#include "calls/myvideos/MyVideoDispayItem.h"

#include <filesystem>

#include "ads/AdsManager.h"
#include "core/framework/EventDispatcherExtension.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/media/PictureFile.h"
#include "platform/system/IShareSheet.h"
#include "ui/GrownUpGate.h"
#include "ui/HUD.h"

void MyVideoDispayItem::Start() {
    // Once per row, however often the row is reused.
    if (hooked_) return;
    hooked_ = true;
    Engine::Ref<MyVideoDispayItem> self(this);
    if (btnTrash)
        btnTrash->AddListener(
            [self] {
                if (self) self->ShowDeletePopup();
            },
            true);
    if (btnSelect)
        btnSelect->AddListener(
            [self] {
                if (self) self->Preview();
            },
            true);
    if (btnShare)
        btnShare->AddListener(
            [self] {
                if (self) self->Share();
            },
            true);
    EventDispatcherExtension::RegisterListener(this, EventID::DeleteMyVideo, [self](const std::any&) {
        if (self) self->OnDeleteConfirmed();
    });
}

void MyVideoDispayItem::UpdateUI(const MyVideoItemData& item, std::function<void(const MyVideoItemData&)> deleted,
                                 std::function<void(const MyVideoItemData&)> selected) {
    sharing = false;
    model = item;
    onDeleted = std::move(deleted);
    onSelected = std::move(selected);
    if (txtVideoName) txtVideoName->SetText(item.Name);
    if (txtVideoDes) txtVideoDes->SetText(item.Des);
    GetPictureAndShowIt();
}

void MyVideoDispayItem::GetPictureAndShowIt() {
    if (!icon) return;
    // Set before the early return, so a reused row does not keep the previous video's picture when
    // the new thumbnail is missing or cannot be loaded.
    icon->SetSprite(defaultIcon);
    std::error_code ec;
    if (model.UrlThumb.empty() || !std::filesystem::exists(model.UrlThumb, ec)) return;
    if (Engine::TexturePtr picture = Engine::Media::LoadPicture(model.UrlThumb)) icon->SetSprite(UI::Sprite(picture));
}

void MyVideoDispayItem::ShowDeletePopup() {
    asking_ = Engine::Ref<MyVideoDispayItem>(this);
    if (HUD* hud = HUD::Instance()) hud->ShowDelete();
}

void MyVideoDispayItem::OnDeleteConfirmed() {
    // Each row that has run Start listens for this event, so the others must drop out here or they
    // would delete their videos too.
    if (asking_.Get() != this) return;
    asking_.Reset();
    Delete();
}

void MyVideoDispayItem::Delete() {
    if (onDeleted) onDeleted(model);
}

void MyVideoDispayItem::Preview() {
    if (AdsManager::instance) AdsManager::instance->HideMRECs();
    if (onSelected) onSelected(model);
}

void MyVideoDispayItem::Share() {
    if (sharing) return;
    sharing = true;
    Engine::Ref<MyVideoDispayItem> self(this);
    // Copied now, so a row given another video while the question is open still shares the file
    // that was chosen.
    const std::string file = model.Url;
    auto share = [self, file] {
        if (auto* sheet = Engine::Service<Engine::System::IShareSheet>::TryGet()) {
            Engine::System::ShareRequest request;
            request.files = {file};
            if (auto status = sheet->Share(request); !status) Engine::Log::Warning("Share failed: {0}", status.error());
        }
        // Cleared whether or not the share worked; the gate's second callback and a false return
        // from Ask clear it too, as otherwise the button would stay dead.
        if (self) self->sharing = false;
    };
    // Sharing leaves the app: a grown-up answers first.
    if (!GrownUpGate::Ask(share, [self] {
            if (self) self->sharing = false;
        }))
        sharing = false;
}
