#include "platform/backend/sdl/shell/SdlWindow.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace Shell
