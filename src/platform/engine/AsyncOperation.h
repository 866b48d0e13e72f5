#pragma once
// The progress of a scene loading in the background. Progress stops at 0.9 while
// allowSceneActivation is false; the scene appears once activation is allowed.

namespace Engine {

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Runtime;
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace Engine
