#include "calls/pickers/ScaryItem.h"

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

void ScaryItem::OnBtnClick() {
    Engine::Log::Info("clickItem");
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogPlayModeEvent(ItemName());
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    Engine::Ref<ScaryItem> self(this);
    AdsManager::instance->ShowAdUnit(
        [self] {
            Engine::Log::Info("Show Ad Unit");
            if (ScaryItem* item = self.Get()) item->OnClickItemHandle();
        },
        "select", nullptr, false);
}
