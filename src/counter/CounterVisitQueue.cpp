/*
 * Decides who comes to the counter next. A day's plan fills separate lists of priority, plain,
 * timed and topping visits, and pickNext draws from them in a fixed order, falling back to a
 * generated customer when nothing else is due. Visits after closing wait in a list of their own,
 * which takeClosingVisit empties. Definitions, delivery orders and topping ids are each turned
 * into a CustomerVisit by their own builder function. Call plan first: it resets all state and
 * sets the day, tags and time steps the other methods rely on.
 */
#include "core/RemoteConfig.h"
#include "counter/CounterVisitQueue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "characters/Character.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "counter/CounterOrder.h"
#include "game/quests/DeliveryManager.h"
#include "game/DeliveryOrder.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/dialogue/CustomerVoices.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonStories.h"
#include "game/orders/OrderQueue.h"
#include "game/orders/OrderSpecParser.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/orders/OrderWords.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/CustomerVisitBuilder.h"
#include "game/StoryRunFlags.h"
#include "game/visits/QuestSystem.h"
#include "game/orders/RecipeCatalogue.h"
#include "game/visits/CustomerReactions.h"

namespace countervisitqueue_detail {

// Up to this day the timed visits come back to back instead of spread over the day.
constexpr int kLastBackToBackDay = 4;
constexpr const char* kDeliveryManVisit = "Delivery Man";
constexpr const char* kDeliveryManFigure = "DeliveryMan";
constexpr const char* kFirstMorningDeliveryLine = "delivery_guy_come_start0";
// The pool's lookalikes who never ask for a topping by name.
constexpr const char* kNoToppingCustomers[] = {"f034", "f041"};
// Timed visits whose story may have moved on since the day was planned.
constexpr const char* kRecheckedTimedVisits[] = {
    "Botanist_Ch4_Check_Plant_Ready_3_Days", "Botanist_Ch4_Check_Not_Visit_Garden", "Botanist_Ch4_Check_Harvest_Plant",
    "Botanist_Ch4_Check_Continuous_Visit_Garden", "Vday22_Zariz"};
// A profile entry holding the id of a visit to bring in next; pickNext resets it to the value
// below once it is read.
constexpr const char* kAppointmentKey = "ch5_character_appointment";
constexpr const char* kNoAppointment = "none";

// Takes plain arrays as well as containers. Comparing with a std::string compares the text of the
// array's entries, not their pointers.
template <class List>
bool listed(const List& list, const std::string& name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// "[topping]", "[Topping]" and "[with topping]" in a topping customer's sentence.
std::string fillToppingName(std::string text, int toppingId) {
    // The name is fetched once and its first letter raised for the capital form; an empty name is
    // left alone. The cast to unsigned char is needed because toupper is undefined for negative
    // char values.
    std::string lower = OrderWords::toppingName(toppingId, false, false, false);
    std::string capital = lower;
    if (!capital.empty()) capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    stringReplaceAll("[with topping]", OrderWords::toppingName(toppingId, true, false, true), text);
    stringReplaceAll("[topping]", lower, text);
    stringReplaceAll("[Topping]", capital, text);
    return text;
}

// The seconds between visits spread evenly over the day: the day cut into one part more than there are visits.
float evenStep(float dayLength, size_t visits) { return dayLength / static_cast<float>(visits + 1); }

// The id set here is what takeClosingVisit recognises him by, so both have to use the same
// constant.
VisitDefinition deliveryMan(const std::string& dialogue) {
    VisitDefinition visit;
    visit.id = kDeliveryManVisit;
    visit.character = kDeliveryManFigure;
    visit.dialogue = dialogue;
    return visit;
}

// The list must not be empty; callers test that first. The element is copied out before the erase,
// which would invalidate a reference to it.
template <class T>
T takeFront(std::vector<T>& list) {
    T front = list.front();
    list.erase(list.begin());
    return front;
}

}  // namespace countervisitqueue_detail

void CounterVisitQueue::plan(int day, float dayLength, std::vector<std::string> tags, const CounterDayVisits& visits) {
    namespace d = countervisitqueue_detail;
    *this = CounterVisitQueue();
    // The day and the priority list are set before scheduleDeliveryMan runs, because it reads the
    // day to choose his line and appends him to that list. Assigning the list later would lose
    // him.
    day_ = day;
    tags_ = std::move(tags);
    priority_ = visits.priorityVisits;
    // The purchases of the night come with the delivery man before opening.
    scheduleDeliveryMan(0.0f);
    // Runs after the delivery man was added, so it works on the list with him in it.
    CounterDayVisits::keepOnlyGardenTutorial(priority_);
    plain_ = visits.plainVisits;
    timed_ = visits.timedVisits;
    // The first visit is due after one full step, not at opening.
    timedStep_ = nextTimedAt_ = d::evenStep(dayLength, timed_.size());
    toppingCustomers_ = visits.toppingCustomers;
    toppingStep_ = nextToppingAt_ = d::evenStep(dayLength, toppingCustomers_.size());
}

// Tries the sources in order: priority visits, a stored appointment, plain visits, a delivery app
// order, timed visits, topping customers, then a generated customer. Each one that delivers
// returns at once, so a full earlier list holds back all later ones. The chosen visit is taken out
// of its list, so every call moves the day forward.
CounterVisitQueue::Pick CounterVisitQueue::pickNext(float elapsed, bool allowDeliveryApp) {
    namespace d = countervisitqueue_detail;
    QuestSystem* quests = QuestSystem::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    Pick pick;
    if (!priority_.empty()) {
        pick.visit = visitFromDefinition(d::takeFront(priority_), day_);
        pick.visit.fromStoryQueue = true;
        return pick;
    }
    const std::string appointment = profile->getString(d::kAppointmentKey, d::kNoAppointment);
    if (!appointment.empty() && appointment != d::kNoAppointment) {
        // Cleared before the lookup, so an id that leads to no visit is not tried again on each
        // pick. An empty character means nothing was found, and the pick goes on with the other
        // sources.
        profile->setString(d::kAppointmentKey, d::kNoAppointment, false);
        const VisitDefinition found = quests->findVisit(appointment);
        if (!found.character.empty()) {
            pick.visit = visitFromDefinition(found, day_);
            return pick;
        }
    }
    // Priority and appointment visits have returned by now with the flag unset; any later kind of
    // visit sets the day's clock going.
    pick.startsClock = true;
    if (!plain_.empty()) {
        pick.visit = visitFromDefinition(d::takeFront(plain_), day_);
        return pick;
    }
    if (allowDeliveryApp) {
        if (const std::optional<DeliveryOrder> order = DeliveryManager::getInstance()->getActiveOrder()) {
            pick.visit = deliveryAppVisit(*order);
            pick.orderPrice = order->payment;
            quests->markCharacterToday(pick.visit.appearance);
            return pick;
        }
    }
    // A timed visit is due when its time has passed, or regardless of time for the chapter 3
    // finalist and during the first days.
    const bool timedDue =
        elapsed > nextTimedAt_ || StoryRunFlags::getInstance().chapter3Finalist || day_ <= d::kLastBackToBackDay;
    if (!timed_.empty() && timedDue) {
        // Conditions were judged when the day was planned, so these are checked again on arrival.
        // If the front visit is dropped, the one behind it takes the slot in this same pick; with
        // none left the pick moves on and the next due time stays unchanged.
        if (d::listed(d::kRecheckedTimedVisits, timed_.front().id) &&
            !quests->visitConditionsHold(timed_.front(), tags_))
            timed_.erase(timed_.begin());
        if (!timed_.empty()) {
            // The step is added to the planned time, not to the present one, so delays do not pile
            // up. With a step of 60, a first visit taken at 130 puts the next at 120, which is
            // already due.
            nextTimedAt_ += timedStep_;
            pick.visit = visitFromDefinition(d::takeFront(timed_), day_);
            return pick;
        }
    }
    if (!toppingCustomers_.empty() && elapsed > nextToppingAt_) {
        nextToppingAt_ += toppingStep_;
        // Toppings are drawn at random and removed, so each entry is used at most once a day.
        const size_t at = static_cast<size_t>(randomInt(static_cast<uint32_t>(toppingCustomers_.size())));
        const int topping = toppingCustomers_[at];
        toppingCustomers_.erase(toppingCustomers_.begin() + static_cast<std::ptrdiff_t>(at));
        pick.visit = toppingVisit(topping, day_);
        return pick;
    }
    pick.visit = generatedVisit(day_);
    return pick;
}

// Removes every match, duplicates included, from the timed and closing lists. Unknown ids change
// nothing.
void CounterVisitQueue::removeVisitsNamed(const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        for (std::vector<VisitDefinition>* list : {&timed_, &closing_})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&id](const VisitDefinition& visit) { return visit.id == id; }),
                        list->end());
}

