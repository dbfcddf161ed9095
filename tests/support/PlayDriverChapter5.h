#pragma once
// The play driver's hands for chapter 5, asked beside the counter day's (PlayDriverDay) as its first handlers:
// each morning the tablet on the counter and its collection app, where the player calls the first character the
// story waits for (the counter brings the appointment) and takes the day's free visit of a character's place;
// in a place, a talk with its host answered as the story goes on, the props the guide's sparkle marks and the
// place's finds tapped, and the way out by the back button and Leave; at the counter and in a place, a visitor
// who asks to be shown something gets the first piece of evidence from the strip, and one who sells hints is
// asked for the free one; a found item's screen is put away with a tap, and a cutscene is watched to its end.
//
//     test_support::PlayDriverChapter5 chapter5;
//     chapter5.morningRound();
//     PlayDriver::dayLoop(chapter5.handlers() + hands.handlers(...), ...);
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/GotDecorPopup.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game/garden/GardenBedRules.h"
#include "game/garden/GardenShop.h"
#include "game/story/CharacterCalls.h"
#include "game/story/PromoAdWeek.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenBedLayer.h"
#include "garden/GardenDecorController.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "night/NMVItem.h"
#include "quests/MypadLayer.h"
#include "story/Ch4PromoAdLayer.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/PromoAdItem.h"
#include "story/SceneKehShop.h"
#include "story/StoryCutscene.h"
#include "story/VisitingScene.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverDay.h"
#include "support/PlayDriverKitchen.h"
#include "support/PlayDriverLate.h"
#include "support/PlayDriverNight.h"
#include "support/PlayDriverTablet.h"
#include "support/StoryAnswers.h"
#include "support/TopmostHit.h"
#include "ui/AdvButton.h"
#include "ui/PopupView.h"
#include "ui/PromptLayer.h"

namespace test_support {

class PlayDriverChapter5 {
public:
    using Handler = PlayDriver::Handler;

    // ---- the morning's tablet -------------------------------------------------------------------------------
    enum class App { Opened, NotYet, Failed };
    // The tablet on the counter tapped open and its collection app opened. Until the story gives the app its
    // icon the tablet is put away again (NotYet).
    static App openCollectionApp() {
        CounterLayer* counter = PlayDriver::shownOfKind<CounterLayer>();
        CounterQuestTablet* device = counter ? counter->getShopInterior()->getMypadDevice() : nullptr;
        if (!device || !PlayDriver::showing(device->getDevice())) return App::Failed;
        PlayDriver::tapAt(PlayDriver::middleOf(device->getDevice()));
        if (!PlayDriver::waitUntil([] { return PlayDriverTablet::tablet() != nullptr; }, 3.0f)) return App::Failed;
        PlayDriver::pass(1.0f);
        AdvButton* icon = PlayDriverTablet::tablet()->getIcon(MypadLayer::kCollection);
        if (!icon || !PlayDriver::showing(icon)) {
            PlayDriverTablet::putAway();
            return PlayDriverTablet::tablet() ? App::Failed : App::NotYet;
        }
        if (!PlayDriverTablet::openApp(MypadLayer::kCollection)) return App::Failed;
        return PlayDriver::waitFor("investigation", 3.0f) ? App::Opened : App::Failed;
    }

    // The app's close button, and the tablet put away; true once the counter shows again.
    static bool closeCollectionApp() {
        auto* app = dynamic_cast<Ch5InvestigationLayer*>(PlayDriver::shown("investigation"));
        if (app && app->getCloseButton()) {
            PlayDriver::tap(app->getCloseButton());
            PlayDriver::pass(1.0f);
        }
        if (PlayDriverTablet::tablet()) PlayDriverTablet::putAway();
        return PlayDriver::waitUntil([] { return !PlayDriver::onScreen("investigation"); }, 3.0f);
    }

