#pragma once
// The bottom ads that the knock-door game moves. Without the mediation network (a build or a
// test without ads) there is nothing to move, and a failure is logged and passed over: an ad
// never stands in the way of the game.

namespace DoorAds {

void ShowMrecBottom();
void HideMrecs();
// The collapsible MREC shown when a door is chosen from the list.
void ShowCollapsibleMrec();

}  // namespace DoorAds
