/*
 * Checks the file store and the atomic writer beneath it against a real temporary folder. Store
 * names are paths relative to the data folder, and the tests follow them through writing, listing,
 * renaming and deleting, often looking at the disk directly to confirm the result. Other tests
 * cover what must be refused: names that lead out of the folder, things that are not regular
 * files, and renames onto a taken name. The atomic writer works on a temporary file beside the
 * target, so an abandoned write has to leave the old content and no extra entry.
 */
#include "platform/backend/desktop/system/DiskFileStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/backend/desktop/system/AtomicFile.h"

using Engine::System::DiskFileStore;

namespace {

TEST(DiskFileStore, WritesReadsListsAndDeletes) {
    TempDir dir;
    DiskFileStore files(dir / "data");
    EXPECT_EQ(files.Root(), dir / "data");
    EXPECT_TRUE(std::filesystem::is_directory(files.Root()));

    // The explicit length is needed because the first byte is zero; built from the bare literal,
    // the string would be empty. The videos folder does not exist yet, so Write() has to create
    // it.
    ASSERT_TRUE(files.Write("videos/clip.mp4", std::string("\0\1\2", 3)));
    ASSERT_TRUE(files.Write("image_1.png", "png"));
    EXPECT_TRUE(files.Exists("videos/clip.mp4"));
    EXPECT_EQ(files.Read("videos/clip.mp4").value(), std::string("\0\1\2", 3));
    EXPECT_EQ(TempDir::ReadAll(dir / "data/image_1.png"), "png");

    ASSERT_TRUE(files.Write("image_1.png", "replaced"));
    EXPECT_EQ(files.Read("image_1.png").value(), "replaced");

    auto top = files.List();
    ASSERT_TRUE(top);
    EXPECT_EQ(top.value(), (std::vector<std::string>{"image_1.png", "videos"}));  // no temporary files left
    // Listing a subfolder gives names that still start at the data folder, so they can be passed
    // straight back to Read() or Delete().
    EXPECT_EQ(files.List("videos").value(), std::vector<std::string>{"videos/clip.mp4"});

    ASSERT_TRUE(files.Delete("image_1.png"));
    EXPECT_FALSE(files.Exists("image_1.png"));
    EXPECT_TRUE(files.Delete("image_1.png"));  // already gone is fine
    EXPECT_FALSE(files.Read("image_1.png"));
    EXPECT_FALSE(files.List("missing"));
}

TEST(DiskFileStore, ReadsOnlyRegularFilesAndMovesThingsAside) {
    TempDir dir;
    DiskFileStore files(dir / "data");
    std::filesystem::create_directories(dir / "data/catalogue.json/inside");
    // Opening a pipe for reading normally waits for a writer, so a plain open here would hang the
    // test.
    ASSERT_EQ(mkfifo((dir / "data/pipe").c_str(), 0600), 0);
    for (const char* name : {"catalogue.json", "pipe"}) {
        auto read = files.Read(name);  // a pipe with no writer must not block either
        ASSERT_FALSE(read) << name;
        EXPECT_NE(read.error().find("is not a regular file"), std::string::npos) << read.error();
        EXPECT_NE(read.error().find(name), std::string::npos) << read.error();
    }

    ASSERT_TRUE(files.Write("taken.json", "x"));
    EXPECT_FALSE(files.Rename("catalogue.json", "taken.json")) << "never over something else";
    EXPECT_FALSE(files.Rename("catalogue.json", "../outside"));
    ASSERT_TRUE(files.Rename("catalogue.json", "catalogue.broken-1.json"));
    EXPECT_FALSE(files.Exists("catalogue.json"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data/catalogue.broken-1.json/inside"));
    EXPECT_EQ(files.Read("taken.json").value(), "x");
}

TEST(AtomicFile, OnlyTheAppsOwnTemporaryNamesCountAsLeftovers) {
    using Engine::System::IsLeftoverTemporaryName;
    // Accepted endings are .part, .tmp, and .tmp- followed by exactly six letters or digits.
    for (const char* name : {"clip.mp4.tmp-a1B2c3", "settings.json.tmp-000000", "image_1.png.part", "consent.json.tmp"})
        EXPECT_TRUE(IsLeftoverTemporaryName(name)) << name;
    // The near misses have nothing before the ending, five or seven characters instead of six, an
    // underscore among the six, or no such ending at all.
    for (const char* name : {"clip.mp4", ".tmp-abcdef", "clip.tmp-abc", "clip.tmp-abcdefg", "clip.tmp-ab_def", ".part",
                             "tmp", "part", "settings.db-wal"})
        EXPECT_FALSE(IsLeftoverTemporaryName(name)) << name;
}

TEST(DiskFileStore, RefusesNamesThatLeaveTheDataFolder) {
    TempDir dir;
    DiskFileStore files(dir / "data");
    TempDir::WriteAll(dir / "outside.txt", "secret");
    // Besides paths that climb out, this covers absolute and empty names, empty or dot segments
    // and backslashes. "videos/.." would end at the data folder itself and is refused too.
    for (const char* name :
         {"../outside.txt", "videos/../../outside.txt", "/etc/passwd", "", "a//b", "./x", "a\\..\\b", "videos/.."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.PathOf(name));
        EXPECT_FALSE(files.Read(name));
        EXPECT_FALSE(files.Write(name, "x"));
        EXPECT_FALSE(files.Delete(name));
        EXPECT_FALSE(files.Exists(name));
        if (*name) {
            EXPECT_FALSE(files.List(name));  // "" lists the data folder itself
        }
    }
    EXPECT_EQ(TempDir::ReadAll(dir / "outside.txt"), "secret");
    EXPECT_FALSE(files.Write("../outside.txt", "x").error().empty());
}

TEST(AtomicFile, DiscardedWritesLeaveNothingAndKeepTheOldFile) {
    TempDir dir;
    const std::string target = dir / "save.json";
    TempDir::WriteAll(target, "old");
    {
        auto file = Engine::System::AtomicFile::Create(target);
        ASSERT_TRUE(file);
        // Create() hands over a raw pointer that the caller must delete. The owner goes out of
        // scope at the end of this block without a commit, and that is what discards the write.
        std::unique_ptr<Engine::System::AtomicFile> owned(file.value());
        owned->Append("new", 3);
        EXPECT_TRUE(std::filesystem::exists(owned->TempPath()));
        EXPECT_EQ(TempDir::ReadAll(target), "old");  // the name keeps its old bytes meanwhile
    }
    EXPECT_EQ(TempDir::ReadAll(target), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    // The one entry left is save.json, so the temporary file went away with its owner.
    EXPECT_EQ(entries, 1);
}

}  // namespace