bool CounterVisitQueue::hasTimedVisit(const std::string& id) const {
    return std::any_of(timed_.begin(), timed_.end(), [&id](const VisitDefinition& visit) { return visit.id == id; });
}

// Goes ahead of everything waiting, the opening delivery man included, and is therefore the next
// pick.
void CounterVisitQueue::putFirst(const VisitDefinition& visit) { priority_.insert(priority_.begin(), visit); }

// The time decides the list: zero or less means before opening and queues him among the priority
// visits, later means after closing. A flag for each half keeps repeated calls from queueing him
// twice. Without recent purchases he is not scheduled.
void CounterVisitQueue::scheduleDeliveryMan(float elapsed) {
    namespace d = countervisitqueue_detail;
    // On the Valentine proposal's day the delivery man stays away: the day belongs to the proposal.
    if (PlayerProfile::getInstance()->getRecentlyPurchasedItems().empty()) return;
    if (SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isValentineProposalDue()) return;
    const bool random = randomInt(2) == 0;
    // Gives 1 or 2 as a suffix, so a line id reads, for example, "delivery_guy_come_start2".
    const std::string number = std::to_string(1 + randomInt(2));
    if (elapsed <= 0) {
        if (openingDeliveryScheduled_) return;
        // The first morning's delivery has its own line: the shop's very first parcel.
        const std::string line = day_ == 1 ? std::string(d::kFirstMorningDeliveryLine)
                                           : (random ? "delivery_guy_come_random" : "delivery_guy_come_start") + number;
        priority_.push_back(d::deliveryMan(line));
        openingDeliveryScheduled_ = true;
    } else if (!closingDeliveryScheduled_) {
        closing_.push_back(d::deliveryMan((random ? "delivery_guy_come_random" : "delivery_guy_come_end") + number));
        closingDeliveryScheduled_ = true;
    }
}

