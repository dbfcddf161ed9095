// Who comes to the counter and when: the next visit from the day's queue (CounterVisitQueue) and the delivery
// man; the walk-in, the walk-out and the pacing between customers; the walk-in roll of the story phases that bring
// extra customers.
#include <algorithm>
#include <map>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/PromoAdInfo.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/days/DayRunState.h"
#include "game/StoryRunFlags.h"
#include "game/visits/ArrivingVisit.h"
#include "kitchen/KitchenLayer.h"
#include "game/net/Analytics.h"

namespace counterarrivals_detail {

constexpr float kQueuedPatienceUsed = 0.19f;
constexpr float kCustomerScale = 1.05f;
constexpr float kWalkSeconds = 0.75f;
constexpr float kThemeWalkInDelay = 0.5f;
constexpr float kThemeFadeSeconds = 0.75f;
constexpr int kWalkInQueueLimit = 5;
constexpr int kNoTopping = 30;
// The HUD's top row of panels and meters, as a part of the scene's height.
constexpr float kHudRowFraction = 0.13f;
// The room a speech bubble leaves before the HUD's right-hand column, as a part of the scene's width.
constexpr float kBubbleHudGapFraction = 0.01f;
// The contest's last judge: once the finalist has served this many, the day is over.
constexpr int kContestJudges = 6;
// The finalist judges' visits (their row of the visit table).
constexpr const char* kContestJudgeVisit = "PC Judge";
constexpr const char* kThemeCharacters[] = {"Revovure", "Revovure_Ch4", "Zuvoruve", "Zarazuvu"};

bool isThemeCharacter(const std::string& name) {
    return std::find(std::begin(kThemeCharacters), std::end(kThemeCharacters), name) != std::end(kThemeCharacters);
}

std::string themeMusicFor(const std::string& character) {
    if (character == "Revovure" || character == "Revovure_Ch4") return "Audio/Revovure Theme";
    if (character == "Zuvoruve") return "Audio/Zuvoruve Theme";
    if (character == "Zarazuvu") return "Audio/Zarazuvu Theme";
    return "";
}

}  // namespace counterarrivals_detail

// ---- choosing the next visit ----------------------------------------------------------------------------------

CustomerVisit CounterLayer::pickNextVisit(bool allowDeliveryApp) {
    CounterVisitQueue::Pick pick = visits_.pickNext(clock_.elapsed(), allowDeliveryApp);
    if (pick.startsClock) clock_.start();
    if (pick.orderPrice) order_.price = *pick.orderPrice;
    return pick.visit;
}

void CounterLayer::onDeliveryScheduled() { visits_.scheduleDeliveryMan(clock_.elapsed()); }

// ---- pacing ---------------------------------------------------------------------------------------------------

void CounterLayer::callNextCustomer() {
    order_.visit = pickNextVisit(true);
    arriveCustomer(order_.visit);
}

void CounterLayer::onCustomerGone(bool lastOfDay) {
    namespace d = counterarrivals_detail;
    GameManager* manager = GameManager::getInstance();
    ++tally_.customersGone;
    if (shopInterior) shopInterior->dismissFrontCustomer();
    clock_.customerLeft(visits_.timedVisitStep());
    // A refused order keeps the next customer away a little longer, once.
    const float extraDelay = tally_.takeArrivalDelay();
    if (DeliveryManager::getInstance()->getActiveOrder()) {
        order_.visit = pickNextVisit(true);
        arriveCustomer(order_.visit);
        return;
    }
    if (lastOfDay) {
        onClosingTime();
        return;
    }
    // Once the sixth judge has judged the day runs to its closing, after whoever already waits in line.
    if (StoryRunFlags::getInstance().chapter3Finalist && !(shopInterior && shopInterior->getCurrentCustomer()) &&
        PlayerProfile::getInstance()->getInt("chapter_3_zuzuz_palooza_judge_count", 0) == d::kContestJudges) {
        clock_.runToClosing();
        return;
    }
    Character* next = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (next) {
        if (shopInterior) shopInterior->advanceQueue();
        order_.visit = next->getVisit();
        keepBubbleOnScreen(next);
        next->waited = d::kQueuedPatienceUsed * next->patienceLimit + next->pausedTime + 1.0f;
        onMoodChanged(next->getCurrentMood());
        return;
    }
    auto* wait = engine::DelayTime::create(DayRules(*manager, *PlayerProfile::getInstance()).getCustomerInterval(day) +
                                           extraDelay);
    auto* bring = engine::CallFunc::create([this] { callNextCustomer(); });
    auto* sequence = engine::Sequence::create(wait, bring, nullptr);
    sequence->setTag(kArrivalActionTag);
    runAction(sequence);
}

