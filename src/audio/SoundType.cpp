/*
 * Turns each sound value into its name as text, spelled as in the enum, including the odd capitals
 * of FLyLetter.
 */
#include "audio/SoundType.h"

const char* ToString(SoundType type) {
    switch (type) {
        case SoundType::BG_MUSIC:
            return "BG_MUSIC";
        case SoundType::Click:
            return "Click";
        case SoundType::ClickNext:
            return "ClickNext";
        case SoundType::ClickBack:
            return "ClickBack";
        case SoundType::ContactMailBox:
            return "ContactMailBox";
        case SoundType::Write:
            return "Write";
        case SoundType::CongratStep:
            return "CongratStep";
        case SoundType::CongratFinish:
            return "CongratFinish";
        case SoundType::Stamp:
            return "Stamp";
        case SoundType::ClickNice:
            return "ClickNice";
        case SoundType::ClickNaughty:
            return "ClickNaughty";
        case SoundType::Bell:
            return "Bell";
        case SoundType::FLyLetter:
            return "FLyLetter";
        case SoundType::DrawCircle:
            return "DrawCircle";
        case SoundType::EndCall:
            return "EndCall";
        case SoundType::Break:
            return "Break";
    }
    // Reached for a number cast to SoundType that names no value, such as 0. As the switch has no
    // default, a compiler that checks enum switches can point out a newly added value without a
    // case.
    return "Unknown";
}
