/*
 * Builds the result screen of a finished timed session and runs it from timers that all start
 * together. init works out result_ from the session's table row, the cut score and the stored
 * best; buildBody then stores the record and lays out the whole popup, with the later parts at
 * opacity zero. Delays reveal the rows, trophy and confetti while tickScore moves the number and
 * collectReward pays tier by tier. result_ is made before the record is stored, so the later steps
 * still judge against the old best.
 */
#include "events/TimeAttackCompletePopup.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/actions/ColorActions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/money/Wallet.h"

namespace time_attack_complete_detail {
const engine::Color3B kTextColor(79, 23, 29);
constexpr const char* kExitNormal = "RecurringEvent/button_green";
constexpr const char* kExitPressed = "RecurringEvent/button_green_pressed";
constexpr const char* kCheckmark = "RecurringEvent/checkmark";
constexpr const char* kTrophy = "ui/trophy";
// Indexed by tier, 0 for gold to 2 for bronze, like result_.tiers() and rewardIcons_, so the order
// here must follow theirs.
constexpr const char* kTierStars[3] = {"ui/star_gold", "ui/star_silver", "ui/star_bronze"};
constexpr float kTickSeconds = 1.0f / 15.0f;
// 42 steps of a fifteenth of a second reach the score; a few more make up for the cut steps.
constexpr unsigned kScoreTicks = 48;
// The rows show bronze first, 0.8 s apart; each pays 0.3 s after it shows.
constexpr float kRowStagger = 0.8f, kRowFade = 0.3f, kPayAfterRow = 0.3f, kCheckFade = 1.2f;
// Both start with the gold row, the last to show, at 3 * 0.8 = 2.4 s; a change to kRowStagger
// needs these changed too.
constexpr float kTrophyDelay = 2.4f, kConfettiDelay = 2.4f;
constexpr float kRowX = 0.25f, kRowTopY = 0.6f, kRowGap = 0.14f;
constexpr float kStarScale = 0.52f, kCheckScale = 0.6f, kTrophyScale = 0.4f;
constexpr float kBodyY = 0.78f, kBodyWidth = 0.7f, kBodyHeight = 0.12f, kBodyFont = 0.05f;
constexpr float kScoreY = 0.68f, kScoreFont = 0.065f, kRowFont = 0.055f;
constexpr float kExitScale = 1.5f;
// Gives an empty size when the frame is not in the cache, so the sheet has to be loaded before
// init asks for the window's size.
engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}
}  // namespace time_attack_complete_detail

TimeAttackCompletePopup* TimeAttackCompletePopup::create(int session, float score, const engine::Vec2& gemMeterPosition,
                                                         const engine::Vec2& moneyMeterPosition) {
    return engine::createAndInit<TimeAttackCompletePopup>(session, score, gemMeterPosition, moneyMeterPosition);
}

// Gives back the hold taken in init. The flag pairs load with unload: a popup that never reached
// the load unloads nothing, while one whose init failed after it still does.
TimeAttackCompletePopup::~TimeAttackCompletePopup() {
    if (sheetLoaded_) SheetHolds::getInstance()->unload(SHEET);
}

