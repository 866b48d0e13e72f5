#pragma once
// A listener of a widget's event list that can be found again: copies of one action are the
// same action, so a screen can take back exactly the handler it added (RemoveEvent) or add it
// without doubling it (AddListener).

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

class UIAction {
public:
    using Function = std::function<void()>;

    UIAction() = default;
    UIAction(Function function);
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, UIAction> &&
                                                !std::is_same_v<std::decay_t<F>, Function>>>
    UIAction(F function) : UIAction(Function(std::move(function))) {}

    explicit operator bool() const { return static_cast<bool>(function_); }
    void operator()() const {
        if (function_) (*function_)();
    }
    uint64_t id() const { return id_; }
    bool operator==(const UIAction& other) const { return id_ == other.id_; }

private:
    std::shared_ptr<const Function> function_;
    uint64_t id_ = 0;
};
