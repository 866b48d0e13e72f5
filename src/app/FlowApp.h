#pragma once
// The app as the flow runner drives it: frames and the clock of the App, and the UI through
// the UI driver (find by text, name or path; tap, type, back and swipe through the real event
// system). Also dumps the visible UI tree for --dump-tree.

#include <string>

#include "automation/IFlowApp.h"
#include "platform/engine/GameObject.h"
#include "automation/UIDriver.h"

namespace Nocturo::App {

class App;

class FlowApp : public Automation::IFlowApp {
public:
    explicit FlowApp(App& app);

    void Frame() override;
    double Now() const override;
    bool HasQuit() const override;
    bool Launch(bool clearState, std::string& why) override;
    bool IsVisible(const Automation::Selector& selector) override;
    bool Tap(const Automation::Selector& selector, std::string& why) override;
    bool InputText(const std::string& text, std::string& why) override;
    void Back() override;
    std::string TapPoint(Engine::Vector2 point) override;
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, double seconds) override;
    bool SwipeFrom(const Automation::Selector& target, Engine::Vector2 delta, double seconds, std::string& why) override;
    bool IsAnimating() override;
    bool SaveScreenshot(const std::string& path, std::string& why) override;
    void SetPaused(bool paused) override;
    void SetNetwork(bool on) override;
    void GrantPermission(const std::string& permission) override;
    std::string DescribeScreen() override;

    std::string DumpTree() const { return driver_.DumpTree(); }

private:
    // The object a selector names: by id (a path when it holds '/', else a name), also
    // showing the text when both are given; else by shown text.
    Engine::GameObject* Find(const Automation::Selector& selector) const;

    App& app_;
    Nocturo::Automation::UIDriver driver_;
};

}  // namespace Nocturo::App