    // The morning's round in the app: one call (the first character whose call the player has not made at the
    // story's present step) and, while today's visit is free, one visit (the first such character's). Returns
    // whether a visit was opened (its place then shows).
    bool morningRound() {
        if (PlayerProfile::getInstance()->getCurrentChapter() != 5) return false;
        const App app = openCollectionApp();
        if (app == App::NotYet) return false;
        if (app == App::Failed) {
            ADD_FAILURE() << "the collection app opens from the counter's tablet; the screen shows "
                          << PlayDriver::screenOutline(3);
            return false;
        }
        // The app's lesson points at what to press first (Octavia's call): followed while it shows.
        PlayDriver::pass(1.0f);
        for (int taps = 0; taps < kGuideTaps && followGuide(); ++taps) {}
        if (!PlayDriver::shown("investigation")) return PlayDriver::shownOfKind<VisitingScene>() != nullptr;
        PlayerProfile& profile = *PlayerProfile::getInstance();
        const std::string story = profile.getStoryProgress("Ch5");
        bool called = false;
        for (const Ch5CharacterInfo& info : CSVManager::getInstance()->getCh5CharacterInfoList()) {
            const std::string& id = info.name;
            const std::string once = id + "|" + character_calls::lookupStep(id) + "|" + story;
            if (done_.count(once)) continue;
            if (!called && PlayDriver::shown("call_" + id)) {
                if (!pressInProfile(id, "call_" + id)) continue;
                done_.insert(once);
                called = true;
                ++calls;
                lastCall = id;
                continue;
            }
            if (profile.getCh5CharacterVisited() == 0 && PlayDriver::shown("visit_" + id)) {
                auto* button = dynamic_cast<AdvButton*>(PlayDriver::shown("visit_" + id));
                if (!button || !button->isEnabled()) continue;
                if (!pressInProfile(id, "visit_" + id)) continue;
                done_.insert(once);
                ++visits;
                lastVisit = id;
                return PlayDriver::waitUntil([] { return PlayDriver::shownOfKind<VisitingScene>() != nullptr; }, 5.0f);
            }
        }
        closeCollectionApp();
        return false;
    }

    // One tap where the guide points, once its overlay listens; false when no guide shows.
    bool followGuide() {
        if (!PlayDriverLate::shownGuide()) return false;
        PlayDriverKitchen::waitOutGuideOverlay();
        TutorialOverlay* overlay = PlayDriverLate::shownGuide();
        if (!overlay) return true;
        PlayDriver::tapAt(PlayDriverLate::guidePoint(overlay));
        ++guidedTaps;
        PlayDriver::pass(0.6f);
        return true;
    }

    // ---- a visit to a character's place ---------------------------------------------------------------------
    // One step of a visit while a place shows: its found item's screen and prompts first, then the host's talk,
    // the place's finds, and the way out. False when no place shows.
    bool playVisit() {
        VisitingScene* place = PlayDriver::shownOfKind<VisitingScene>();
        if (!place) return false;
        if (closeGotItem()) return true;
        if (auto* prompt = dynamic_cast<PromptLayer*>(PlayDriver::shown("leavePrompt"))) {
            // The back button asks first: Leave.
            PlayDriver::tap(prompt->getAcceptButton());
            PlayDriver::pass(1.5f);
            return true;
        }
        if (auto* popup = PlayDriver::shownOfKind<PopupView>(); popup && popup->getName() != "leavePrompt") {
            // A word from the place (the host lets the player search it): read and closed.
            PlayDriver::pass(0.5f);
            if (!PlayDriver::tap(PlayDriver::shown("close", popup))) PlayDriver::pass(0.5f);
            PlayDriver::pass(0.5f);
            return true;
        }
        if (PlayDriver::shown("leaveCurtain")) {
            PlayDriver::pass(0.5f);
            return true;
        }
        if (place->getBusyState() != VisitingScene::kIdle) {
            // A talk: answered once its answers show.
            if (!answerTalk()) PlayDriver::pass(0.25f);
            return true;
        }
        if (place != place_.get()) {
            place_ = place;
            talked_ = false;
            tapped_.clear();
        }
        Character* host = place->getFullBodyFigure();
        if (!talked_ && host && place->isFigureClickable() && PlayDriver::showing(host)) {
            talked_ = true;
            PlayDriver::tapAt(onFigure(host));
            PlayDriver::pass(2.0f);
            return true;
        }
        if (place->isInvestigationVisit() && tapFind(place)) return true;
        // Nothing more to do here: the back button, and Leave. While the talk's bars still cover it (a gift on
        // its way), the player waits.
        engine::Node* back = place->getBackButton();
        if (PlayDriver::showing(back) && !TopmostHit::reaches(back, PlayDriver::middleOf(back))) {
            PlayDriver::pass(0.25f);
            return true;
        }
        if (PlayDriver::tap(back)) {
            PlayDriver::pass(0.5f);
            return true;
        }
        return false;
    }

