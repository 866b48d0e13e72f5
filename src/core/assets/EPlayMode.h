/*
 * Defines the play modes and maps each to fixed text at compile time.
 */
#pragma once

#include <cstdint>
#include <string_view>

enum class EPlayMode : int32_t { Call = 0, Letter = 1, Game = 2, Gift = 3 };

// The value's name, which is also its settings key.
constexpr std::string_view ToString(EPlayMode mode) {
    // Changing a text here orphans the marks already stored under the old one.
    switch (mode) {
        case EPlayMode::Call:
            return "Call";
        case EPlayMode::Letter:
            return "Letter";
        case EPlayMode::Game:
            return "Game";
        case EPlayMode::Gift:
            return "Gift";
    }
    // Reached only by a value outside the enum, such as a cast 4.
    return "";
}
