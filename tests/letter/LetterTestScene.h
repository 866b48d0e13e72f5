#pragma once
// The letter scene and the hub as the app loads them, one after the other, on the manual
// clock with the ad fakes: a letter content of five borders and three envelopes (the last two
// borders and the last envelope locked) whose pictures are real one-colour PNG files, and a
// test tone for each of the letter's sounds, so a test can tell which one played.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "calls/CallsAdServices.h"
#include "core/assets/CustomEnvelope.h"
#include "core/assets/LetterBorder.h"
#include "letter/Home.h"
#include "letter/Page1.h"
#include "letter/Page2.h"
#include "letter/Page3.h"
#include "letter/Page4.h"
#include "letter/Page5.h"
#include "letter/Page6.h"
#include "letter/Page7.h"
#include "platform/backend/sdl/render/PngWriter.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Screen.h"
#include "platform/testing/system/FakeTouchKeyboard.h"
#include "scenes/letter/LetterScene.h"
#include "support/ColorNear.h"
#include "support/HubTestScene.h"
#include "ui/ContentSprite.h"
#include "ui/UIManager.h"

// The letter's pictures: picture i is one colour of its own, so a test can tell them apart.
struct LetterPictures {
    static constexpr const char* kBorders[] = {"candy", "holly", "snow", "stars", "ginger"};
    static constexpr const char* kEnvelopes[] = {"red", "blue", "gold"};

    static Engine::Color ColourOf(int i) {
        const float share = static_cast<float>(i + 1) / 17.f;
        return Engine::Color(share, 1 - share, 0.2f + 0.3f * static_cast<float>(i % 3), 1);
    }

    static const std::string& Folder() {
        struct Made {
            std::filesystem::path dir;
            Made() {
                dir = std::filesystem::temp_directory_path() / ("nocturo-letter-" + std::to_string(getpid()));
                std::filesystem::create_directories(dir / "pictures");
                int i = 0;
                for (const std::string& file : Files()) {
                    Engine::Texture picture(8, 8);
                    picture.Fill(ColourOf(i++));
                    std::string why;
                    if (!Render::WritePng(picture, (dir / file).string(), why)) throw std::runtime_error(why);
                }
            }
            ~Made() {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            }
        };
        static const Made made;
        static const std::string path = made.dir.string();
        return path;
    }

    // Icons and borders, then envelopes and their winged pictures, in that order.
    static std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const char* id : kBorders) files.push_back(std::string("pictures/") + id + "_icon.png");
        for (const char* id : kBorders) files.push_back(std::string("pictures/") + id + ".png");
        for (const char* id : kEnvelopes) files.push_back(std::string("pictures/") + id + "_env.png");
        for (const char* id : kEnvelopes) files.push_back(std::string("pictures/") + id + "_fly.png");
        return files;
    }
};

class LetterContent : public MemoryFileStore {
public:
    LetterContent() : root_(LetterPictures::Folder()) {
        files = SmallContent().files;
        std::string borders = R"({"Data": [)";
        for (int i = 0; i < 5; ++i) {
            const std::string id = LetterPictures::kBorders[i];
            borders += (i ? "," : "") + std::string(R"({"isLock": )") + (i >= 3 ? "true" : "false") + R"(, "id": ")" +
                       id + R"(", "letterBoderSprite": "pictures/)" + id + R"(.png", "icon": "pictures/)" + id +
                       R"(_icon.png"})";
        }
        files["catalogues/letter_borders.json"] = borders + "]}";
        std::string envelopes = R"({"data": [)";
        for (int i = 0; i < 3; ++i) {
            const std::string id = LetterPictures::kEnvelopes[i];
            envelopes += (i ? "," : "") + std::string(R"({"id": ")") + id + R"(", "envelopeSprite": "pictures/)" + id +
                         R"(_env.png", "flyEnvelopeSprite": "pictures/)" + id + R"(_fly.png", "isLock": )" +
                         (i == 2 ? "true" : "false") + "}";
        }
        files["catalogues/envelopes.json"] = envelopes + "]}";
        for (const std::string& file : LetterPictures::Files()) files[file] = "";
    }
    const std::string& Root() const override { return root_; }
    Engine::System::Result<std::string> PathOf(std::string_view name) const override {
        return Engine::System::Result<std::string>::Ok(root_ + "/" + std::string(name));
    }

