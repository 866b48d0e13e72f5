/*
 * Holds the table that ties each hub screen name to its builder and turns it into the feature set
 * the hub is built from. That set has two parts: builders looked up by screen name, and wiring
 * steps that receive the HUD and fill in its helpers, such as the random call, the saved videos
 * and the popups. A separate check goes over the same rows and returns a reason in words when they
 * cannot be used.
 */
#include "scenes/game/HubScreens.h"

#include <set>
#include <string>

#include "boot/NoInternetUI.h"
#include "calls/calling/ScreenCallingPrefab.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/incoming/CallPrefab.h"
#include "calls/incoming/CallUI.h"
#include "calls/myvideos/DeleteUI.h"
#include "calls/myvideos/MyVideoData.h"
#include "calls/myvideos/MyVideoPrefab.h"
#include "calls/myvideos/MyVideoUI.h"
#include "calls/pickers/CharacterPickerPrefab.h"
#include "calls/recording/RecordingPrefab.h"
#include "calls/request/RequestPrefab.h"
#include "calls/request/RequestUI.h"
#include "calls/waiting/RandomCall.h"
#include "calls/waiting/WaitingPrefab.h"
#include "calls/waiting/WaitingUI.h"
#include "chat/ChatPrefab.h"
#include "chat/ChatUI.h"
#include "chat/SpawnPopUpMess.h"
#include "knockdoor/KnockDoorPrefab.h"
#include "rate/RateManager.h"
#include "rate/RatePrefab.h"
#include "soundboard/SoundBoardPrefab.h"
#include "ui/HUD.h"
#include "ui/UIBase.h"

namespace Nocturo::Game {

// One row a screen: add the row of a new feature's screen here (its name is the hub's place
// for it, see HubPrefab::ScreenNames).
const std::vector<HubScreenRow>& HubScreenTable() {
    // Built once on the first call and kept for the life of the program, so callers may hold on to
    // the returned reference.
    static const std::vector<HubScreenRow> rows = {
        {"Call", [](Engine::GameObject* hud) -> UIBase* { return CallPrefab::Build(hud); }},
        {"ScreenCalling", [](Engine::GameObject* hud) -> UIBase* { return ScreenCallingPrefab::Build(hud); }},
        {"Request", [](Engine::GameObject* hud) -> UIBase* { return RequestPrefab::Build(hud); }},
        {"Wait", [](Engine::GameObject* hud) -> UIBase* { return WaitingPrefab::Build(hud); }},
        {"OtherCharacter",
         [](Engine::GameObject* hud) -> UIBase* { return CharacterPickerPrefab::BuildCallList(hud); }},
        {"ChatCharacter", [](Engine::GameObject* hud) -> UIBase* { return CharacterPickerPrefab::BuildChatList(hud); }},
        {"Chat", [](Engine::GameObject* hud) -> UIBase* { return ChatPrefab::Build(hud); }},
        {"KnockDoorScreen", [](Engine::GameObject* hud) -> UIBase* { return KnockDoorPrefab::Build(hud); }},
        {"MyVideo", [](Engine::GameObject* hud) -> UIBase* { return MyVideoPrefab::Build(hud); }},
        {"Delete", [](Engine::GameObject* hud) -> UIBase* { return MyVideoPrefab::BuildDelete(hud); }},
        {"Sound", [](Engine::GameObject* hud) -> UIBase* { return SoundBoardPrefab::BuildList(hud); }},
        {"SoundScreen", [](Engine::GameObject* hud) -> UIBase* { return SoundBoardPrefab::BuildPlayer(hud); }},
    };
    return rows;
}

HubPrefab::Features HubScreens(const std::vector<HubScreenRow>& rows) {
    HubPrefab::Features features;
    // Assigning by name means a second row with the same name would silently replace the first.
    // That is why duplicates are looked for in the rows and not in the finished set.
    for (const HubScreenRow& row : rows) features.screens[row.name] = row.build;
    // Only functions are stored here, so making a feature set creates no objects; that happens
    // when a step is called with a HUD.
    features.wiring.push_back(
        [](HUD& hud) { hud.randomCall = Engine::GameObject::Create("RandomCall")->AddComponent<RandomCall>(); });
    // The saved videos, and the recording of calls answered with "Record this call" on.
    features.wiring.push_back([](HUD& hud) {
        // The order matters to what follows: the store is assigned first, then loaded through the
        // HUD, and recording is attached once the HUD holds the loaded list.
        hud.Data = RecordingPrefab::SavedVideos();
        hud.Data->Load();
        RecordingPrefab::Attach(hud);
    });
    features.wiring.push_back([](HUD& hud) { hud.PopUpMessage = ChatPrefab::BuildPopup(hud.gameObject()); });
    // The notice that buttons needing the network open while the device is offline.
    features.wiring.push_back([](HUD& hud) { hud.NoInternet = NoInternetUI::Build(hud.gameObject()); });
    // The rating sheet draws over the hub on a canvas of its own.
    features.wiring.push_back([](HUD& hud) { hud.rateManager = Zeph::Rate::RatePrefab::Build(); });
    return features;
}

// Returns an empty string when the table can be used, otherwise the first problem found. Two rows
// named "Call" give "the hub's screen table: 'Call' has two rows".
std::string RefuseHubScreens(const std::vector<HubScreenRow>& rows) {
    std::set<std::string> seen;
    std::string refused;
    for (const HubScreenRow& row : rows) {
        if (!row.build) refused = "the row of '" + std::string(row.name) + "' has no builder";
        else if (!seen.insert(row.name).second) refused = "'" + std::string(row.name) + "' has two rows";
        if (!refused.empty()) break;
    }
    // The hub's own check runs only once the rows have passed, since by then no builder is empty
    // and no name has been merged away.
    if (refused.empty()) refused = HubPrefab::Refuse(HubScreens(rows));
    return refused.empty() ? refused : "the hub's screen table: " + refused;
}

}  // namespace Nocturo::Game
