/*
 * Start ties each button to its scene through Bind, or hides it, so SetButtons has to come before
 * Start. Null buttons are skipped.
 */
#include "ui/GameModeChose.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

void GameModeChose::SetButtons(ButtonBase* home, ButtonBase* letter, ButtonBase* game, ButtonBase* gift) {
    homeBtn = home;
    letterBtn = letter;
    gameBtn = game;
    giftBtn = gift;
}

void GameModeChose::Start() {
    Bind(homeBtn, CALL);
    Bind(letterBtn, SANTA_LETTER);
    Bind(gameBtn, GAME_SANTA);
    Bind(giftBtn, SANTA_GIFT);
}

void GameModeChose::Bind(const Engine::Ref<ButtonBase>& button, const char* sceneName) {
    if (!button) return;
    std::string name = sceneName;
    // A negative build index means the scene is not in the build.
    if (name.empty() || Engine::Runtime::Current().BuildIndexOf(name) < 0) {
        button->gameObject()->SetActive(false);
        return;
    }
    // The lambda keeps its own copy of the name, and true replaces listeners added earlier.
    button->AddListener([this, name] { LoadScene(name); }, true);
}

void GameModeChose::LoadScene(const std::string& sceneName) { Engine::SceneManager::LoadScene(sceneName); }