    // ---- visitors who ask to be shown something ---------------------------------------------------------------
    // A bubble that offers to show evidence or a hint for gems (at the counter or in a place), or that a place's
    // host speaks: answered as the story goes on, a free answer before a hint for gems; to show something, the
    // first piece in the strip is picked first.
    bool answerTalk() {
        const std::vector<engine::Node*> answers = PlayDriver::shownWithPrefix("answer_");
        if (answers.empty()) return false;
        Character* speaker = PlayDriverDay::characterOf(answers.front());
        if (!speaker) return false;
        const bool inPlace = PlayDriver::shownOfKind<VisitingScene>() != nullptr;
        bool offersEvidence = false, offersPaidHint = false;
        for (engine::Node* answer : answers) {
            offersEvidence |= answer->getTag() == Character::KindSubmit;
            offersPaidHint |=
                answer->getTag() == Character::KindCh5Hint || answer->getTag() == Character::KindVisitingStay;
        }
        if (!inPlace && !offersEvidence && !offersPaidHint) return false;
        PlayDriverKitchen::waitOutGuideOverlay();
        std::vector<std::string> targets;
        std::vector<engine::Node*> nodes;
        for (engine::Node* answer : answers) {
            // A hint or a longer stay for gems is left while a free answer goes on.
            const bool paid =
                answer->getTag() == Character::KindCh5Hint || answer->getTag() == Character::KindVisitingStay;
            if (paid && answers.size() > 1) continue;
            const size_t number = size_t(std::atoi(answer->getName().c_str() + 7));
            targets.push_back(number < speaker->answerTargets.size() ? speaker->answerTargets[number] : "");
            nodes.push_back(answer);
        }
        const int at = storyAnswer(targets);
        engine::Node* chosen = at < 0 || nodes.empty() ? answers.front() : nodes[size_t(at)];
        if (chosen->getTag() == Character::KindSubmit && !pickEvidence()) {
            // Nothing to show: the other answer that goes on.
            for (engine::Node* answer : nodes)
                if (answer->getTag() != Character::KindSubmit) chosen = answer;
        }
        if (chosen->getTag() == Character::KindSubmit) ++evidenceShown;
        PlayDriver::tap(chosen);
        PlayDriver::pass(0.5f);
        return true;
    }

    // The first piece of evidence in the strip that shows, picked; false when the strip shows none.
    static bool pickEvidence() {
        engine::Node* panel = PlayDriver::shown("evidencePanel");
        if (!panel) return false;
        const std::vector<engine::Node*> pieces = PlayDriver::shownWithPrefix("evidence_", panel);
        for (engine::Node* piece : pieces) {
            if (!dynamic_cast<AdvButton*>(piece)) continue;
            PlayDriver::tapAt(PlayDriver::middleOf(piece));
            PlayDriver::pass(0.3f);
            return true;
        }
        return false;
    }

    // A cutscene of the story plays to its end; nothing beneath it is pressed meanwhile.
    static bool watchCutscene() {
        if (!PlayDriver::shownOfKind<StoryCutscene>()) return false;
        PlayDriver::pass(0.5f);
        return true;
    }

    // A host's notice that the player may search their place (it comes at the counter too): read and closed.
    static bool closeNotice() {
        engine::Node* notice = PlayDriver::shown("permissionNotice");
        if (!notice) return false;
        PlayDriver::pass(0.5f);
        if (!PlayDriver::tap(PlayDriver::shown("close", notice))) PlayDriver::pass(0.5f);
        PlayDriver::pass(0.5f);
        return true;
    }

    // The bears' lesson leads into the social hub and ends back at the counter: once the guide points at nothing
    // more there, the hub is closed by its own button.
    static bool leaveSocialHub() {
        if (!PlayDriver::shown("social_hub") || PlayDriverLate::shownGuide()) return false;
        PlayDriver::pass(0.5f);
        return PlayDriverTablet::leaveApp();
    }

    // A decoration handed over as a gift: collected.
    static bool collectGift() {
        auto* gift = PlayDriver::shownOfKind<GotDecorPopup>();
        if (!gift || !PlayDriver::showing(gift->getCollectButton())) return false;
        PlayDriver::pass(0.5f);
        PlayDriver::tap(gift->getCollectButton());
        PlayDriver::pass(0.5f);
        return true;
    }

