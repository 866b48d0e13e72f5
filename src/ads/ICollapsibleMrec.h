#pragma once
// The MREC in its frame, as the screens ask for it when they open: the bottom slot shows the
// MREC framed for a few seconds, then hands back to the banner. Reached through the service
// locator (the frame's controller provides itself); without one nothing shows.

class ICollapsibleMrec {
public:
    virtual ~ICollapsibleMrec() = default;
    virtual void Show() = 0;
};
