// The tablet's daily quests page: one row per quest slot (icon, description, bar or "Complete", the claim
// button with its reward), the countdown to the day's end, the pass button in the truffle season; claiming
// pays through the quest manager and flies the reward into the meters. The scroll page every tablet page
// stands on lives here too.
#include <algorithm>
#include <cmath>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/quests/QuestManager.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/MacroText.h"
#include "ui/MoneyMeter.h"

namespace mypadquests_detail {
constexpr const char* kBackFrame = "MyPad_Apps/backbutton";
constexpr const char* kBackSound = "Audio/Button Back";
constexpr const char* kForwardSound = "Audio/Button Forward";
constexpr const char* kPassFrame = "ui/pizzapass_icon";
constexpr const char* kTile = "MyPad_Apps/innerbg_purplechecker";
constexpr const char* kRowFrame = "MyPad_Apps/whitepanel";
constexpr const char* kBarDark = "MyPad_Apps/progressbar_dark";
constexpr const char* kBarGreen = "MyPad_Apps/progressbar_green";
constexpr const char* kIconFolder = "MyPad_Quests/quest_icons/";
constexpr const char* kNoQuestIcon = "MyPad_Quests/quest_icons/noquest";
constexpr const char* kCheckFrame = "ui/small-green-check-mark";
constexpr const char* kTokenFrame = "ui/zuzuz_pass_token";
constexpr const char* kTimerKey = "COUNTDOWN_TIMER";
// For this quest type the stored target, current and total amounts are a hundred times what the
// player sees; buildQuestRow divides them by 100 for display.
constexpr int kEarnTip = 5;
// Rows stand 0.4 of the page high, each 0.8 of that apart.
constexpr float kRowPitch = 0.4f;
constexpr float kHeaderShare = 0.103f;
// The tutorial step during which a successful claim moves the tutorial on; see the end of
// claimQuest.
constexpr int kClaimStep = 16;
// First day on which the pass button appears. The two "getDay() > 6" tests for pass tokens set the
// same limit, so all three have to be changed together.
constexpr int kPassDay = 7;
constexpr int kMaxFlyingCopies = 10;
constexpr float kTimerSeconds = 1.0f;
const engine::Color3B kTitleColour(99, 26, 46);
const engine::Color3B kTextColour(99, 26, 46);
const engine::Color3B kCompleteColour(67, 111, 62);
const engine::Color3B kTimerColour(38, 18, 73);
const engine::Color4B kCaptionColour(79, 23, 29, 255);
}  // namespace mypadquests_detail

// Rarities 0 to 3 give 1 to 4 tokens, and from 4 upwards the result falls back to 1. Both the
// button caption and the reward flight use this, so they show the same number.
int MypadLayer::passTokensForRarity(int rarity) { return rarity < 4 ? rarity + 1 : 1; }

float MypadLayer::questBarFraction(uint32_t current, uint32_t total) {
    // A quest without a total shows an empty bar rather than dividing by nothing.
    if (total == 0) return 0.0f;
    // The casts come before the division, since whole-number division would give 0 for 3 of 4
    // instead of 0.75. Progress beyond the total, such as 5 of 4, is held at 1 so that the bar
    // cannot outgrow its frame.
    return std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f);
}

