// The investigation app's Characters page: a card per character with its count of new facts and its call or
// visit button, and the character's profile (birthday, sign, height, occupation and the facts found, some with
// a progress bar). Calls store an appointment for the counter; visits close the app and fade into the
// character's place, the first of a day free and the next ones for gems. What the buttons offer and cost is
// game/story/CharacterCalls.
#include <algorithm>
#include <cmath>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/days/DayRunState.h"
#include "game/money/Affordability.h"
#include "game/story/CharacterCalls.h"
#include "quests/TutorialSystem.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/SceneCiceroShop.h"
#include "story/SceneKehShop.h"
#include "story/SceneRevovureShop.h"
#include "story/SceneZArena.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FadeTransitionScene.h"
#include "ui/FloatingTextLayer.h"
#include "game/money/Wallet.h"
#include "ui/MacroText.h"

namespace ch5investigation_characters_detail {

namespace calls = character_calls;

// The lesson's steps whose hand points at Octavia's and Revovure's buttons in the app.
constexpr int kOctaviaLessonStep = 119;
// A call made at this step only takes the shade away. Unlike Octavia's step, it leaves the
// lesson's step as it was.
constexpr int kRevovureLessonStep = 124;
// The lesson's step at which the counter, on the player's return, brings the day's first customer.
constexpr int kBackAtCounterLessonStep = 121;

// Only measured, never drawn here: its size becomes the size of each card on the page.
constexpr const char* kItemFrame = "MyPad_Collection/collection_item_frame";
// The character's id completes the name, so each id in the table needs a frame of its own.
constexpr const char* kCardPrefix = "MyPad_Collection/character_card_";
// A bare disc: the card writes its count of news on it.
constexpr const char* kBadgeFrame = "ui/mypad_notification_count";
constexpr const char* kFactBadge = "ui/notification_Icon";
constexpr const char* kBorderPanel = "ui/mypad_border_panel";
// Only its width is read, as the least width of a profile's left column and as the basis of the
// profile's scale.
constexpr const char* kDescriptionLeft = "ui/frames/frame_character_description_left";
constexpr const char* kTitleBanner = "MyPad UI Sprites/title_bg";
constexpr const char* kCell = "MyPad UI Sprites/completed_cell";
constexpr const char* kBarBack = "MyPad UI Sprites/progressbar_dark";
constexpr const char* kBarFill = "MyPad UI Sprites/progressbar_green";
// Only measured: it gives the progress bar its size, while the art comes from the dark and green
// frames.
constexpr const char* kBarSize = "MyPad UI Sprites/completed_banner";
constexpr const char* kRowLine = "MyPad_Collection/line";
constexpr const char* kZodiacFolder = "MyPad_Collection/zodiac/";
// Only its width is read, to set the least width of the revisit popup.
constexpr const char* kGiftboxFrame = "ui/frames/frame_giftbox";
const engine::Color3B kText(79, 23, 29);
constexpr float kVisitFadeSeconds = 1.0f;
constexpr int kPopupZ = 1000;

std::string font() { return getFontName(getGameLanguageCode(false), false); }

// The text shrinks to stay inside the box, so longer translations don't spill over. Returns null
// when the label can't be made, and callers test for that.
AdvLabel* boxedLabel(const std::string& text, const engine::Size& box, engine::TextHAlignment align,
                     const engine::Color3B& colour = kText) {
    AdvLabel* label = AdvLabel::create(font(), text);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setDimensions(box.width, box.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(align, engine::TextVAlignment::CENTER);
    return label;
}

// When the frame can't be used, an empty sprite of the same size stands in, because callers set
// positions and add children without testing for null.
engine::ui::Scale9Sprite* panel(const char* frame, const engine::Size& size) {
    engine::ui::Scale9Sprite* sprite = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = engine::ui::Scale9Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

// Takes the name from the character's table row, as ids such as "octavia" serve for lookups and
// frame names and not for display.
std::string displayName(const std::string& characterId) {
    return CSVManager::getInstance()->getCh5CharacterInfo(characterId).text1;
}

void toast(const std::string& text) { FloatingTextLayer::show(text); }

}  // namespace ch5investigation_characters_detail

// Builds the scrolling cards and, in the same pass, one hidden profile per character. The profiles
// go into characterPanels_ under the character's id, and a click on a card only has to show the
// one already built. facts maps a character's id to the names of its newly found facts.
engine::Node* Ch5InvestigationLayer::buildCharacterPage(const engine::Size& page,
                                                        const std::map<std::string, std::vector<std::string>>& facts) {
    namespace d = ch5investigation_characters_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<Ch5CharacterInfo> shown;
    // A character whose call step is "disabled" gets neither card nor profile. Filtering comes
    // first because the column count and the card positions depend on how many remain.
    for (const Ch5CharacterInfo& info : CSVManager::getInstance()->getCh5CharacterInfoList())
        if (profile->getCh5CallCharacterStep(info.name) != "disabled") shown.push_back(info);

    engine::Node* node = engine::Node::create();
    node->setContentSize(page);
    const engine::Size card = FullScreenAppLayer::frameSize(d::kItemFrame);
    const float m = getMargin();
    // Rounds up so that an odd last card still gets a column: 5 characters give (5 + 1) / 2 = 3
    // columns.
    const size_t columns = (shown.size() + 1) / 2;
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll->setContentSize(page);
    // One margin stands before each column and one after the last, so 3 columns need 4 margins and
    // 3 card widths. The inner width is never less than the page's, even with few cards or none.
    scroll->setInnerContainerSize(
        engine::Size(std::max(page.width, float(columns + 1) * m + float(columns) * card.width), page.height));
    scroll->setScrollBarEnabled(false);
    scroll->setAnchorPoint(engine::Vec2::ZERO);
    scroll->setName("scroll");
    node->addChild(scroll);
    // Two rows centred on the page with a margin between them, filled column by column.
    const float topY = page.height / 2 + (m + card.height) / 2, bottomY = page.height / 2 - (m + card.height) / 2;
    // Profiles are sized from pageSize_, not from the page argument, since they are placed by
    // placePanel and not inside this scroll view.
    const engine::Size panelSize = pageSize_;
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string& id = shown[i].name;
        auto found = facts.find(id);
        // A character with no entry gets an empty list, which gives a hidden badge on the card and
        // no marks in the profile.
        const std::vector<std::string> notices = found != facts.end() ? found->second : std::vector<std::string>();
        if (AdvButton* button = buildCharacterCard(card, id, int(notices.size()))) {
            // i / 2 is the column and i % 2 the row, so card 3 stands in the second column, bottom
            // row. Half a card is added because cards are anchored at their centre.
            button->setPosition(m + float(i / 2) * (card.width + m) + card.width / 2, i % 2 == 0 ? topY : bottomY);
            scroll->addChild(button);
        }
        // Built even if the card could not be made; the two don't depend on each other.
        if (engine::Node* profilePanel = buildCharacterPanel(panelSize, id, notices)) {
            profilePanel->setVisible(false);
            placePanel(profilePanel);
            characterPanels_[id] = profilePanel;
        }
    }
    return node;
}

// Builds the card from its art, with the name at the bottom left, the news badge at the bottom
// right and the call or visit button at the top right. Returns null if the card's own button can't
// be made; a missing name, badge or action is simply left out.
AdvButton* Ch5InvestigationLayer::buildCharacterCard(const engine::Size& card, const std::string& characterId,
                                                     int notifications) {
    namespace d = ch5investigation_characters_detail;
    const std::string frame = d::kCardPrefix + characterId;
    AdvButton* button = AdvButton::create(frame, frame, frame, false, 0);
    if (!button) return nullptr;
    // Lets the character's art take the common card size whatever the size of its own frame, which
    // keeps the grid even.
    button->setScale9Enabled(true);
    button->setContentSize(card);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setName("card_" + characterId);
    if (AdvLabel* name =
            d::boxedLabel(d::displayName(characterId), engine::Size(0.9f * card.width, 0.15f * card.height),
                          engine::TextHAlignment::LEFT)) {
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(0.05f * card.width, 0.1f * card.height);
        name->setName("name");
        button->addChild(name, 2);
    }
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(d::kBadgeFrame);
    if (badge) {
        badge->setName("badge");
        badge->setPosition(0.85f * card.width, 0.1f * card.height);
        // With no news the badge is hidden but still exists, so the click handler gets the same
        // kind of pointer either way.
        badge->setVisible(notifications > 0);
        const engine::Size size = badge->getContentSize();
        // The count is a child of the badge, so hiding the badge hides the number too.
        AdvLabel* count =
            AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), std::to_string(notifications));
        if (count) {
            count->setFontSize(0.6f * size.height);
            count->setPosition(0.495f * size.width, 0.56f * size.height);
            badge->addChild(count);
        }
        button->addChild(badge, 3);
    }
    if (AdvButton* action = buildCallOrVisitButton(characterId)) {
        const engine::Size size = action->getContentSize();
        action->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The button is anchored at its centre, so 0.6 of its size from the card's edges leaves a
        // gap of 0.1: a button 100 wide ends 10 short of the right edge.
        action->setPosition(card.width - 0.6f * size.width, card.height - 0.6f * size.height);
        button->addChild(action, 4);
        // Only the card's buttons are remembered for the lesson's hand. The profile builds its own
        // button for the same character and must not replace these.
        if (characterId == "octavia") octaviaButton_ = action;
        if (characterId == "revovure") revovureButton_ = action;
    }
    // The badge is a child of this button, so the captured pointer lives as long as the button
    // that uses it. It is null when the badge's frame was missing, which the handler allows for.
    button->setClickCallback([this, characterId, badge](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onCharacterCardClicked(characterId, badge);
    });
    return button;
}

