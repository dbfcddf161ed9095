// Who comes to the counter, in which order and when: the next visit's choice, a visit made from the visit
// table, a topping customer, a delivery-app customer and the delivery man; the walk-in, the walk-out and the
// pacing between customers; the walk-in roll of the story phases that bring extra customers.
#include <algorithm>
#include <cctype>
#include <map>

#include "characters/Character.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/PromoAdInfo.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/DeliveryManager.h"
#include "game/DeliveryOrder.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "game/net/Analytics.h"
#include "game/visits/QuestSystem.h"
#include "ui/AdvButton.h"

namespace counterarrivals_detail {

constexpr int kLastScriptedDay = 3;
constexpr int kLastBackToBackDay = 4;
constexpr float kRefusalExtraDelay = 2.0f;
constexpr float kQueuedPatienceUsed = 0.19f;
constexpr float kCustomerScale = 1.05f;
constexpr float kWalkSeconds = 0.75f;
constexpr float kThemeWalkInDelay = 0.5f;
constexpr float kTicketLiftSeconds = 0.5f;
constexpr int kWalkInQueueLimit = 5;
constexpr float kWalkInStep = 0.015f;
constexpr float kWalkInLastFraction = 0.75f;
constexpr int kNoTopping = 30;
// The HUD's top row of panels and meters, as a part of the scene's height.
constexpr float kHudRowFraction = 0.13f;
constexpr int kVisitNumberOffset = 100000;
// The pool's lookalikes who never ask for a topping by name.
constexpr const char* kNoToppingCustomers[] = {"f034", "f041"};
// Timed visits whose story may have moved on since the day was planned.
constexpr const char* kRecheckedTimedVisits[] = {
    "Botanist_Ch4_Check_Plant_Ready_3_Days", "Botanist_Ch4_Check_Not_Visit_Garden", "Botanist_Ch4_Check_Harvest_Plant",
    "Botanist_Ch4_Check_Continuous_Visit_Garden", "Vday22_Zariz"};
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

// "[topping]", "[Topping]" and "[with topping]" in a topping customer's sentence.
std::string fillToppingName(std::string text, int toppingId) {
    GameManager* manager = GameManager::getInstance();
    std::string lower = manager->getToppingName(toppingId, false, false, false);
    std::string capital = lower;
    if (!capital.empty()) capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    stringReplaceAll("[with topping]", manager->getToppingName(toppingId, true, false, true), text);
    stringReplaceAll("[topping]", lower, text);
    stringReplaceAll("[Topping]", capital, text);
    return text;
}

}  // namespace counterarrivals_detail

// ---- choosing the next visit ----------------------------------------------------------------------------------

CustomerVisit CounterLayer::pickNextVisit(bool allowDeliveryApp) {
    namespace d = counterarrivals_detail;
    GameManager* manager = GameManager::getInstance();
    QuestSystem* quests = QuestSystem::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!priorityVisits.empty()) {
        CustomerVisit visit = makeVisitFromDefinition(priorityVisits.front());
        visit.fromStoryQueue = true;
        priorityVisits.erase(priorityVisits.begin());
        return visit;
    }
    const std::string appointment = profile->getString("ch5_character_appointment", "none");
    if (!appointment.empty() && appointment != "none") {
        profile->setString("ch5_character_appointment", "none", false);
        const VisitDefinition found = quests->findVisit(appointment);
        if (!found.character.empty()) return makeVisitFromDefinition(found);
    }
    clockRunning = true;
    if (!plainVisits.empty()) {
        CustomerVisit visit = makeVisitFromDefinition(plainVisits.front());
        plainVisits.erase(plainVisits.begin());
        return visit;
    }
    if (allowDeliveryApp) {
        if (const std::optional<DeliveryOrder> order = DeliveryManager::getInstance()->getActiveOrder()) {
            CustomerVisit visit = makeDeliveryAppVisit(*order);
            quests->markCharacterToday(visit.appearance);
            return visit;
        }
    }
    const bool timedDue = elapsed > nextTimedVisitAt || manager->chapter3Finalist || day <= d::kLastBackToBackDay;
    if (!timedVisits.empty() && timedDue) {
        const std::string& id = timedVisits.front().id;
        const bool rechecked = std::find(std::begin(d::kRecheckedTimedVisits), std::end(d::kRecheckedTimedVisits),
                                         id) != std::end(d::kRecheckedTimedVisits);
        if (rechecked && !quests->visitConditionsHold(timedVisits.front(), dayTags))
            timedVisits.erase(timedVisits.begin());
        if (!timedVisits.empty()) {
            nextTimedVisitAt += timedVisitStep;
            CustomerVisit visit = makeVisitFromDefinition(timedVisits.front());
            timedVisits.erase(timedVisits.begin());
            return visit;
        }
    }
    if (!toppingCustomers.empty() && elapsed > nextToppingCustomerAt) {
        nextToppingCustomerAt += toppingCustomerStep;
        const size_t at = static_cast<size_t>(randomInt(static_cast<uint32_t>(toppingCustomers.size())));
        const int topping = toppingCustomers[at];
        toppingCustomers.erase(toppingCustomers.begin() + static_cast<std::ptrdiff_t>(at));
        return makeToppingVisit(topping);
    }
    CustomerVisit visit;
    manager->createCustomerVisit(visit, day, 0, -1, false);
    visit.isStoryVisit = false;
    visit.recordsServedPizzas = true;
    quests->markCharacterToday(visit.appearance);
    return visit;
}