// Returns null just when the scroll view itself cannot be made. An empty tile name, an unknown
// frame or a tile too small to step by still gives a usable page, only without the background
// pattern.
engine::ui::ScrollView* MypadLayer::createScrollPage(const engine::Size& size, const engine::Size& innerSize,
                                                     const std::string& tileFrame, const engine::Color3B& tileColour,
                                                     bool horizontal) {
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    if (!view) return nullptr;
    view->setDirection(horizontal ? engine::ui::ScrollView::Direction::HORIZONTAL
                                  : engine::ui::ScrollView::Direction::VERTICAL);
    view->setContentSize(size);
    view->setScrollBarEnabled(false);
    view->setBounceEnabled(true);
    view->setInertiaScrollEnabled(true);
    view->setInnerContainerSize(innerSize);
    view->setAnchorPoint(engine::Vec2(0, 0));
    view->setCascadeOpacityEnabled(true);
    engine::ui::Layout* container = view->getInnerContainer();
    container->setCascadeOpacityEnabled(true);
    if (tileFrame.empty()) return view;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(tileFrame);
    if (!frame) return view;
    const engine::Size tile = frame->getOriginalSize();
    // Tiles are laid a step of width minus one and height minus one apart, so a size of 1 or less
    // would leave no step at all, and a zero size would also break the divisions below.
    if (tile.width <= 1 || tile.height <= 1) return view;
    // The size is read back from the container rather than taken from innerSize, so the tiles
    // cover whatever size the container really has.
    const engine::Size inner = container->getContentSize();
    const int columns = static_cast<int>(std::ceil(inner.width / tile.width));
    // Twice the inner height is tiled, starting half a height below the bottom, so that bouncing
    // past either end still shows the pattern. With an inner height of 1000 and tiles 100 high, 20
    // rows run from -500 up to 1481.
    const int rows = static_cast<int>(std::ceil(2 * inner.height / tile.height));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(tileFrame);
            if (!sprite) continue;
            sprite->setAnchorPoint(engine::Vec2(0, 0));
            // Neighbouring tiles overlap by one unit, which hides the hairline seams that can show
            // between them while the page scrolls.
            sprite->setPosition(c * (tile.width - 1), r * (tile.height - 1) - inner.height / 2);
            sprite->setColor(tileColour);
            // Order -1 keeps the pattern behind the rows and the header that callers add to the
            // container.
            container->addChild(sprite, -1);
        }
    }
    return view;
}

// Makes the header without attaching or placing it; the caller does both. With backPops the back
// button closes this layer directly, otherwise its touches go to onIconTouch in the same way as
// those of the home icons.
engine::Node* MypadLayer::buildPageHeader(float pageWidth, float pageHeight, const std::string& title,
                                          const engine::Color3B& titleColour, bool backPops) {
    namespace d = mypadquests_detail;
    engine::Node* header = engine::Node::create();
    header->setAnchorPoint(engine::Vec2(0.5f, 0));
    header->setContentSize(engine::Size(pageWidth, d::kHeaderShare * pageHeight));
    header->setCascadeOpacityEnabled(true);
    header->setName("header");
    const engine::Size size = header->getContentSize();
    // Starting point for the title if the back button cannot be created; otherwise it is moved to
    // the right of the button below.
    float titleX = 0.025f * size.width;
    if (AdvButton* back = AdvButton::create(d::kBackFrame, d::kBackFrame, d::kBackFrame)) {
        back->setName("home");
        back->setAnchorPoint(engine::Vec2(0, 0.5f));
        back->setPosition(0.025f * size.width, 0.5f * size.height);
        back->setClickSound(d::kBackSound);
        if (backPops) {
            back->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                // Close on release alone, because the callback is also told of the other touch
                // phases.
                if (type == engine::ui::Widget::TouchEventType::ENDED) close();
            });
        } else {
            back->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                onIconTouch(sender, static_cast<int>(type));
            });
        }
        header->addChild(back);
        // The button is anchored at its left edge, so this leaves half a button's width before the
        // title. On a header 1000 wide with a button 80 wide the title starts at 25 + 120 = 145.
        titleX = back->getPositionX() + 1.5f * back->getContentSize().width;
    }
    if (AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), title)) {
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(titleX, 0.6f * size.height);
        label->setFontSize(0.75f * size.height);
        label->setColor(titleColour);
        label->setName("title");
        header->addChild(label);
    }
    return header;
}

