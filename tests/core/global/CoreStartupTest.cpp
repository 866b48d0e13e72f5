/*
 * Checks what startup demands before the program may run. The address rules are tried one by one
 * through CheckContentServerUrl; after that Start is run with a bad address, with a broken
 * catalogue and with good input. A successful Start makes the address and the catalogues available
 * globally, and a holder component created afterwards picks the address up.
 */
#include <gtest/gtest.h>

#include "core/CatalogueFixture.h"
#include "core/CoreTestScene.h"
#include "core/assets/ContentCatalogues.h"
#include "core/global/CoreStartup.h"
#include "core/global/GloabalVirable.h"

TEST(CoreStartup, ContentServerAddressMustBeSecureAndEndInASlash) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://videos.example.org/nocturo/", true},
        {"https://videos.example.org/nocturo", false},
        {"http://videos.example.org/", false},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/content/", true},
        {"http://[::1]:9000/", true},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"file:///usr/share/nocturo/content-server/", true},
        {"ftp://videos.example.org/", false},
        {"https:///", false},
        {"https://videos.example.org/a b/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Engine::System::Status status = CoreStartup::CheckContentServerUrl(c.url);
        EXPECT_EQ(status.ok(), c.accepted) << status.error();
        if (!c.accepted) {
            // The message must quote the refused address; for the empty one that means a bare pair
            // of quotes.
            EXPECT_NE(status.error().find(std::string("\"") + c.url + "\""), std::string::npos);
        }
    }
}

TEST(CoreStartup, RefusesToStartOnABadAddressOrABrokenCatalogue) {
    {
        // The braces end this world before the next one is built.
        CoreTestScene world;
        MemoryFileStore content = SmallContent();
        Engine::System::Status status = CoreStartup::Start(content, "http://videos.example.org/");
        ASSERT_FALSE(status);
        EXPECT_NE(status.error().find("content-server address"), std::string::npos);
        // Holds only if the address is checked before the catalogues are loaded.
        EXPECT_EQ(ContentCatalogues::Characters(), nullptr) << "nothing is loaded after a refusal";
    }
    {
        CoreTestScene world;
        MemoryFileStore content = SmallContent();
        // Text where a bool belongs. The address is valid here, so the refusal must come from the
        // catalogue and name file, entry and field.
        content.files["catalogues/videos.json"] = R"({"dataList": [{"index": 0, "isLock": "no"}]})";
        Engine::System::Status status = CoreStartup::Start(content, "https://videos.example.org/");
        ASSERT_FALSE(status);
        EXPECT_NE(status.error().find("catalogues/videos.json, entry 0, field 'isLock'"), std::string::npos)
            << status.error();
    }
    CoreTestScene world;
    MemoryFileStore content = SmallContent();
    ASSERT_TRUE(CoreStartup::Start(content, "file:///srv/content-server/"));
    EXPECT_EQ(CoreStartup::ContentServerUrl(), "file:///srv/content-server/");
    EXPECT_NE(ContentCatalogues::Videos(), nullptr);
    auto* holder = Engine::GameObject::Create("GloabalVirable")->AddComponent<GloabalVirable>();
    EXPECT_EQ(holder->url, "file:///srv/content-server/");
}