// Marks the character's news as seen on the card, then opens the profile that buildCharacterPage
// prepared. badge may be null.
void Ch5InvestigationLayer::onCharacterCardClicked(const std::string& characterId, engine::Node* badge) {
    if (badge) badge->setVisible(false);
    // The tab's badge goes when this character's facts were the only news.
    auto tabBadge = tabBadges_.find(kCharactersTab);
    // With news about two characters, opening one of them leaves the tab's badge lit. Once hidden,
    // the badge is also dropped from tabBadges_, so a later click finds nothing to hide.
    if (tabBadge != tabBadges_.end() && factNotices_.size() == 1 && factNotices_.count(characterId)) {
        tabBadge->second->setVisible(false);
        tabBadges_.erase(tabBadge);
    }
    showCharacterPanel(characterId);
    openDetail();
}

// Lays out the profile from the top: the title banner, then a left column with portrait and
// personal lines beside a right column with the scrolling facts. notices is taken by value because
// names are struck from it as their rows are marked, and the caller's list must stay whole.
engine::Node* Ch5InvestigationLayer::buildCharacterPanel(const engine::Size& size, const std::string& characterId,
                                                         std::vector<std::string> notices) {
    namespace d = ch5investigation_characters_detail;
    namespace calls = character_calls;
    const Ch5CharacterInfo info = CSVManager::getInstance()->getCh5CharacterInfo(characterId);
    const float m = getMargin();
    const float leftWidth = FullScreenAppLayer::frameSize(d::kDescriptionLeft).width;
    // Shrinks the whole profile when the page is too narrow for two margins and 2.2 left frames,
    // and never enlarges it. With a margin of 20 and a frame of 500 it needs 1140, so a page 912
    // wide gives 0.8. A frame of no width leaves the scale at 1.
    const float s = std::min(1.0f, leftWidth > 0 ? size.width / (2 * m + 2.2f * leftWidth) : 1.0f);
    engine::Node* node = engine::Node::create();
    node->setName("profile_" + characterId);
    node->setScale(s);
    // The layout below works in units from before scaling: 912 / 0.8 gives 1140 to lay out in,
    // which fills the 912 of the page once scaled.
    const engine::Size inner(size.width / s, size.height / s);
    node->setContentSize(inner);

    // The title banner grows to fit its text.
    AdvLabel* title =
        AdvLabel::create(d::font(), CSVManager::getInstance()->getMiscLine("collection_character_information"));
    // Stays 0 if the title can't be made, and the two columns then take the banner's height as
    // well.
    float bannerHeight = 0;
    if (title) {
        title->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
        const engine::Size text = title->getContentSize();
        bannerHeight = text.height + m;
        engine::ui::Scale9Sprite* banner = d::panel(d::kTitleBanner, engine::Size(text.width + 2 * m, bannerHeight));
        banner->setAnchorPoint(engine::Vec2(0, 1));
        banner->setPosition(0, inner.height);
        title->setPosition(banner->getContentSize().width / 2, bannerHeight / 2);
        banner->addChild(title);
        node->addChild(banner, 2);
    }

    // Left: the portrait with its caption and sign, then the three lines.
    const float columnWidth = std::max(leftWidth, (inner.width - 3 * m) * 0.4f);
    const float columnHeight = inner.height - bannerHeight - m;
    engine::ui::Scale9Sprite* left = d::panel(d::kBorderPanel, engine::Size(columnWidth, columnHeight));
    left->setAnchorPoint(engine::Vec2(0, 0));
    left->setPosition(0, 0);
    left->setName("portraitPanel");
    node->addChild(left, 1);
    const std::string portraitFrame = std::string("MyPad_Collection/character_card_") + characterId;
    engine::Sprite* portrait = engine::Sprite::createWithSpriteFrameName(portraitFrame);
    // The lines below hang from this height. Without a portrait they start near the top of the
    // column.
    float portraitBottom = columnHeight - m;
    if (portrait) {
        const engine::Size p = portrait->getContentSize();
        // Fits the portrait within the column's width and 55 percent of its height, without
        // enlarging it. A 400 by 600 portrait with room for 460 by 440 gets min(1.15, 0.73) =
        // 0.73. The lower bound of 1 keeps a frame of no size from dividing by zero.
        const float scale = std::min(1.0f, std::min((columnWidth - 2 * m) / std::max(1.0f, p.width),
                                                    0.55f * columnHeight / std::max(1.0f, p.height)));
        portrait->setScale(scale);
        portrait->setAnchorPoint(engine::Vec2(0.5f, 1));
        portrait->setPosition(columnWidth / 2, columnHeight - m / 2);
        left->addChild(portrait, 1);
        portraitBottom = columnHeight - m / 2 - p.height * scale;
        if (AdvLabel* caption = d::boxedLabel(info.text2, engine::Size(columnWidth - 2 * m, 1.5f * m),
                                              engine::TextHAlignment::CENTER, engine::Color3B(240, 229, 238))) {
            caption->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
            // Centred one margin above the portrait's lower edge, so the caption lies over the
            // picture; the shadow and light colour keep it readable there.
            caption->setPosition(columnWidth / 2, portraitBottom + m);
            caption->setName("caption");
            left->addChild(caption, 2);
        }
    }
    const calls::MonthDay birthday = calls::parseBirthday(info.text4);
    std::string date;
    // A month of 0 means no usable birthday: the date stays empty and the line is still shown with
    // its wording alone.
    if (birthday.month > 0) {
        const int64_t time = getDateTimeThisYear(std::to_string(birthday.month) + "/" + std::to_string(birthday.day));
        date = formatShortDate(time);
    }
    const std::string country = getCountryCode();
    // The wording and the number are both chosen by the same country. They must stay in step, or a
    // value in one unit would be printed with the name of the other.
    const std::string heightLine =
        calls::usesInches(country) ? "character_panel_height_inch" : "character_panel_height_cm";
    // The order matters: the loop below names the labels by index, and the sign is placed beside
    // the first line, the birthday.
    const std::string lines[3] = {
        macroText(formatLocalized(CSVManager::getInstance()->getMiscLine("character_panel_birthday"), date)),
        macroText(
            formatLocalized(CSVManager::getInstance()->getMiscLine(heightLine), calls::heightValue(info, country))),
        macroText(formatLocalized(CSVManager::getInstance()->getMiscLine("character_panel_occupation"), info.text8)),
    };
    // Three lines share a space of three and a half, which leaves room at the bottom. With the
    // portrait ending at 370 and a margin of 20, a line is 350 / 3.5 = 100 high, and their centres
    // are at 310, 210 and 110.
    const float lineHeight = std::max(1.0f, (portraitBottom - m) / 3.5f);
    // The box is one line height short of the column's inner width, which keeps a square free at
    // the right for the sign.
    const engine::Size lineBox(columnWidth - 2 * m - lineHeight, lineHeight);
    float fontSize = 0;
    std::vector<AdvLabel*> labels;
    for (int i = 0; i < 3; ++i) {
        AdvLabel* label = d::boxedLabel(lines[i], lineBox, engine::TextHAlignment::LEFT);
        if (!label) continue;
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(m, portraitBottom - m / 2 - (i + 0.5f) * lineHeight);
        label->setName(i == 0 ? "birthday" : i == 1 ? "height" : "occupation");
        left->addChild(label, 2);
        labels.push_back(label);
        // Each label may have shrunk by a different amount to fit its box. 0 means that no label
        // has been measured yet.
        fontSize = fontSize == 0 ? label->getFontSize() : std::min(fontSize, label->getFontSize());
    }
    // One size for the three lines: the smallest.
    for (AdvLabel* label : labels) label->setFontSize(fontSize);
    // The sign's name in the table completes the frame's path. Without such a frame the profile
    // just has no sign.
    if (engine::Sprite* zodiac = engine::Sprite::createWithSpriteFrameName(d::kZodiacFolder + info.text5)) {
        zodiac->setName("zodiac");
        const float h = std::max(1.0f, zodiac->getContentSize().height);
        zodiac->setScale(0.7f * lineHeight / h);
        zodiac->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The same height as the centre of the birthday line, in the square its box left free.
        zodiac->setPosition(columnWidth - m - lineHeight, portraitBottom - m / 2 - 0.5f * lineHeight);
        left->addChild(zodiac, 2);
    }
    // A second button, separate from the card's, built from the same choice. Nothing is added when
    // the character offers neither a call nor a visit.
    if (AdvButton* action = buildCallOrVisitButton(characterId)) {
        const engine::Size b = action->getContentSize();
        action->setAnchorPoint(engine::Vec2(1, 1));
        action->setPosition(columnWidth - 0.1f * b.width, columnHeight - 0.1f * b.height);
        left->addChild(action, 3);
    }

    // Right: the facts found, in the table's order.
    const float rightWidth = inner.width - columnWidth - m;
    engine::ui::Scale9Sprite* right = d::panel(d::kBorderPanel, engine::Size(rightWidth, columnHeight));
    right->setAnchorPoint(engine::Vec2::ZERO);
    right->setPosition(columnWidth + m, 0);
    node->addChild(right, 1);
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setContentSize(engine::Size(rightWidth - m, columnHeight - m));
    list->setPosition(engine::Vec2(m / 2, m / 2));
    list->setScrollBarEnabled(false);
    list->setName("facts");
    right->addChild(list);
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Rows are gathered before they are placed, because positions count down from the top of the
    // list and its height is known only after the last row is built.
    std::vector<engine::Node*> rows;
    float total = 0;
    for (const Ch5CharacterDescription& fact : CSVManager::getInstance()->getCh5CharacterDescriptionsOf(characterId)) {
        // Facts not yet found are left out altogether, with no placeholder row. This comes before
        // the notices are searched, so a locked fact can't be marked as new.
        if (!profile->isCh5CharacterDescUnlocked(fact.name)) continue;
        const calls::Progress progress = calls::factProgress(fact.text6);
        auto noticed = std::find(notices.begin(), notices.end(), fact.name);
        std::string notice;
        // A fact listed twice is marked once.
        if (noticed != notices.end()) {
            notice = fact.name;
            // Strikes out each copy of the name, so if the same fact name came up in a later row,
            // that row would get no mark.
            notices.erase(std::remove(notices.begin(), notices.end(), fact.name), notices.end());
        }
        engine::Node* row = buildFactRow(rightWidth - m, fact.text2, fact.text5, progress.current, progress.maximum,
                                         characterId, notice);
        rows.push_back(row);
        total += row->getContentSize().height + m / 2;
    }
    // Heights count up from the bottom, so the list must be at least as tall as its window for
    // short contents to begin at the top: rows of 200 in a window of 600 start at 600, not 200.
    const float listHeight = std::max(total, list->getContentSize().height);
    list->setInnerContainerSize(engine::Size(list->getContentSize().width, listHeight));
    float y = listHeight;
    for (engine::Node* row : rows) {
        row->setAnchorPoint(engine::Vec2(0, 1));
        row->setPosition(0, y);
        list->addChild(row);
        y -= row->getContentSize().height + m / 2;
    }
    return node;
}

