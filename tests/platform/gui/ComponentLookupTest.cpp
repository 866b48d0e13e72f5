/*
 * Checks that ComponentLookup finds what GetComponent finds, by base class as well, and follows
 * components being destroyed or disabled.
 */
#include "UIFixture.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/Mask.h"
#include "platform/gui/Toggle.h"

using namespace Engine;
using namespace UI;

namespace {

TEST_F(UIFixture, FastLookupsAgreeWithDynamicCasts) {
    GameObject* go = Factory::CreateUIObject("Mixed", root);
    go->AddComponent<RectMask2D>();
    auto* image = go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();  // a control with several handler bases
    for (int pass = 0; pass < 2; ++pass) {      // the second pass answers from the memo
        EXPECT_EQ(ComponentLookup::Get<Mask>(go), go->GetComponent<Mask>());
        EXPECT_EQ(ComponentLookup::Get<Graphic>(go), static_cast<Graphic*>(image));
        EXPECT_EQ(ComponentLookup::Get<Selectable>(go), go->GetComponent<Selectable>());
        // With several bases the Selectable part may lie at another address than the Toggle, so
        // the lookup must return the converted pointer.
        EXPECT_EQ(ComponentLookup::Get<Selectable>(go), static_cast<Selectable*>(toggle));
        EXPECT_EQ(ComponentLookup::Get<Button>(go), nullptr);
        EXPECT_EQ(ComponentLookup::Get<CanvasGroup>(go), nullptr);
    }
    // A component on its way out is not found.
    Destroy(toggle);
    // No frame has run since Destroy, so an answer remembered from the passes above must not be
    // given out again.
    EXPECT_EQ(ComponentLookup::Get<Selectable>(go), nullptr);
    toggle = nullptr;
    image->SetEnabled(false);
    EXPECT_EQ(ComponentLookup::GetEnabled<Graphic>(go), nullptr);
    EXPECT_EQ(ComponentLookup::Get<Graphic>(go), static_cast<Graphic*>(image));
}

}  // namespace
