#pragma once
// Finds the object a flow's selector names, through the UI driver: by id (a name, or a path
// of names or its end) and by shown text, each equal to the whole text or a regular
// expression over the whole of it; then narrowed by state (enabled, selected, checked,
// focused) and by place (below, above, leftOf, rightOf another target, containing or inside
// another). Among several matches a visible one wins; then the nearest to the anchor of a
// place relation, else the one drawn on top; index picks the n-th visible match instead (in
// hierarchy order, or nearest first).

#include <memory>
#include <string>
#include <vector>

#include "automation/Flow.h"
#include "automation/UIDriver.h"

namespace Nocturo::Automation {

class TargetFinder {
public:
    explicit TargetFinder(const UIDriver& driver);
    ~TargetFinder();

    // The object the selector names, or null. Its texts must have their variables filled in.
    Engine::GameObject* Find(const Selector& selector);
    // Every match, visible ones first, in the order the pick goes by.
    std::vector<Engine::GameObject*> FindAll(const Selector& selector);
    // Whether value is the pattern, or the pattern read as a regular expression matches all of
    // it. A pattern that is no valid expression matches only itself.
    bool Matches(const std::string& pattern, const std::string& value);

private:
    std::vector<Engine::GameObject*> ById(const std::string& id);
    bool HasState(const Selector& selector, Engine::GameObject* go) const;

    struct Expressions;  // the compiled patterns, kept for the next frames

    const UIDriver& driver_;
    std::unique_ptr<Expressions> expressions_;
};

}  // namespace Nocturo::Automation