// Builds the row from the bottom up, with height as the running top edge: first the bar with its
// caption and dividing line, if there is progress to show, then the fact's text, then the
// background. An empty notice means the fact isn't marked as new.
engine::Node* Ch5InvestigationLayer::buildFactRow(float width, const std::string& text, const std::string& caption,
                                                  int current, int maximum, const std::string& characterId,
                                                  const std::string& notice) {
    namespace d = ch5investigation_characters_detail;
    const float m = getMargin();
    engine::Node* row = engine::Node::create();
    row->setName("fact");
    float height = m / 2;
    // A maximum of 0 means a fact without progress: the bar, caption and line are skipped, and so
    // is the division by maximum below.
    if (maximum > 0) {
        const engine::Size bar = FullScreenAppLayer::frameSize(d::kBarSize);
        // The bar takes at most 45 percent of the row so the caption has space beside it. If the
        // frame has no width, 40 percent of the row is used.
        const float barWidth = std::min(bar.width > 0 ? bar.width : 0.4f * width, 0.45f * width);
        const float barHeight = bar.height > 0 ? bar.height : 1.5f * m;
        engine::ui::Scale9Sprite* back = d::panel(d::kBarBack, engine::Size(barWidth, barHeight));
        back->setName("bar");
        back->setAnchorPoint(engine::Vec2(1, 0));
        back->setPosition(width - m / 2, height);
        row->addChild(back, 2);
        // Progress is held between 0 and the maximum: 12 of 10 is shown as 10/10 with a full bar,
        // and -1 of 10 as 0/10.
        const int shown = std::min(current, maximum);
        const float fraction = float(std::max(0, shown)) / float(maximum);
        // At no progress there is no fill at all, as a stretched sprite of zero width has nothing
        // to draw.
        if (fraction > 0) {
            engine::ui::Scale9Sprite* fill = d::panel(d::kBarFill, engine::Size(barWidth * fraction, barHeight));
            fill->setName("fill");
            fill->setAnchorPoint(engine::Vec2::ZERO);
            back->addChild(fill, 1);
        }
        const std::string count = std::to_string(std::max(0, shown)) + "/" + std::to_string(maximum);
        if (AdvLabel* label = d::boxedLabel(count, engine::Size(barWidth, barHeight), engine::TextHAlignment::CENTER,
                                            engine::Color3B::WHITE)) {
            label->setName("progress");
            label->setPosition(barWidth / 2, barHeight / 2);
            back->addChild(label, 2);
        }
        if (AdvLabel* label = d::boxedLabel(caption, engine::Size(width - barWidth - 2 * m, barHeight),
                                            engine::TextHAlignment::LEFT)) {
            label->setAnchorPoint(engine::Vec2(0, 0));
            label->setPosition(m / 2, height);
            row->addChild(label, 2);
        }
        height += barHeight + m / 4;
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(d::kRowLine)) {
            line->setScaleX(width / std::max(1.0f, line->getContentSize().width));
            line->setPosition(width / 2, height);
            row->addChild(line, 2);
        }
        height += m / 4;
    }
    // Wraps at the given width and grows in height as needed, unlike the boxed labels, so a long
    // fact makes a taller row instead of smaller text.
    AdvLabel* label = AdvLabel::create(d::font(), text, engine::TextHAlignment::LEFT, int(width - 2 * m));
    if (label) {
        label->setColor(d::kText);
        label->setName("text");
        label->setAnchorPoint(engine::Vec2::ZERO);
        label->setPosition(m / 2, height);
        row->addChild(label, 2);
        height += label->getContentSize().height;
    }
    height += m / 2;
    row->setContentSize(engine::Size(width, height));
    // Made last because the row's height is known only now. The order value 0 still draws it
    // beneath the text and bar, which use 2.
    engine::ui::Scale9Sprite* back = d::panel(d::kCell, row->getContentSize());
    back->setAnchorPoint(engine::Vec2::ZERO);
    row->addChild(back, 0);
    if (!notice.empty()) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(d::kFactBadge)) {
            icon->setScale(0.75f);
            icon->setName(notice);
            icon->setAnchorPoint(engine::Vec2(1, 0.5f));
            icon->setPosition(width, height / 2);
            row->addChild(icon, 3);
            // The icon is filed under the character and the fact under "character:fact", both only
            // when the icon was really made. A fact whose icon is missing is therefore not counted
            // as marked.
            descriptionBadges_[characterId].push_back(icon);
            markedFacts_.insert(characterId + ":" + notice);
        }
    }
    return row;
}