    // The title card that closes the chapter (shown over the counter once the finale's choice is taken): read,
    // then closed.
    static bool closeTitleCard() {
        engine::Node* card = PlayDriver::shown("titlePopup");
        engine::Node* close = card ? PlayDriver::shown("close", card) : nullptr;
        if (!close) return false;
        PlayDriver::pass(0.5f);
        PlayDriver::tap(close);
        PlayDriver::pass(0.5f);
        return true;
    }

    // Dr. Price's weekly chooser of adverts, which he still brings in chapter 5 while his chapter-4 weeks are owed.
    // A boss week's chooser has a close button and asks for nothing: closed, as a careful player keeps the money
    // for the shop. The set weeks' offer no way out but a card: the cheapest one's price pressed. (Left open, the
    // chooser keeps him at the counter and the day's later visitors behind him until closing.)
    static bool choosePromoAd() {
        auto* chooser = dynamic_cast<Ch4PromoAdLayer*>(PlayDriver::shown("promoAds"));
        if (!chooser || chooser->isClosing()) return false;
        PlayDriver::pass(0.5f);
        if (PlayDriver::showing(chooser->getCloseButton())) {
            PlayDriver::tap(chooser->getCloseButton());
            PlayDriver::pass(1.0f);
            return true;
        }
        AdvButton* cheapest = nullptr;
        int32_t lowest = 0;
        for (int slot = 0; slot < PromoAdWeek::kSlots; ++slot) {
            PromoAdItem* card = chooser->getCard(slot);
            AdvButton* button = card ? card->getButton() : nullptr;
            if (!button || !PlayDriver::showing(button)) continue;
            const int32_t price = PromoAdWeek::price(card->getAd().tier, false);
            if (!cheapest || price < lowest) {
                cheapest = button;
                lowest = price;
            }
        }
        if (!cheapest) return false;
        PlayDriver::tap(cheapest);
        PlayDriver::pass(1.0f);
        return true;
    }

    // A found item's screen: a tap anywhere puts it away.
    static bool closeGotItem() {
        if (!PlayDriver::shown("gotItem")) return false;
        PlayDriver::pass(0.5f);
        PlayDriver::tapAt(engine::Vec2(20, 20));
        PlayDriver::pass(0.5f);
        return true;
    }

    // ---- the garden, for a character's request of crops ------------------------------------------------------
    // A request of chapter 5's second act: the character, the topping asked for and the plant it grows on.
    struct Request {
        const char* character;
        int32_t topping;
        const char* plant;
    };
    // The request the story waits on while the stock is short of it (the app's profile of the character shows
    // the request and how much is still missing), or null.
    static const Request* openRequest() {
        static const Request requests[] = {
            {"revovure", 27, "figs"}, {"cicero", 28, "zucchini"}, {"keh", 29, "artichoke"}};
        PlayerProfile& profile = *PlayerProfile::getInstance();
        for (const Request& request : requests)
            if (profile.getCh5CallCharacterStep(request.character) == "request" &&
                ToppingStock::amount(profile, request.topping) < character_calls::kRequestAmount)
                return &request;
        return nullptr;
    }