// ---- walking in -----------------------------------------------------------------------------------------------

void CounterLayer::arriveCustomer(CustomerVisit visit) {
    namespace d = counterarrivals_detail;
    visit.appearance = resolveRevovureCharacterId(visit.appearance);
    for (std::string& tag : visit.tags) tag = resolveRevovureCharacterId(tag);
    // The story's state changes what some visitors say; the contest's closing visitor only comes to a winner,
    // and without it the day closes.
    if (!ArrivingVisit::prepare(visit, day)) {
        onClosingTime();
        return;
    }
    if (visit.dialogueId == "landlord_come_day3") Analytics::getInstance()->logFunnelPoint(52);

    const float interiorScale = shopInterior && shopInterior->getScale() > 0 ? shopInterior->getScale() : 1.0f;
    Character* customer = Character::createWithVisit(visit, this, d::kCustomerScale / interiorScale);
    if (!customer || !shopInterior) return;
    // The bubble belongs to the shop view, so it goes away with the view when the kitchen slides in.
    customer->setBubbleLayer(shopInterior);
    // Friends wait longer: the relationship row of the player's points gives a patience bonus in percent.
    const int32_t points = PlayerProfile::getInstance()->getRelationshipPoints(visit.characterName);
    const std::map<int32_t, RelationshipReference> friends = CSVManager::getInstance()->getRelationshipReference();
    const auto friendRow = friends.find(points);
    if (friendRow != friends.end())
        customer->pausedTime += static_cast<float>(friendRow->second.secondPercent) * 0.01f * customer->patienceLimit;

    float walkInDelay = 0;
    const std::string theme = d::themeMusicFor(visit.characterName);
    if (!theme.empty()) {
        AudioManager::getInstance()->playMusic(theme);
        if (visit.characterName.rfind("Revovure", 0) == 0) walkInDelay = d::kThemeWalkInDelay;
    }

    if (visit.hasTag("duvire")) {
        shopInterior->placeDuvireCustomer(customer);
    } else if (visit.dialogueId == "duzader_visit" || visit.characterName == "Vediru") {
        // Duzader comes in his van, Vediru in the powered pizza car: each waits lowered in the line and rises
        // when the vehicle stops outside.
        shopInterior->placeQueuedCustomer(customer, false, false, 0);
        keepBubbleOnScreen(customer);
        customer->lowerBody();
        if (visit.characterName == "Vediru") shopInterior->drivePoweredZuzuzCarIn();
        else shopInterior->driveInDuzaderVan();
    } else {
        shopInterior->placeQueuedCustomer(customer, false, false, 0);
        keepBubbleOnScreen(customer);
        // The delivery man brings his box when there is something in it.
        if (visit.characterName == "DeliveryMan" &&
            !PlayerProfile::getInstance()->getRecentlyPurchasedItems().empty()) {
            // His answers keep off the box (taken where it comes to rest, before it rises), by his side.
            if (engine::Sprite* box = shopInterior->getDeliveryBoxSprite(); box && box->getParent())
                customer->keepAnswersClearOf(
                    box->getParent()->getNodeToWorldTransform().applyRect(box->getBoundingBox()));
            shopInterior->showDeliveryBox();
        }
        const bool alone = shopInterior->getCustomerQueue().size() == 1;
        customer->playEnterAnimation(
            [this, customer, alone] {
                customer->startIdleAnimation();
                if (alone) customer->replayCurrentDialogue(false);
            },
            walkInDelay, d::kWalkSeconds);
        if (alone) onMoodChanged(customer->getCurrentMood());
    }
    // The collection app keeps this character's visit button off while the customer stands here.
    DayRunState::getInstance().lastCounterCustomer = visit.characterName;
}