// Shared by the card and the profile so that both offer the same thing. Returns null when there is
// no offer, and both callers then leave the space empty.
AdvButton* Ch5InvestigationLayer::buildCallOrVisitButton(const std::string& characterId) {
    namespace calls = character_calls;
    const calls::Button choice = calls::buttonFor(characterId);
    if (choice.offer == calls::Offer::Visit) return buildVisitButton(characterId, choice.target, choice.visitFlag);
    if (choice.offer == calls::Offer::Call) return buildCallButton(characterId, choice.target);
    return nullptr;
}

AdvButton* Ch5InvestigationLayer::buildCallButton(const std::string& characterId, const std::string& target) {
    AdvButton* button = AdvButton::create("MyPad_Collection/call_button_normal", "MyPad_Collection/call_button_pressed",
                                          "MyPad_Collection/call_button_pressed", false, 0);
    if (!button) return nullptr;
    button->setName("call_" + characterId);
    // The target is copied when the button is built. A change in the character's offer shows only
    // after the button is built anew.
    button->setClickCallback([this, characterId, target](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onCallClicked(characterId, target);
    });
    return button;
}

AdvButton* Ch5InvestigationLayer::buildVisitButton(const std::string& characterId, const std::string& target,
                                                   bool visitFlag) {
    AdvButton* button =
        AdvButton::create("MyPad_Collection/visit_button_normal", "MyPad_Collection/visit_button_pressed",
                          "MyPad_Collection/visit_button_disabled", false, 0);
    if (!button) return nullptr;
    button->setName("visit_" + characterId);
    // A character who was the last customer at the counter can't be visited, and the button shows
    // its disabled art. This is decided once, when the button is built.
    button->setEnabled(!character_calls::isAtCounter(characterId, DayRunState::getInstance().lastCounterCustomer));
    button->setClickCallback(
        [this, characterId, target, visitFlag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onVisitClicked(characterId, target, visitFlag);
        });
    return button;
}

