/*
 * Shows the chapter 3 shop ranking as a scrolling popup. createScene() wraps the layer made by
 * create() in a scene; init() loads the sprite sheet, sets up the popup and then hands over to
 * buildRanking(). That method asks RiderIdRanking for the finished rows and lays them out from the
 * top down, in units derived from the window's size. The sheet is held from init() to the
 * destructor, and the rank is recorded as seen only once the rows are in place.
 */
#include "story/Ch3LeaderboardLayer.h"

#include <string>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/SheetHolds.h"
#include "game/story/RiderIdRanking.h"
#include "story/StoryPopupScene.h"
#include "ui/VerticalScrollView.h"
#include "game/RestaurantTitle.h"

namespace ch3_leaderboard_detail {
constexpr const char* kSheet = "Leaderboard Sprites";
constexpr const char* kPanel = "Leaderboard/panel_withbg";
const engine::Color3B kRivalName(160, 120, 178);
const engine::Color3B kCaption(79, 23, 29);
const engine::Color3B kHighlight(189, 40, 79);
constexpr float kAvatarScale = 1.38f;
constexpr float kCrownScale = 1.2f;

using story_popup_scene::frameSize;

// Resizes the nine-slice sprite by content size rather than scale, so its corners are not
// stretched and children can be placed inside it in the same units as `size`.
engine::ui::Scale9Sprite* panel(const std::string& frame, const engine::Size& size) {
    engine::ui::Scale9Sprite* sprite = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame);
    sprite->setContentSize(size);
    return sprite;
}

// A label of the game's font, anchored at its middle left.
AdvLabel* gameLabel(const std::string& text, const engine::Color3B& color, float size, bool bitmap) {
    const std::string language = getGameLanguageCode(false);
    AdvLabel* label =
        AdvLabel::create(bitmap ? getBitmapFontName(language, false) : getFontName(language, false), text);
    // Callers test for null and leave that text out, so a label that cannot be made costs only
    // itself and not the whole board.
    if (!label) return nullptr;
    label->setColor(color);
    label->setFontSize(size);
    // Without wrapping the text keeps to one line, and its width can be used to place whatever
    // follows it, as the rank value does.
    label->enableWrap(false);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    return label;
}
}  // namespace ch3_leaderboard_detail

Ch3LeaderboardLayer* Ch3LeaderboardLayer::create(const std::vector<int>& rivalOrder) {
    return engine::createAndInit<Ch3LeaderboardLayer>(rivalOrder);
}

engine::Scene* Ch3LeaderboardLayer::createScene(const std::vector<int>& rivalOrder, engine::Node* backdrop) {
    return story_popup_scene::wrap(create(rivalOrder), backdrop);
}

