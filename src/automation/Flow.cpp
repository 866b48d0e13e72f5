#include "automation/Flow.h"

#include <cstdio>

namespace Nocturo::Automation {

std::string Selector::Describe() const {
    if (!id.empty() && !text.empty()) return "id '" + id + "' with text '" + text + "'";
    if (!id.empty()) return "id '" + id + "'";
    return "text '" + text + "'";
}

const char* CommandName(CommandKind kind) {
    switch (kind) {
        case CommandKind::LaunchApp: return "launchApp";
        case CommandKind::TapOn: return "tapOn";
        case CommandKind::AssertVisible: return "assertVisible";
        case CommandKind::AssertNotVisible: return "assertNotVisible";
        case CommandKind::InputText: return "inputText";
        case CommandKind::Back: return "back";
        case CommandKind::Swipe: return "swipe";
        case CommandKind::WaitForAnimationToEnd: return "waitForAnimationToEnd";
        case CommandKind::ExtendedWaitUntil: return "extendedWaitUntil";
        case CommandKind::TakeScreenshot: return "takeScreenshot";
        case CommandKind::Repeat: return "repeat";
        case CommandKind::RunFlow: return "runFlow";
        case CommandKind::Wait: return "wait";
        case CommandKind::Background: return "background";
        case CommandKind::Foreground: return "foreground";
        case CommandKind::SetNetwork: return "setNetwork";
        case CommandKind::GrantPermission: return "grantPermission";
    }
    return "?";
}

std::string Command::Describe() const {
    std::string out = CommandName(kind);
    char buffer[96];
    switch (kind) {
        case CommandKind::LaunchApp:
            if (clearState) out += " (clearState)";
            break;
        case CommandKind::TapOn:
            if (atPoint) {
                std::snprintf(buffer, sizeof buffer, " point %g%%,%g%%", from.x * 100, from.y * 100);
                out += buffer;
                break;
            }
            [[fallthrough]];
        case CommandKind::AssertVisible:
        case CommandKind::AssertNotVisible:
            out += " " + selector.Describe();
            break;
        case CommandKind::ExtendedWaitUntil:
            std::snprintf(buffer, sizeof buffer, " (timeout %gs)", seconds);
            out += (expectVisible ? " visible " : " notVisible ") + selector.Describe() + buffer;
            break;
        case CommandKind::InputText:
            out += " '" + text + "'";
            break;
        case CommandKind::Swipe:
            if (!selector.empty()) {
                out += " " + direction + " from " + selector.Describe();
                break;
            }
            std::snprintf(buffer, sizeof buffer, " from %g%%,%g%% to %g%%,%g%%", from.x * 100, from.y * 100, to.x * 100, to.y * 100);
            out += buffer;
            break;
        case CommandKind::TakeScreenshot:
        case CommandKind::RunFlow:
        case CommandKind::GrantPermission:
            out += " " + text;
            break;
        case CommandKind::Repeat:
            out += " " + std::to_string(times) + " times";
            break;
        case CommandKind::Wait:
            std::snprintf(buffer, sizeof buffer, " %g s", seconds);
            out += buffer;
            break;
        case CommandKind::SetNetwork:
            out += on ? " on" : " off";
            break;
        default:
            break;
    }
    return out;
}

}  // namespace Nocturo::Automation