    // At night: the seeds of the open request bought from the garden shop's lists (the sale's and the ones
    // always in stock) while the money covers them; how many bags.
    static int buySeeds(int32_t reserve) {
        const Request* request = openRequest();
        if (!request) return 0;
        int bought = 0;
        // The garden's tab opens on its first list; the other is a tab below it, pressed where it can be.
        if (!PlayDriver::tap(PlayDriver::shown("GARDEN"))) return 0;
        PlayDriver::pass(1.0f);
        for (const char* list : {"GARDEN_SEEDS", "GARDEN_SEEDS_REGULAR"}) {
            engine::Node* panel = PlayDriver::shown("panel_" + std::string(list));
            engine::Node* tab = PlayDriver::shown(list);
            // The tabs scroll in the shop's column like the seed bags in theirs.
            const std::optional<engine::Vec2> at =
                tab && tab->getParent() ? inWindow(tab, tab->getParent()->getParent()) : std::nullopt;
            if (!panel && at) {
                PlayDriver::tapAt(*at);
                PlayDriver::pass(1.0f);
                panel = PlayDriver::shown("panel_" + std::string(list));
            }
            if (!panel) continue;
            const bool regular = std::string(list) == "GARDEN_SEEDS_REGULAR";
            const GardenShop shop(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                                  *PlayerProfile::getInstance());
            for (engine::Node* node :
                 PlayDriver::shownWithPrefix(regular ? "gardenSeedRow" : "gardenOfferRow", panel)) {
                auto* row = dynamic_cast<NMVItem*>(node);
                const PlayerProfile::GardenStoreStock stock = regular ? shop.regularStock() : shop.saleStock();
                const int slot = node->getTag();
                if (!row || slot < 0 || slot >= int(stock.size()) || stock[size_t(slot)].first) continue;
                const GardenStoreItem item = shop.item(stock[size_t(slot)].second);
                if (item.plantName != request->plant || item.adMark == "gem" || item.adMark == "ad") continue;
                if (item.number5 > PlayerProfile::getInstance()->getFunds() - reserve) continue;
                const std::optional<engine::Vec2> buy = bringIntoView(row->getBuyButton(), panel);
                if (!buy) continue;
                PlayDriver::tapAt(*buy);
                PlayDriver::pass(1.0f);
                PlayDriverNight::payOnCard();
                ++bought;
            }
        }
        return bought;
    }

    // In the morning: into the garden from the counter, each open bed's ripe plants picked and its empty slots
    // sown with the open request's seeds, and back to the counter. False when the garden did not open.
    bool tendGarden() {
        const Request* request = openRequest();
        const int32_t seed = request ? CSVManager::getInstance()->getPlantIdByName(request->plant) : -1;
        PlayerProfile& profile = *PlayerProfile::getInstance();
        if (seed < 0 || !anythingToDo(seed)) return true;
        if (!PlayDriver::tap(PlayDriver::shown("gardenButton"))) return false;
        if (!PlayDriver::waitUntil([] { return PlayDriver::shownOfKind<CounterGardenLayer>() != nullptr; }, 5.0f))
            return false;
        PlayDriver::pass(1.5f);
        for (int bed = 0; bed < kBeds; ++bed) {
            auto* garden = PlayDriver::shownOfKind<CounterGardenLayer>();
            if (!garden || !profile.isCounterGardenBedUnlocked(bed)) continue;
            const std::vector<engine::Sprite*> icons = garden->getPicture()->getBedIcons();
            if (size_t(bed) >= icons.size() || !icons[size_t(bed)]) continue;
            PlayDriver::tapAt(PlayDriver::middleOf(icons[size_t(bed)]));
            if (!PlayDriver::waitUntil([] { return PlayDriver::shownOfKind<GardenBedLayer>() != nullptr; }, 3.0f))
                continue;
            PlayDriver::pass(0.5f);
            GardenBedLayer* close = PlayDriver::shownOfKind<GardenBedLayer>();
            for (int slot = 0; slot < kSlots; ++slot) {
                if (profile.getGardenBed(bed, slot).plantState != garden_bed::kGrown) continue;
                PlayDriver::tapAt(close->slotOnScreen(slot));
                PlayDriver::pass(0.5f);
                ++harvests;
            }
            for (int slot = 0; slot < kSlots && profile.getCounterGardenSeed(seed) > 0; ++slot) {
                if (garden_bed::isPlanted(profile.getGardenBed(bed, slot))) continue;
                if (close->getSelectedSeed() != seed) {
                    const std::optional<engine::Vec2> bag =
                        bringIntoView(close->findSeedButton(seed), PlayDriver::shown("scrollwindow"));
                    if (!bag) break;
                    PlayDriver::tapAt(*bag);
                    PlayDriver::pass(0.3f);
                }
                PlayDriver::tapAt(close->slotOnScreen(slot));
                PlayDriver::pass(0.3f);
                if (garden_bed::isPlanted(profile.getGardenBed(bed, slot))) ++sown;
            }
            PlayDriver::tap(close->getBackButton());
            PlayDriver::waitUntil([] { return PlayDriver::shownOfKind<CounterGardenLayer>() != nullptr; }, 3.0f);
            PlayDriver::pass(0.5f);
        }
        if (auto* garden = PlayDriver::shownOfKind<CounterGardenLayer>()) PlayDriver::tap(garden->getBackButton());
        return PlayDriver::waitFor("counter", 5.0f);
    }

