/*
 * Keeps the gallery's rows in step with the hub's video list and routes each row's callbacks to
 * deletion or preview. Opening and deleting both end in Gen, which fills reused rows from the
 * model, so the model has to be changed before Gen runs. Leaving passes an ad step, and the back
 * key closes whatever lies on top first.
 */
#include "calls/myvideos/MyVideoUI.h"

#include "ads/AdsManager.h"
#include "calls/myvideos/MyVideoDispayItem.h"
#include "calls/myvideos/PreviewMyVideoUI.h"
#include "core/framework/EventDispatcherExtension.h"
#include "pooling/GameobjectExtension.h"
#include "pooling/PoolManager.h"
#include "ui/HUD.h"

MyVideoData* MyVideoUI::Model() {
    HUD* hud = HUD::Instance();
    return hud ? dynamic_cast<MyVideoData*>(hud->Data.get()) : nullptr;
}

void MyVideoUI::Start() {
    UIBase::Start();
    if (hooked_) return;
    hooked_ = true;
    Engine::Ref<MyVideoUI> self(this);
    if (btnBack)
        btnBack->AddListener(
            [self] {
                if (self) self->OnBack();
            },
            true);
}

void MyVideoUI::Open() {
    UIBase::Open();
    Gen();
}

void MyVideoUI::Gen() {
    MyVideoData* model = Model();
    // Without a model this is an empty list, so every row is hidden and the notice shows.
    const std::vector<MyVideoItemData> videos = model ? model->Videos : std::vector<MyVideoItemData>{};
    Engine::Ref<MyVideoUI> self(this);
    auto deleted = [self](const MyVideoItemData& item) {
        if (self) self->DeleteItem(item);
    };
    auto selected = [self](const MyVideoItemData& item) {
        if (self) self->PreviewVideo(item);
    };
    // Rows that no longer exist would be dereferenced below; dropping them also lets the next loop
    // spawn replacements.
    std::erase_if(items, [](const Engine::Ref<MyVideoDispayItem>& row) { return !row; });
    // Only adds rows: 3 rows for 5 videos spawn two more, while 5 rows for 3 videos spawn none and
    // the last two are hidden below.
    while (items.size() < videos.size() && itemTemplate) {
        Engine::GameObject* go = PoolManager::Instance()->SpawnObject(itemTemplate.get());
        if (!go) break;
        if (container) GameobjectExtension::SetParent(go, container->gameObject());
        if (auto* rect = UI::RectTransform::Of(go)) rect->SetLocalScale({1, 1, 1});
        auto* row = go->GetComponent<MyVideoDispayItem>();
        if (!row) break;
        items.emplace_back(row);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const bool used = i < videos.size();
        items[i]->gameObject()->SetActive(used);
        if (used) items[i]->UpdateUI(videos[i], deleted, selected);
    }
    if (emptyNotice) emptyNotice->SetActive(videos.empty());
}

void MyVideoUI::DeleteItem(const MyVideoItemData& item) {
    if (MyVideoData* model = Model()) model->Remove(item);
    // The player may still hold this file, so it lets go of it before the rows are rebuilt.
    if (preview) preview->ForgetFile(item.Url);
    Gen();
}

void MyVideoUI::PreviewVideo(const MyVideoItemData& item) {
    if (preview) preview->Active(item);
    if (MyVideoData* model = Model()) model->Current = item;
}

void MyVideoUI::OnBack() {
    if (!Showing().Claim(kBack)) return;
    if (AdsManager::instance) AdsManager::instance->HideMRECs();
    auto leave = Showing().Bind([] {
        if (HUD* hud = HUD::Instance()) hud->OpenHome();
        EventDispatcher::Instance()->PostEvent(EventID::ShowBottmNav);
    });
    // The ad step receives the departure as its callback; with no ads manager it runs at once.
    if (AdsManager::instance) AdsManager::instance->ShowAdUnit(leave, "myvideo_back", nullptr, false);
    else leave();
}

void MyVideoUI::PhysicalBack() {
    HUD* hud = HUD::Instance();
    // The delete question is tested before the preview, so one press closes one layer.
    if (hud && hud->Delete && hud->Delete->isShowing) {
        hud->Delete->Close();
        return;
    }
    if (preview && preview->isShown()) {
        preview->Back();
        return;
    }
    UIBase::PhysicalBack();
}
