/*
 * Checks the rules for addresses that are built from text: the content server bases and the store
 * links of a package. Load is given a settings store and the built-in bases and picks a usable
 * address for each of the two, while CheckBase is tried directly on a table of good and bad bases.
 * The link builders return a result that is false for an identifier they refuse.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/system/ContentServer.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/system/StoreLinks.h"

using namespace Engine;
using namespace Engine::System;

namespace {

TEST(ContentServer, StoredBasesOverrideTheBuiltInOnesWhenUsable) {
    // The bad base below logs an error on purpose. The switch is global, so it's turned on again
    // at the end, while the capture still sees the message.
    Log::SetStderrEnabled(false);
    ScopedLogCapture log;
    MemorySettingsStore store;
    ContentServerAddresses defaults{"file:///opt/nocturo/content-server/",
                                    "file:///opt/nocturo/content-server/nocturo/"};
    ContentServerAddresses none = ContentServer::Load(store, defaults);
    EXPECT_EQ(none.videoBase, defaults.videoBase);
    EXPECT_EQ(none.callBase, defaults.callBase);

    store.SetString(ContentServer::kVideoBaseKey, "https://videos.example.com/");
    store.SetString(ContentServer::kCallBaseKey, "https://videos.example.com/nocturo");  // no trailing "/"
    // Each base is judged on its own: the video base is taken, the call base falls back to its
    // default, and the error names the key at fault.
    ContentServerAddresses loaded = ContentServer::Load(store, defaults);
    EXPECT_EQ(loaded.videoBase, "https://videos.example.com/");
    EXPECT_EQ(loaded.callBase, defaults.callBase);
    EXPECT_TRUE(log->Contains(LogLevel::Error, ContentServer::kCallBaseKey));
    Log::SetStderrEnabled(true);
}

TEST(ContentServer, AcceptsOnlyBasesThatANameCanBeAppendedTo) {
    struct Case {
        const char* base;
        bool usable;
    } cases[] = {
        {"https://cdn.example.com/", true},
        {"https://cdn.example.com/nocturo/", true},
        {"http://127.0.0.1:8080/", true},
        {"file:///srv/content/", true},
        {"https://cdn.example.com", false},
        {"ftp://cdn.example.com/", false},
        {"https:///nohost/", false},
        {"https://cdn.example.com/?a=b/", false},
        {"https://cdn.example.com/a b/", false},
        {"file://relative/", false},
        {"", false},
        {"cdn.example.com/", false},
    };
    // A file name is appended straight to the base, so the base must end in "/" within its path.
    // "?a=b/" also ends in "/", but a name added there would land in the query.
    for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(ContentServer::CheckBase(c.base)), c.usable) << c.base;
}

TEST(StoreLinks, BuildsBothLinksForAPackageIdentifierOnly) {
    EXPECT_EQ(StoreLinks::WebPage("com.nocturo.prank").value(),
              "https://play.google.com/store/apps/details?id=com.nocturo.prank");
    EXPECT_EQ(StoreLinks::AppLink("com.nocturo.prank_2").value(), "market://details?id=com.nocturo.prank_2");
    // The identifier goes into a query unescaped, so "&x=1" would add a parameter and "#top" would
    // start a fragment.
    for (const char* bad : {"", "nocturo", "com..nocturo", "com.nocturo.", ".com.nocturo", "com.9nocturo",
                            "com.nocturo&x=1", "com.nocturo#top", "com.noc turo", "com.nocturo\n"}) {
        EXPECT_FALSE(StoreLinks::WebPage(bad)) << bad;
        EXPECT_FALSE(StoreLinks::AppLink(bad)) << bad;
    }
}

}  // namespace