CustomerVisit CounterLayer::makeVisitFromDefinition(const VisitDefinition& definition) {
    namespace d = counterarrivals_detail;
    GameManager* manager = GameManager::getInstance();
    CustomerVisit visit;
    const bool generated = definition.orders.empty() && definition.dialogue == "standard";
    if (!definition.orders.empty()) {
        visit.orders = definition.orders;
        visit.orderId = definition.number + d::kVisitNumberOffset;
    } else if (generated) {
        manager->createCustomerVisit(visit, day, definition.standardOrderRow, definition.standardOrderOption,
                                     definition.standardOrderFlag);
    }
    // The visit's id lives in the second text, which the serving and the funnel read.
    visit.auxText = definition.id;
    visit.badReactionId = definition.reactionBad;
    visit.averageReactionId = definition.reactionMediocre;
    visit.goodReactionId = definition.reactionGood;
    visit.specialScore = definition.customerValue1 >= 0 ? static_cast<float>(definition.customerValue1) : -1.0f;
    visit.priceAmount = definition.customerValue2;
    visit.rewardAmount = definition.customerValue3;
    visit.castleNight = definition.customerFlag;
    if (!generated) {
        visit.dialogueId = definition.dialogue;
        visit.gender = definition.voice;
        visit.characterName = definition.character;
        visit.appearance = definition.character;
        visit.companions = definition.companions;
        visit.tags.clear();
        for (const ConditionTerm& term : definition.conditions) visit.tags.push_back(term.name);
        if (manager->isWinter22Active() && !visit.noWinterOutfit &&
            visit.appearance.find("-winter") == std::string::npos &&
            manager->isSpriteSheetLoaded(visit.appearance + "-winter"))
            visit.appearance += "-winter";
    }
    for (const ConditionTerm& term : definition.conditions) {
        if (term.name != "dracula_castle") continue;
        visit.castleNight = true;
        visit.orderId = definition.number;
    }
    visit.isStoryVisit = true;
    visit.recordsServedPizzas = true;
    return visit;
}

CustomerVisit CounterLayer::makeToppingVisit(int toppingId) {
    namespace d = counterarrivals_detail;
    GameManager* manager = GameManager::getInstance();
    CustomerVisit visit;
    // The pool's meat-refusing lookalikes are passed over, but only for as many draws as the pool holds: a
    // pool of nothing else then sends a generated customer instead of drawing forever.
    std::string id = manager->nextCustomerId();
    size_t redraws = 0;
    const size_t poolSize = manager->customerPool.size();
    auto refused = [](const std::string& who) {
        return std::find(std::begin(d::kNoToppingCustomers), std::end(d::kNoToppingCustomers), who) !=
               std::end(d::kNoToppingCustomers);
    };
    while (refused(id) && redraws < poolSize) {
        id = manager->nextCustomerId();
        ++redraws;
    }
    if (id.empty() || refused(id)) {
        manager->createCustomerVisit(visit, day, 0, -1, false);
        visit.isStoryVisit = false;
        visit.recordsServedPizzas = true;
        QuestSystem::getInstance()->markCharacterToday(visit.appearance);
        return visit;
    }
    visit.appearance = visit.characterName = id;
    visit.gender = GameManager::getCustomerGender(id);
    visit.noWinterOutfit = true;
    const std::string request = d::fillToppingName(manager->getSpecialToppingRequestLine(), toppingId);
    const std::string reaction = d::fillToppingName(manager->getLockedToppingLine(), toppingId);
    DialogueSystem* lines = DialogueSystem::getInstance();
    const std::string reactionId = lines->addGeneratedLine(DialogueOption(), DialogueOption(), reaction, "");
    const DialogueOption sorry(Character::KindOkay, reactionId, I18N::translate("Sorry", "Dialog button label"));
    visit.dialogueId = lines->addGeneratedLine(sorry, DialogueOption(), request, "");
    visit.recordsServedPizzas = true;
    return visit;
}