// Stores the target as the appointment, moves the lesson on if it was waiting for this, and
// confirms with the character's display name. The app stays open.
void Ch5InvestigationLayer::onCallClicked(const std::string& characterId, const std::string& target) {
    namespace d = ch5investigation_characters_detail;
    PlayerProfile::getInstance()->setCh5CharacterAppointment(target);
    // The lesson's hand on a call button has done its work once the call is made: its shade goes, so the app
    // can be closed again. On the investigation morning no customer comes until the lesson is back at the
    // counter: a call (rather than the arena's visit) takes it there, and the day opens with the caller.
    TutorialSystem* lesson = TutorialSystem::getInstance();
    // This test must come before the step changes: at Octavia's step the next line sets another
    // number, and the shade would then stay up.
    if (lesson->step == d::kOctaviaLessonStep || lesson->step == d::kRevovureLessonStep) lesson->clearOverlayNodes();
    if (lesson->step == d::kOctaviaLessonStep) lesson->step = d::kBackAtCounterLessonStep;
    d::toast(formatLocalized(CSVManager::getInstance()->getMiscLine("call_character_notification"),
                             d::displayName(characterId)));
}

// The visit count decides the outcome: -1 refuses with a warning, 0 starts the visit at once, and
// 1 or more asks for payment first.
void Ch5InvestigationLayer::onVisitClicked(const std::string& characterId, const std::string& target, bool visitFlag) {
    namespace d = ch5investigation_characters_detail;
    const int visits = PlayerProfile::getInstance()->getCh5CharacterVisited();
    if (visits == -1) {
        d::toast(CSVManager::getInstance()->getMiscLine("visit_character_warning"));
        return;
    }
    // Kept in the layer because the popup's pay button runs later and hands on only the price;
    // startVisit reads the destination from here.
    pendingVisit_ = {characterId, target, visitFlag, true};
    if (visits >= 1) showRevisitPopup();
    else startVisit();
}

