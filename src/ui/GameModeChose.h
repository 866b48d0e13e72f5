#pragma once
// A small chooser of scenes: each of its buttons loads one scene. A button whose scene is not
// in the build is hidden, so the chooser never offers a dead end.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/ButtonBase.h"

class GameModeChose : public Engine::Component {
    ENGINE_TYPE("GameModeChose")
public:
    static constexpr const char* GAME_SANTA = "Game";
    static constexpr const char* SANTA_LETTER = "Letter";
    static constexpr const char* SANTA_GIFT = "";
    static constexpr const char* CALL = "ShowVideo";

    void LoadScene(const std::string& sceneName);

    // Prefab builders set the buttons through this; any may be null.
    void SetButtons(ButtonBase* home, ButtonBase* letter, ButtonBase* game, ButtonBase* gift);

protected:
    void Start() override;

private:
    void Bind(const Engine::Ref<ButtonBase>& button, const char* sceneName);

    Engine::Ref<ButtonBase> homeBtn;
    Engine::Ref<ButtonBase> letterBtn;
    Engine::Ref<ButtonBase> gameBtn;
    Engine::Ref<ButtonBase> giftBtn;
};
