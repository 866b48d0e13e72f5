#pragma once
// A data asset that can be rebuilt from a tab-separated text.

#include <string_view>

#include "platform/engine/ScriptableObject.h"

class BYDataBase : public Engine::ScriptableObject {
public:
    std::string_view GetTypeName() const override { return "BYDataBase"; }
    virtual void CreateBinaryFile(std::string_view tabFile) {}
};
