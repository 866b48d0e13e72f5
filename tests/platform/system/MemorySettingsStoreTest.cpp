/*
 * Checks the in-memory settings store: typed reads with a fallback, deletion, and the count of
 * keys changed since the last Save.
 */
#include "platform/system/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace Engine::System {
namespace {

TEST(MemorySettingsStore, ReadsTypedValuesWithDefaults) {
    MemorySettingsStore store;
    EXPECT_EQ(store.GetInt("missing", 4), 4);
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    store.SetInt("n", 3);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("n"), 3);
    EXPECT_EQ(store.GetString("n", "x"), "x");  // wrong type reads as the default
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_TRUE(store.HasKey("s"));
    // A key holds one value of one type, so this replaces the number stored under "n".
    store.SetString("n", "now a string");
    EXPECT_EQ(store.GetString("n"), "now a string");
    store.DeleteKey("s");
    EXPECT_FALSE(store.HasKey("s"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("n"));
}

TEST(MemorySettingsStore, TracksChangesUntilSaved) {
    MemorySettingsStore store;
    store.SetInt("a", 1);
    store.SetInt("a", 2);
    store.SetInt("b", 1);
    // Three writes give a count of 2, because changes are counted by key and "a" was written
    // twice.
    EXPECT_EQ(store.PendingChangeCount(), 2u);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.PendingChangeCount(), 0u);
    store.SetInt("a", 2);  // same value: nothing to write
    EXPECT_EQ(store.PendingChangeCount(), 0u);
    // Deleting a key that isn't there changes nothing, so nothing is pending.
    store.DeleteKey("missing");
    EXPECT_EQ(store.PendingChangeCount(), 0u);
    EXPECT_TRUE(store.Save());
    // A Save with nothing pending still succeeds and is counted.
    EXPECT_EQ(store.SaveCount(), 2);
}

}  // namespace
}  // namespace Engine::System
