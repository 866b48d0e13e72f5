#pragma once
// The chips above the input: the script's questions not asked yet in this conversation, in
// script order. When none is left, the reset button takes their place; using it (after an ad
// step) empties the conversation and brings every question back.

#include <memory>
#include <string>
#include <vector>

#include "chat/QuestionItemView.h"
#include "core/assets/QuestionAndAnswerAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/InputField.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Sprite.h"
#include "ui/ButtonBase.h"

class ChatUI;

class QuestionView : public Engine::Component {
    ENGINE_TYPE("QuestionView")
public:
    // The chip template.
    std::shared_ptr<const Engine::Prefab> questionItemView;
    QuestionAndAnswerAsset* data = nullptr;
    Engine::Ref<UI::RectTransform> container;
    // The chat's input field.
    Engine::Ref<UI::InputField> message;
    // The chips' background; empty: each chip draws its own pill.
    UI::Sprite bgSprites;
    Engine::Ref<::ChatUI> chatUI;
    // The reset button of the scene (hidden) and the template of the copies put in the row.
    Engine::Ref<ButtonBase> buttonResetChat;
    std::shared_ptr<const Engine::Prefab> resetPrefab;
    // The reset button in the row, when there is one.
    Engine::Ref<Engine::GameObject> buttonSpawn;
    std::vector<Engine::Ref<QuestionItemView>> items;
    Engine::Ref<UI::ScrollRect> scrollbar;

    ::ChatUI* ChatUI() const { return chatUI.Get(); }

    void Init(::ChatUI* chat);
    // A new script: back to the first chip, chips rebuilt.
    void SetQAAsset(QuestionAndAnswerAsset* asset);
    void SetData() { Gen(); }
    void UpdateLocalUI() { Gen(); }
    void Gen();
    // Whether the child has already asked the question in this conversation.
    virtual bool CheckQuestionIsExist(const std::string& question);
    void ClearQuestionItem();
    // Shows the reset button when no chip is left.
    void CheckQuestionNumber();
    void DeleteButtonReset();
    // A question asked by typing it: its chip goes as a tapped one does.
    void OnAsked(const std::string& question);
    // A chip's question: done hides the chip and fills the input, then the send goes out.
    void SetMessage(const std::string& text, std::function<void()> done);

private:
    void ResetConversation();
    void OnResetClick();
};
