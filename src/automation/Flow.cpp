/*
 * Turns parsed selectors, conditions and commands back into short readable texts. A command's
 * description starts with its name, then adds the details that matter for its kind, calling on the
 * selector and condition descriptions where it has them. Nothing here changes a command or fills
 * in variables, so a ${NAME} is shown as it was written.
 */
#include "automation/Flow.h"

#include <cstdio>

namespace Nocturo::Automation {

// Builds the text in a fixed order: id and text, state flags, relations, index. An id of Row below
// the text Title at index 2 reads "id 'Row' below text 'Title' at index 2". An anchor describes
// itself through this same method, so chains of relations are written out to their end.
std::string Selector::Describe() const {
    std::string out;
    if (!id.empty() && !text.empty()) out = "id '" + id + "' with text '" + text + "'";
    else if (!id.empty()) out = "id '" + id + "'";
    else if (!text.empty()) out = "text '" + text + "'";
    // A flag that was not given is left out, which differs from one given as false: selected reads
    // "selected" when true and "selected false" when false.
    auto flag = [&](const char* name, const std::optional<bool>& value) {
        if (value) out += std::string(out.empty() ? "" : " ") + name + (*value ? "" : " false");
    };
    flag("enabled", enabled);
    flag("selected", selected);
    flag("checked", checked);
    flag("focused", focused);
    for (const Related& r : related)
        out += std::string(out.empty() ? "" : " ") + RelationName(r.relation) + " " + r.anchor->Describe();
    if (index >= 0) out += " at index " + std::to_string(index);
    return out;
}

// The parser also uses these names as the YAML keys it looks up in a selector map. Changing one
// changes which flows are accepted, not just how a selector is printed.
const char* RelationName(Selector::Relation relation) {
    switch (relation) {
        case Selector::Relation::Below:
            return "below";
        case Selector::Relation::Above:
            return "above";
        case Selector::Relation::LeftOf:
            return "leftOf";
        case Selector::Relation::RightOf:
            return "rightOf";
        case Selector::Relation::ContainsChild:
            return "containsChild";
        case Selector::Relation::ChildOf:
            return "childOf";
    }
    return "?";
}

std::string Condition::Describe() const {
    std::string out;
    // Joins the given parts with " and ", as they must hold together.
    auto part = [&](const std::string& p) { out += (out.empty() ? "" : " and ") + p; };
    if (visible) part("visible " + visible->Describe());
    if (notVisible) part("notVisible " + notVisible->Describe());
    if (expression) part("true '" + *expression + "'");
    if (platform) part("platform " + *platform);
    return out;
}

// The parser compares command names with its own literals and does not call this, so a renamed or
// new command has to be changed in both places.
const char* CommandName(CommandKind kind) {
    switch (kind) {
        case CommandKind::LaunchApp:
            return "launchApp";
        case CommandKind::StopApp:
            return "stopApp";
        case CommandKind::TapOn:
            return "tapOn";
        case CommandKind::DoubleTapOn:
            return "doubleTapOn";
        case CommandKind::LongPressOn:
            return "longPressOn";
        case CommandKind::AssertTrue:
            return "assertTrue";
        case CommandKind::EraseText:
            return "eraseText";
        case CommandKind::PressKey:
            return "pressKey";
        case CommandKind::HideKeyboard:
            return "hideKeyboard";
        case CommandKind::CopyTextFrom:
            return "copyTextFrom";
        case CommandKind::Scroll:
            return "scroll";
        case CommandKind::ScrollUntilVisible:
            return "scrollUntilVisible";
        case CommandKind::AssertVisible:
            return "assertVisible";
        case CommandKind::AssertNotVisible:
            return "assertNotVisible";
        case CommandKind::InputText:
            return "inputText";
        case CommandKind::Back:
            return "back";
        case CommandKind::Swipe:
            return "swipe";
        case CommandKind::WaitForAnimationToEnd:
            return "waitForAnimationToEnd";
        case CommandKind::ExtendedWaitUntil:
            return "extendedWaitUntil";
        case CommandKind::TakeScreenshot:
            return "takeScreenshot";
        case CommandKind::Repeat:
            return "repeat";
        case CommandKind::RunFlow:
            return "runFlow";
        case CommandKind::Wait:
            return "wait";
        case CommandKind::Background:
            return "background";
        case CommandKind::Foreground:
            return "foreground";
        case CommandKind::SetNetwork:
            return "setNetwork";
        case CommandKind::GrantPermission:
            return "grantPermission";
    }
    return "?";
}

std::string Command::Describe() const {
    // A label replaces the whole description, command name included.
    if (!label.empty()) return label;
    std::string out = CommandName(kind);
    char buffer[96];
    switch (kind) {
        case CommandKind::LaunchApp:
            // Only settings that differ from their defaults are mentioned, so a plain launch reads
            // "launchApp".
            if (clearState) out += " (clearState)";
            if (!stopApp) out += " (stopApp: false)";
            if (!consentStored) out += " (consentStored: false)";
            break;
        case CommandKind::TapOn:
            if (atPoint) {
                // Points are stored as fractions and shown as percentages. %g rounds to six
                // digits, so a stored 0.7f prints as 70 without float noise.
                std::snprintf(buffer, sizeof buffer, " point %g%%,%g%%", from.x * 100, from.y * 100);
                out += buffer;
                break;
            }
            out += " " + selector.Describe();
            if (times > 1) out += " " + std::to_string(times) + " times";
            break;
        case CommandKind::DoubleTapOn:
        case CommandKind::LongPressOn:
        case CommandKind::AssertVisible:
        case CommandKind::AssertNotVisible:
        case CommandKind::CopyTextFrom:
            out += " " + selector.Describe();
            break;
        case CommandKind::ScrollUntilVisible:
            out += " " + selector.Describe() + " scrolling " + direction;
            break;
        case CommandKind::ExtendedWaitUntil:
            std::snprintf(buffer, sizeof buffer, " (timeout %gs)", seconds);
            // The buffer was filled first but is appended last, which puts the timeout after the
            // target.
            out += (expectVisible ? " visible " : " notVisible ") + selector.Describe() + buffer;
            break;
        case CommandKind::InputText:
        case CommandKind::AssertTrue:
            out += " '" + text + "'";
            break;
        case CommandKind::EraseText:
            out += " " + std::to_string(times);
            break;
        case CommandKind::Swipe:
            // With a target, from and to hold an offset and not places on the screen, so the
            // direction is printed instead of percentages.
            if (!selector.empty()) {
                out += " " + direction + " from " + selector.Describe();
                break;
            }
            std::snprintf(buffer, sizeof buffer, " from %g%%,%g%% to %g%%,%g%%", from.x * 100, from.y * 100, to.x * 100,
                          to.y * 100);
            out += buffer;
            break;
        case CommandKind::TakeScreenshot:
        case CommandKind::GrantPermission:
        case CommandKind::PressKey:
            out += " " + text;
            break;
        case CommandKind::RunFlow:
            // An empty text means the commands were written inline, as only a flow file gives
            // runFlow a path.
            out += " " + (text.empty() ? std::string("(commands)") : text);
            if (!condition.empty()) out += " when " + condition.Describe();
            break;
        case CommandKind::Repeat:
            if (!condition.empty()) {
                out += " while " + condition.Describe();
                // times keeps its default of 1 when a while has no count, so the bound is printed
                // from whileLimit, which is set only when one was given.
                if (whileLimit) out += ", at most " + std::to_string(*whileLimit) + " times";
            } else {
                out += " " + std::to_string(times) + " times";
            }
            break;
        case CommandKind::Wait:
            std::snprintf(buffer, sizeof buffer, " %g s", seconds);
            out += buffer;
            break;
        case CommandKind::SetNetwork:
            out += on ? " on" : " off";
            break;
        // The remaining kinds, such as back or stopApp, have nothing to add to their name.
        default:
            break;
    }
    return out;
}

}  // namespace Nocturo::Automation
