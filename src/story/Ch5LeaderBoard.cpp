/*
 * Draws a ranking once, as a popup whose rows are stacked from the top of the window down. init
 * takes the sheet, has PopupView make the window at the background's size, and then buildRows asks
 * FigContestBoard for the rows and adds a line picture for each. A line's portrait, name, bar and
 * points are its children, placed by shares of the line's own size, so the artwork sets the scale.
 * No pointers to the rows are kept, so other standings need a new board.
 */
#include "story/Ch5LeaderBoard.h"

#include <string>

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"
#include "game/story/FigContestBoard.h"
#include "core/PlayerProfile.h"
#include "social/SocialAvatarViewItem.h"
#include "story/StoryPopupScene.h"

namespace ch5_leaderboard_detail {
constexpr const char* kSheet = "Ch5LeaderBoard";
constexpr const char* kBackground = "Ch5Leaderboard/background";
const engine::Color3B kText(79, 23, 29);
// Rows stand this much of a row's height apart.
constexpr float kRowSpacing = 1.15f;
constexpr float kAvatarScale = 0.45f;

using story_popup_scene::frameSize;
}  // namespace ch5_leaderboard_detail

Ch5LeaderBoard* Ch5LeaderBoard::create() { return engine::createAndInit<Ch5LeaderBoard>(); }

engine::Scene* Ch5LeaderBoard::createScene(engine::Node* backdrop) {
    return story_popup_scene::wrap(create(), backdrop);
}

// Releases the sheet if init got as far as loading it.
Ch5LeaderBoard::~Ch5LeaderBoard() {
    if (!sheetLoaded_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(ch5_leaderboard_detail::kSheet);
}

bool Ch5LeaderBoard::init() {
    namespace d = ch5_leaderboard_detail;
    // The sheet comes first, since the config below already asks for the background's size.
    SheetHolds::getInstance()->load(d::kSheet);
    // Set before PopupView::init can fail, so that the destructor gives the sheet back in that
    // case too.
    sheetLoaded_ = true;
    const PopupConfig config{d::frameSize(d::kBackground),
                             CSVManager::getInstance()->getPopupLine("time_attack_leaderboard_title"), true,
                             d::kBackground, RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("ch5LeaderBoard");
    setCascadeOpacityEnabled(true);
    // Has to follow PopupView::init, as the rows are added to the popup's window.
    buildRows();
    return true;
}

// Builds the rows in the order currentRows returns them, the first at the top. Without a window it
// adds nothing.
void Ch5LeaderBoard::buildRows() {
    namespace d = ch5_leaderboard_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    const engine::Size board = d::frameSize(d::kBackground);
    const engine::Size windowSize = window->getContentSize();
    if (engine::Sprite* crown = engine::Sprite::createWithSpriteFrameName("Ch5Leaderboard/crown")) {
        crown->setPosition(0.15f * windowSize.width, 0.88f * windowSize.height);
        window->addChild(crown);
    }
    const std::vector<FigContestBoard::Row> rows = FigContestBoard::currentRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const FigContestBoard::Row& row = rows[i];
        // Line pictures are numbered from 1 and the node names from 0, so the top row is "row0" on
        // "line1". If a line can't be created its row is skipped, but the later ones keep their
        // places, because the height depends on i.
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("Ch5Leaderboard/line" + std::to_string(i + 1));
        if (!line) continue;
        line->setName("row" + std::to_string(i));
        line->setCascadeOpacityEnabled(true);
        const engine::Size lineSize = line->getContentSize();
        const float w = lineSize.width, h = lineSize.height;
        // On a board 800 high with lines of 100, row 0 is centred at 624 and row 1 at 624 - 115 =
        // 509.
        line->setPosition(0.5f * board.width, 0.78f * board.height - float(i) * h * d::kRowSpacing);
        window->addChild(line);

        // The portrait: the player's own avatar clipped into its frame, the rivals' drawn ones.
        if (row.avatar == "player") {
            engine::ui::Scale9Sprite* stencil =
                engine::ui::Scale9Sprite::createWithSpriteFrameName("Ch5Leaderboard/avatar_player");
            // Anchored at its corner, the stencil covers exactly the clip's content area, from the
            // clip's origin.
            stencil->setAnchorPoint(engine::Vec2::ZERO);
            engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
            if (clip) {
                const engine::Size clipSize = stencil->getContentSize();
                // The stencil's alpha decides what is seen: the avatar shows where the frame
                // picture is more than half opaque.
                clip->setAlphaThreshold(0.5f);
                clip->setContentSize(clipSize);
                // Same anchor and position as a rival's portrait below, so both kinds stand on one
                // line.
                clip->setAnchorPoint(engine::Vec2(0.5f, 0));
                clip->setPosition(0.3f * w, 0.129f * h);
                const std::string own = PlayerProfile::getInstance()->getAvatarString();
                // The avatar is made larger by the factor it is then scaled down by, so it ends at
                // the clip's size: for a clip 90 wide it is created at 90 / 0.45 = 200 and shown
                // at 90.
                if (engine::Node* avatar = SocialAvatarViewItem::create(own, clipSize / d::kAvatarScale)) {
                    avatar->setScale(d::kAvatarScale);
                    avatar->setAnchorPoint(engine::Vec2(0.5f, 0));
                    avatar->setPosition(0.5f * clipSize.width, 0.2f * clipSize.height);
                    clip->addChild(avatar);
                }
                clip->setName("portrait");
                line->addChild(clip);
            }
        } else if (engine::Sprite* portrait =
                       engine::Sprite::createWithSpriteFrameName("Ch5Leaderboard/" + row.avatar)) {
            portrait->setAnchorPoint(engine::Vec2(0.5f, 0));
            portrait->setPosition(0.3f * w, 0.129f * h);
            portrait->setName("portrait");
            line->addChild(portrait);
        }

        if (engine::Label* name = engine::Label::createWithSystemFont(row.name, "Arial", 0.23f * h)) {
            name->setTextColor(engine::Color4B(d::kText, 255));
            name->setDimensions(0.5f * w, 0.4f * h);
            // With wrapping off, a long name gets smaller on its single line instead of breaking
            // into two.
            name->setOverflow(engine::Label::Overflow::SHRINK);
            name->enableWrap(false);
            name->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
            name->setAnchorPoint(engine::Vec2(0, 0.5f));
            name->setPosition(0.45f * w, 0.63f * h);
            name->setName("name");
            line->addChild(name);
        }

        // The bar's colour and length follow the row's score itself, while the printed number goes
        // through shownScore.
        const char* barFrame =
            FigContestBoard::barIsGreen(row.score) ? "Ch5Leaderboard/bar_green" : "Ch5Leaderboard/bar_grey";
        engine::ui::Scale9Sprite* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName(barFrame);
        const float barHeight = bar->getOriginalSize().height;
        const float barWidth = FigContestBoard::barWidth(row.score, w);
        bar->setCascadeOpacityEnabled(true);
        bar->setAnchorPoint(engine::Vec2::ZERO);
        bar->setContentSize(engine::Size(barWidth, barHeight));
        bar->setPosition(0.45f * w, 0.23f * h);
        // A bar without width is hidden but still created, because its height sets the size and
        // place of the number.
        bar->setVisible(barWidth > 0);
        bar->setName("bar");
        line->addChild(bar);

        const std::string points = std::to_string(FigContestBoard::shownScore(row.score));
        if (AdvLabel* score = AdvLabel::create(getFontName(getGameLanguageCode(false), false), points)) {
            score->setColor(d::kText);
            score->setFontSize(1.5f * barHeight);
            score->enableWrap(false);
            score->setAnchorPoint(engine::Vec2(0, 0.5f));
            // Just past the bar's end, so even an empty bar has its number beside it.
            score->setPosition(0.45f * w + barWidth + 0.02f * w, 0.23f * h + 0.75f * barHeight);
            score->setName("score");
            line->addChild(score);
        }
    }
}
