/*
 * Seeds a profile with some local neighbours befriended and builds a framed page listing them all.
 * seedFriendsListProfile() runs first, since it loads the neighbours into SocialLocalManager, and
 * the page's rows are read from there. localFriendsInOrder() serves both halves: the seeding hands
 * out star counts in that order, and showRows() makes the rows in the same order. showRows() fills
 * the list once when the page is built and again on each search.
 */
#include "app/FriendsListStartScene.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "app/SocialHubStartScenes.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"
#include "game/social/SocialLocalManager.h"
#include "social/SocialLayerParts.h"
#include "social/SocialSectionFriend.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/PopupParts.h"

namespace friends_list_start_detail {

constexpr uint32_t kDay = 70;
// Chapter 2's progress as it stands; chapter 3 gets this plus 10, which is 40.
constexpr uint32_t kChapterDone = 30;
constexpr int32_t kBefriended[] = {10002, 10003, 10005};
// The framed list fills most of the window, with a border of this share of its height; the title band over
// the list takes this share of the frame's height.
constexpr float kBorder = 0.03f;
constexpr float kTitleBand = 0.1f;
const engine::Color4B kBackdrop{250, 213, 185, 255};
// The stars each neighbour's shop has gathered by chapter 4, in list order, so the rows do not all read alike.
constexpr int32_t kNeighbourStars[] = {412, 187, 268, 95, 331, 56, 149, 223};

// Keeps the social sheet loaded while the scene's own buttons use it, whatever rows the list shows.
class SocialSheetHold : public engine::Node {
public:
    // A node with nothing to draw: adding it to the scene ties the sheet's load to the scene's
    // lifetime.
    static SocialSheetHold* create() { return engine::createAndInit<SocialSheetHold>(); }
    bool init() override {
        SheetHolds::getInstance()->load("Social");
        return true;
    }
    // Pairs with the load in init(), so the hold ends when the scene lets go of this node.
    ~SocialSheetHold() override { SheetHolds::getInstance()->unload("Social"); }
};

// Friends come first, then the bear while he is not yet a friend, then the suggested neighbours.
// The bear is fetched by himself, and an entry whose localNPCId is 0 is left out. The order
// matters twice, for the rows and for the star counts seeded by position.
std::vector<SocialPlayerInfo> localFriendsInOrder() {
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    std::vector<SocialPlayerInfo> players = friends->getNPCFriends("");
    const SocialPlayerInfo bear = friends->getNPC10004();
    if (bear.relationship != SocialPlayerInfo::kFriend && bear.localNPCId != 0) players.push_back(bear);
    for (const SocialPlayerInfo& player : friends->getSuggestedNPCs("")) players.push_back(player);
    return players;
}

// Builds a row for every local friend whatever the filter says; the filter goes to setRows() with
// the rows, together with the line for an empty result. The rows are made afresh from
// SocialLocalManager on each call, so a relationship changed there since the last call shows in
// the new buttons.
void showRows(SocialSectionFriend* section, const std::string& filter) {
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows;
    const engine::Size size(section->getContentSize().width, section->getRowHeight());
    for (const SocialPlayerInfo& player : localFriendsInOrder()) {
        engine::RefPtr<SocialFriendViewItem> row = SocialFriendViewItem::create(player, size);
        // A row that cannot be made is skipped, and the rest of the list still shows.
        if (!row) continue;
        row->addButtonsForRelationship();
        rows.push_back(row);
    }
    const std::string empty = CSVManager::getInstance()->getMiscLine(filter.empty() ? "social_general_no_result"
                                                                                    : "social_friend_search_no_result");
    section->setRows(std::move(rows), false, filter, empty);
}

}  // namespace friends_list_start_detail

// The order of the steps matters: relationships are written, the neighbours loaded, stars written
// by list position, and the neighbours loaded again.
void seedFriendsListProfile() {
    namespace d = friends_list_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kDay);
    profile->setChapter2StartedDay(20);
    profile->setChapter2Progress(d::kChapterDone);
    profile->setChapter3StartedDay(40);
    profile->setChapter3Progress(d::kChapterDone + 10);
    profile->setChapter4StartedDay(60);
    profile->setChapter4Progress(1);
    profile->setBool("rizevad_unlocked", true, false);
    for (int32_t id : d::kBefriended) profile->setInt("SOCIAL_LOCAL_" + std::to_string(id) + "_RELATIONSHIP", 2, false);
    // This first load takes in the relationships written above, because who is a friend decides
    // the order the stars are handed out in.
    SocialLocalManager::getInstance()->loadNPCs();
    size_t next = 0;
    for (const SocialPlayerInfo& player : d::localFriendsInOrder()) {
        // Stops after the eight counts. The first neighbour in the list gets 412 and the second
        // 187; any beyond the eighth keep the stars they have.
        if (next == std::size(d::kNeighbourStars)) break;
        profile->setInt("SOCIAL_LOCAL_NPC_STARS_" + std::to_string(player.localNPCId), d::kNeighbourStars[next++],
                        false);
    }
    // Loads once more so that the star counts just written reach the neighbours the rows are built
    // from.
    SocialLocalManager::getInstance()->loadNPCs();
}

