#pragma once
// What the child wrote on the pages: kept in memory only, for as long as the scene lasts.

#include <string>

struct CustomInformation {
    std::string name;
    std::string age;
    std::string wish;
    bool naughty = false;
};
