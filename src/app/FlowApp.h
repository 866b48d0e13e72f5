#pragma once
// The app as the flow runner drives it: frames and the clock of the App, and the UI through
// the UI driver (find by text, name or path; tap, type, back and swipe through the real event
// system). Also dumps the visible UI tree for --dump-tree.

#include <string>
#include <vector>

#include "automation/IFlowApp.h"
#include "platform/engine/GameObject.h"

namespace Nocturo::App {

class App;

class FlowApp : public Automation::IFlowApp {
public:
    explicit FlowApp(App& app) : app_(app) {}

    void Frame() override;
    double Now() const override;
    bool HasQuit() const override;
    void Launch(bool clearState) override;
    bool IsVisible(const Automation::Selector& selector) override;
    bool Tap(const Automation::Selector& selector, std::string& why) override;
    void InputText(const std::string& text) override;
    void Back() override;
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, double seconds) override;
    bool IsAnimating() override;
    bool SaveScreenshot(const std::string& path, std::string& why) override;
    void SetPaused(bool paused) override;
    void SetNetwork(bool on) override;
    void GrantPermission(const std::string& permission) override;
    std::string DescribeScreen() override;

    std::string DumpTree();

private:
    Engine::GameObject* FindVisible(const Automation::Selector& selector);

    App& app_;
    std::vector<float> lastShape_;
};

}  // namespace Nocturo::App
