#pragma once
// The app as the flow runner drives it: frames and the clock of the App, and the UI through
// the UI driver (find by text, name or path; tap, type, back and swipe through the real event
// system). Also dumps the visible UI tree for --dump-tree.

#include <string>

#include "automation/IFlowApp.h"
#include "automation/TargetFinder.h"
#include "automation/UIDriver.h"
#include "platform/engine/GameObject.h"

namespace Nocturo::App {

class App;

class FlowApp : public Automation::IFlowApp {
public:
    // How long longPressOn holds the finger down.
    static constexpr double kLongPressSeconds = 3.0;

    explicit FlowApp(App& app);

    void Frame() override;
    double Now() const override;
    bool HasQuit() const override;
    bool Launch(bool clearState, bool consentStored, std::string& why) override;
    void Stop() override;
    bool IsRunning() const override;
    bool Starting() override;
    bool InStartScenes() override;
    bool IsVisible(const Automation::Selector& selector) override;
    double VisibleFraction(const Automation::Selector& selector) override;
    bool TextOf(const Automation::Selector& selector, std::string& text) override;
    bool Tap(const Automation::Selector& selector, int times, double interval, std::string& why) override;
    bool LongPress(const Automation::Selector& selector, std::string& why) override;
    std::string TapPoint(Engine::Vector2 point) override;
    bool InputText(const std::string& text, std::string& why) override;
    bool EraseText(int count, std::string& why) override;
    bool PressEnter(std::string& why) override;
    void HideKeyboard() override;
    void Back() override;
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, double seconds) override;
    bool SwipeFrom(const Automation::Selector& target, Engine::Vector2 delta, double seconds,
                   std::string& why) override;
    bool IsAnimating() override;
    std::string ScreenState() override;
    bool SaveScreenshot(const std::string& path, std::string& why) override;
    void SetPaused(bool paused) override;
    void SetNetwork(bool on) override;
    void GrantPermission(const std::string& permission) override;
    std::string DescribeScreen() override;

    std::string DumpTree() const { return driver_.DumpTree(); }

private:
    // The object a selector names (see TargetFinder), or null with why.
    Engine::GameObject* Find(const Automation::Selector& selector, std::string& why);

    App& app_;
    Automation::UIDriver driver_;
    Automation::TargetFinder finder_{driver_};
};

}  // namespace Nocturo::App
