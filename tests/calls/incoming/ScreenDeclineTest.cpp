// The declined view finds a picture and a name it was not given under its children "Avatar"
// and "Name", says so once in the log, and shows what it is handed.

#include "calls/incoming/ScreenDecline.h"
#include "platform/engine/Runtime.h"
#include "ui/UITestScene.h"

namespace {

class ScreenDeclineTest : public UITestScene {};

TEST_F(ScreenDeclineTest, MissingPartsAreFoundByNameAndFilled) {
    Engine::GameObject* view = UI::Factory::CreateUIObject("screenDecline", root);
    Engine::GameObject* card = UI::Factory::CreateUIObject("Card", view);
    UI::Image* avatar = UI::Factory::CreateImage("Avatar", card);
    UI::Text* name = UI::Factory::CreateText("Name", card, "");
    UI::Image* backdrop = UI::Factory::CreateImage("AvatarBG", view);
    auto* decline = view->AddComponent<ScreenDecline>();
    decline->avatarBG = backdrop;
    EXPECT_EQ(decline->avatar.Get(), avatar);
    EXPECT_EQ(decline->textName.Get(), name);
    EXPECT_EQ(log->Count("Reset avatar in ScreenDecline"), 1);
    EXPECT_EQ(log->Count("Reset textName in ScreenDecline"), 1);

    auto texture = std::make_shared<Engine::Texture>(4, 4);
    UI::Sprite picture(texture, "ghost");
    decline->SetData(picture, "Ghost");
    EXPECT_EQ(avatar->sprite(), picture);
    EXPECT_EQ(backdrop->sprite(), picture);
    EXPECT_EQ(name->text(), "Ghost");
}

TEST_F(ScreenDeclineTest, WiredPartsAreKeptWithoutALogLine) {
    Engine::GameObject* view = UI::Factory::CreateUIObject("screenDecline", root);
    UI::Image* wired = UI::Factory::CreateImage("Picture", view);
    UI::Factory::CreateImage("Avatar", view);
    UI::Text* label = UI::Factory::CreateText("Label", view, "");
    ScreenDecline* decline = nullptr;
    {
        Engine::BuildScope scope;  // the parts are wired before the view wakes up, as a prefab does
        decline = view->AddComponent<ScreenDecline>();
        decline->avatar = wired;
        decline->textName = label;
    }
    EXPECT_EQ(decline->avatar.Get(), wired);
    EXPECT_EQ(decline->textName.Get(), label);
    EXPECT_FALSE(log->Contains("Reset avatar in ScreenDecline"));
    EXPECT_FALSE(log->Contains("Reset textName in ScreenDecline"));
}

}  // namespace