    int harvests = 0, sown = 0;

    // The handlers, asked before the counter day's own.
    std::vector<Handler> handlers() {
        return {[] { return watchCutscene(); },  [] { return closeNotice(); },          [] { return collectGift(); },
                [] { return closeTitleCard(); }, [this] { return makeSealingPizza(); }, [this] { return playVisit(); },
                [] { return closeGotItem(); },   [this] { return answerTalk(); },       [] { return leaveSocialHub(); },
                [] { return choosePromoAd(); }};
    }

    // Keh's sealing pizza, once his kitchen is open on it: no dough ball to lay, the crust already on the spot.
    // Nothing goes on it; it rides his oven (a freezer) as often as the ticket's freeze level asks, is left uncut
    // as the ticket says, and is boxed.
    bool makeSealingPizza() {
        auto* shop = PlayDriver::shownOfKind<SceneKehShop>();
        KitchenLayer* kitchen = shop ? shop->getKitchen() : nullptr;
        if (!kitchen || !kitchen->isKitchenOpen()) {
            sealingMade_ = false;
            return false;
        }
        if (sealingMade_ || kitchen->getOrders().empty()) return false;
        auto* pizza = dynamic_cast<Zuzuz*>(PlayDriverKitchen::newestPizza());
        if (!pizza) return false;
        const engine::Vec2 at = PlayDriver::middleOf(pizza);
        const engine::Size window = PlayDriver::windowSize();
        if (at.y < 0 || at.y > window.height) return false;  // the drawer is still coming up
        sealingMade_ = true;
        ++sealingPizzas;
        const ZuzuzOrder order = kitchen->getOrders().front();
        for (int pass = 0; pass < kSealingPasses && pizza->freezeLevel < order.requiredFreezeLevel; ++pass) {
            // After a ride the pizza waits at the oven's far end: the kitchen is scrolled to it first.
            PlayDriverKitchen::bringIntoView(pass == 0 ? PlayDriver::shown("ovenBelt") : pizza);
            PlayDriverKitchen::carry(pizza, PlayDriverKitchen::beltEntry());
            PlayDriverKitchen::rideBelt(pizza);
        }
        EXPECT_GE(pizza->freezeLevel, order.requiredFreezeLevel) << "Keh's oven freezes the sealing pizza";
        PlayDriverKitchen::bringIntoView(PlayDriver::shown("cuttingTable"));
        PlayDriverKitchen::carry(pizza, PlayDriverKitchen::cuttingBoard());
        PlayDriver::pass(1.0f);
        for (int i = 0; i < order.slices / 2; ++i)
            PlayDriverKitchen::cut(10.0f + 180.0f * float(i) / float(order.slices / 2));
        PlayDriver::pass(1.0f);
        EXPECT_TRUE(PlayDriver::shown("zuzuzBox")) << "a box waits for the sealing pizza";
        PlayDriverKitchen::carry(pizza, PlayDriverKitchen::boxingSpot());
        PlayDriver::pass(0.6f);
        return true;
    }
    int sealingPizzas = 0;

    // Lets go of the place it remembers (before the harness is reset).
    void forget() { place_ = nullptr; }

    // The garden's beds and each bed's slots.
    static constexpr int kBeds = 4;
    static constexpr int kSlots = 6;
    // Drags of a list a row may take to come into view.
    static constexpr int kListDrags = 10;
    // Taps a lesson in the app may take.
    static constexpr int kGuideTaps = 12;
    // Rides through Keh's oven a sealing pizza may take.
    static constexpr int kSealingPasses = 4;

