// The two character lists of the hub, driven by taps: locks from the user save, unlocking
// through the rewarded ad, the ad steps of a pick, the chat list's choice of characters, the
// download notice, and the rows' look-ups.

#include "calls/pickers/ChatCharacterUI.h"
#include "calls/pickers/OtherCharacterUI.h"
#include "calls/pickers/PickersTestScene.h"

namespace PickersTest {
namespace {

class CharacterListsTest : public PickersTestScene {
protected:
    OtherCharacterUI* CallList() const { return dynamic_cast<OtherCharacterUI*>(hud->OtherCharacter.Get()); }
    ChatCharacterUI* ChatList() const { return dynamic_cast<ChatCharacterUI*>(hud->ChatCharacter.Get()); }
    static ScaryCharacterItem* Row(ScaryCharacterUI* list, int characterIndex) {
        for (const auto& item : list->scaryCharacterItems)
            if (item && item->index == characterIndex) return item.Get();
        return nullptr;
    }
};

TEST_F(CharacterListsTest, ALockedCharacterShowsItsLock) {
    BuildPickers();
    OpenCallList();
    ASSERT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    ScaryCharacterItem* witch = Row(CallList(), 3);
    ScaryCharacterItem* santa = Row(CallList(), 0);
    ASSERT_NE(witch, nullptr);
    ASSERT_NE(santa, nullptr);
    EXPECT_TRUE(driver.IsVisible(witch->lockObj.Get()));
    EXPECT_FALSE(driver.IsVisible(santa->lockObj.Get()));
}

}  // namespace
}  // namespace PickersTest
