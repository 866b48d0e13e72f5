#pragma once
// The characters of the catalogue; the values link a character's chat to its entry.

#include <cstdint>

enum class ScaryCharacter : int32_t {
    None = 0,
    Santa = 1,
    Elf = 2,
    Ghost = 3,
    Pumpkin = 4,
    Vampire = 5,
    Mummy = 6,
    Witch = 7,
    ZombieTeddy = 8,
    Skeleton = 9,
    Werewolf = 10,
    Frankie = 11,
    Bat = 12,
    Snowman = 13,
    Reindeer = 14,
    Alien = 15,
    Gingerbread = 16,
    JumpScare1 = 17,
    JumpScare2 = 18,
    Spider = 19,
};
