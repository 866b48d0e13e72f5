#pragma once
// A data asset: an object outside every scene (catalogues, settings assets) that handles can
// point at and that lives until it is released.

#include "platform/engine/Object.h"

namespace Engine {

class ScriptableObject : public Object {
public:
    using Object::Object;
    std::string_view GetTypeName() const override { return "ScriptableObject"; }
};

}  // namespace Engine
