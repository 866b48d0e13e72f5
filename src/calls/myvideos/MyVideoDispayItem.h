#pragma once
// One row of the saved-video gallery: the thumbnail (or the default picture while the file is
// missing), "Video N", the date and length, and the preview, share and delete buttons. Rows
// are spawned from the pool and reused between openings. Only the row whose trash button
// opened the delete question answers its confirmation.

#include <functional>

#include "calls/myvideos/MyVideoData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"

class MyVideoDispayItem : public Engine::Component {
    ENGINE_TYPE("MyVideoDispayItem")
public:
    UI::Sprite defaultIcon;
    Engine::Ref<UI::Image> icon;
    Engine::Ref<UI::Text> txtVideoName;
    Engine::Ref<UI::Text> txtVideoDes;
    Engine::Ref<ButtonBase> btnTrash;
    Engine::Ref<ButtonBase> btnSelect;
    Engine::Ref<ButtonBase> btnShare;
    MyVideoItemData model;
    std::function<void(const MyVideoItemData&)> onDeleted;
    std::function<void(const MyVideoItemData&)> onSelected;
    // A share is in progress.
    bool sharing = false;

    void UpdateUI(const MyVideoItemData& item, std::function<void(const MyVideoItemData&)> deleted,
                  std::function<void(const MyVideoItemData&)> selected);
    void GetPictureAndShowIt();
    void ShowDeletePopup();
    void Delete();
    void Preview();
    void Share();

protected:
    void Start() override;

private:
    void OnDeleteConfirmed();
    // The row whose trash button opened the question now showing.
    static inline Engine::Ref<MyVideoDispayItem> asking_;
    bool hooked_ = false;
};
