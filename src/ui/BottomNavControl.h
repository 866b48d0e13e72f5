#pragma once
// Remembers which tab of the bottom bar is selected, across scene changes: the first control
// stays for the whole run, a later one removes its own object.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BottomNavControl : public Engine::Component {
    ENGINE_TYPE("BottomNavControl")
public:
    // The control of the run, or null before one is made.
    static BottomNavControl* Instance();

    // The selected tab id.
    int currentBottomNav = 0;

    void SetCurrent(int index) { currentBottomNav = index; }
    int GetCurrent() const { return currentBottomNav; }

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::Ref<BottomNavControl>& Slot();
};