private:
    std::string root_;
};

class LetterTestScene : protected CallsAdServices, public HubTestScene {
protected:
    LetterTestScene() : HubTestScene(LetterContent(), false) {
        ContentSprite::Clear();
        for (SoundType type : kLetterSounds) audioAsset.audioDataSet.push_back({type, Tone(ToString(type))});
        runtime.AddSceneToBuild("Game", [](Engine::Scene& scene) { Nocturo::Game::BuildGameScene(scene, ""); });
        runtime.AddSceneToBuild("Letter", [](Engine::Scene& scene) { Nocturo::Letter::BuildLetterScene(scene, ""); });
    }
    ~LetterTestScene() override { ContentSprite::Clear(); }

    static constexpr SoundType kLetterSounds[] = {SoundType::ClickNext,   SoundType::ClickBack,     SoundType::Write,
                                                  SoundType::CongratStep, SoundType::CongratFinish, SoundType::Stamp,
                                                  SoundType::ClickNice,   SoundType::ClickNaughty,  SoundType::Bell,
                                                  SoundType::FLyLetter,   SoundType::DrawCircle};

    // Loads a scene as the app does and lets it settle.
    void Load(const std::string& scene) {
        runtime.LoadScene(scene);
        RunFor(0.5);
        ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    }
    void OpenLetter() { Load("Letter"); }

    template <class T>
    T* Screen() {
        return ui ? ui->template GetScreen<T>() : nullptr;
    }
    Letter* TheLetter() { return Screen<Page5>()->letter.Get(); }

    // The clip of the sound effect that started last.
    std::string LastSound() {
        Engine::Media::AudioSource* source = audioManager->lastEffectSource();
        return source && source->clip() ? source->clip()->name() : "";
    }

    bool TapOn(const std::string& path) {
        Engine::GameObject* go = driver.Find(path);
        if (!go) {
            ADD_FAILURE() << "no " << path;
            return false;
        }
        const bool tapped = driver.Tap(go);
        EXPECT_TRUE(tapped) << path << ": " << driver.lastError();
        return tapped;
    }
    void Type(const std::string& text) { EXPECT_TRUE(driver.TypeText(text)) << driver.lastError(); }

    // From the start screen through the name and the age to naughty or nice.
    void UpToNaughtyOrNice(const std::string& name = "Tom", const std::string& age = "7") {
        TapOn("Home/button");
        Type(name);
        TapOn("Page1/nextButton");
        Type(age);
        TapOn("Page2/nextButton");
    }
    // On to the wish, nice chosen.
    void UpToTheWish() {
        UpToNaughtyOrNice();
        TapOn("niceBtn");
        TapOn("Page3/nextButton");
    }
    // Through every page up to the letter page, the letter on its way.
    void WriteUpToTheLetter(const std::string& name = "Tom", const std::string& age = "7",
                            const std::string& wish = "Teddy bear", bool naughty = false) {
        UpToNaughtyOrNice(name, age);
        TapOn(naughty ? "naughtyBtn" : "niceBtn");
        TapOn("Page3/nextButton");
        Type(wish);
        TapOn("Page4/nextButton");
    }
    // Until the letter page shows (the wish page fades for a second first).
    void UntilLetterPage() {
        for (int i = 0; i < 180 && !Screen<Page5>()->isShowing; ++i) Frame();
        ASSERT_TRUE(Screen<Page5>()->isShowing);
    }

    // Where a point of the pages' 1080 x 1920 design is on the canvas: the pages are fitted
    // above the bottom ad slot.
    Engine::Vector2 At(Engine::Vector2 design) {
        Engine::Rect pages = driver.Bounds(driver.Find("Canvas/Letter"));
        return {pages.x + design.x / 1080.f * pages.width, pages.y + design.y / 1920.f * pages.height};
    }
    // A drag by the finger from one point of the design to another, over steps frames.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 10) {
        driver.Swipe(At(from), At(to), steps / 60.0);
    }

    Engine::Ref<UIManager> ui;
    Engine::System::FakeTouchKeyboard keyboard;
    Engine::ScopedService<Engine::System::ITouchKeyboard> keyboardService{&keyboard};
};
