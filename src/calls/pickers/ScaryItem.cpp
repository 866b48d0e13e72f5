#include "calls/pickers/ScaryItem.h"

#include <functional>

#include "ui/UIBase.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "platform/engine/Log.h"
#include "services/AnalyticsManager.h"

void ScaryItem::LogReset(const char* field) const { Engine::Log::Info("Reset {0} in {1}", field, GetTypeName()); }

Engine::GameObject* ScaryItem::Child(const Engine::GameObject* parent, const char* name) {
    return parent ? parent->Find(name) : nullptr;
}

void ScaryItem::LoadComponents() {
    // The picture lies inside the icon and the lock inside the picture: found in that order.
    if (!icon) {
        LogReset("icon");
        icon = GetIcon();
    }
    if (!imgIcon) {
        LogReset("imgIcon");
        imgIcon = GetImageIcon();
    }
    if (!lockObj) {
        LogReset("lockObj");
        lockObj = GetLockObj();
    }
    if (!itemName) {
        LogReset("itemName");
        itemName = GetTextName();
    }
}

UI::Text* ScaryItem::GetTextName() {
    Engine::GameObject* name = Child(gameObject(), "Name");
    return name ? name->GetComponent<UI::Text>() : nullptr;
}

Engine::GameObject* ScaryItem::GetLockObj() { return Child(imgIcon ? imgIcon->gameObject() : nullptr, "btnLock"); }

UI::Image* ScaryItem::GetImageIcon() {
    Engine::GameObject* image = Child(icon.Get(), "ImageIcon");
    return image ? image->GetComponent<UI::Image>() : nullptr;
}

Engine::GameObject* ScaryItem::GetIcon() { return Child(gameObject(), "Icon"); }

UIBase* ScaryItem::List() const { return GetComponentInParent<UIBase>(); }

void ScaryItem::OnBtnClick() {
    // One pick per showing of the list: a second tap, on this row or another, while the first
    // pick's ad step or the next screen's fade is under way does nothing.
    UIBase* list = List();
    if (list && !list->ClaimStarter()) return;
    Engine::Log::Info("clickItem");
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogPlayModeEvent(ItemName());
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    Engine::Ref<ScaryItem> self(this);
    std::function<void()> done = [self] {
        Engine::Log::Info("Show Ad Unit");
        if (ScaryItem* item = self.Get()) item->OnClickItemHandle();
    };
    AdsManager::instance->ShowAdUnit(list ? list->Showing().Bind(std::move(done)) : std::move(done), "select", nullptr,
                                     false);
}

void ScaryItem::GiveBackPick() const {
    if (UIBase* list = List()) list->ReleaseStarter();
}
