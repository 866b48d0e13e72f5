/*
 * Makes the parts that the screens' builders put together: objects with their components set, and
 * pictures to show on them. Small parts serve the larger ones: Padlock is five Blocks, Pressable
 * carries a Label, and Sparks draws with a picture from Disc. Disc alone keeps state between
 * calls, a table of textures that later callers share. Page and AttachGroup form a pair: the first
 * adds the canvas group, the second hands it to the screen once that component exists.
 */
#include "ui/PrefabKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/Texture.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "ui/ButtonBase.h"
#include "ui/UIBase.h"

namespace PrefabKit {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// Each channel goes the given share of its way to 1: 0.2 with amount 0.5 becomes 0.6. Alpha is
// kept, and amount is not clamped.
Color Lighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

UI::Image* Block(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, Color color, bool raycast) {
    UI::Image* image = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(image->gameObject(), {0, 0}, {0, 0}, centre, size);
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

UI::Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 centre, Vector2 size,
                int fontSize, Color color, bool bold, UI::TextAnchor alignment) {
    UI::Text* label = UI::Factory::CreateText(name, parent, text, fontSize);
    UI::Factory::Place(label->gameObject(), {0, 0}, {0, 0}, centre, size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    if (bold) label->SetFontStyle(UI::Text::FontStyle::Bold);
    label->SetRaycastTarget(false);
    return label;
}

ButtonBase* Pressable(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, Color color,
                      const std::string& label, int fontSize) {
    UI::Image* image = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(image->gameObject(), {0, 0}, {0, 0}, centre, size);
    image->SetColor(color);
    // The label's centre counts from the card's own corner, so half the size is the middle: a 360
    // by 90 card gives {180, 45}.
    if (!label.empty()) Label("Label", image->gameObject(), label, size * 0.5f, size, fontSize, Color::white());
    auto* button = image->gameObject()->AddComponent<ButtonBase>();
    button->IgnoreInternet = false;  // nothing here needs the internet
    return button;
}

UI::Sprite Swatch(const std::string& name, Color color) {
    // Each call makes a new texture, unlike Disc, so keep the sprite when it is needed again.
    auto texture = std::make_shared<Engine::Texture>(8, 8);
    texture->Fill(color);
    texture->SetName(name);
    return UI::Sprite(texture, name);
}

UI::Sprite Disc(int pixels, float hole) {
    // Made once per size and hole: every screen that shows one shares the picture. Its pixels
    // are drawn when first shown, and again after the renderer let them go.
    static std::map<std::pair<int, int>, Engine::TexturePtr> made;
    // The hole is keyed in whole thousandths, so 0.5001 and 0.5004 both give 500 and share the
    // texture made first. A new key inserts a null pointer, which the test below sees.
    Engine::TexturePtr& texture = made[{pixels, static_cast<int>(hole * 1000)}];
    if (!texture) {
        texture = std::make_shared<Engine::Texture>();
        texture->SetName("Disc");
        // Captures by value because the drawing runs after Disc has returned.
        texture->SetDeferred(pixels, pixels, [pixels, hole](std::vector<uint8_t>& rgba) {
            float radius = pixels / 2.0f;
            float inner = radius * hole;
            for (int y = 0; y < pixels; ++y) {
                for (int x = 0; x < pixels; ++x) {
                    // The added 0.5 measures from the pixel's middle. With 32 pixels the radius is
                    // 16; x 0, y 16 lies about 15.51 out, so alpha is about 0.49.
                    float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
                    // One pixel of soft edge outside and, for a ring, inside.
                    float alpha = std::clamp(radius - d, 0.0f, 1.0f);
                    // Skipped for a full disc: with inner at 0 it would dim the middle, where the
                    // nearest pixels lie only about 0.71 from the centre.
                    if (hole > 0) alpha = std::min(alpha, std::clamp(d - inner, 0.0f, 1.0f));
                    uint8_t* p = &rgba[(static_cast<size_t>(y) * pixels + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    // Adding 0.5 rounds to the nearest value where the cast alone would cut down.
                    p[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
                }
            }
            return true;
        });
    }
    return UI::Sprite(texture, "Disc");
}

UI::ParticleSystem* Sparks(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size,
                           const SparkLook& look) {
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    UI::Factory::Place(go, {0, 0}, {0, 0}, centre, size);
    auto* fx = go->AddComponent<UI::ParticleSystem>();
    fx->burstCount = look.burst;
    fx->duration = look.duration;
    fx->rateOverTime = look.perSecond;
    fx->startLifetimeMin = look.lifetime.x;
    fx->startLifetimeMax = look.lifetime.y;
    fx->startSpeedMin = look.speed.x;
    fx->startSpeedMax = look.speed.y;
    fx->startSizeMin = look.size.x;
    fx->startSizeMax = look.size.y;
    fx->gravity = {0, 0};
    fx->startColor = look.color;
    fx->useUnscaledTime = true;
    // The disc is white, so startColor alone gives the sparks their colour.
    fx->SetSprite(Disc(32));
    return fx;
}

GameObject* ScrollColumn(GameObject* parent, float spacing, float top, float bottom) {
    UI::ScrollRect* scroll = UI::Factory::CreateScrollView("Scroll View", parent);
    UI::Factory::Stretch(scroll->gameObject());
    GameObject* content = scroll->content()->gameObject();
    auto* column = content->AddComponent<UI::VerticalLayoutGroup>();
    column->padding = {0, 0, top, bottom};
    column->spacing = spacing;
    column->childAlignment = UI::TextAnchor::UpperCenter;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // The content's height follows its rows, which sets how far the list scrolls: three rows of
    // 100 with spacing 20, top 30 and bottom 40 make 410.
    content->AddComponent<UI::ContentSizeFitter>()->verticalFit = UI::ContentSizeFitter::FitMode::PreferredSize;
    return content;
}

// The posts reach 17 units into the body, and their outer edges meet the ends of the 66 wide top
// bar. The keyhole comes last so that it is drawn over the body.
void Padlock(GameObject* parent, Vector2 centre) {
    const Color gold = Palette::kTitle;
    Block("ShackleLeft", parent, centre + Vector2{-26, 44}, {14, 56}, gold);
    Block("ShackleRight", parent, centre + Vector2{26, 44}, {14, 56}, gold);
    Block("ShackleTop", parent, centre + Vector2{0, 72}, {66, 14}, gold);
    Block("Body", parent, centre + Vector2{0, -6}, {96, 78}, gold);
    Block("Keyhole", parent, centre + Vector2{0, -2}, {16, 30}, Palette::kInk);
}

GameObject* Page(const std::string& name, GameObject* hud) {
    GameObject* go = UI::Factory::CreateUIObject(name, hud);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    go->AddComponent<UI::Image>()->SetColor(Palette::kNight);
    return go;
}

// Looks only on the screen's own object, so the screen component must sit on the page itself, not
// on a child.
void AttachGroup(UIBase* screen) { screen->Group = screen->GetComponent<UI::CanvasGroup>(); }

}  // namespace PrefabKit