// Order matters here: the header is made first because its height enters the content height, the
// empty row panels are created next, and refreshQuestRows then fills them. Returns the scroll
// view, or null if it could not be created.
engine::Node* MypadLayer::buildQuestsPage(float pageWidth, float pageHeight) {
    namespace d = mypadquests_detail;
    engine::Node* header = buildPageHeader(pageWidth, pageHeight,
                                           I18N::translate("Quest", "Quest icon caption, keep it short as possible"),
                                           d::kTitleColour, request_.fromPass);
    const engine::Size headerSize = header->getContentSize();
    GameManager* game = GameManager::getInstance();
    const bool passSeason = ZuzuzPassManager::getInstance()->isTruffleSeasonActive();
    // A page opened from the pass gets no pass button; its back button closes the page instead,
    // through the fromPass argument given to buildPageHeader.
    if (passSeason && game->getDay() >= d::kPassDay && !request_.fromPass) {
        if (AdvButton* pass = AdvButton::create(d::kPassFrame, d::kPassFrame, d::kPassFrame)) {
            pass->setName("pass");
            pass->setAnchorPoint(engine::Vec2(1, 0.5f));
            pass->setScale(0.8f);
            pass->setPosition(0.9f * headerSize.width, 0.8f * headerSize.height);
            pass->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type != engine::ui::Widget::TouchEventType::ENDED) return;
                // Positions are taken from the live meters when this layer has them, and otherwise
                // from those handed over in the request.
                const engine::Vec2 gem = gemMeter_ ? gemMeter_->getPosition() : request_.gemMeterPos;
                const engine::Vec2 funds = fundsMeter_ ? fundsMeter_->getPosition() : request_.fundsMeterPos;
                if (engine::Scene* scene =
                        screen_links::call(&screen_links::Slots::makePassSceneFromTablet, gem, funds))
                    engine::Director::getInstance()->pushScene(scene);
            });
            header->addChild(pass);
        }
    }

    const int n = QuestManager::getInstance()->getSlotCount();
    // Height needed by one and a half headers plus the rows. With a page 1000 high the header is
    // 103, so three slots need 154.5 + 400 * 2.465 = 1140.5 and the page scrolls. Two slots need
    // 820.5.
    const float content = 1.5f * headerSize.height + pageHeight * d::kRowPitch * (0.8f * n + 0.065f);
    // Content shorter than the page is stretched to the page height, so the header stays at the
    // top of the view instead of sinking with the content.
    const float inner = std::max(content, pageHeight);
    questScroll_ = createScrollPage(engine::Size(pageWidth, pageHeight), engine::Size(pageWidth, inner), d::kTile,
                                    engine::Color3B::WHITE);
    if (!questScroll_) return nullptr;
    questScroll_->setName("quests_page");
    engine::ui::Layout* container = questScroll_->getInnerContainer();
    // The header is anchored at its bottom, so half a header's height stays free above it.
    header->setPosition(0.5f * pageWidth, inner - 1.5f * headerSize.height);
    container->addChild(header, 2);

    // The position of a panel in this list is used as its quest slot by buildQuestRow, so panels
    // of an earlier page must not remain in front of the new ones.
    questRows_.clear();
    for (int i = 0; i < n; ++i) {
        engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kRowFrame);
        // A second copy of the row frame serves as the mask, so whatever is drawn into the row,
        // such as the shaded square behind the icon, is cut to the frame's outline.
        engine::ui::Scale9Sprite* stencil = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kRowFrame);
        if (!panel || !stencil) continue;
        const engine::Size original = panel->getOriginalSize();
        // The row is as wide as the page allows; the frame's own width would leave it a sliver.
        const engine::Size rowSize(std::min(10.82f * original.width, 0.95f * pageWidth), original.height);
        // Panel and mask need the same size and anchor; otherwise the mask would cut into the row.
        for (engine::ui::Scale9Sprite* sprite : {panel, stencil}) {
            sprite->setPreferredSize(rowSize);
            sprite->setAnchorPoint(engine::Vec2(0, 0));
        }
        panel->setCascadeOpacityEnabled(true);
        panel->setName("row" + std::to_string(i));
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        // The threshold makes the mask follow the visible pixels of the frame. Without it the
        // whole rectangle would let the content through, corners included.
        clip->setAlphaThreshold(0.01f);
        clip->setContentSize(rowSize);
        clip->setAnchorPoint(engine::Vec2(0, 1));
        // Slot 0 is the top row. For a page 1000 high and three slots the lower edges are at 666,
        // 346 and 26, which is a step of 320. The row height is added because the clip is anchored
        // at its upper left corner.
        clip->setPosition(0.025f * pageWidth,
                          ((n - i - 1) * 0.8f + 0.065f) * d::kRowPitch * pageHeight + rowSize.height);
        clip->setCascadeOpacityEnabled(true);
        clip->addChild(panel);
        container->addChild(clip, 1);
        questRows_.push_back(panel);
    }
    // Runs after the loop, when questRows_ holds the panels it is going to fill.
    refreshQuestRows();

    const std::string font = getFontName(getGameLanguageCode(false), false);
    questTimerLabel_ =
        AdvLabel::create(font, formatCountdown(getSecondsUntilEndOfDay(), false), engine::TextHAlignment::CENTER);
    if (questTimerLabel_) {
        questTimerLabel_->setPosition(0.7f * headerSize.width, 0.14f * headerSize.height);
        // Comes to 0.3825 of the header height. Longer translations are shrunk further by the box
        // and overflow mode set below.
        questTimerLabel_->setFontSize(0.75f * 0.85f * 0.6f * headerSize.height);
        questTimerLabel_->enableWrap(false);
        questTimerLabel_->setDimensions(0.7f * headerSize.width, 0.6f * headerSize.height);
        questTimerLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        questTimerLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        questTimerLabel_->setColor(d::kTimerColour);
        questTimerLabel_->setName("timer");
        header->addChild(questTimerLabel_);
        // Called once by hand, since the scheduled call first comes a second later and until then
        // the label would show the bare countdown without its sentence.
        updateQuestTimer(0);
        schedule([this](float dt) { updateQuestTimer(dt); }, d::kTimerSeconds, d::kTimerKey);
    }
    return questScroll_;
}

