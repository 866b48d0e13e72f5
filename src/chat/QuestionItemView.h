#pragma once
// One suggestion chip: a question of the script that the child has not asked yet, as a rounded
// pill. A tap asks it, unless an answer is still pending.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"

class QuestionView;

class QuestionItemView : public Engine::Component {
    ENGINE_TYPE("QuestionItemView")
public:
    using ClickAction = std::function<void(const std::string& question, std::function<void()> done)>;
    static constexpr float kHeight = 96;
    static constexpr float kPadding = 64;
    static constexpr float kMinWidth = 150;

    Engine::Ref<UI::Text> question;
    Engine::Ref<ButtonBase> onClick;
    Engine::Ref<UI::Image> imgBg;
    // The widest a chip grows; a longer question shrinks its text.
    int widthText = 600;
    ClickAction clickAction;
    Engine::Ref<QuestionView> questionView;

    void Init(const std::string& text, ClickAction action, const UI::Sprite& bg, QuestionView* view);
    void DoAction();
};