// Offers the pending visit for gems. Closing the popup without paying leaves the visit count
// unchanged, and the next visit click overwrites the pending visit.
void Ch5InvestigationLayer::showRevisitPopup() {
    namespace d = ch5investigation_characters_detail;
    // Worked out once and captured by the button, so the sum charged is the one shown in the text
    // and on the button.
    const int price = character_calls::revisitPrice(PlayerProfile::getInstance()->getCh5CharacterVisited());
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("revisitPopup");
    CSVManager* tables = CSVManager::getInstance();
    popup->setTitle(tables->getPopupLine("chapter5_revisit_scene_title"));
    popup->minimumWidth = int(0.8f * FullScreenAppLayer::frameSize(d::kGiftboxFrame).width);
    popup->addText(engine::TextHAlignment::CENTER,
                   formatLocalized(tables->getPopupLine("chapter5_revisit_scene_description2"), price));
    AdvButton* pay = popup->addGreenButton(macroText(std::to_string(price) + " [gem]"), [this, price, popup] {
        // If the gems don't suffice, the message appears and the popup closes as well; the player
        // has to press the visit button again.
        payForRevisit(price);
        if (AdvButton* close = popup->getCloseButton()) close->performClick();
    });
    if (pay) pay->setName("payButton");
    popup->layout();
    addChild(popup, d::kPopupZ);
}