// Fails on a session outside the table or when the base popup fails. Neither case stores a record,
// since that happens in buildBody, after the last check.
bool TimeAttackCompletePopup::init(int session, float score, const engine::Vec2& gemMeterPosition,
                                   const engine::Vec2& moneyMeterPosition) {
    namespace d = time_attack_complete_detail;
    SheetHolds::getInstance()->load(SHEET);
    sheetLoaded_ = true;
    session_ = session;
    score_ = TimeAttackScoring::cutToHundredths(score);
    const std::vector<TimeAttackLevel> sessions = CSVManager::getInstance()->getRecurringEventTimeAttacks();
    if (session < 0 || size_t(session) >= sessions.size()) {
        engine::log("The time-attack result has no session %d", session);
        return false;
    }
    // The record list may be shorter than the session table; a session without an entry, or with
    // one of zero or less, counts as having a best of 0.
    const std::vector<float> records = PlayerProfile::getInstance()->getRecurringEventRecords();
    const float best = size_t(session) < records.size() ? records[size_t(session)] : 0.0f;
    result_ = TimeAttackResult(sessions[size_t(session)], score_, best > 0.0f ? int64_t(best) : 0);

    const std::string title = CSVManager::getInstance()->getPopupLine(result_.titleKey());
    if (!PopupView::init(PopupConfig{d::frameSize(SIZE_FRAME), title, false, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setCascadeOpacityEnabled(true);
    buildBody(gemMeterPosition, moneyMeterPosition);
    return true;
}

// Writes only when the score beats the old best. The list is read from the profile again, and
// recordsWith gives the one to store. isFirstGold is asked only inside a new record, so a result
// that improves nothing does not count for the task. The save comes last, after both changes.
void TimeAttackCompletePopup::storeRecord() {
    if (!result_.isNewRecord()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRecurringEventRecords(result_.recordsWith(profile->getRecurringEventRecords(), size_t(session_)));
    if (result_.isFirstGold()) EventTaskTracker::addProgress(FIRST_GOLD_TASK, 1);
    profile->save();
}

std::string TimeAttackCompletePopup::scoreText(float shown) const {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", double(shown));
    return formatLocalized(CSVManager::getInstance()->getPopupLine("time_attack_complete_popup_score"),
                           std::string(number));
}

// The meters go in first because collectReward and checkExitButton look them up later. The record
// is stored before anything is drawn, so it does not depend on the animations being watched to the
// end.
void TimeAttackCompletePopup::buildBody(const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition) {
    namespace d = time_attack_complete_detail;
    addCoinMeter(gemMeterPosition, 0);
    addMoneyMeter(moneyMeterPosition, 0);
    storeRecord();

    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);
    const std::string font = getFontName(language, false);

    const std::string bodyKey =
        result_.passedBronze() ? "time_attack_complete_popup_body" : "time_attack_complete_popup_body_fail";
    if (AdvLabel* body =
            AdvLabel::create(font, CSVManager::getInstance()->getPopupLine(bodyKey), engine::TextHAlignment::CENTER)) {
        body->setLineBreakWithoutSpace(isChineseLanguage(language));
        body->setColor(d::kTextColor);
        body->setFontSize(d::kBodyFont * H);
        body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        body->setPosition(0.5f * W, d::kBodyY * H);
        body->setOverflow(engine::Label::Overflow::SHRINK);
        body->setDimensions(d::kBodyWidth * W, d::kBodyHeight * H);
        body->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        body->setName("body");
        window->addChild(body);
    }

    scoreLabel_ = AdvLabel::create(font, scoreText(0.0f), engine::TextHAlignment::CENTER);
    if (scoreLabel_) {
        scoreLabel_->setColor(d::kTextColor);
        scoreLabel_->setFontSize(d::kScoreFont * H);
        scoreLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreLabel_->setPosition(0.5f * W, d::kScoreY * H);
        scoreLabel_->setName("score");
        window->addChild(scoreLabel_.get());
        const float step = TimeAttackScoring::countUpStep(score_, COUNT_UP_SECONDS);
        // The count sits in a shared_ptr so that every copy of the callback advances the same
        // number. The first run plus kScoreTicks - 1 repeats make 48 runs in 3.2 s, and the 48th
        // passes last = true, so the repeat count and this test must change together.
        auto calls = std::make_shared<unsigned>(0);
        schedule([this, step, calls](float) { tickScore(step, ++*calls >= d::kScoreTicks); }, d::kTickSeconds,
                 d::kScoreTicks - 1, 0.0f, "score_increment");
    }

    if (result_.isNewRecord() && scoreLabel_) {
        if (engine::Sprite* trophy = engine::Sprite::createWithSpriteFrameName(d::kTrophy)) {
            trophy->setScale(d::kTrophyScale);
            trophy->setOpacity(0);
            const float width = trophy->getContentSize().width * d::kTrophyScale;
            const float height = trophy->getContentSize().height * d::kTrophyScale;
            // Left of the score by half the label plus 0.8 of the trophy's shown width. A label
            // 200 wide and a trophy 40 wide give 100 + 32 = 132, which leaves a gap of 12 between
            // their edges. The label is measured while it shows zero.
            const engine::Vec2 target(
                scoreLabel_->getPositionX() - (0.8f * width + 0.5f * scoreLabel_->getContentSize().width),
                scoreLabel_->getPositionY());
            trophy->setPosition(target.x, target.y + height);
            trophy->setName("trophy");
            window->addChild(trophy);
            trophy->runAction(engine::Sequence::create(
                engine::DelayTime::create(d::kTrophyDelay),
                engine::Spawn::create(engine::FadeIn::create(0.3f), engine::MoveTo::create(0.5f, target), nullptr),
                nullptr));
        }
    }

    for (int tier = 0; tier < 3; ++tier) addTierRow(tier);

    exitButton_ = AdvButton::create(d::kExitNormal, d::kExitPressed, d::kExitNormal);
    if (exitButton_) {
        exitButton_->setScale(d::kExitScale);
        exitButton_->setPosition(0.5f * W, 1.8f * exitButton_->getContentSize().height);
        exitButton_->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        exitButton_->setCascadeOpacityEnabled(true);
        const engine::Color4B color(engine::Color3B(240, 229, 238), 255);
        exitButton_->setTitle(CSVManager::getInstance()->getPopupLine("time_attack_complete_popup_button_label"),
                              getBitmapFontName(language, false), 0.45f, color, color, 0.85f, 0.8f);
        exitButton_->updateLayout();
        // Invisible and disabled until checkExitButton finds the meters idle; opacity alone would
        // not stop touches.
        exitButton_->setOpacity(0);
        exitButton_->setEnabled(false);
        exitButton_->setName("exit");
        exitButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // exited_ is set before onExit runs, so a second release cannot call it again, even
            // while the handler is still working.
            if (type != engine::ui::Widget::TouchEventType::ENDED || exited_) return;
            exited_ = true;
            exitButton_->setEnabled(false);
            if (onExit) onExit();
        });
        window->addChild(exitButton_.get());
        // Scheduled on the button itself, so checkExitButton has to unschedule it there under the
        // same key. The first look comes after 2.7 s, not at once.
        exitButton_->schedule([this](float) { checkExitButton(); }, EXIT_CHECK_SECONDS, "time_attack_show_exit_button");
    }

    if (result_.passedBronze())
        scheduleOnce([this](float) { playConfetti(); }, d::kConfettiDelay, "confetti_particles");
}

// Lays out one tier's row and starts its timers. Gold is the top row but shows last: bronze (2)
// waits 0.8 s, silver (1) 1.6 s and gold (0) 2.4 s. A tier that pays now starts its checkmark's
// fade and its payment 0.3 s later, at 1.1, 1.9 or 2.7 s.
void TimeAttackCompletePopup::addTierRow(int tier) {
    namespace d = time_attack_complete_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    const TimeAttackResult::Tier& info = result_.tiers()[size_t(tier)];
    const float delay = float(3 - tier) * d::kRowStagger;
    const std::string font = getFontName(getGameLanguageCode(false), false);

    engine::Node* row = engine::Node::create();
    row->setPosition(d::kRowX * W, (d::kRowTopY - float(tier) * d::kRowGap) * H);
    row->setCascadeOpacityEnabled(true);
    row->setOpacity(0);
    row->setName("tier" + std::to_string(tier));
    window->addChild(row);
    // The sound sits between the delay and the fade, so it plays as the row begins to show.
    row->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([] {
                                                AudioManager::getInstance()->playEffect(
                                                    "Audio/typereceipt" + std::to_string(1 + randomInt(3)));
                                            }),
                                            engine::FadeIn::create(d::kRowFade), nullptr));

    // Left to right: the medal star, its threshold, the reward's icon and amount, the checkmark.
    float x = 0.0f;
    const float rowWidth = 0.5f * W;
    // Centres a node in the next cell and moves x past it. In a window 1000 wide the row counts
    // 500: the star's share of 0.18 is 90 wide with its centre at 45, and the threshold's 0.26
    // runs from 90 to 220 with its centre at 155. A node that could not be made takes no cell, so
    // those after it move left.
    auto place = [&](engine::Node* node, float share) {
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(x + 0.5f * share * rowWidth, 0.0f);
        x += share * rowWidth;
        row->addChild(node);
    };
    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(d::kTierStars[tier])) {
        star->setScale(d::kStarScale);
        place(star, 0.18f);
    }
    auto label = [&](const std::string& text, const std::string& name) {
        AdvLabel* made = AdvLabel::create(font, text, engine::TextHAlignment::CENTER);
        if (!made) return;
        made->setColor(d::kTextColor);
        made->setFontSize(d::kRowFont * H);
        made->setName(name);
        place(made, 0.26f);
    };
    label(std::to_string(info.threshold), "threshold");
    const bool gems = info.kind == TimeAttackResult::RewardKind::Gems;
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(gems ? "ui/gem_icon" : "ui/money_icon")) {
        place(icon, 0.16f);
        rewardIcons_[size_t(tier)] = icon;
    }
    label(std::to_string(TimeAttackResult::shownAmount(info)), "amount");
    if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName(d::kCheckmark)) {
        check->setScale(d::kCheckScale);
        check->setName("checkmark");
        // A tier passed before shows its checkmark together with the row, and one that pays now
        // fades it in below. Otherwise it stays hidden but keeps its cell.
        check->setVisible(info.passedBefore);
        place(check, 0.18f);
        if (info.paysNow) {
            check->setVisible(true);
            check->setOpacity(0);
            check->runAction(engine::Sequence::create(engine::DelayTime::create(delay + d::kPayAfterRow),
                                                      engine::FadeIn::create(d::kCheckFade), nullptr));
        }
    }
    // The tier is part of the key so that the payments of several rows can wait side by side. The
    // delay equals the checkmark's, so both begin together.
    if (info.paysNow)
        scheduleOnce([this, tier](float) { collectReward(tier); }, delay + d::kPayAfterRow,
                     "collect_rewards" + std::to_string(tier));
}