// Lowers the bubble below the HUD's top row and under the back wall's foot, raises its foot to the counter's far
// edge, and keeps it off the HUD's right-hand column. The bubble hangs from the top of what is left and comes
// down to the customer's mouth, so a line of one row points at the mouth and a longer line grows down past it
// instead of up over the windows' sills and the doorway.
void CounterLayer::keepBubbleOnScreen(Character* customer) {
    namespace d = counterarrivals_detail;
    if (!customer) return;
    engine::Rect rect = customer->bubbleRect;
    const engine::Vec2 top = customer->convertToWorldSpace(engine::Vec2(rect.origin.x, rect.getMaxY()));
    const engine::Vec2 unit =
        customer->convertToWorldSpace(engine::Vec2(0, 1)) - customer->convertToWorldSpace(engine::Vec2::ZERO);
    float limit = getContentSize().height * (1.0f - d::kHudRowFraction);
    if (shopInterior) limit = std::min(limit, shopInterior->backWallFootInWorld());
    if (top.y > limit && unit.y > 0) rect.size.height = std::max(0.0f, rect.size.height - (top.y - limit) / unit.y);
    // Nor does it come down over the counter: the text of a long line is fitted to the room left above the
    // counter's far edge, where the customers stand, with its answers.
    if (shopInterior && shopInterior->getDecorCounter() && unit.y > 0) {
        engine::Sprite* counterTop = shopInterior->getDecorCounter();
        const float edge = counterTop->convertToWorldSpace(engine::Vec2(0, counterTop->getContentSize().height)).y;
        const float bottom = customer->convertToWorldSpace(engine::Vec2(0, rect.origin.y)).y;
        if (bottom < edge) {
            const float raise = std::min(rect.size.height, (edge - bottom) / unit.y);
            rect.origin.y += raise;
            rect.size.height -= raise;
        }
    }
    // Its right edge stays off the HUD's right-hand column: the tablet and the event buttons hang below the top row.
    float right = getContentSize().width;
    const auto leftEdgeOf = [&right](engine::Node* node) {
        if (!node || !node->isVisible()) return;
        const engine::Rect box =
            node->getNodeToWorldTransform().applyRect(engine::Rect(engine::Vec2::ZERO, node->getContentSize()));
        if (box.size.width > 0) right = std::min(right, box.getMinX());
    };
    for (engine::Node* button : hud_.rightButtons) leftEdgeOf(button);
    if (hud_.eventButtons && hud_.eventButtons->isVisible())
        for (engine::Node* button : hud_.eventButtons->getChildren()) leftEdgeOf(button);
    right -= d::kBubbleHudGapFraction * getContentSize().width;
    const float rightEdge = customer->convertToWorldSpace(engine::Vec2(rect.getMaxX(), rect.getMaxY())).x;
    const float unitX =
        (customer->convertToWorldSpace(engine::Vec2(1, 0)) - customer->convertToWorldSpace(engine::Vec2::ZERO)).x;
    if (rightEdge > right && unitX > 0) rect.size.width = std::max(0.0f, rect.size.width - (rightEdge - right) / unitX);
    customer->setDialogueBubbleRect(rect);
}

// ---- walking out ----------------------------------------------------------------------------------------------

void CounterLayer::clearCurrentOrder() {
    closeBigTicket();
    leaveKitchenView();
    if (kitchen) kitchen->setOrderActive(false);
    if (shopInterior) shopInterior->fadeOutCounterBoxes();
    order_.price = 0;
    tally_.firstOrderHints = false;
}

