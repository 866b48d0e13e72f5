#pragma once
// The common base of components that find their parts and return to a clean state when they
// are made (and when an editor-style reset asks for it): both run LoadComponents() then
// ResetValue(), which subclasses fill in.

#include "platform/engine/Component.h"

class SetupBehaviour : public Engine::Component {
    ENGINE_TYPE("SetupBehaviour")
public:
    // The editor's reset: prefab builders may call it after changing the parts.
    virtual void Reset();

protected:
    void Awake() override;
    virtual void LoadComponents() {}
    virtual void ResetValue() {}
};