void MypadLayer::updateQuestTimer(float) {
    if (!questTimerLabel_) return;
    const std::string countdown = formatCountdown(getSecondsUntilEndOfDay(), false);
    const std::string line = CSVManager::getInstance()->getMiscLine("mypad_quest_timer");
    // If the text table has no line for the timer, the plain countdown is shown instead of an
    // empty label.
    questTimerLabel_->setString(line.empty() ? countdown : formatLocalized(line, countdown));
}

// First makes sure that the slots hold quests, then rebuilds the rows. Used when the page is built
// and again after a claim.
void MypadLayer::refreshQuestRows() {
    QuestManager* quests = QuestManager::getInstance();
    const int n = static_cast<int>(questRows_.size());
    for (int slot = 0; slot < n; ++slot) {
        // A single empty slot is enough to redraw the whole set, not just that slot, and the loop
        // stops there because the other slots have been drawn anew as well.
        if (quests->getQuest(slot).type != QuestManager::kTypeNone) continue;
        // An empty slot means the day's quests were never drawn: a fresh set for every slot.
        quests->rebuildQuestIndex();
        quests->clearDailyQuests();
        for (int s = 0; s < quests->getSlotCount(); ++s) quests->generateQuest(s);
        break;
    }
    // A separate loop, so that no row is built from quests that the redraw above has just thrown
    // away.
    for (int slot = 0; slot < n; ++slot) buildQuestRow(slot);
}

