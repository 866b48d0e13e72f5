#pragma once
// The chat with one character: its name, round picture and portrait in the header, the
// conversation so far, the questions not yet asked as chips, a free-text input, a picture
// request, and green buttons that start a voice or video call with the same character in the
// second messenger skin. Conversations are kept per character for as long as the app runs.

#include <map>
#include <string>
#include <vector>

#include "chat/ChatView.h"
#include "chat/QuestionView.h"
#include "core/assets/ScaryCharacter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/HubEnums.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

class ChatUI : public UIBase, public IChatScreen {
    ENGINE_TYPE("ChatUI")
public:
    // The longest message the child can type, in characters.
    static constexpr int kMessageLimit = 120;
    // The skin of calls started from the chat.
    static constexpr int kCallSkin = 1;

    struct TextChat {
        std::string Text;
        // Said by the character.
        bool IsBot = false;
    };

    Engine::Ref<ButtonBase> send;
    Engine::Ref<ButtonBase> back;
    Engine::Ref<UI::InputField> message;
    Engine::Ref<::ChatView> chat;
    Engine::Ref<QuestionView> question;
    Engine::Ref<ButtonBase> btnCall;
    Engine::Ref<ButtonBase> btnVideo;
    // The full-screen picture viewer; its first child shows the picture.
    Engine::Ref<Engine::GameObject> zoomImage;
    Engine::Ref<UI::Text> textName;
    Engine::Ref<UI::Image> icon;
    Engine::Ref<UI::Image> background;
    ChatOpenFrom chatOpenFrom = ChatOpenFrom::SelectChat;
    std::map<ScaryCharacter, std::vector<TextChat>> Conversations;
    ScaryCharacter scaryCharacter = ScaryCharacter::None;
    bool firstMessage = false;

    ::ChatView* ChatView() const { return chat.Get(); }

    // The send event of the chips (the bus drops it with the screen) and the buttons.
    void AddEvent() override;
    void SetChatOpenFrom(ChatOpenFrom from) override { chatOpenFrom = from; }
    void SetCharacterType(ScaryCharacter character) override;
    void Open() override;
    void Close() override;
    void OpenFromMessage(const std::string& content) override;
    // Rebuilds the chips and, when content is set, shows it as the character's line.
    void SetData(const std::string& content);
    // Sends what the input holds (trimmed); nothing when that is empty.
    void SendMessage();
    void PhysicalBack() override;
    void OpenCallScene();
    void OpenRequestScene();
    void ImageButtonOnClick(const UI::Sprite& selfieImage);
    // The picture viewer's close.
    void CloseZoom();
    // The header's call buttons.
    void OnVoiceCallClick();
    void OnVideoCallClick();
    // The picture button of the input bar.
    void AskForPicture();

protected:
    void Start() override;
};
