#pragma once
// The preview of one saved video over the gallery. While it shows, the hub's message popups
// stay away; back (its button or the back key) passes the "prev_back" ad step and stops the
// video.

#include "calls/myvideos/MyVideoData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TaskScope.h"
#include "ui/ButtonBase.h"

class NewVideoUrlManager;

class PreviewMyVideoUI : public Engine::Component {
    ENGINE_TYPE("PreviewMyVideoUI")
public:
    static constexpr float kLoadDelay = 0.02f;

    Engine::Ref<NewVideoUrlManager> videoUrlManager;
    Engine::Ref<ButtonBase> btnBack;

    void Active(const MyVideoItemData& item);
    void Back();
    void Hide();
    bool isShown() const { return gameObject()->activeSelf(); }
    void ForgetFile(const std::string& url);

protected:
    void Start() override;

private:
    bool hooked_ = false;
    Engine::TaskScope showing_;
};
