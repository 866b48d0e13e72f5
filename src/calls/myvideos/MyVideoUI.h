#pragma once
// The gallery of saved videos: one row per recorded call, oldest first, with preview, share
// and delete. Rows are reused between openings; surplus rows are hidden, not destroyed.

#include <memory>
#include <vector>

#include "calls/myvideos/MyVideoData.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/UIBase.h"

class MyVideoDispayItem;
class PreviewMyVideoUI;

class MyVideoUI : public UIBase {
    ENGINE_TYPE("MyVideoUI")
public:
    Engine::Ref<PreviewMyVideoUI> preview;
    Engine::Ref<ButtonBase> btnBack;
    std::shared_ptr<const Engine::Prefab> itemTemplate;
    Engine::Ref<UI::RectTransform> container;
    std::vector<Engine::Ref<MyVideoDispayItem>> items;
    // Shown when there are no videos yet.
    Engine::Ref<Engine::GameObject> emptyNotice;

    // The hub's list, or null when the hub keeps none.
    static MyVideoData* Model();

    void Open() override;
    void Gen();
    void DeleteItem(const MyVideoItemData& item);
    void PreviewVideo(const MyVideoItemData& item);
    void OnBack();
    void PhysicalBack() override;

protected:
    void Start() override;

private:
    bool hooked_ = false;
};