// Queues him without looking at purchases; takeClosingVisit makes that check when his turn comes.
// Setting the flag stops scheduleDeliveryMan from adding another one for the evening.
void CounterVisitQueue::addClosingDeliveryMan() {
    namespace d = countervisitqueue_detail;
    const char* kind = randomInt(2) == 0 ? "delivery_guy_come_end" : "delivery_guy_come_random";
    VisitDefinition visit = d::deliveryMan(kind + std::to_string(randomInt(2) + 1));
    visit.timing = kVisitAfterClosing;
    visit.chance = 100;
    closing_.push_back(visit);
    closingDeliveryScheduled_ = true;
}

// Appends to the list, so visits already waiting for closing time keep their place in front.
void CounterVisitQueue::addScheduledClosingVisits() {
    CounterDayVisits scheduled;
    scheduled.addClosingVisits(day_, tags_);
    closing_.insert(closing_.end(), scheduled.closingVisits.begin(), scheduled.closingVisits.end());
}

// Visits that no longer apply are dropped for good and the loop goes on to the next. An empty
// result means the evening is over.
std::optional<VisitDefinition> CounterVisitQueue::takeClosingVisit() {
    namespace d = countervisitqueue_detail;
    while (!closing_.empty()) {
        const VisitDefinition visit = d::takeFront(closing_);
        // After the first day the delivery man only comes with something bought.
        if (visit.id == d::kDeliveryManVisit && day_ > 1 &&
            PlayerProfile::getInstance()->getRecentlyPurchasedItems().empty())
            continue;
        return visit;
    }
    return std::nullopt;
}

