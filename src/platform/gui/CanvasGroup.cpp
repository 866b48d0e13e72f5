/*
 * Folds the enabled groups from an object up through its ancestors into one result; with no
 * groups, or a null object, that is alpha 1 and both gates open.
 */
#include "platform/gui/CanvasGroup.h"

#include "platform/gui/ComponentLookup.h"

namespace UI {

CanvasGroup::Chain CanvasGroup::Evaluate(const Engine::GameObject* go) {
    Chain chain;
    for (const Engine::GameObject* o = go; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            CanvasGroup* g = c->IsMarkedForDestroy() ? nullptr : ComponentLookup::As<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            chain.alpha *= g->alpha_;
            chain.interactable = chain.interactable && g->interactable_;
            chain.blocksRaycasts = chain.blocksRaycasts && g->blocksRaycasts_;
            if (g->ignoreParentGroups_) stop = true;
        }
        // Checked only after all of this object's components, so its own groups still count.
        // Alphas 0.5 here and 0.8 above give 0.4, or 0.5 if this one ignores its parents.
        if (stop) break;
    }
    return chain;
}

}  // namespace UI
