/*
 * Checks text from the loaded font through line breaking and rich text to the textures in the draw
 * list, then the caching on top of it. Labels come from MakeLabel, whose width decides where lines
 * wrap. The cache tests settle a label with a frame and a draw list, note its layoutCount, and
 * expect that count to hold until an input changes. Best fit is compared with a plain search over
 * sizes that lays text out on its own, outside the label. Expected line counts depend on the
 * metrics of the loaded font.
 */
#include <filesystem>
#include <functional>

#include "ParamName.h"
#include "UIFixture.h"
#include "platform/gui/TextLayout.h"

using namespace Engine;
using namespace UI;

namespace {

// The label is centred on (540, 960), the middle of the canvas, and is 600 high, so tests that
// care about height set the size again.
Text* MakeLabel(GameObject* root, const std::string& s, float width, int size = 40) {
    Text* t = Factory::CreateText("Label", root, s, size);
    Factory::Place(t->gameObject(), {0, 0}, {0, 0}, {540, 960}, {width, 600});
    return t;
}

TEST_F(UIFixture, TheRealFontIsLoaded) {
    // An ASSERT, since the measurements below mean nothing without a font loader.
    ASSERT_TRUE(Fonts::HasLoader());
    FontPtr f = Fonts::Default();
    // A proportional font: 'W' is much wider than 'i'.
    EXPECT_GT(f->MeasureWidth("WWWW", 40), 2 * f->MeasureWidth("iiii", 40));
    EXPECT_GT(f->LineHeight(40), 40);
}

TEST_F(UIFixture, FontsKeepNoFileOpen) {
    FontPtr f = Fonts::Default();
    // Several sizes: each is opened from the face's bytes, not from the file again.
    for (int size : {12, 40, 96}) EXPECT_GT(f->MeasureWidth("Nocturo", size), 0);
    std::error_code ec;
    // Each entry in this Linux folder links to a file the process holds open. Where the folder
    // cannot be opened, the error code makes the iterator empty and the loop checks nothing; a
    // link that cannot be read gives an empty path, which has no font extension.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
        std::string ext = std::filesystem::path(target).extension().string();
        EXPECT_TRUE(ext != ".ttf" && ext != ".otf" && ext != ".ttc") << "a font file is held open: " << target;
    }
}

struct LineCase {
    const char* what;
    const char* text;
    float width;
    int lines;
};
// Failure messages name the case rather than dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class TextLines : public UIFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextLines, CountFollowsWrapping) {
    const LineCase& c = GetParam();
    Text* t = MakeLabel(root, c.text, c.width);
    EXPECT_EQ(t->lineCount(), c.lines) << c.text;
}

// Widths of 2000 leave room for the whole text, so the three lines of "one\ntwo\nthree" come from
// its line breaks alone. The 200 wide case has no space to wrap at, so the word itself must be
// split. Empty text still counts as one line.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLines,
    ::testing::Values(LineCase{"short word", "Hi", 800, 1}, LineCase{"empty text", "", 800, 1},
                      LineCase{"short sentence", "Hello there friend", 2000, 1},
                      LineCase{"explicit line breaks", "one\ntwo\nthree", 2000, 3},
                      LineCase{"long sentence wraps",
                               "The quick brown fox jumps over the lazy dog and keeps running far away", 600, 3},
                      LineCase{"long word breaks", "Supercalifragilisticexpialidocious", 200, 4},
                      LineCase{"tags take no width", "<color=#FF0000>red</color> words stay short", 2000, 1}),
    NameFromWhat());

TEST_F(UIFixture, WrappedLinesFitTheWidthAndKeepEveryWord) {
    const std::string s = "A fairly long sentence that certainly needs a few lines to fit into a narrow label";
    Text* t = MakeLabel(root, s, 400);
    const TextLayoutResult& layout = t->Layout();
    // Guards the checks below, which would prove little about wrapping if the text fitted on one
    // or two lines.
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (auto& line : layout.lines) {
        EXPECT_LE(line.width, 400.5f);
        // Lines do not keep the space they were broken at, so putting one back between them must
        // give the original sentence, with no word lost or doubled.
        joined += (joined.empty() ? "" : " ") + line.plain;
    }
    EXPECT_EQ(joined, s);
    EXPECT_NEAR(t->preferredHeight(), layout.lineHeight * layout.lines.size(), 1e-3);
}