// ---- the visits handed out ------------------------------------------------------------------------------------

CustomerVisit CounterVisitQueue::visitFromDefinition(const VisitDefinition& definition, int day) {
    namespace d = countervisitqueue_detail;
    GameManager* manager = GameManager::getInstance();
    CustomerVisit visit;
    const bool generated = definition.orders.empty() && definition.dialogue == "standard";
    if (!definition.orders.empty()) {
        visit.orders = definition.orders;
        // The offset keeps the numbers of visits with orders of their own in a separate range;
        // castle visits replace it further down.
        visit.orderId = definition.number + CounterOrder::kVisitNumberOffset;
    } else if (generated) {
        CustomerVisitBuilder(*manager, *PlayerProfile::getInstance(), *OrderQueue::getInstance(),
                             *CustomerPool::getInstance())
            .create(visit, day, definition.standardOrderRow, definition.standardOrderOption,
                    definition.standardOrderFlag);
    }
    // The visit's id lives in the second text, which the serving and the funnel read.
    visit.auxText = definition.id;
    visit.badReactionId = definition.reactionBad;
    visit.averageReactionId = definition.reactionMediocre;
    visit.goodReactionId = definition.reactionGood;
    // Any negative value becomes exactly -1, so there is a single mark for "no score"; zero stays
    // a real score.
    visit.specialScore = definition.customerValue1 >= 0 ? static_cast<float>(definition.customerValue1) : -1.0f;
    visit.priceAmount = definition.customerValue2;
    visit.rewardAmount = definition.customerValue3;
    visit.castleNight = definition.customerFlag;
    if (!generated) {
        visit.dialogueId = definition.dialogue;
        visit.gender = definition.voice;
        visit.characterName = definition.character;
        visit.appearance = definition.character;
        // The stewards come as one group figure, and their challenges know them as one steward.
        if (definition.character == "!Stewards") visit.characterName = "Steward";
        visit.companions = definition.companions;
        visit.tags.clear();
        for (const ConditionTerm& term : definition.conditions) visit.tags.push_back(term.name);
        // The winter figure is used when its sheet is already loaded, and the suffix is not added
        // twice. Only the appearance changes: "baker" becomes "baker-winter", while characterName
        // stays "baker".
        if (SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active() && !visit.noWinterOutfit &&
            visit.appearance.find("-winter") == std::string::npos &&
            SheetHolds::getInstance()->isLoaded(visit.appearance + "-winter"))
            visit.appearance += "-winter";
    }
    // Comes after the orders, because it replaces the order number set there with the definition's
    // plain number, without the offset.
    for (const ConditionTerm& term : definition.conditions) {
        if (term.name != "dracula_castle") continue;
        visit.castleNight = true;
        visit.orderId = definition.number;
    }
    visit.isStoryVisit = true;
    visit.recordsServedPizzas = true;
    return visit;
}