// Everything is laid out as shares of the window's height, from the frame inwards. Only a missing
// scene gives nullptr; a frame, button, title or list that cannot be made is left out and the rest
// is returned.
engine::Scene* createFriendsListScene() {
    namespace d = friends_list_start_detail;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create(d::kBackdrop, window.width, window.height));
    const float border = d::kBorder * window.height;
    const engine::Size frameSize(window.width - 2.0f * border, window.height - 2.0f * border);
    if (engine::ui::Scale9Sprite* frame =
            engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/mypad_border_panel")) {
        frame->setName("frame");
        frame->setPreferredSize(frameSize);
        frame->setAnchorPoint(engine::Vec2::ZERO);
        frame->setPosition(border, border);
        scene->addChild(frame);
    }
    // Added before the Back button is made, because the button's pictures come from the sheet this
    // node loads.
    scene->addChild(d::SocialSheetHold::create());
    // The title band: Back at its left, the list's name in the middle.
    const float band = d::kTitleBand * frameSize.height;
    // In a window 1000 high the border is 30, the frame 940 and the band 94, so the band's middle
    // is at 30 + 940 - 47 = 923.
    const float bandMiddle = border + frameSize.height - band / 2;
    // The right edge of what stands at the band's left. Without a Back button it stays at the
    // list's left edge, and the title gets the extra width.
    float backRight = 2.0f * border;
    if (AdvButton* back =
            AdvButton::create("Social/button_back_normal", "Social/button_back_pressed", "Social/button_back_normal")) {
        back->setName("back");
        const engine::Size size = back->getContentSize();
        // Only ever shrinks the button: one 150 high in a band of 94 is scaled to 75.2 / 150,
        // about 0.5, while one of 75 or less keeps its size.
        if (size.height > 0.8f * band) back->setScale(0.8f * band / size.height);
        back->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        back->setPosition(engine::Vec2(2.0f * border, bandMiddle));
        back->setClickSound("Audio/Button Forward", 1.0f);
        back->setClickCallback(social_parts::onRelease([] {
            // The hub replaces this scene rather than going over it; if the hub cannot be made,
            // the list stays on screen.
            if (engine::Scene* hub = createSocialHubStartScene(false))
                engine::Director::getInstance()->replaceScene(hub);
        }));
        scene->addChild(back, 1);
        backRight += back->getScale() * size.width;
    }
    const std::string title = CSVManager::getInstance()->getMiscLine("social_discover_local");
    if (AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), title, engine::TextHAlignment::CENTER)) {
        label->setName("title");
        label->setColor(social_parts::textColour());
        label->setFontSize(0.5f * band);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        // The title is centred in the window, so the room taken by Back is subtracted on both
        // sides. With a window 2000 wide, a border of 30 and Back ending at 260, the width is 1940
        // - 2 * 230 - 60 = 1420; the title then starts at 290, one border clear of the button.
        label->setDimensions(frameSize.width - 2.0f * (backRight - border) - 2.0f * border, band);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(engine::Vec2(window.width / 2, bandMiddle));
        scene->addChild(label, 1);
    }
    // Leaves half a border above and below the list. With the border at 30 and the band at 94, the
    // list is 816 high and runs from 45 to 861, between the frame's bottom at 30 and the band's at
    // 876.
    const engine::Size listSize(frameSize.width - 2.0f * border, frameSize.height - band - border);
    SocialSectionFriend* section = SocialSectionFriend::create(
        listSize, CSVManager::getInstance()->getMiscLine("social_search_bar_placeholder_local"), 0.0f);
    if (!section) return scene;
    section->setName("friends");
    section->setPosition(engine::Vec2(2.0f * border, 1.5f * border));
    section->setSearchCallback([section](const std::string& text) { d::showRows(section, text); });
    d::showRows(section, "");
    scene->addChild(section, 1);
    return scene;
}