TEST_F(UIFixture, RichTextTagsColourRunsAndTakeNoSpace) {
    Text* tagged = MakeLabel(root, "say <color=#00FF00>hello</color> now", 2000);
    Text* plain = MakeLabel(root, "say hello now", 2000);
    EXPECT_EQ(tagged->displayedText(), "say hello now");
    EXPECT_NEAR(tagged->preferredWidth(), plain->preferredWidth(), 0.5f);
    const TextLine& line = tagged->Layout().lines.at(0);
    // The runs are the text before the tag, the coloured word and the text after it. The ASSERT
    // protects the index 1 below.
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[1].text, "hello");
    EXPECT_EQ(line.runs[1].color, Color(0, 1, 0, 1));
    // An unknown tag is shown as written.
    EXPECT_EQ(StripRichText("a <wave>b"), "a <wave>b");
}

TEST_F(UIFixture, TextIsRasterisedIntoTheDrawList) {
    Text* t = MakeLabel(root, "Hello\nWorld", 800);
    t->SetColor(Color(1, 0, 0, 1));
    t->SetAlignment(TextAnchor::MiddleCenter);
    DrawList list = DrawList::BuildNew();
    // These point into list.items, so the list must stay alive and unchanged while they are used.
    std::vector<const DrawItem*> lines;
    for (auto& item : list.items)
        if (item.kind == DrawItemKind::Text) lines.push_back(&item);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_TRUE(lines[0]->texture);
    // Some pixel of the first line is opaque red.
    bool red = false;
    const auto& px = lines[0]->texture->pixels();
    // Pixels are four bytes each, red first and alpha last. The alpha limit skips the soft edges
    // of the glyphs.
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] == 255 && px[i + 1] == 0 && px[i + 3] > 200) red = true;
    EXPECT_TRUE(red);
    // The first line is above the second and both are centred on the label.
    EXPECT_GT(lines[0]->corners[0].y, lines[1]->corners[0].y);
    // Corners 0 and 3 are the two ends of the bottom edge, so their mean is the middle of the
    // line.
    float centre = (lines[0]->corners[0].x + lines[0]->corners[3].x) / 2;
    EXPECT_NEAR(centre, 540, 1.0f);
}

}  // namespace

