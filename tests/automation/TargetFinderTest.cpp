// How a flow's selector finds its object in a real UI tree: whole-text regular expressions,
// ids as names or path ends, index, state and place relations.
#include "automation/TargetFinder.h"

#include "platform/gui/Toggle.h"
#include "platform/gui/UIFixture.h"

using namespace Engine;
using namespace UI;
using Nocturo::Automation::Selector;
using Nocturo::Automation::TargetFinder;
using Nocturo::Automation::UIDriver;

namespace {

// Builds one small UI tree and asks the finder for objects in it by selector. The constructor
// fills rows and calls in the same top-to-bottom order, so index i in both belongs to the same
// row, and the tests compare results against them by pointer. Each test builds its selectors with
// ByText or ById, then narrows them through index, state or relations, and a null result means no
// match.
class TargetFinderTest : public UIFixture {
protected:
    // A list of three rows, top to bottom, each a name and a call pill on its right.
    TargetFinderTest() {
        GameObject* list = Factory::CreateUIObject("Content", root);
        Factory::Stretch(list);
        const char* names[] = {"Santa Claus", "Batty", "Video Call"};
        for (int i = 0; i < 3; ++i) {
            GameObject* row = Factory::CreateUIObject("Row", list);
            // Y grows upward, so the centres 1500, 1200 and 900 put row 0 at the top; the place
            // relations depend on this order.
            Factory::Place(row, {0, 0}, {0, 0}, {540, 1500.0f - 300 * i}, {1000, 200});
            rows.push_back(row);
            Text* name = Factory::CreateText("Name", row, names[i]);
            Factory::Place(name->gameObject(), {0, 0.5f}, {0, 0.5f}, {250, 0}, {400, 100});
            Button* call = Factory::CreateButton("btnCall", row, "Call");
            // Anchored to the row's right edge: the row spans x 40 to 1040, so the pill spans 790
            // to 990, clear of the name at 90 to 490.
            Factory::Place(call->gameObject(), {1, 0.5f}, {1, 0.5f}, {-150, 0}, {200, 100});
            calls.push_back(call->gameObject());
        }
        // The only disabled pill, which gives the search by enabled state a single answer.
        calls[2]->GetComponent<Button>()->SetInteractable(false);
        Frame();
    }

    GameObject* Find(const Selector& s) { return finder.Find(s); }
    static Selector ByText(const char* t) {
        Selector s;
        s.text = t;
        return s;
    }
    static Selector ById(const char* id) {
        Selector s;
        s.id = id;
        return s;
    }
    GameObject* Label(int row) { return rows[static_cast<size_t>(row)]->Find("Name"); }

    std::vector<GameObject*> rows, calls;
    UIDriver driver{UIDriver::ManualStepper(clock, runtime)};
    // Must stay declared after driver, which it takes at construction. Both exist before the
    // constructor body builds the tree.
    TargetFinder finder{driver};
};

TEST_F(TargetFinderTest, TextsMatchWholeOrAsAnExpressionOverTheWhole) {
    EXPECT_EQ(Find(ByText("Batty")), Label(1));
    EXPECT_EQ(Find(ByText("Bat.*")), Label(1));
    EXPECT_EQ(Find(ByText("Video.*")), Label(2));
    EXPECT_EQ(Find(ByText("Video")), nullptr);  // a part is no match
    EXPECT_EQ(Find(ByText("atty")), nullptr);
    // The unclosed parenthesis must give a plain miss, not an error that escapes Find.
    EXPECT_EQ(Find(ByText("Santa (Claus")), nullptr);  // not an expression: only itself
    // A text with expression marks matches itself, and what the expression matches.
    EXPECT_TRUE(finder.Matches("Who will call?", "Who will call?"));
    // Escaped, the question mark is a literal character; unescaped it would make the last "l"
    // optional.
    EXPECT_TRUE(finder.Matches("Who will call\\?", "Who will call?"));
    EXPECT_FALSE(finder.Matches("Who will call\\?", "Who will cal"));
}

TEST_F(TargetFinderTest, IdsAreNamesOrPathEndsOrExpressionsOverThem) {
    Selector s = ById("Content/Row/btnCall");
    EXPECT_NE(Find(s), nullptr);
    // Indexes count from zero, so 1 is the second row's pill.
    s.index = 1;
    EXPECT_EQ(Find(s), calls[1]);
    EXPECT_EQ(Find(ById("btn.*")), Find(ById("btnCall")));
    EXPECT_EQ(Find(ById("Canvas/Content/.*/btnCall")), Find(ById("btnCall")));
    // The path does end in these letters, but an id has to cover whole names.
    EXPECT_EQ(Find(ById("tnCall")), nullptr);
    Selector both = ById("Name");
    // Id and text must both hold: three objects are called Name, and one of them shows this text.
    both.text = "S.* Claus";
    EXPECT_EQ(Find(both), Label(0));
}

TEST_F(TargetFinderTest, IndexStateAndPlaceNarrowTheMatches) {
    Selector call = ByText("Call");
    call.index = 2;
    // The text sits on the label inside the pill, hence the parent. The name "Video Call" is not
    // counted, since "Call" is only part of it.
    EXPECT_EQ(Find(call)->parent(), calls[2]);
    call.index = 3;
    EXPECT_EQ(Find(call), nullptr);

    Selector enabled = ById("btnCall");
    enabled.enabled = false;
    EXPECT_EQ(Find(enabled), calls[2]);

    // The pill right of Batty's name, and the nearest name below Santa's.
    Selector pill = ById("btnCall");
    pill.related.push_back({Selector::Relation::RightOf, std::make_shared<Selector>(ByText("Batty"))});
    // Relations add up: this one rules out the first row's own pill.
    pill.related.push_back({Selector::Relation::Below, std::make_shared<Selector>(ByText("Santa Claus"))});
    EXPECT_EQ(Find(pill), calls[1]);
    Selector below = ById("Name");
    // Both lower names qualify, at 1200 and 900; the closer one to 1500 wins.
    below.related.push_back({Selector::Relation::Below, std::make_shared<Selector>(ByText("Santa Claus"))});
    EXPECT_EQ(Find(below), Label(1));
    Selector above = ById("Name");
    above.related.push_back({Selector::Relation::Above, std::make_shared<Selector>(ByText("Santa Claus"))});
    EXPECT_EQ(Find(above), nullptr);

    Selector row = ById("Row");
    row.related.push_back({Selector::Relation::ContainsChild, std::make_shared<Selector>(ByText("Bat.*"))});
    EXPECT_EQ(Find(row), rows[1]);
    Selector inside = ById("btnCall");
    // Relations nest: the row is itself found by its child, and the selector is copied here, so
    // later changes to row would not reach it.
    inside.related.push_back({Selector::Relation::ChildOf, std::make_shared<Selector>(row)});
    EXPECT_EQ(Find(inside), calls[1]);
}

TEST_F(TargetFinderTest, CheckedFollowsTheToggle) {
    // The toggle sits on the row while the selector names the label, so the checked state has to
    // come from an ancestor.
    Toggle* toggle = rows[0]->AddComponent<Toggle>();
    toggle->SetIsOn(true);
    Selector on = ByText("Santa Claus");
    on.checked = true;
    EXPECT_EQ(Find(on), Label(0));
    toggle->SetIsOn(false);
    EXPECT_EQ(Find(on), nullptr);
}

}  // namespace