Ch3LeaderboardLayer::~Ch3LeaderboardLayer() {
    // Pairs the unload with the load in init(): a layer that never loaded the sheet must not give
    // up a hold it does not have.
    if (!sheetLoaded_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(ch3_leaderboard_detail::kSheet);
}

bool Ch3LeaderboardLayer::init(const std::vector<int>& rivalOrder) {
    namespace d = ch3_leaderboard_detail;
    // Loaded before PopupView::init(), whose config already names a "Leaderboard/" frame. The flag
    // is set at once, so that a failure of that call still ends with the sheet unloaded by the
    // destructor.
    SheetHolds::getInstance()->load(d::kSheet);
    sheetLoaded_ = true;
    const PopupConfig config{d::frameSize("ui/frames/settings_frame"),
                             I18N::translate("RiderId", "Title for RiderId Popup"), true, "Leaderboard/ranking_bg",
                             RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("riderIdBoard");
    setCascadeOpacityEnabled(true);
    buildRanking(rivalOrder);
    return true;
}

void Ch3LeaderboardLayer::buildRanking(const std::vector<int>& rivalOrder) {
    namespace d = ch3_leaderboard_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string playerTitle = RestaurantTitle(*profile).get();
    // Has to run before storedRivalTitles() is read below, since the first opening is what gives
    // the rivals their names.
    RiderIdRanking::nameRivalsOnce([] { return RestaurantTitle::build(nullptr, nullptr); }, playerTitle);
    std::vector<std::string> rivals;
    // The stored titles serve as translation keys, so the names shown follow the language in use
    // when the board opens.
    for (const std::string& title : RiderIdRanking::storedRivalTitles())
        rivals.push_back(I18N::translate(title, "Name of Player 1's Zuzuz Shop"));
    const int rank = static_cast<int>(profile->getChapter3Ranking());
    const std::vector<RiderIdEntry> entries =
        RiderIdRanking::entries(rivalOrder, rivals, static_cast<int>(profile->getChapter3Progress()), rank,
                                I18N::translate("Ambrosia", "Name of Keh's Zuzuz Shop"), playerTitle);
    const int playerRow = RiderIdRanking::playerRow(rank);

    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    // K is the gap and L both the side of an avatar square and the height of a row. In a window
    // 500 high, K is 5 and L is 120.
    const float K = 0.01f * H, L = 0.24f * H;
    // Ten rows need 10 * (L + K); the rest is room for the rank panel and the margins. With H =
    // 500 the content is 11 * 120 + 25 * 5 = 1445 high, and the tenth row, centred at 1445 - 105 -
    // 1250 = 90, ends 30 above the bottom. Showing more rows needs a taller content.
    const engine::Size inner(W, 11 * L + 25 * K);
    engine::ui::ScrollView* scroll = createVerticalScrollView(window->getContentSize() * 0.99f, inner, "");
    if (!scroll) return;
    scroll->setName("ranking");
    // Half of the one percent by which the view is smaller than the window, which leaves an even
    // margin around it.
    scroll->setPosition(engine::Vec2(0.005f * W, 0.005f * H));
    window->addChild(scroll);
    engine::Node* content = scroll->getInnerContainer();

    // The player's rank at the top, whatever it is.
    const engine::Size myRankSize(0.92f * W, 0.6f * L);
    engine::ui::Scale9Sprite* myRank = d::panel(d::kPanel, myRankSize);
    myRank->setName("myRank");
    // The panel's upper edge is 15 K below the content's top. With H = 500 it spans 1298 to 1370,
    // which leaves 23 units above the first row's upper edge at 1275.
    myRank->setPosition(0.5f * W, inner.height - 15 * K - 0.5f * myRankSize.height);
    content->addChild(myRank);
    const float fontSize = 0.4f * myRankSize.height;
    if (AdvLabel* caption = d::gameLabel(I18N::translate("My Rank:", "Label for the player's ranking in RiderId."),
                                         d::kCaption, fontSize, false)) {
        caption->setPosition(0.05f * myRankSize.width, 0.54f * myRankSize.height);
        myRank->addChild(caption);
        if (AdvLabel* value = d::gameLabel(std::to_string(rank), d::kHighlight, fontSize, true)) {
            value->setName("myRankValue");
            // The content size does not include the label's scale, so the width is multiplied by
            // it; the value then starts 2 K after the caption however long the translation is.
            value->setPosition(caption->getPositionX() + caption->getContentSize().width * caption->getScaleX() + 2 * K,
                               caption->getPositionY());
            myRank->addChild(value);
        }
    }

    // The plate gets what the square and the gap leave of 0.92 W, so each row is exactly as wide
    // as the rank panel above.
    const float plateWidth = 0.92f * W - L - K;
    const float rowWidth = L + K + plateWidth;
    // Bounded by the entries as well, so a short ranking gives fewer rows instead of reading past
    // its end.
    for (int row = 0; row < RiderIdRanking::kShownRows && row < static_cast<int>(entries.size()); ++row) {
        const RiderIdEntry& entry = entries[size_t(row)];
        const bool player = row == playerRow;
        // Centre of the row, counted down from the top because y grows upwards. With H = 500 the
        // first two rows lie at 1215 and 1090.
        const float y = inner.height - 21 * K - float(row + 1) * (L + K);
        const float left = 0.5f * (W - rowWidth);

        engine::ui::Scale9Sprite* square = d::panel(d::kPanel, engine::Size(L, L));
        square->setPosition(left + 0.5f * L, y);
        square->setName("avatar" + std::to_string(row));
        content->addChild(square);
        engine::ui::Scale9Sprite* mask = d::panel("Leaderboard/panel_withbg_mask", engine::Size(L, L));
        mask->setAnchorPoint(engine::Vec2::ZERO);
        if (engine::ClippingNode* clip = engine::ClippingNode::create(mask)) {
            // The avatar shows only where the mask is more than half opaque, so it takes on the
            // mask's outline instead of a plain square.
            clip->setAlphaThreshold(0.5f);
            clip->setContentSize(engine::Size(L, L));
            if (engine::Sprite* avatar = engine::Sprite::createWithSpriteFrameName("Leaderboard/" + entry.avatar)) {
                avatar->setScale(d::kAvatarScale);
                avatar->setPosition(0.5f * L, 0.5f * L);
                clip->addChild(avatar);
            }
            square->addChild(clip, 1);
        }
        // Drawn above the clipped avatar (z 2 over 1), so the picture cannot cover the edge that
        // marks the player's row.
        engine::ui::Scale9Sprite* outline = d::panel(
            player ? "Leaderboard/panel_withoutbg_red_outline" : "Leaderboard/panel_withoutbg", engine::Size(L, L));
        outline->setAnchorPoint(engine::Vec2::ZERO);
        square->addChild(outline, 2);
        if (row == 0) {
            if (engine::Sprite* crown = engine::Sprite::createWithSpriteFrameName("Leaderboard/ranking_crown")) {
                crown->setScale(d::kCrownScale);
                crown->setName("crown");
                // Places the crown's centre 0.45 of its scaled height above the square, so its
                // lowest twentieth overlaps the edge. A crown 100 high becomes 120, is centred 54
                // above the edge and reaches 6 below it.
                crown->setPosition(0.5f * L, L + 0.45f * crown->getContentSize().height * d::kCrownScale);
                square->addChild(crown, 3);
            }
        }

        engine::ui::Scale9Sprite* plate =
            d::panel(player ? "Leaderboard/panel_withbg_red_outline" : d::kPanel, engine::Size(plateWidth, L));
        plate->setPosition(left + L + K + 0.5f * plateWidth, y);
        plate->setName("plate" + std::to_string(row));
        content->addChild(plate);
        const std::string rankText = formatLocalized(I18N::translate("Rank: %s1", "Rank in leaderboard, %s is number."),
                                                     std::to_string(row + 1));
        if (AdvLabel* caption = d::gameLabel(rankText, engine::Color3B::BLACK, 1.1f * fontSize, false)) {
            caption->setPosition(0.05f * plateWidth, 0.7f * L);
            caption->setName("rank");
            plate->addChild(caption);
        }
        engine::Label* name = nullptr;
        if (player) {
            // The player's own title is drawn in a system font and coloured through the text
            // colour; the rivals' names use the game's font.
            name = engine::Label::createWithSystemFont(entry.name, "Arial", fontSize);
            if (name) name->setTextColor(engine::Color4B(d::kHighlight, 255));
        } else {
            name = d::gameLabel(entry.name, d::kRivalName, fontSize, false);
        }
        if (name) {
            // gameLabel() has already set this anchor for rivals; the system font label needs it
            // too, so that both kinds of name start at the same left edge.
            name->setAnchorPoint(engine::Vec2(0, 0.5f));
            name->setPosition(0.05f * plateWidth, 0.33f * L);
            name->setName("name");
            plate->addChild(name);
        }
    }
    scroll->jumpToTop();
    // Comes last: the early returns above, taken when there is no window or scroll view, leave the
    // rank unrecorded.
    RiderIdRanking::recordSeenRank();
}