CustomerVisit CounterLayer::makeDeliveryAppVisit(const DeliveryOrder& order) {
    CustomerVisit visit;
    visit.gender = randomInt(2);
    visit.appearance = visit.characterName =
        "duvire_" + GameManager::genderToCode(visit.gender) + std::to_string(1 + randomInt(2));
    visit.auxText = "DuVire";
    visit.tags = {"duvire"};
    visit.priceAmount = order.payment;
    // stand-in: the order's recipe titles become the order list with the delivery-app orders at the counter.
    char dialogue[40];
    if (order.pizzas.size() < 2) {
        std::snprintf(dialogue, sizeof dialogue, "duvire_come_single%d", 1 + randomInt(7));
    } else {
        int number = 1 + randomInt(11);
        if (number == 9 && randomInt(2) == 0) number = 8;
        std::snprintf(dialogue, sizeof dialogue, "duvire_come_multiple%d", number);
    }
    visit.dialogueId = dialogue;
    visit.recordsServedPizzas = true;
    orderPrice = order.payment;
    return visit;
}

void CounterLayer::onDeliveryScheduled() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // stand-in: the Valentine proposal's due day keeps the delivery man away once the proposal comes.
    if (profile->getRecentlyPurchasedItems().empty()) return;
    VisitDefinition deliveryMan;
    deliveryMan.id = "Delivery Man";
    deliveryMan.character = "DeliveryMan";
    const bool random = randomInt(2) == 0;
    const int number = 1 + randomInt(2);
    if (elapsed <= 0) {
        if (openingDeliveryScheduled) return;
        deliveryMan.dialogue =
            (random ? "delivery_guy_come_random" : "delivery_guy_come_start") + std::to_string(number);
        priorityVisits.push_back(deliveryMan);
        openingDeliveryScheduled = true;
    } else if (!closingDeliveryScheduled) {
        deliveryMan.dialogue = (random ? "delivery_guy_come_random" : "delivery_guy_come_end") + std::to_string(number);
        closingVisits.push_back(deliveryMan);
        closingDeliveryScheduled = true;
    }
}

// ---- pacing ---------------------------------------------------------------------------------------------------

void CounterLayer::callNextCustomer() {
    currentVisit = pickNextVisit(true);
    arriveCustomer(currentVisit);
}

void CounterLayer::onCustomerGone(bool lastOfDay) {
    namespace d = counterarrivals_detail;
    GameManager* manager = GameManager::getInstance();
    ++customersGone;
    if (shopInterior) shopInterior->dismissFrontCustomer();
    if (day <= d::kLastScriptedDay) {
        scriptedProgress += timedVisitStep;
        elapsed = std::min(dayLength, scriptedProgress + 1.0f);
    }
    // A refused order keeps the next customer away a little longer, once.
    if (orderRefused) {
        orderRefused = false;
        extraDelayOnce = true;
    }
    float extraDelay = 0;
    if (extraDelayOnce) {
        extraDelayOnce = false;
        extraDelay = d::kRefusalExtraDelay;
    }
    if (DeliveryManager::getInstance()->getActiveOrder()) {
        currentVisit = pickNextVisit(true);
        arriveCustomer(currentVisit);
        return;
    }
    if (lastOfDay) {
        onClosingTime();
        return;
    }
    if (manager->chapter3Finalist &&
        PlayerProfile::getInstance()->getInt("chapter_3_zuzuz_palooza_judge_count", 0) == 6) {
        elapsed = dayLength;
        return;
    }
    Character* next = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (next) {
        if (shopInterior) shopInterior->advanceQueue();
        currentVisit = next->getVisit();
        keepBubbleOnScreen(next);
        next->waited = d::kQueuedPatienceUsed * next->patienceLimit + next->pausedTime + 1.0f;
        onMoodChanged(next->getCurrentMood());
        return;
    }
    auto* wait = engine::DelayTime::create(manager->getCustomerInterval(day) + extraDelay);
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
    // stand-in: the stewards' retries, the Valentine, hobo, cook-off and contest openings adjust the visit
    // here with the story beats at the counter.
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
    } else {
        shopInterior->placeQueuedCustomer(customer, false, false, 0);
        keepBubbleOnScreen(customer);
        // stand-in: the Vediru car, the duzader van and the delivery box arrive with their story beats.
        const bool alone = shopInterior->getCustomerQueue().size() == 1;
        customer->playEnterAnimation(
            [this, customer, alone] {
                customer->startIdleAnimation();
                if (alone) customer->replayCurrentDialogue(false);
            },
            walkInDelay, d::kWalkSeconds);
        if (alone) onMoodChanged(customer->getCurrentMood());
    }
    // stand-in: the game's last visit id is remembered here once the story hooks read it.
}