void CounterLayer::sendCustomerAway() {
    namespace d = counterarrivals_detail;
    clearCurrentOrder();
    const bool lastOfDay = clock_.atClosing() && shopInterior && shopInterior->getCustomerQueue().size() == 1;
    liftOrderTicket();
    if (kitchen) {
        kitchen->setOrderActive(false);
        kitchen->clearOrderLeftovers();
    }
    if (drawer && drawer->isOpen()) {
        drawer->close([this] { hud_.refreshEventArrows(); });
        setCursor(0, d::kNoTopping);
    }
    const int point = leaveFunnelPoint(order_.visit);
    if (point >= 0) Analytics::getInstance()->logFunnelPoint(point);

    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (!customer) return;
    const CustomerVisit leaving = order_.visit;
    order_.visit = CustomerVisit();
    if (d::isThemeCharacter(leaving.characterName) && !lastOfDay) {
        // The character's theme fades out and the day's tune comes back.
        restoreMusic(d::kThemeFadeSeconds);
    }
    if (customer->getCurrentMood() != Character::Happy) tally_.allCustomersHappy = false;
    customer->playExitAnimation([this, lastOfDay] { onCustomerGone(lastOfDay); }, d::kWalkSeconds);
}

int CounterLayer::leaveFunnelPoint(const CustomerVisit& visit) {
    if (visit.auxText == "Revovure" && visit.dialogueId == "revovure_day2") return 31;
    static const std::pair<const char*, int> kPoints[] = {{"New D1 1st Customer", 14}, {"New D1 2nd Customer", 17},
                                                          {"New D1 3rd Customer", 20}, {"New D2 1st Customer", 34},
                                                          {"New D2 2nd Customer", 37}, {"What Tutorial", 40},
                                                          {"New D2 4rd Customer", 43}, {"New D2 5th Customer", 46}};
    for (const auto& [id, point] : kPoints)
        if (visit.auxText == id) return point;
    return -1;
}

// ---- the contest final ----------------------------------------------------------------------------------------

bool CounterLayer::contestJudgesToCome() const {
    namespace d = counterarrivals_detail;
    if (!StoryRunFlags::getInstance().chapter3Finalist) return false;
    if (PlayerProfile::getInstance()->getChapter3ZuzuzPaloozaJudgeCount() >= uint32_t(d::kContestJudges)) return false;
    if (visits_.hasTimedVisit(d::kContestJudgeVisit)) return true;
    if (!shopInterior) return false;
    for (const Character* customer : shopInterior->getCustomerQueue())
        if (!customer->leaving && customer->getVisit().auxText == d::kContestJudgeVisit) return true;
    return false;
}

// ---- the walk-in roll -----------------------------------------------------------------------------------------

void CounterLayer::rollWalkIn() {
    namespace d = counterarrivals_detail;
    if (!shopInterior || clock_.dayLength() <= 0) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int adTier = profile->getCurrentPromoAd().tier;
    const int chapter3 = static_cast<int>(profile->getChapter3Progress());
    const int chapter4 = static_cast<int>(profile->getChapter4Progress());
    const bool storyPhase = (chapter3 >= 26 && chapter3 <= 28) || (chapter4 >= 1 && chapter4 <= 7) || adTier >= 0;
    if (!storyPhase) return;
    if (shopInterior->getCustomerQueue().size() >= static_cast<size_t>(d::kWalkInQueueLimit)) return;
    if (!clock_.walkInWindowOpen()) return;
    Character* front = shopInterior->getCurrentCustomer();
    if (!front || front->entering || front->leaving || shopInterior->isQueueShuffling()) return;
    clock_.markWalkInRoll();
    if (randomInt(100) >= CounterDayClock::walkInChance(adTier, chapter4)) return;
    arriveCustomer(pickNextVisit(false));
}
