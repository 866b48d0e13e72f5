// The shipped content pack, read by the app's own catalogue loader: it must load whole, and
// every file its entries name must be in the pack.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CoreTestScene.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/CustomEnvelope.h"
#include "core/assets/HorrorSoundAsset.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/assets/LetterBorder.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/assets/SelfieAsset.h"
#include "core/assets/VideoAsset.h"
#include "platform/backend/desktop/system/DiskFileStore.h"

namespace {

// Loads the catalogues from the content folder on disk before each test, then walks their entries
// and checks that the files they refer to exist there. Entries with an index or Id of -1 are
// placeholders and are left out of the file checks. The checks inside the loops are mostly
// non-fatal and carry the entry's name, so one run lists the broken references together. Exact
// counts pin parts of the pack's make-up, and have to change along with the content.
class ShippedCatalogues : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the catalogues
    // without checking the load again.
    void SetUp() override {
        Engine::System::Status status = ContentCatalogues::LoadAll(content);
        ASSERT_TRUE(status) << status.error();
    }
    // An unset reference is reported once and its empty path is not looked up. Use this for
    // required files only, and test IsSet first for optional ones.
    void ExpectFile(const ContentRef& ref, const std::string& where) {
        EXPECT_TRUE(ref.IsSet()) << where;
        if (ref.IsSet()) {
            EXPECT_TRUE(content.Exists(ref.path)) << where << ": " << ref.path;
        }
    }

    CoreTestScene world;
    Engine::System::DiskFileStore content{NOCTURO_CONTENT_DIR};
};

TEST_F(ShippedCatalogues, CharactersLoadWithTheirPicturesClipsAndChats) {
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    ASSERT_NE(characters, nullptr);
    // Holds each character value once. With 19 distinct values, a lowest of 1 and a highest of 19,
    // every number from 1 to 19 must be present, and a duplicate entry cannot hide a gap.
    std::set<int> values;
    int placeholders = 0, withoutChat = 0, downloadOnly = 0;
    for (const auto& c : characters->dataList) {
        // A placeholder has no name, pictures or clips to check, so it is counted and skipped
        // before the file checks.
        if (c->index == -1) {
            ++placeholders;
            continue;
        }
        const std::string where = c->nameCharacter;
        values.insert(static_cast<int>(c->scaryCharacter));
        ExpectFile(c->icon, where + " icon");
        ExpectFile(c->ImageCharacter, where + " ImageCharacter");
        ExpectFile(c->roundIcon, where + " roundIcon");
        ExpectFile(c->startCallSound, where + " startCallSound");
        for (const ContentRef& clip : c->clip) ExpectFile(clip, where + " clip");
        // A character needs a call video from one source at least: a clip in the pack or a name to
        // download.
        EXPECT_FALSE(c->clip.empty() && c->videoURL.empty()) << where << " has no call video";
        if (c->clip.empty()) ++downloadOnly;
        if (!c->questionAndAnswerAsset) {
            ++withoutChat;
        } else {
            // The chat must have a first line: a script that loads but is empty fails here.
            EXPECT_TRUE(c->questionAndAnswerAsset->GetData(0)) << where << " chat";
        }
    }
    EXPECT_EQ(values.size(), 19u);
    EXPECT_EQ(*values.begin(), 1);
    EXPECT_EQ(*values.rbegin(), 19);
    // Looks up by character value, which differs from the entry's place in the list.
    EXPECT_EQ(characters->GetConfig(ScaryCharacter::JumpScare1)->scaryCharacter, ScaryCharacter::JumpScare1);
    EXPECT_EQ(placeholders, 2);
    // Lower bounds, unlike the placeholder count: the pack has to keep examples of both cases, but
    // may gain more.
    EXPECT_GE(withoutChat, 1);
    EXPECT_GE(downloadOnly, 2);
}

TEST_F(ShippedCatalogues, TheTabSeparatedChatKeepsItsQuotes) {
    auto reindeer = ContentCatalogues::Characters()->GetConfig(ScaryCharacter::Reindeer);
    ASSERT_NE(reindeer, nullptr);
    ASSERT_TRUE(reindeer->questionAndAnswerAsset);
    // Quotes are plain characters in a tab-separated script. A reader that took them as field
    // marks would drop them from this answer.
    EXPECT_EQ(reindeer->questionAndAnswerAsset->GetData(5)->Answer,
              "\"Jingle Bells\", of course! I hum it while I fly.");
    EXPECT_EQ(reindeer->questionAndAnswerAsset->GetData(6)->Question, "Bye");
}

TEST_F(ShippedCatalogues, SoundsDoorsSelfiesVideosAndBordersNameFilesOfThePack) {
    for (const auto& s : ContentCatalogues::HorrorSounds()->dataList) {
        if (s->Id == -1) continue;
        ExpectFile(s->AudioClip, s->SoundName);
        ExpectFile(s->imageBackground, s->SoundName);
    }
    KnockDoorAsset* doors = ContentCatalogues::Doors();
    ExpectFile(doors->KnockSound, "KnockSound");
    for (const auto& d : doors->dataList) {
        ExpectFile(d->imageBackground, d->DoorName);
        // A door without a clip in the pack must name one to download.
        if (d->VideoClip.IsSet()) {
            ExpectFile(d->VideoClip, d->DoorName);
        } else {
            EXPECT_FALSE(d->urlToDowload.empty()) << d->DoorName;
        }
        // The two stops must be in order and apart; equal frames fail as well.
        EXPECT_LT(d->FirstFrameToStop, d->SecondFrameToStop) << d->DoorName;
    }
    for (const auto& s : ContentCatalogues::Selfies()->dataList) ExpectFile(s->selfieImage, "selfie");
    for (const auto& v : ContentCatalogues::Videos()->GetListVideo()) {
        if (v->index != -1) ExpectFile(v->coverImage, "video " + std::to_string(v->index));
    }
    EXPECT_EQ(ContentCatalogues::LetterBorders()->Data.size(), 5u);
    for (const auto& b : ContentCatalogues::LetterBorders()->Data) {
        ExpectFile(b.letterBoderSprite, b.id);
        ExpectFile(b.icon, b.id);
    }
    // The envelopes, some of them locked, each with its winged picture for the flight.
    ASSERT_NE(ContentCatalogues::Envelopes(), nullptr);
    EXPECT_EQ(ContentCatalogues::Envelopes()->data.size(), 5u);
    int locked = 0;
    // Counts the locked envelopes on the way. With five in all, the bounds below accept one to
    // four, so there is something to unlock and something to use at once.
    for (const auto& e : ContentCatalogues::Envelopes()->data) {
        ExpectFile(e.envelopeSprite, e.id);
        ExpectFile(e.flyEnvelopeSprite, e.id);
        locked += e.isLock ? 1 : 0;
    }
    EXPECT_GT(locked, 0);
    EXPECT_LT(locked, 5) << "some envelope is open from the start";
}

}  // namespace