// Rebuilds one row from the profile and the quest manager. It also moves a running quest to the
// reached state when its amount is full, so drawing the row is what makes the claim button usable.
void MypadLayer::buildQuestRow(int slot) {
    namespace d = mypadquests_detail;
    if (slot < 0 || slot >= static_cast<int>(questRows_.size())) return;
    engine::ui::Scale9Sprite* panel = questRows_[static_cast<size_t>(slot)];
    // Starting from an empty panel lets the method be called again for the same slot without
    // doubling the contents. It also destroys the old claim button, so pointers to it do not
    // survive this line.
    panel->removeAllChildren();
    PlayerProfile* profile = PlayerProfile::getInstance();
    QuestManager* quests = QuestManager::getInstance();
    int state = profile->getDailyQuestState(slot);
    const uint32_t current = profile->getDailyQuestCurrentAmount(slot);
    const uint32_t total = profile->getDailyQuestTotalAmount(slot);
    // A quest without a total has reached nothing (as its badge counts it), so it never pays for nothing done.
    if (state == QuestManager::kRunning && total > 0 && current >= total) {
        state = QuestManager::kReached;
        // Stored as well as kept locally, because claimQuest reads the state from the profile
        // again and pays for nothing but a reached quest.
        profile->setDailyQuestState(slot, state);
    }
    // A claimed quest has its icon, description and button drawn at half strength.
    const uint8_t opacity = state == QuestManager::kClaimed ? 127 : 255;
    const MypadQuest quest = quests->getQuest(slot);
    const bool tip = quest.type == d::kEarnTip;
    const engine::Size size = panel->getContentSize();
    const float w = size.width, h = size.height;

    engine::DrawNode* square = engine::DrawNode::create();
    // A square as high as the row, at its left end; the icon is centred in it at half the height
    // both ways.
    square->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(h, h), engine::Color4F(0, 0, 0, 0.067f));
    panel->addChild(square);

    const std::string iconFrame = quest.icon.empty() ? d::kNoQuestIcon : d::kIconFolder + quest.icon;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    // Second attempt for a quest that names an icon whose sprite cannot be created, so the row
    // still shows the general picture.
    if (!icon) icon = engine::Sprite::createWithSpriteFrameName(d::kNoQuestIcon);
    if (icon) {
        icon->setPosition(h / 2, h / 2);
        icon->setScale(tip ? 0.72f : 0.6f);
        icon->setOpacity(opacity);
        icon->setName("icon");
        panel->addChild(icon);
    }

    const std::string language = getGameLanguageCode(false);
    const std::string font = getFontName(language, false);
    std::string text = CSVManager::getInstance()->getQuestAppLine(quest.text);
    // The text of a log-in quest is used as it stands, with no target put into it.
    if (!text.empty() && quest.type != QuestManager::kTypeLogIn) {
        int target = quest.target;
        if (quest.chapterTargets.size() >= 2) {
            const int chapter = std::max(1, PlayerProfile::getInstance()->getCurrentChapter());
            const size_t at =
                static_cast<size_t>(std::min<int>(chapter, static_cast<int>(quest.chapterTargets.size())));
            // The list holds one target per chapter, counted from 1. With three entries, chapter 2
            // takes the second and chapter 5 the third, while a chapter of 0 is treated as 1.
            // Lists with fewer than two entries are ignored and quest.target is used.
            target = quest.chapterTargets[at - 1];
        }
        if (tip) target /= 100;
        // The number goes in first and the macros are expanded in the finished sentence.
        text = macroText(formatLocalized(text, target));
    }
    if (!text.empty()) {
        if (AdvLabel* label = AdvLabel::create(font, text)) {
            label->setAnchorPoint(engine::Vec2(0, 1));
            // The description, the bar and the "Complete" label share this left edge at 0.223 of
            // the row width; move them together.
            label->setPosition(0.223f * w, 0.925f * h);
            label->setDimensions(0.52f * w, 0.5f * h);
            label->setOverflow(engine::Label::Overflow::SHRINK);
            label->setFontSize(0.5f * label->getFontSize());
            label->setColor(d::kTextColour);
            label->setOpacity(opacity);
            label->setName("description");
            panel->addChild(label);
        }
    }

    // An unclaimed quest shows its bar, a claimed one the word "Complete" with a check mark in the
    // same place.
    if (state != QuestManager::kClaimed) {
        if (engine::ui::Scale9Sprite* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBarDark)) {
            const float barW = 0.372f * w, barH = 0.146f * barW;
            bar->setPreferredSize(engine::Size(barW, barH));
            bar->setAnchorPoint(engine::Vec2(0, 0));
            bar->setPosition(0.223f * w, 0.107f * h);
            bar->setName("bar");
            panel->addChild(bar);
            const float inset = 0.05f * barH;
            // The green part lies inside an inset on both sides. For a row 1000 wide the bar is
            // 372 and the inset about 2.7, so half the progress gives a fill of about 183.3.
            const float fill = (barW - 2 * inset) * questBarFraction(current, total);
            if (fill > 0) {
                if (engine::ui::Scale9Sprite* green =
                        engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBarGreen)) {
                    green->setPreferredSize(engine::Size(fill, barH - 2 * inset));
                    green->setAnchorPoint(engine::Vec2(0, 0));
                    green->setPosition(inset, inset);
                    green->setName("fill");
                    bar->addChild(green);
                }
            }
            // Whole-number division drops the remainder: 1250 of 3000 reads "12/30". The fill
            // above uses the undivided amounts, so it can move while the printed number stays the
            // same.
            const uint32_t shownCurrent = tip ? current / 100 : current;
            const uint32_t shownTotal = tip ? total / 100 : total;
            if (AdvLabel* amounts = AdvLabel::create(getBitmapFontName(language, false),
                                                     std::to_string(shownCurrent) + "/" + std::to_string(shownTotal),
                                                     engine::TextHAlignment::CENTER)) {
                amounts->setPosition(barW / 2, barH / 2);
                amounts->setFontSize(0.6f * barH * 1.2f);
                amounts->setName("amounts");
                bar->addChild(amounts, 1);
            }
        }
    } else {
        AdvLabel* complete = AdvLabel::create(font, I18N::translate("Complete", "Label for completed quest"));
        // Running right edge for the check mark. It grows by the width of the label, and if there
        // is no label the check mark simply takes the label's place.
        float right = 0.223f * w;
        if (complete) {
            complete->setAnchorPoint(engine::Vec2(0, 0));
            complete->setPosition(0.223f * w, 0.107f * h);
            complete->setFontSize(0.2f * h);
            complete->setColor(d::kCompleteColour);
            complete->setName("complete");
            panel->addChild(complete);
            right += complete->getContentSize().width;
        }
        if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName(d::kCheckFrame)) {
            check->setScale(0.5f);
            check->setAnchorPoint(engine::Vec2(0, 0));
            check->setPosition(right + 0.1f * check->getContentSize().width, 0.107f * h);
            check->setName("check");
            panel->addChild(check);
        }
    }

    AdvButton* claim = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_gray");
    // The row stays usable without its button; firstClaimButton skips rows in which it finds none.
    if (!claim) return;
    claim->setName("claim");
    // Must be on before the button is widened, so that the middle of the frame stretches and its
    // corners keep their shape.
    claim->setScale9Enabled(true);
    // The height is read before the size is changed, and the width follows from it: a button 100
    // high becomes 240 wide.
    const float buttonH = claim->getContentSize().height;
    claim->setContentSize(engine::Size(2.4f * buttonH, buttonH));
    claim->setPosition(0.878f * w, 0.28f * h);
    claim->setBaseScale(0.517f);
    claim->setClickSound(d::kForwardSound);
    // Enabled in the reached state alone. firstClaimButton uses this to find a quest that can be
    // claimed, so the tutorial depends on it too.
    claim->setEnabled(state == QuestManager::kReached);
    claim->setOpacity(opacity);
    const CostText reward = quest.reward;
    const bool gems = reward.kind == CostText::kGems;
    const std::string amount = gems ? std::to_string(reward.amount) : formatNumber(reward.amount, false);
    // The same condition as in claimQuest, so tokens are promised on the button exactly when they
    // will be flown.
    const bool passSeason =
        ZuzuzPassManager::getInstance()->isTruffleSeasonActive() && GameManager::getInstance()->getDay() > 6;
    const std::string bitmap = getBitmapFontName(language, false);
    if (passSeason) {
        // Two rewards need two pictures, so they are written as tags within the caption. For
        // example, 50 gems at rarity 1 become "50[gem] 2[pass_token]". The plain caption below has
        // one picture and uses the button's icon for it.
        claim->setTitle(amount + (gems ? "[gem]" : "[money]") + " " +
                            std::to_string(passTokensForRarity(quest.rarity)) + "[pass_token]",
                        bitmap, 0.6f, d::kCaptionColour, d::kCaptionColour);
    } else {
        claim->setIcon(gems ? "ui/gem_icon" : "ui/money_icon");
        claim->setTitle(amount, bitmap, 0.6f, d::kCaptionColour, d::kCaptionColour);
    }
    claim->setIconScale(1.934f);
    claim->centreIconAndCaption = true;
    claim->captionOffsetY = -0.04f * buttonH;
    // Needed after the two assignments above: they set plain fields, which do not rearrange the
    // button by themselves.
    claim->updateLayout();
    // The callback keeps the slot number rather than the quest, so claimQuest looks up what the
    // slot holds at the moment of the tap.
    claim->setClickCallback([this, slot](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) claimQuest(slot, dynamic_cast<AdvButton*>(sender));
    });
    panel->addChild(claim, 2);
}

