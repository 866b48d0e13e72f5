#pragma once
// Compares colours the way rendered pixels allow: each channel within two percent, alpha
// ignored (read-back pixels are opaque).

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Color.h"

namespace TestSupport {

inline ::testing::AssertionResult Near(Engine::Color actual, Engine::Color expected) {
    auto off = [](float a, float b) { return std::abs(a - b) > 0.02f; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected (" << expected.r << ", "
               << expected.g << ", " << expected.b << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace TestSupport
