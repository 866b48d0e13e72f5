/*
 * Sizes a pill to its question and turns a tap into a call of the action it was given. That action
 * receives the question and a done callback; running done hides the chip, copies its question into
 * the view's input and has the view recount its chips.
 */
#include "chat/QuestionItemView.h"

#include <algorithm>

#include "chat/ChatArt.h"
#include "chat/ChatUI.h"
#include "chat/ChatView.h"
#include "chat/QuestionView.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

void QuestionItemView::Init(const std::string& text, ClickAction action, const UI::Sprite& bg, QuestionView* view) {
    clickAction = std::move(action);
    questionView = view;
    float width = static_cast<float>(widthText);
    if (question) {
        question->SetText(text);
        // With widthText at 600, a preferred width of 300 gives 364, 40 gives the minimum 150, and
        // 700 is cut to 600. std::clamp needs widthText to be no less than kMinWidth.
        width = std::clamp(question->preferredWidth() + kPadding, kMinWidth, static_cast<float>(widthText));
    }
    if (auto* rt = UI::RectTransform::Of(gameObject())) rt->SetSizeDelta({width, kHeight});
    if (imgBg) imgBg->SetSprite(bg ? bg : ChatArt::RoundedBox({width, kHeight}, kHeight / 2));
    gameObject()->SetActive(true);
}

void QuestionItemView::DoAction() {
    QuestionView* view = questionView.Get();
    ChatUI* chat = view ? view->ChatUI() : nullptr;
    ChatView* column = chat ? chat->ChatView() : nullptr;
    if (column && column->WaitingChat()) return;
    if (!clickAction || !question) return;
    Engine::Ref<QuestionItemView> self(this);
    Engine::Ref<QuestionView> owner(view);
    clickAction(question->text(), [self, owner] {
        QuestionItemView* chip = self.Get();
        QuestionView* questions = owner.Get();
        if (!chip) return;
        // Hidden before CheckQuestionNumber, which counts active chips: otherwise the last chip
        // would still count and no reset button would come.
        chip->gameObject()->SetActive(false);
        if (questions) {
            if (questions->message && chip->question) questions->message->SetText(chip->question->text());
            questions->CheckQuestionNumber();
        }
    });
}
