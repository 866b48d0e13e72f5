/*
 * Runs the door list: it links the scene nodes, opens and closes the panel, and fills a two-column
 * grid with all doors or the favourites. Open leads through ClickAllDoor to SelectTab, which moves
 * the marker, recolours the labels, then clears and respawns the cards. The cards made are kept in
 * knockDoorItems, whose size decides where the next card goes, so ClearList has to run before
 * SpawnList.
 */
#include "knockdoor/KnockDoorLevelScreen.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "audio/AudioManager.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "knockdoor/KnockDoorItem.h"
#include "knockdoor/KnockDoorScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "pooling/PoolManager.h"

namespace {

// "#RRGGBB" as a colour; the constants of the tab labels are written that way.
Engine::Color FromHex(const char* hex) {
    // Skips the "#" and expects six hex digits. "#FF8000" gives 255, 128 and 0, so about 1, 0.5
    // and 0, with alpha fixed at 1.
    unsigned long value = std::strtoul(hex + 1, nullptr, 16);
    return Engine::Color(((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f, 1);
}

// The first object called name below parent, at any depth.
Engine::GameObject* FindBelow(Engine::GameObject* parent, std::string_view name) {
    // Callers may pass a missing parent, such as an unset background.
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* child = parent->GetChild(i);
        if (child->name() == name) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match in an
        // earlier child wins over a direct child further on.
        if (Engine::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

// The first text under the node called name below parent.
UI::Text* TabLabel(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* tab = FindBelow(parent, name);
    return tab ? tab->GetComponentInChildren<UI::Text>(true) : nullptr;
}

// Cards sit in two columns; each keeps the size the template gave it.
constexpr int kColumns = 2;
// Used both between the columns and between the rows.
constexpr float kGap = 40;
// Counted twice in the content height, once above the first row and once below the last.
constexpr float kTopPadding = 30;

}  // namespace

// Fills in references that are not set yet and leaves the others alone. The exception is content,
// which is replaced whenever the scroll view has a "Viewport/Content" node.
void KnockDoorLevelScreen::LoadComponents() {
    ItemSpawnUI::LoadComponents();
    if (!knockDoorScreen) {
        Engine::Log::Info("Reset knockDoorScreen in {0}", GetTypeName());
        Engine::GameObject* parent = gameObject()->parent();
        knockDoorScreen = parent ? parent->GetComponentInParent<KnockDoorScreen>() : nullptr;
    }
    Engine::GameObject* back = background ? background->gameObject() : nullptr;
    if (!scrollRect) {
        Engine::Log::Info("Reset scrollRect in {0}", GetTypeName());
        scrollRect = back ? back->GetComponentInChildren<UI::ScrollRect>(true) : nullptr;
    }
    // The cards go into the scroll view's own content node.
    if (scrollRect) {
        if (Engine::GameObject* found = scrollRect->gameObject()->Find("Viewport/Content"))
            content = UI::RectTransform::Of(found);
    }
    if (!textAllDoor) {
        Engine::Log::Info("Reset textAllDoor in {0}", GetTypeName());
        textAllDoor = TabLabel(back, "ButtonAllDoor");
    }
    if (!textFavorite) {
        Engine::Log::Info("Reset textFavorite in {0}", GetTypeName());
        textFavorite = TabLabel(back, "ButtonFavorite");
    }
}

void KnockDoorLevelScreen::Start() {
    ItemSpawnUI::Start();
    // An asset set beforehand wins over the data manager's. While there is none, SpawnList makes
    // no cards.
    if (!asset) {
        if (Nocturo::DataManager* manager = Nocturo::DataManager::Instance())
            asset = manager->GetAsset<KnockDoorAsset>();
    }
}

void KnockDoorLevelScreen::Open() {
    // Showing at once: the knock-door screen holds its knocking while the list is up.
    isShowing = true;
    // A marker move that the last close cut never finished.
    isSelectedDone = true;
    gameObject()->SetAsLastSibling();
    // Stops a fade still running from an earlier opening, so that two never drive the same group.
    fade_.Kill();
    Engine::Ref<KnockDoorLevelScreen> self(this);
    // The group starts blocking raycasts once the fade is complete, and only if the list is still
    // there and still showing by then.
    fade_ = Tween::Fade(Group, 1, activeTime).SetLink(this).OnComplete([self] {
        if (KnockDoorLevelScreen* list = self.Get(); list && list->isShowing && list->Group)
            list->Group->SetBlocksRaycasts(true);
    });
    SetupRectTransform();
    // Each opening starts on the full list. Because isSelectedDone was set above, the early return
    // in SelectTab cannot skip the refill.
    ClickAllDoor();
}

void KnockDoorLevelScreen::Close() {
    // The opening fade must not go on raising the opacity while the base closes the list.
    fade_.Kill();
    ItemSpawnUI::Close();
}

// Shares out the background's height. At 1000 the top area gets 100 and the bottom area 890; the
// ads area takes kHintHeight of that 890 and the item area the rest.
void KnockDoorLevelScreen::SetupRectTransform() {
    if (!background) return;
    const Engine::Rect area = background->rect();
    const float height = area.height, width = area.width;
    for (const auto& tab : {alldoorParent, favoriteParent}) {
        if (tab) tab->SetSizeDelta({width * 0.5f, tab->sizeDelta().y});
    }
    if (topArea) topArea->SetSizeDelta({topArea->sizeDelta().x, height * 10 / 100});
    bottomHeight = height * 89 / 100;
    if (bottomArea) bottomArea->SetSizeDelta({bottomArea->sizeDelta().x, bottomHeight});
    // Capped at the bottom area's height, so on a very low background the item area shrinks to 0
    // instead of going negative.
    const float ads = std::min(bottomHeight, kHintHeight);
    if (adsArea) adsArea->SetSizeDelta({adsArea->sizeDelta().x, ads});
    if (itemArea) itemArea->SetSizeDelta({itemArea->sizeDelta().x, bottomHeight - ads});
}

void KnockDoorLevelScreen::ClickAllDoor() { SelectTab(false); }

void KnockDoorLevelScreen::ClickFavoriteDoor() { SelectTab(true); }

void KnockDoorLevelScreen::SelectTab(bool favourite) {
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    // A repeated tap on the current tab is ignored while its marker is moving. A tap on the other
    // tab goes through, and a repeat after the move has ended fills the list again.
    if (isShowingFavorite == favourite && !isSelectedDone) return;
    const Engine::Ref<UI::RectTransform>& rest = favourite ? favoritePosition : alldoorPosition;
    // Without a marker or a resting place there is no move to wait for, so isSelectedDone is left
    // as it is.
    if (tfSelected && rest) {
        isSelectedDone = false;
        // A quick change of tab replaces the move under way, so one tween at a time drives the
        // marker.
        marker_.Kill();
        Engine::Ref<KnockDoorLevelScreen> self(this);
        // Added to the current showing, so closing the list can cut the move before its completion
        // sets isSelectedDone; Open sets it again for that case.
        marker_ = Showing().Add(Tween::Move(tfSelected, rest->position(), kMarkerMove).SetLink(this).OnComplete([self] {
            if (KnockDoorLevelScreen* list = self.Get()) list->isSelectedDone = true;
        }));
    }
    if (textAllDoor) textAllDoor->SetColor(FromHex(favourite ? WHITE : PURPLE));
    if (textFavorite) textFavorite->SetColor(FromHex(favourite ? PURPLE : WHITE));
    // Must be set before SpawnList, which picks its source by it.
    isShowingFavorite = favourite;
    ClearList();
    SpawnList();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

// Keeps the order in which the favourites are saved and skips ids the asset does not know. Without
// user data or an asset the result is empty.
std::vector<std::shared_ptr<KnockDoorData>> KnockDoorLevelScreen::GetListFavorite() const {
    std::vector<std::shared_ptr<KnockDoorData>> doors;
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    Nocturo::DataUser* user = manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
    if (!user || !user->DataSave() || !asset) return doors;
    for (int id : user->DataSave()->favoriteDoors)
        if (auto door = asset->GetDoorData(id)) doors.push_back(std::move(door));
    return doors;
}

void KnockDoorLevelScreen::SpawnList() {
    if (!asset) return;
    const std::vector<std::shared_ptr<KnockDoorData>> source = isShowingFavorite ? GetListFavorite() : asset->dataList;
    float cardHeight = 0;
    for (const auto& door : source) {
        // Empty entries and those with Id -1 get no card.
        if (!door || door->Id == -1) continue;
        Engine::GameObject* go = SpawnInto(SpawnPrefabs);
        auto* item = go ? go->GetComponent<KnockDoorItem>() : nullptr;
        if (!item) continue;
        item->OnInit(door, this);
        auto* rect = UI::RectTransform::Of(go);
        // The place comes from the cards made so far, not from the door's position in the source,
        // so skipped doors leave no holes in the grid.
        const int place = static_cast<int>(knockDoorItems.size());
        const Engine::Vector2 size = rect->sizeDelta();
        cardHeight = size.y;
        // Top-left anchored cards, two to a row, centred in the content's width.
        const float rowWidth = kColumns * size.x + (kColumns - 1) * kGap;
        // With cards of 400 by 500 in a content 1000 wide, a row takes 840 and left is 80.
        const float left = content ? (content->rect().width - rowWidth) / 2 : 0;
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0.5f, 0.5f});
        // The pivot is the card's centre, hence the half sizes, and y is negative going down from
        // the top. With 400 by 500 cards and left at 80, place 0 lands at (280, -280), place 1 at
        // (720, -280) and place 2 at (280, -820).
        rect->SetAnchoredPosition({left + (place % kColumns) * (size.x + kGap) + size.x / 2,
                                   -kTopPadding - (place / kColumns) * (size.y + kGap) - size.y / 2});
        knockDoorItems.emplace_back(item);
    }
    if (content) {
        // Rounds up, so a last single card still gets a row: 3 cards make 2 rows, and at a card
        // height of 500 the content becomes 60 + 1000 + 40 = 1100 high. With no cards there are 0
        // rows and the max keeps the gap count from going to -1, leaving just the padding of 60.
        const int rows = (static_cast<int>(knockDoorItems.size()) + kColumns - 1) / kColumns;
        content->SetSizeDelta(
            {content->sizeDelta().x, kTopPadding * 2 + rows * cardHeight + std::max(0, rows - 1) * kGap});
    }
}

// Cards go back to the pool for reuse, so KnockDoorItem::OnInit has to set afresh whatever differs
// between doors. References whose card is already gone are skipped.
void KnockDoorLevelScreen::ClearList() {
    for (const auto& item : knockDoorItems)
        if (item) PoolManager::Instance()->DespawnObject(item->gameObject());
    knockDoorItems.clear();
}

void KnockDoorLevelScreen::PhysicalBack() {
    // The list closes first, then the back key passes to the door screen, or to the base handling
    // when none is linked.
    Close();
    // Leaving the list leaves the game: the door screen silences itself on its way home.
    if (knockDoorScreen) knockDoorScreen->PhysicalBack();
    else UIBase::PhysicalBack();
}
