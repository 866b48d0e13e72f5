/*
 * Hands the back key to the player's Main, or returns false when there is no player.
 */
#include "videos/PlayerScreen.h"

#include "videos/VideoManger.h"

bool PlayerScreen::OnBack() {
    VideoManger* player = VideoManger::instance.Get();
    if (!player) return false;
    player->Main();
    return true;
}
