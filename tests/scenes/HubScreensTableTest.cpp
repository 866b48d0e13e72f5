// The table of hub screens: every row of the shipped table has its place in the hub, and a
// row the hub cannot place (a misspelt name, a name twice, no builder) stops the start with
// the reason instead of leaving the real screen a placeholder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/SceneList.h"
#include "scenes/game/HubScreens.h"
#include "support/HubTestScene.h"

namespace {

using Nocturo::Game::HubScreenRow;

UIBase* BuildNothing(Engine::GameObject*) { return nullptr; }

TEST(HubScreensTable, TheShippedTableFitsTheHub) {
    EXPECT_EQ(Nocturo::Game::RefuseHubScreens(), "");
    EXPECT_EQ(Nocturo::Scenes::RefuseBuild(), "");
    const std::vector<std::string>& places = HubPrefab::ScreenNames();
    for (const HubScreenRow& row : Nocturo::Game::HubScreenTable())
        EXPECT_NE(std::find(places.begin(), places.end(), row.name), places.end()) << row.name;
}

TEST(HubScreensTable, ARowTheHubCannotPlaceIsRefusedWithItsReason) {
    const struct {
        std::vector<HubScreenRow> rows;
        std::string reason;
    } cases[] = {
        {{{"Call", BuildNothing}, {"KnockDoor", BuildNothing}},
         "the hub's screen table: no hub screen is named 'KnockDoor' (a feature can build Call, Chat, Request, "
         "MyVideo, Wait, Delete, OtherCharacter, ChatCharacter, ScreenCalling, Sound, SoundScreen, "
         "KnockDoorScreen)"},
        {{{"Home", BuildNothing}}, "the hub's screen table: no hub screen is named 'Home'"},
        {{{"Chat", BuildNothing}, {"Chat", BuildNothing}}, "the hub's screen table: 'Chat' has two rows"},
        {{{"Sound", nullptr}}, "the hub's screen table: the row of 'Sound' has no builder"},
    };
    for (const auto& c : cases) {
        std::string refused = Nocturo::Game::RefuseHubScreens(c.rows);
        EXPECT_EQ(refused.substr(0, c.reason.size()), c.reason) << refused;
    }
}

class HubScreensBuild : public HubTestScene {};

TEST_F(HubScreensBuild, TheHubBuilderRefusesAScreenItHasNoPlaceFor) {
    HubPrefab::Features features = Screens();
    features.screens["Knock"] = [](Engine::GameObject* h) { return StandIn<UIBase>("Knock", h); };
    try {
        Nocturo::Game::BuildHub(root, features);
        FAIL() << "the hub was built with a screen it has no place for";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no hub screen is named 'Knock'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(HUD::Instance(), nullptr) << "nothing of the hub is made";
    EXPECT_EQ(root->Find("Knock"), nullptr);
}

}  // namespace