namespace {

// Best fit by trying every size from the largest down, as the reference for the search.
int FitByTrying(Text& t, float width, float height, int minSize, int maxSize) {
    FontPtr face = t.font() ? t.font() : Fonts::Default();
    // Going downward, the first size that fits is the largest. Only height is tested, because
    // wrapping deals with the width. If nothing above minSize fits, minSize is returned untried,
    // even if the text overflows at that size.
    for (int size = maxSize; size > minSize; --size) {
        TextLayoutSettings s;
        s.size = size;
        s.wrapWidth = width;
        s.lineSpacing = t.lineSpacing();
        if (LayoutText(*face, t.text(), s).height() <= height + 0.01f) return size;
    }
    return minSize;
}

struct TextInputCase {
    const char* what;
    std::function<void(Text&)> change;
};
void PrintTo(const TextInputCase& c, std::ostream* os) { *os << c.what; }

class TextCache : public UIFixture, public ::testing::WithParamInterface<TextInputCase> {};

TEST_P(TextCache, EachInputLaysTheTextOutAgain) {
    Text* t = MakeLabel(root, "Boo the Ghost is calling you now", 500, 60);
    Frame();
    DrawList::BuildNew();
    // Asked for before the count is taken, so that any layout this measurement needs is already
    // included and the loop below adds none.
    t->preferredWidth();
    int laidOut = t->layoutCount();
    // Frames with nothing changed use the cached layout.
    for (int i = 0; i < 3; ++i) {
        Frame();
        DrawList::BuildNew();
        t->lineCount();
        t->preferredWidth();
    }
    EXPECT_EQ(t->layoutCount(), laidOut) << "laid out again with nothing changed";
    Engine::TexturePtr before;
    // The range binds directly to a member of the returned list, which keeps a temporary list
    // alive for the whole loop. Reaching the items through a function that returns a reference
    // would not do so before C++23. If the label has several lines, the texture of the last one is
    // kept.
    for (auto& item : DrawList::BuildNew().items)
        if (item.source.Get() == t->gameObject()) before = item.texture;
    GetParam().change(*t);
    Frame();
    DrawList after = DrawList::BuildNew();
    // Every case must raise the count, even colour, which does not move a line break.
    EXPECT_GT(t->layoutCount(), laidOut);
    Engine::TexturePtr now;
    for (auto& item : after.items)
        if (item.source.Get() == t->gameObject()) now = item.texture;
    EXPECT_NE(now, before) << "the drawn line is still the old one";
}

INSTANTIATE_TEST_SUITE_P(EachInput, TextCache,
                         ::testing::Values(TextInputCase{"text", [](Text& t) { t.SetText("Boo the Ghost hung up"); }},
                                           TextInputCase{"size", [](Text& t) { t.SetFontSize(50); }},
                                           TextInputCase{"width",
                                                         [](Text& t) {
                                                             t.rectTransform()->SetSizeDelta({300, 600});
                                                         }},
                                           TextInputCase{"colour", [](Text& t) { t.SetColor(Color::red()); }},
                                           TextInputCase{
                                               "rich text",
                                               [](Text& t) {
                                                   // The text brings tags with it and the switch then
                                                   // turns them off, so the label has to show them as
                                                   // written.
                                                   t.SetText("<color=#FF0000>Boo</color> the Ghost is calling you now");
                                                   t.SetSupportRichText(false);
                                               }},
                                           TextInputCase{"line spacing", [](Text& t) { t.SetLineSpacing(1.5f); }},
                                           TextInputCase{"best fit",
                                                         [](Text& t) {
                                                             t.SetResizeTextForBestFit(true);
                                                             t.SetBestFitRange(10, 80);
                                                         }},
                                           TextInputCase{"best fit height",
                                                         [](Text& t) {
                                                             t.SetResizeTextForBestFit(true);
                                                             t.SetBestFitRange(10, 120);
                                                             // The width stays at 500 and only the height drops
                                                             // from 600 to 90, so the height is the input that
                                                             // limits the size here.
                                                             t.rectTransform()->SetSizeDelta({500, 90});
                                                         }}),
                         NameFromWhat());

TEST_F(UIFixture, BestFitFindsTheLargestSizeThatFitsOncePerChange) {
    struct Box {
        float width, height;
        int min, max;
    };
    for (Box box : {Box{500, 600, 10, 120}, Box{500, 90, 10, 120}, Box{200, 60, 10, 40}, Box{900, 40, 12, 200},
                    Box{50, 10, 10, 40}}) {
        Text* t = MakeLabel(root, "Jingle the Elf wants to talk to you", box.width, 40);
        t->rectTransform()->SetSizeDelta({box.width, box.height});
        t->SetResizeTextForBestFit(true);
        t->SetBestFitRange(box.min, box.max);
        Frame();
        // Both sides must agree exactly, which also covers small boxes where the search may end at
        // the minimum.
        EXPECT_EQ(t->EffectiveFontSize(), FitByTrying(*t, box.width, box.height, box.min, box.max))
            << box.width << " x " << box.height;
        DrawList::BuildNew();
        int laidOut = t->layoutCount();
        // A binary search: a handful of layouts, not one per size.
        EXPECT_LE(laidOut, 10);
        for (int i = 0; i < 5; ++i) {
            Frame();
            DrawList::BuildNew();
        }
        EXPECT_EQ(t->layoutCount(), laidOut);
        // Removed at once, so the next box's draw lists do not include this label.
        Engine::DestroyImmediate(t->gameObject());
    }
}

}  // namespace
