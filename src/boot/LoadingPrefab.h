#pragma once
// The scenes of the start: the first scene (Init and Master) and the loading screen, a calm
// night picture with the app's name, a friendly ghost, the bar with a glint that keeps moving,
// and the status line.

#include <functional>

class LoadingControl;

namespace LoadingPrefab {

// The first scene's objects; createManagers makes the managers that live for the whole run.
void BuildInitScene(std::function<void()> createManagers);
// The loading screen on a canvas of its own, with its event system.
LoadingControl* BuildLoadingScene();

}  // namespace LoadingPrefab
