/*
 * Checks how file names are confined to the data folder and how that folder is chosen. CheckName
 * judges a relative name, Join applies the same refusals before it builds a path, and
 * DefaultFolder works from the values passed in, so no environment is needed.
 */
#include "platform/system/DataPath.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::System {
namespace {

TEST(DataPath, AcceptsPlainRelativeNames) {
    // Dots are refused only when they make up a whole segment, so "..hidden" and "x..y" pass.
    for (const char* name : {"a", "image_1.png", "videos/clip.mp4", "a/b/c.txt", "..hidden", "x..y", ".config"}) {
        EXPECT_TRUE(DataPath::CheckName(name)) << name;
    }
    EXPECT_EQ(DataPath::Join("/data", "videos/a.mp4").value(), "/data/videos/a.mp4");
    EXPECT_EQ(DataPath::Join("/data/", "a").value(), "/data/a");
}

TEST(DataPath, RefusesEscapingOrOddNames) {
    // The explicit length 3 keeps the zero byte, which a plain literal would cut off, leaving the
    // valid name "a".
    for (const std::string& name : std::vector<std::string>{"", "/abs", "..", "../x", "a/../../x", "a/..", "./a",
                                                            "a/./b", "a//b", "a/", "a\\b", std::string("a\0b", 3)}) {
        Status status = DataPath::CheckName(name);
        EXPECT_FALSE(status) << name;
        EXPECT_NE(status.error().find("refused file name"), std::string::npos);
        EXPECT_FALSE(DataPath::Join("/data", name));
    }
}

TEST(DataPath, DefaultFolderFollowsTheFlagThenXdgThenHome) {
    EXPECT_EQ(DataPath::DefaultFolder(std::string("/tmp/d"), "/x", "/home/u"), "/tmp/d");
    EXPECT_EQ(DataPath::DefaultFolder(std::nullopt, "/x/share", "/home/u"), "/x/share/nocturo");
    // A relative XDG folder is passed over in favour of the home folder.
    EXPECT_EQ(DataPath::DefaultFolder(std::nullopt, "relative/share", "/home/u"), "/home/u/.local/share/nocturo");
    EXPECT_EQ(DataPath::DefaultFolder(std::nullopt, nullptr, "/home/u"), "/home/u/.local/share/nocturo");
    // An empty flag or XDG value counts as not given.
    EXPECT_EQ(DataPath::DefaultFolder(std::string(""), "", "/home/u"), "/home/u/.local/share/nocturo");
    EXPECT_EQ(DataPath::DefaultFolder(std::nullopt, nullptr, nullptr), "");
}

}  // namespace
}  // namespace Engine::System