// Builds a customer who asks for one topping and places no order: the request has a single button,
// which leads to the reaction line.
CustomerVisit CounterVisitQueue::toppingVisit(int toppingId, int day) {
    namespace d = countervisitqueue_detail;
    CustomerPool* pool = CustomerPool::getInstance();
    QuestSystem* visits = QuestSystem::getInstance();
    // The pool's meat-refusing lookalikes are passed over, but only for as many draws as the pool holds: a
    // pool of nothing else then sends a generated customer instead of drawing forever.
    std::string id = pool->next(*visits);
    size_t redraws = 0;
    const size_t poolSize = pool->customers().size();
    while (d::listed(d::kNoToppingCustomers, id) && redraws < poolSize) {
        id = pool->next(*visits);
        ++redraws;
    }
    // Reached with an empty id when the pool gave nobody, or with a listed one when the redraws
    // ran out. A pool of ten allows ten redraws after the first draw.
    if (id.empty() || d::listed(d::kNoToppingCustomers, id)) return generatedVisit(day);
    CustomerVisit visit;
    visit.appearance = visit.characterName = id;
    visit.gender = CustomerVoices::customerGender(id);
    visit.noWinterOutfit = true;
    const std::string request = d::fillToppingName(CustomerReactions::specialToppingRequestLine(), toppingId);
    const std::string reaction = d::fillToppingName(CustomerReactions::lockedToppingLine(), toppingId);
    DialogueSystem* lines = DialogueSystem::getInstance();
    // The reaction is registered before the request, since the "Sorry" button needs its id as the
    // line to go to.
    const std::string reactionId = lines->addGeneratedLine(DialogueOption(), DialogueOption(), reaction, "");
    const DialogueOption sorry(Character::KindOkay, reactionId, I18N::translate("Sorry", "Dialog button label"));
    visit.dialogueId = lines->addGeneratedLine(sorry, DialogueOption(), request, "");
    visit.recordsServedPizzas = true;
    return visit;
}

// Turns an app order into a courier's visit. The look combines the gender code with 1 or 2, and
// the order's payment becomes the visit's price.
CustomerVisit CounterVisitQueue::deliveryAppVisit(const DeliveryOrder& order) {
    CustomerVisit visit;
    visit.gender = randomInt(2);
    visit.appearance = visit.characterName =
        "duvire_" + CustomerVoices::genderToCode(visit.gender) + std::to_string(1 + randomInt(2));
    visit.auxText = "DuVire";
    visit.tags = {"duvire"};
    visit.priceAmount = order.payment;
    // The order's recipe titles, each read as its recipe's pizzas.
    GameManager* manager = GameManager::getInstance();
    // One title can stand for several pizzas, so the visit's order list may be longer than the
    // list of titles. The line below is chosen by the number of titles.
    for (const std::string& title : order.pizzas)
        for (const ZuzuzOrder& pizza : parseOrderSpec(RecipeCatalogue::of(*manager).codesByTitle(title)))
            visit.orders.push_back(pizza);
    char dialogue[40];
    if (order.pizzas.size() < 2) {
        std::snprintf(dialogue, sizeof dialogue, "duvire_come_single%d", 1 + randomInt(7));
    } else {
        int number = 1 + randomInt(11);
        if (number == 9 && randomInt(2) == 0) number = 8;
        // Line 7 speaks of "a little of everything": an order of one recipe gets line 8's plain words instead.
        if (number == 7 && std::all_of(order.pizzas.begin(), order.pizzas.end(),
                                       [&order](const std::string& title) { return title == order.pizzas.front(); }))
            number = 8;
        std::snprintf(dialogue, sizeof dialogue, "duvire_come_multiple%d", number);
    }
    visit.dialogueId = dialogue;
    visit.recordsServedPizzas = true;
    return visit;
}

// The fallback customer, used when no planned visit is due and when a topping request finds no
// suitable figure. The character is marked for today after the builder has run, because the
// appearance is not known before. Unlike visits made from a definition, this one does not count as
// a story visit.
CustomerVisit CounterVisitQueue::generatedVisit(int day) {
    CustomerVisit visit;
    CustomerVisitBuilder(*GameManager::getInstance(), *PlayerProfile::getInstance(), *OrderQueue::getInstance(),
                         *CustomerPool::getInstance())
        .create(visit, day, 0, -1, false);
    visit.isStoryVisit = false;
    visit.recordsServedPizzas = true;
    QuestSystem::getInstance()->markCharacterToday(visit.appearance);
    return visit;
}
