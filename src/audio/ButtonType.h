#pragma once
// What a button sounds like, and which clip the call and chat player plays.

enum class ButtonType {
    Normal = 0,
    Tab = 1,
    Other = 4,
    Click = 5,
    endCall = 6,
    message = 7,
    ring = 8,
    sendMessage = 9,
    longEndCall = 10,
};
