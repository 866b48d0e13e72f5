#pragma once
// The strip at the bottom of the screen where banners and MRECs show. Each ad that is meant to
// be visible has an entry; the one shown last is on top. The UI layer draws the top entry and
// sends taps on it back here.

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/desktop/sdk/HouseAdConfig.h"
#include "platform/engine/Color.h"

namespace Sdk {

struct BottomAdView {
    std::string owner;  // e.g. "mediation.banner:<unit>"
    HouseAdFormat format = HouseAdFormat::Banner;
    HouseAdCreative creative;
    int width = 320;  // as the SDK was told; MRECs are 300 x 250
    int height = 50;
    Engine::Color background = Engine::Color::clear();
    bool expanded = false;  // a collapsible banner that is open
};

class BottomAdSlot {
public:
    // Shows or replaces the entry of an owner and puts it on top.
    void Put(BottomAdView view, std::function<void()> onTap = {});
    // Changes an entry without moving it; false when the owner has none.
    bool Update(const std::string& owner, const std::function<void(BottomAdView&)>& change);
    void Remove(const std::string& owner);
    const BottomAdView* Top() const;
    const BottomAdView* Find(const std::string& owner) const;
    size_t Count() const { return entries_.size(); }
    // A tap on the entry on top. False when the slot is empty.
    bool TapTop();
    uint64_t revision() const { return revision_; }

private:
    struct Entry {
        BottomAdView view;
        std::function<void()> onTap;
    };
    std::vector<Entry> entries_;
    uint64_t revision_ = 0;
};

}  // namespace Sdk