void TimeAttackCompletePopup::tickScore(float step, bool last) {
    // The last tick lands on the score even when the cut step falls short of it.
    shownScore_ = last ? score_ : TimeAttackScoring::countUpNext(shownScore_, step, score_);
    if (scoreLabel_) scoreLabel_->setString(scoreText(shownScore_));
}

// Pays one tier when its timer from addTierRow fires. The wallet is credited before the meter
// plays and needs neither meter nor icon: without a meter there is no animation, and without an
// icon it starts from (0, 0).
void TimeAttackCompletePopup::collectReward(int tier) {
    const TimeAttackResult::Tier& info = result_.tiers()[size_t(tier)];
    engine::Vec2 from;
    if (engine::Node* icon = rewardIcons_[size_t(tier)].get()) {
        const engine::Size size = icon->getContentSize();
        from = icon->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    }
    if (info.kind == TimeAttackResult::RewardKind::Gems) {
        Wallet::grantGems(Wallet::Posting::TimeAttackReward, info.amount, Wallet::Keep::Saved);
        if (CoinMeter* meter = getCoinMeter()) meter->playGainAnimation(info.amount, from.x, from.y);
    } else {
        Wallet::grantFunds(Wallet::Posting::TimeAttackReward, info.amount, Wallet::Keep::Saved);
        if (MoneyMeter* meter = getMoneyMeter()) meter->playGainAnimation(info.amount, from.x, from.y);
    }
}