    int calls = 0, visits = 0, evidenceShown = 0, guidedTaps = 0;
    std::string lastCall, lastVisit;

private:
    // A node of a list that scrolls in its window (a seed bag, a shop row's buy button): the list dragged until
    // the node's middle (or another point of it) lies inside the window, where a press reaches it; that point, or
    // none when it cannot be brought there. (A frame drawn around a list counts as covering it for TopmostHit,
    // which knows no clipping: the window's box is the test here.)
    static std::optional<engine::Vec2> bringIntoView(engine::Node* bag, engine::Node* window) {
        if (!bag || !window) return std::nullopt;
        const auto pressable = [bag, window] { return inWindow(bag, window); };
        for (int drag = 0; drag < kListDrags; ++drag) {
            if (const std::optional<engine::Vec2> point = pressable()) return point;
            const engine::Vec2 at = PlayDriver::middleOf(bag);
            const engine::Vec2 low = window->convertToWorldSpace(engine::Vec2::ZERO);
            const engine::Vec2 high = window->convertToWorldSpace(
                engine::Vec2(window->getContentSize().width, window->getContentSize().height));
            const engine::Vec2 middle = (low + high) * 0.5f;
            // A node past one edge of the window comes in with the list dragged away from that edge.
            engine::Vec2 move;
            if (at.x > high.x || at.x < low.x) move.x = (at.x > high.x ? -0.3f : 0.3f) * (high.x - low.x);
            else move.y = (at.y < middle.y ? 0.15f : -0.15f) * (high.y - low.y);
            PlayDriver::drag(middle, middle + move, 12);
            PlayDriver::pass(0.5f);
        }
        return pressable();
    }

    // A point of the node inside the window's box on the screen (a press outside it is clipped away), or none.
    static std::optional<engine::Vec2> inWindow(engine::Node* node, engine::Node* window) {
        if (!node || !window || !PlayDriver::showing(node)) return std::nullopt;
        const engine::Vec2 low = window->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high =
            window->convertToWorldSpace(engine::Vec2(window->getContentSize().width, window->getContentSize().height));
        for (float fy : {0.5f, 0.65f, 0.35f, 0.8f, 0.2f})
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                const engine::Vec2 point = PlayDriver::pointOf(node, fx, fy);
                if (point.x > low.x && point.x < high.x && point.y > low.y && point.y < high.y) return point;
            }
        return std::nullopt;
    }

    // Whether the garden has something of the request's crop to look after: its seeds, or its plants growing.
    static bool anythingToDo(int32_t seed) {
        PlayerProfile& profile = *PlayerProfile::getInstance();
        if (profile.getCounterGardenSeed(seed) > 0) return true;
        for (int bed = 0; bed < kBeds; ++bed) {
            if (!profile.isCounterGardenBedUnlocked(bed)) continue;
            for (int slot = 0; slot < kSlots; ++slot)
                if (profile.getGardenBed(bed, slot).seedType == seed) return true;
        }
        return false;
    }

    // The character's card on the Characters tab opens its profile, where the button is pressed.
    static bool pressInProfile(const std::string& id, const std::string& button) {
        PlayDriver::tap(PlayDriver::shown("tab_character"));
        PlayDriver::pass(0.3f);
        if (!PlayDriver::tap(PlayDriver::shown("card_" + id))) return false;
        PlayDriver::pass(0.5f);
        engine::Node* profile = PlayDriver::shown("profile_" + id);
        if (!profile || !PlayDriver::tap(PlayDriver::shown(button, profile))) return false;
        PlayDriver::pass(0.5f);
        // Back to the cards for the next character.
        if (PlayDriver::shown("investigation")) PlayDriver::tap(PlayDriver::shown("back"));
        PlayDriver::pass(0.3f);
        return true;
    }

    // A point low on the host's right side, clear of the props around them.
    static engine::Vec2 onFigure(Character* host) {
        const engine::Rect box = host->getBoundingBox();
        return host->getParent()->convertToWorldSpace(
            engine::Vec2(box.getMaxX() - 0.06f * box.size.width, box.getMinY() + 0.2f * box.size.height));
    }

    // One of the place's finds tapped once: a prop the guide's sparkle marks, then the place's hotspots.
    bool tapFind(VisitingScene* place) {
        std::vector<engine::Node*> finds = PlayDriver::shownWithPrefix("goldenSparkle", place);
        for (engine::Node* spot : PlayDriver::shownWithPrefix("hotspot_", place)) finds.push_back(spot);
        for (engine::Node* find : finds) {
            if (tapped_.count(find)) continue;
            tapped_.insert(find);
            PlayDriver::tapAt(PlayDriver::middleOf(find));
            ++findsTapped;
            PlayDriver::pass(0.5f);
            return true;
        }
        return false;
    }

    std::set<std::string> done_;  // "character|step|story" of each call or visit made
    engine::RefPtr<VisitingScene> place_;
    bool talked_ = false;
    bool sealingMade_ = false;
    std::set<engine::Node*> tapped_;

public:
    int findsTapped = 0;
};

}  // namespace test_support
