#pragma once
// The sound effects and music of the app's main player, looked up in its AudioAsset table.
// There is no value 0.

enum class SoundType {
    BG_MUSIC = 1,
    Click = 2,
    ClickNext = 3,
    ClickBack = 4,
    ContactMailBox = 5,
    Write = 6,
    CongratStep = 7,
    CongratFinish = 8,
    Stamp = 9,
    ClickNice = 10,
    ClickNaughty = 11,
    Bell = 12,
    FLyLetter = 13,
    DrawCircle = 14,
    EndCall = 15,
    Break = 16,
};

const char* ToString(SoundType type);