void CounterLayer::keepBubbleOnScreen(Character* customer) {
    namespace d = counterarrivals_detail;
    if (!customer) return;
    engine::Rect rect = customer->bubbleRect;
    const engine::Vec2 top = customer->convertToWorldSpace(engine::Vec2(rect.origin.x, rect.getMaxY()));
    const engine::Vec2 unit =
        customer->convertToWorldSpace(engine::Vec2(0, 1)) - customer->convertToWorldSpace(engine::Vec2::ZERO);
    const float limit = getContentSize().height * (1.0f - d::kHudRowFraction);
    if (top.y <= limit || unit.y <= 0) return;
    rect.size.height = std::max(0.0f, rect.size.height - (top.y - limit) / unit.y);
    customer->setDialogueBubbleRect(rect);
}

// ---- walking out ----------------------------------------------------------------------------------------------

void CounterLayer::clearCurrentOrder() {
    closeBigTicket();
    leaveKitchenView();
    if (kitchen) kitchen->setOrderActive(false);
    if (shopInterior) shopInterior->fadeOutCounterBoxes();
    orderPrice = 0;
    firstDayHints = false;
}

void CounterLayer::sendCustomerAway() {
    namespace d = counterarrivals_detail;
    clearCurrentOrder();
    const bool lastOfDay = elapsed >= dayLength && shopInterior && shopInterior->getCustomerQueue().size() == 1;
    if (orderTicket) {
        orderTicket->stopAllActions();
        AdvButton* ticket = orderTicket;
        const engine::Vec2 above(ticket->getPositionX(), getContentSize().height + ticket->getContentSize().height);
        ticket->runAction(engine::Sequence::create(
            engine::EaseExponentialIn::create(engine::MoveTo::create(d::kTicketLiftSeconds, above)),
            engine::CallFunc::create([ticket] {
                ticket->setScale(1.0f);
                ticket->setVisible(false);
            }),
            nullptr));
    }
    if (kitchen) {
        kitchen->setOrderActive(false);
        kitchen->clearOrderLeftovers();
    }
    if (drawer && drawer->isOpen()) {
        drawer->close([this] { refreshEventArrows(); });
        setCursor(0, d::kNoTopping);
    }
    const int point = leaveFunnelPoint(currentVisit);
    if (point >= 0) Analytics::getInstance()->logFunnelPoint(point);

    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (!customer) return;
    const CustomerVisit leaving = currentVisit;
    currentVisit = CustomerVisit();
    if (d::isThemeCharacter(leaving.characterName) && !lastOfDay) {
        // stand-in: the theme fades out over 0.75 s once the music helpers fade; the day's tune comes back.
        restoreMusic();
    }
    if (customer->getCurrentMood() != Character::Happy) allCustomersHappy = false;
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

// ---- the walk-in roll -----------------------------------------------------------------------------------------

int CounterLayer::walkInChance(int adTier, int chapter4Progress) {
    if (adTier >= 0) return 20 * adTier + 10;
    if (chapter4Progress >= 1 && chapter4Progress <= 7) return 73 - 8 * chapter4Progress;
    return 75;
}

bool CounterLayer::walkInWindowOpen(float dayFraction, float lastMark) {
    namespace d = counterarrivals_detail;
    return dayFraction > lastMark + d::kWalkInStep && dayFraction < d::kWalkInLastFraction;
}

void CounterLayer::rollWalkIn() {
    namespace d = counterarrivals_detail;
    if (!shopInterior || dayLength <= 0) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int adTier = profile->getCurrentPromoAd().tier;
    const int chapter3 = static_cast<int>(profile->getChapter3Progress());
    const int chapter4 = static_cast<int>(profile->getChapter4Progress());
    const bool storyPhase = (chapter3 >= 26 && chapter3 <= 28) || (chapter4 >= 1 && chapter4 <= 7) || adTier >= 0;
    if (!storyPhase) return;
    if (shopInterior->getCustomerQueue().size() >= static_cast<size_t>(d::kWalkInQueueLimit)) return;
    const float f = elapsed / dayLength;
    if (!walkInWindowOpen(f, walkInMark)) return;
    Character* front = shopInterior->getCurrentCustomer();
    if (!front || front->entering || front->leaving || shopInterior->isQueueShuffling()) return;
    walkInMark = f;
    if (randomInt(100) >= walkInChance(adTier, chapter4)) return;
    arriveCustomer(pickNextVisit(false));
}