// Returns while either meter still has an animation running, and the schedule asks again 2.7 s
// later. A missing meter counts as idle.
void TimeAttackCompletePopup::checkExitButton() {
    const CoinMeter* gems = getCoinMeter();
    const MoneyMeter* money = getMoneyMeter();
    if ((gems && gems->getAnimationCount() > 0) || (money && money->getAnimationCount() > 0)) return;
    if (!exitButton_) return;
    // Stopped before the fade begins, or the next look would start the fade a second time.
    exitButton_->unschedule("time_attack_show_exit_button");
    AdvButton* button = exitButton_.get();
    // Touches are accepted only after the 0.4 s fade. The callback can hold the bare pointer
    // because the action runs on that same button.
    button->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.4f), engine::CallFunc::create([button] { button->setEnabled(true); }), nullptr));
}

void TimeAttackCompletePopup::playConfetti() {
    const float W = getWindow()->getContentSize().width;
    // The effect is sized for a height of 768, so a visible height of 1536 doubles it.
    const float scale = engine::Director::getInstance()->getVisibleSize().height / 768.0f;
    for (float x : {0.25f * W, 0.75f * W}) {
        engine::ParticleSystemQuad* confetti = engine::ParticleSystemQuad::create("Confetti.plist");
        if (!confetti) continue;
        confetti->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        confetti->setPosition(x, 0.0f);
        confetti->setScale(scale);
        confetti->setName("confetti");
        getWindow()->addChild(confetti);
    }
}