void MypadLayer::claimQuest(int slot, AdvButton* button) {
    namespace d = mypadquests_detail;
    if (button) {
        const engine::Size size = button->getContentSize();
        // Taken in world coordinates while the button still exists, since rebuilding the rows
        // destroys it. The meters and the flying sprites convert from this point. Without a button
        // the last stored origin is used.
        flightOrigin_ = button->convertToWorldSpace(engine::Vec2(0.3f * size.width, 0.3f * size.height));
    }
    QuestManager* quests = QuestManager::getInstance();
    // Nothing is paid unless the profile says the quest is reached, whatever the button looks
    // like, so a tap that comes before the rows are rebuilt is checked against the stored state.
    if (PlayerProfile::getInstance()->getDailyQuestState(slot) != QuestManager::kReached) return;
    // Reward and rarity are copied before the claim, so the flights below do not depend on what
    // the slot contains after it.
    const CostText reward = quests->getReward(slot);
    const int rarity = quests->getQuest(slot).rarity;
    quests->claimQuest(slot);
    playRewardFlight(flightOrigin_, reward.amount, reward.kind == CostText::kGems ? "GEMS" : "FUNDS");
    if (ZuzuzPassManager::getInstance()->isTruffleSeasonActive() && GameManager::getInstance()->getDay() > 6)
        playRewardFlight(flightOrigin_, passTokensForRarity(rarity), d::kTokenFrame);
    // The rows are rebuilt after the flight has left the button it started from.
    scheduleOnce([this](float) { refreshQuestRows(); }, 0, "refresh_quest_rows");
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Claims made at other steps leave the tutorial where it is.
    if (tutorial->step == d::kClaimStep) tutorial->nextStep();
}