// Only asks whether the gems would suffice and takes none. The spending is done in payForRevisit.
bool Ch5InvestigationLayer::canAffordGems(int price) const {
    return Affordability(*PlayerProfile::getInstance()).canAffordGems(Price({{1, price}}));
}

// Spends first and travels after: if the wallet refuses, the visit doesn't start and the count of
// visits stays as it was.
void Ch5InvestigationLayer::payForRevisit(int price) {
    namespace d = ch5investigation_characters_detail;
    if (!Wallet::spendGems(Wallet::Posting::AnswerPrice, price)) {
        d::toast(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return;
    }
    // The meter is refreshed before startVisit closes the app it belongs to.
    if (CoinMeter* meter = getGemMeter()) meter->refresh(0.0f);
    startVisit();
}

// Both the free and the paid way end here. pendingVisit_ must have been set by onVisitClicked
// beforehand.
void Ch5InvestigationLayer::startVisit() {
    namespace d = ch5investigation_characters_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Counted before the scene opens, so the next click finds the higher count: after the free
    // visit 0 becomes 1, and another one brings up the popup.
    profile->setCh5CharacterVisited(profile->getCh5CharacterVisited() + 1, WriteMode::Persistent);
    // Copied out and cleared before closeApp, since the layer may not outlive that call. The
    // fade's callback holds this copy and doesn't touch the layer.
    const PendingVisit visit = pendingVisit_;
    pendingVisit_ = PendingVisit();
    // Closing pops the app; the fade then opens the place over the scene below the tablet.
    closeApp();
    // The callback captures no layer, so createVisitScene has to remain a static function.
    engine::Scene* fade = FadeTransitionScene::createTransition(
        [visit] { return createVisitScene(visit.characterId, visit.target, visit.visitFlag); }, d::kVisitFadeSeconds);
    // Pushed and not swapped in, so the scene beneath stays on the director's stack for the
    // player's return. If the fade can't be made, the app is closed and the visit already counted.
    if (fade) engine::Director::getInstance()->pushScene(fade);
}

// Picks the scene by the character's place and gives each one the same target and flag.
engine::Scene* Ch5InvestigationLayer::createVisitScene(const std::string& characterId, const std::string& target,
                                                       bool visitFlag) {
    switch (character_calls::placeFor(characterId)) {
    case character_calls::Place::RevovureShop: return SceneRevovureShop::createScene(target, visitFlag);
    case character_calls::Place::CiceroShop: return SceneCiceroShop::createScene(target, visitFlag);
    case character_calls::Place::KehShop: return SceneKehShop::createScene(target, visitFlag);
    // Leaves the switch for the return below, which also catches a place without a case of its
    // own, so a new place leads to the arena until it gets one.
    case character_calls::Place::Arena: break;
    }
    return SceneZArena::createScene(target, visitFlag);
}
