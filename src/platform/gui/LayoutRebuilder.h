#pragma once
// The layout pass: fitters and layout groups of a subtree, parents before children. Raycasts
// and the draw list run it first, so the layout is always current when it matters.
//
// The pass follows changes: a change of size, text, picture, layout settings, children or
// active state marks the layout it touches (the object, and the groups that place it), and the
// pass lays out only what is marked. A frame in which nothing changed lays out nothing.

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"

namespace UI {

class LayoutRebuilder {
public:
    // Lays out a whole subtree now, marked or not.
    static void Rebuild(Engine::GameObject* root);
    // Lays out what changed below root since the last pass.
    static void RebuildChanged(Engine::GameObject* root);
    // The same for drawing and hit tests: a row that a layout group places wholly outside the
    // clip of its view (a list row scrolled away) gets its place and size, but what is inside
    // it is laid out only when it scrolls into view.
    static void RebuildSeen(Engine::GameObject* root);
    // Lays out a subtree now, marked or not, as lying in a view of extent `clip` (world space).
    static void RebuildSeen(Engine::GameObject* root, const Engine::Rect& clip);

    // Marks the layout that depends on an object's size or content: the object's own, and that
    // of the groups that measure it.
    static void MarkLayoutForRebuild(Engine::GameObject* go);
    // Marks an object that moved, turned or was scaled within its parent: rows it brings into a
    // view get their insides laid out.
    static void MarkMoved(Engine::GameObject* go);
    // How many objects the passes have laid out (fitters and groups applied) so far.
    static uint64_t laidOutCount();

    // What an object asks a layout group for along an axis (0 horizontal, 1 vertical).
    static float GetPreferredSize(Engine::GameObject* go, int axis);
    static float GetMinSize(Engine::GameObject* go, int axis);
    static float GetFlexibleSize(Engine::GameObject* go, int axis);

    // Layout settings are plain fields: each pass compares them with what was last laid out.
    // The components that hold them register here.
    using SettingsCheck = bool (*)(Engine::Component*);
    // A component of type T (with `CurrentSettings()` and `laidOutSettings_`) registers from
    // its current settings on.
    template <class T>
    static void WatchSettings(T* component);

private:
    static void AddWatch(Engine::Component* component, SettingsCheck changed);
    template <class T>
    static bool SettingsChanged(Engine::Component* component);
};

}  // namespace UI
