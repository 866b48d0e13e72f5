/*
 * Keeps the ads in the order they were put, the last one on top, with at most one entry per owner
 * because Put removes the old one first. The revision rises with each change, so a reader can
 * compare it with the one it last saw to know whether to look again.
 */
#include "platform/backend/desktop/sdk/BottomAdSlot.h"

#include <algorithm>

namespace Sdk {

void BottomAdSlot::Put(BottomAdView view, std::function<void()> onTap) {
    Remove(view.owner);
    entries_.push_back({std::move(view), std::move(onTap)});
    ++revision_;
}

bool BottomAdSlot::Update(const std::string& owner, const std::function<void(BottomAdView&)>& change) {
    for (auto& e : entries_)
        if (e.view.owner == owner) {
            change(e.view);
            ++revision_;
            return true;
        }
    return false;
}

void BottomAdSlot::Remove(const std::string& owner) {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.view.owner == owner; });
    // An owner without an entry leaves the revision as it was.
    if (it != entries_.end()) {
        entries_.erase(it, entries_.end());
        ++revision_;
    }
}

const BottomAdView* BottomAdSlot::Top() const { return entries_.empty() ? nullptr : &entries_.back().view; }

const BottomAdView* BottomAdSlot::Find(const std::string& owner) const {
    for (auto& e : entries_)
        if (e.view.owner == owner) return &e.view;
    return nullptr;
}

bool BottomAdSlot::TapTop() {
    if (entries_.empty()) return false;
    // The handler is copied because it may call Put or Remove, which would destroy the stored
    // function while it runs.
    auto handler = entries_.back().onTap;
    if (handler) handler();
    return true;
}

}  // namespace Sdk
