#pragma once
// What the fuzz targets share: the input as text, and a check that stops the run with a message
// when a decoder breaks a promise it makes (a crash, a sanitizer report or an escaped exception
// stop it without help).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

}  // namespace Fuzz

#define FUZZ_CHECK(condition)                                             \
    do {                                                                  \
        if (!(condition)) ::Fuzz::Broken(#condition, __FILE__, __LINE__); \
    } while (false)
