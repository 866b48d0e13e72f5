#pragma once
// First-play marks per play mode, kept in the settings store under the mode's name.

#include "core/assets/EPlayMode.h"
#include "platform/engine/Engine.h"

class DataManager : public Engine::Component {
    ENGINE_TYPE("DataManager")
public:
    static DataManager* Instance() { return s_instance.Get(); }

    void SaveFirstPlay(EPlayMode playMode);
    bool IsFirstPlay(EPlayMode playMode) const;

protected:
    void Awake() override { s_instance = this; }

private:
    static inline Engine::Ref<DataManager> s_instance;
};