// Shows a reward travelling from a world position. "FUNDS" and "GEMS" are handed to their meters;
// any other kind is taken as a sprite frame name, and copies of that sprite are flown off the
// screen.
void MypadLayer::playRewardFlight(const engine::Vec2& from, int amount, const std::string& kind) {
    namespace d = mypadquests_detail;
    if (kind == "FUNDS") {
        if (fundsMeter_ && fundsMeter_->getParent()) {
            // The start point is given in world coordinates, but the meter wants it in the space
            // of its own parent, which is why a meter without a parent is skipped.
            const engine::Vec2 at = fundsMeter_->getParent()->convertToNodeSpace(from);
            fundsMeter_->playGainAnimation(amount, at.x, at.y);
        }
        // Returns even when there is no meter to animate, so that the word "FUNDS" is not tried as
        // a sprite name further down.
        return;
    }
    if (kind == "GEMS") {
        if (gemMeter_ && gemMeter_->getParent()) {
            const engine::Vec2 at = gemMeter_->getParent()->convertToNodeSpace(from);
            gemMeter_->playGainAnimation(amount, at.x, at.y);
        }
        return;
    }
    if (amount < 1) return;
    engine::Scene* scene = runningScene();
    // Serves to test that the frame exists and to measure it; it is not added to the scene.
    engine::Sprite* templ = engine::Sprite::createWithSpriteFrameName(kind);
    if (!scene || !templ) return;
    templ->setScale(0.5f);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size sprite = templ->getContentSize() * 0.5f;
    // One scaled sprite size beyond the upper right corner, so a copy is wholly out of sight when
    // it is removed.
    const engine::Vec2 target(window.width + sprite.width, window.height + sprite.height);
    // Uses the window height for a scene without a size, and at least 1 in any case, because the
    // next line divides by it.
    const float sceneHeight =
        std::max(1.0f, scene->getContentSize().height > 0 ? scene->getContentSize().height : window.height);
    // The lower the start, the longer the flight. From y 100 to a target at 640 in a scene 600
    // high, the unit is (0.18 + 0.3) * 1.5 = 0.72. The first copy then flies 2.16 seconds and each
    // further one about 0.11 longer, so they set off together and arrive in turn.
    const float unit = ((target.y - from.y) * 0.2f / sceneHeight + 0.3f) * 1.5f;
    const float distance = target.distance(from);
    // Large rewards are shown by ten sprites at most; the number of copies then no longer tells
    // the amount.
    const int copies = std::min(amount, d::kMaxFlyingCopies);
    for (int k = 0; k < copies; ++k) {
        engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(kind);
        if (!copy) continue;
        copy->setScale(0.5f);
        copy->setPosition(from);
        copy->setName("flying_reward");
        const float angle = static_cast<float>(randomInt(328)) / 100.0f;
        // The random factor puts the bend at roughly 0.24 to 0.36 of the distance. Together with
        // the random angle it spreads the copies out on the way.
        const float bend = 0.3f * distance * static_cast<float>(800 + randomInt(400)) / 1000.0f;
        engine::BezierConfig curve;
        curve.controlPoint_1 = from + engine::Vec2(std::cos(angle), std::sin(angle)) * bend;
        // The second control point lies on the target itself, so the path is bent by the first one
        // alone and the copies come together at the end.
        curve.controlPoint_2 = target;
        curve.endPosition = target;
        // The copy removes itself when its flight is over, so nobody has to keep track of it.
        copy->runAction(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::BezierTo::create(3 * unit + 0.15f * k * unit, curve)),
            engine::RemoveSelf::create()));
        scene->addChild(copy, 1000);
    }
}

