#pragma once
// The base of everything a handle can point at: game objects, components and data assets.
// Each object owns a slot in the handle table; its handle reads null once it is destroyed.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Slot plus generation: a freed slot is reused with a new generation, so an old handle never
// comes back to life.
struct HandleId {
    uint32_t slot = 0;  // 0 is never used: a default handle is null
    uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
};

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    HandleId handle() const { return handle_; }

    // The full type name as the app writes it ("Nocturo.DataUser"); set by ENGINE_TYPE.
    virtual std::string_view GetTypeName() const { return "Object"; }

    // Whether the object is still alive for handles (false from the end of the frame in which
    // it was destroyed, or at once after DestroyImmediate).
    bool IsAlive() const;

protected:
    // Makes every handle to this object read null from now on.
    void InvalidateHandle();

private:
    std::string name_;
    HandleId handle_;
};

// Resolves handles to live objects. Main thread only.
class HandleTable {
public:
    static HandleId Register(Object* object);
    static void Release(HandleId id);
    static Object* Resolve(HandleId id);
    static size_t LiveCount();
};

}  // namespace Engine

// Declares a type's full name. Put it at the top of the class body.
#define ENGINE_TYPE(FullName)                                           \
public:                                                                 \
    static constexpr std::string_view kTypeName = FullName;             \
    std::string_view GetTypeName() const override { return kTypeName; } \
                                                                        \
private:
