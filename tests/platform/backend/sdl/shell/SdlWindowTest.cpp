#include "platform/backend/sdl/shell/SdlWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

// The display libraries that SDL's video loads leak a little at exit even in a bare SDL
// program, outside our code; the window tests do not check for leaks (as the window flow).
extern "C" int __lsan_is_turned_off() { return 1; }

namespace Shell {
namespace {

struct Recorder : IShellListener {
    std::vector<std::string> events;
    void OnPointer(PointerPhase phase, Engine::Vector2) override {
        events.push_back(phase == PointerPhase::Down ? "down" : phase == PointerPhase::Move ? "move" : "up");
    }
    void OnBack() override { events.push_back("back"); }
    void OnText(const std::string& text) override { events.push_back("text " + text); }
    void OnErase() override { events.push_back("erase"); }
    void OnPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { events.push_back("quit"); }
    void OnResize(int, int) override { events.push_back("resize"); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    return e;
}

TEST(SdlWindow, MinimiseAndFocusLossPauseOnceRestoreResumes) {
    SdlWindow window;
    Recorder r;
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED})
        window.Handle(WindowEvent(what), r);
    // Restored but still unfocused stays paused; focus back resumes.
    EXPECT_EQ(r.events, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST(SdlWindow, BackKeysTextAndPointer) {
    SdlWindow window;
    Recorder r;
    window.Handle(Key(SDLK_ESCAPE), r);
    window.Handle(Key(SDLK_AC_BACK), r);
    window.Handle(Key(SDLK_BACKSPACE), r);
    window.Handle(Key(SDLK_ESCAPE, true), r);  // held key repeats do not go back again
    window.Handle(Key(SDLK_a), r);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "hi", sizeof text.text.text);
    window.Handle(text, r);  // ignored: no field has focus
    window.SetTextInput(true);
    window.Handle(text, r);
    window.Handle(Key(SDLK_BACKSPACE), r);  // erases inside a focused field
    window.SetTextInput(false);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    window.Handle(motion, r);  // hovering is not a finger
    window.Handle(Mouse(SDL_MOUSEBUTTONDOWN), r);
    window.Handle(motion, r);
    window.Handle(Mouse(SDL_MOUSEBUTTONUP), r);
    window.Handle(Mouse(SDL_MOUSEBUTTONUP), r);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.Handle(quit, r);
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"back", "back", "back", "text hi", "erase", "down", "move", "up", "quit"}));
}

// The colour of one pixel of what the window shows.
Uint32 Shown(SDL_Renderer* renderer, int x, int y) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_Rect at{x, y, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    return pixel;
}

void Fill(SDL_Renderer* renderer, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderFillRect(renderer, &rect);
}

// A window drawn on the CPU sends on only the part that changed; what it shows is what a
// whole present would show, and anything that needs the whole window gets a whole present.
TEST(SdlWindow, APartialPresentShowsTheChangedPartOnly) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlWindow window;
    std::string why;
    ASSERT_TRUE(window.Open("test", why)) << why;
    SDL_Renderer* renderer = window.renderer();
    const SDL_Rect view = window.viewport();
    auto colour = [&](Uint8 r, Uint8 g, Uint8 b) {
        Uint32 c = 0;
        auto* p = reinterpret_cast<Uint8*>(&c);
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        return c;
    };
    const Uint32 red = colour(255, 0, 0), green = colour(0, 255, 0), blue = colour(0, 0, 255);

    EXPECT_FALSE(window.BeginFrame()) << "a new window's copy is drawn whole";
    Fill(renderer, {0, 0, view.w, view.h}, 255, 0, 0);
    window.Present();
    EXPECT_EQ(Shown(renderer, view.x + 5, view.y + 5), red);

    ASSERT_TRUE(window.BeginFrame()) << "the copy keeps its pixels";
    const SDL_Rect changed{10, 10, 20, 20};
    Fill(renderer, changed, 0, 255, 0);
    Fill(renderer, {40, 40, 5, 5}, 0, 0, 255);  // drawn, but not said to have changed
    window.Present(&changed);
    EXPECT_EQ(Shown(renderer, view.x + 15, view.y + 15), green) << "the changed part is shown";
    EXPECT_EQ(Shown(renderer, view.x + 42, view.y + 42), red) << "nothing else is sent on";

    // A shake moves the frame: the next present is whole, whatever changed.
    window.SetShake({1, 0});
    ASSERT_TRUE(window.NeedsPresent());
    window.BeginFrame();
    window.Present(&changed);
    const SDL_Rect moved = window.viewport();
    EXPECT_EQ(Shown(renderer, moved.x + 42, moved.y + 42), blue);
    EXPECT_EQ(moved.x, view.x + 1);
    EXPECT_FALSE(window.NeedsPresent());
}

// GL is tried only where a GPU could draw it; the device nodes tell.
TEST(SdlWindow, AGpuIsSeenByItsDeviceNodes) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<const char*> nodes;
        bool gpu;
    };
    const Case cases[] = {
        {"no devices", {}, false},
        {"other devices only", {"null", "dri/by-path"}, false},
        {"a render node", {"dri/renderD128"}, true},
        {"a card node", {"dri/card0"}, true},
        {"NVIDIA's driver", {"nvidiactl"}, true},
        {"a Linux guest's GPU", {"dxg"}, true},
    };
    const fs::path root = fs::temp_directory_path() / ("nocturo-gpu-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* node : c.nodes) {
            fs::create_directories((root / node).parent_path());
            std::ofstream(root / node).put('\n');
        }
        EXPECT_EQ(SdlWindow::HasGpuDevice(root.string()), c.gpu) << c.what;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace Shell