// Finds the first row, in slot order, whose claim button is enabled, or returns null. The pointer
// is good just until the rows are rebuilt, so callers should use it at once and not store it.
engine::Node* MypadLayer::firstClaimButton() const {
    for (engine::ui::Scale9Sprite* row : questRows_) {
        auto* claim = dynamic_cast<AdvButton*>(row->getChildByName("claim"));
        if (claim && claim->isEnabled()) return claim;
    }
    return nullptr;
}

engine::Vec2 MypadLayer::getQuestClaimPosition() {
    engine::Node* claim = firstClaimButton();
    // The zero vector means that no quest can be claimed at present.
    if (!claim) return engine::Vec2::ZERO;
    const engine::Size size = claim->getContentSize();
    // The button's middle is taken through world space into this layer's space, which allows for
    // the scrolling of the page and the button's scale.
    return convertToNodeSpace(claim->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void MypadLayer::showQuestClaimHint(Hint hint) {
    engine::Node* claim = firstClaimButton();
    if (!claim) return;
    const engine::Size size = claim->getContentSize();
    const engine::Vec2 a = claim->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = claim->convertToWorldSpace(engine::Vec2(size.width, size.height));
    // Both corners are in world space, unlike the result of getQuestClaimPosition. The smaller
    // values and absolute differences keep the rectangle's size positive whichever corner comes
    // out lower.
    addTutorialOverlay(engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)),
                       hint, nullptr);
}
