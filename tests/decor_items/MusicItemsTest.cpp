// The music decorations: one plays at a time, the shop's music follows the one playing, and a view that does
// not allow them refuses their taps.
#include <gtest/gtest.h>

#include "decor/CarnivalInstruments.h"
#include "decor/LuckyLittleEnsamble.h"
#include "decor/MusicItem.h"
#include "decor_items/DecorItemsFixture.h"

namespace decor_items_test {
namespace {

// Drives two music decorations through taps and checks what each shows, which track plays and what
// goes to the event log. Both items get the same MusicItemList, so starting one can stop the
// other, and the list names the single track now playing. A test must register picture frames
// before it creates the item that uses them. The list also holds the switch that makes items
// refuse to toggle.
class MusicItemsTest : public DecorItemsTest {
protected:
    void addPictures(const std::string& name, int count) {
        // The zero is part of the name, so counts up to 9 give names such as mi_band01 to
        // mi_band05.
        for (int n = 1; n <= count; ++n) addFrame("sprites/" + name + "0" + std::to_string(n), 200, 200);
    }
    MusicItemList music;
};

TEST_F(MusicItemsTest, TheSambaStageTakesOverFromTheBandAndTheShopPlaysIt) {
    addPictures("mi_samba", 5);
    for (int n = 1; n <= 5; ++n) addFrame("sprites/mi_samba_note0" + std::to_string(n));
    addPictures("mi_band", 5);
    for (const char* particle : {"_shamrock1", "_note1"}) addFrame(std::string("sprites/mi_band") + particle, 20, 20);
    DecorItemInfo samba = record(509, "DECORATION", "mi_samba", "LS", "", 5);
    DecorItemInfo band = record(510, "DECORATION", "mi_band", "WS", "", 5);
    auto* stage = onView(CarnivalInstruments::create(samba, &music, shop->view.get()));
    auto* players = onView(LuckyLittleEnsamble::create(band, &music, shop->view.get()));
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(players, nullptr);
    // The pictures are 200 wide, so an offset of 300 keeps a tap on one item from landing on the
    // other.
    players->setPosition(300, 0);
    // Five pictures leave three for the instrument loop; the next test shows that one or two leave
    // none.
    EXPECT_EQ(stage->getInstrumentFrameCount(), 3u);
    ASSERT_EQ(players->getParticles().size(), size_t(LuckyLittleEnsamble::kParticleCount));
    listen("BGM_CHECK");

    tapAt(players, engine::Vec2(100, 100));
    EXPECT_TRUE(players->playing);
    EXPECT_EQ(music.getPlayingMusicTrack(), LuckyLittleEnsamble::kTrack);
    step(3.0f);
    // Tag 1 marks a particle in flight and tag 0 one at rest, as the check after the takeover
    // shows.
    for (engine::Sprite* particle : players->getParticles()) EXPECT_EQ(particle->getTag(), 1) << "every particle flies";
    EXPECT_EQ(takeLog(), "BGM_CHECK");

    tapAt(stage, engine::Vec2(100, 100));
    // takeLog empties the log, so this holds only what the second tap caused. Stopping the band
    // and starting the stage must share one event; a check for each would log two.
    EXPECT_EQ(takeLog(), "BGM_CHECK") << "one music check for the change";
    EXPECT_TRUE(stage->playing);
    EXPECT_FALSE(players->playing);
    EXPECT_TRUE(shows(players, "sprites/mi_band01"));
    for (engine::Sprite* particle : players->getParticles()) {
        EXPECT_EQ(particle->getTag(), 0);
        EXPECT_EQ(particle->getOpacity(), 0);
    }
    EXPECT_EQ(music.getPlayingMusicTrack(), CarnivalInstruments::kTrack);
    step(0.2f);
    EXPECT_TRUE(stage->getNote()->isVisible()) << "the notes rise while it plays";

    tapAt(stage, engine::Vec2(100, 100));
    EXPECT_FALSE(stage->playing);
    EXPECT_FALSE(stage->getNote()->isVisible());
    // Tapping the playing item stops it and starts nothing else, so the list goes back to an empty
    // track name.
    EXPECT_EQ(music.getPlayingMusicTrack(), "");
}

TEST_F(MusicItemsTest, FewPicturesGiveNoInstrumentLoopAndAViewWithoutMusicRefusesTaps) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        // Two pictures are registered in both rounds, even when the record says 1, because playing
        // shows the second one in either case.
        addPictures("mi_small", 2);
        auto* stage = onView(
            CarnivalInstruments::create(record(509, "DECORATION", "mi_small", "LS", "", count), &music, nullptr));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->getInstrumentFrameCount(), 0u);
        EXPECT_TRUE(stage->toggle());
        step(0.2f);
        EXPECT_TRUE(shows(stage, "sprites/mi_small02")) << "playing shows its second picture";
        // The item is stopped before it leaves, so the next round starts with no track playing in
        // the shared list.
        stage->toggle();
        stage->removeFromParent();
    }
    addPictures("mi_quiet", 3);
    auto* band =
        onView(LuckyLittleEnsamble::create(record(510, "DECORATION", "mi_quiet", "WS", "", 3), &music, nullptr));
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->getParticles().empty()) << "without particle pictures there is nothing to pick from";
    music.musicItemsEnabled = false;
    tapAt(band, engine::Vec2(100, 100));
    EXPECT_FALSE(band->playing);
    // The refusal sits in toggle itself, so calling it directly fails just as the tap did.
    EXPECT_FALSE(band->toggle());
}

}  // namespace
}  // namespace decor_items_test
