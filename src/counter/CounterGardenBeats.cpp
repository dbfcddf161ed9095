// The counter's garden beats: the visitors who teach the garden point at the garden button and start their
// lesson, and when the player comes back at the lesson's end the visitor goes on and hands over the first
// harvest. The farmer also starts a harvest quest and gives jalapenos.
#include "core/GardenBeds.h"
#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/CounterTutorialHints.h"
#include "decor/ShopInteriorController.h"
#include "characters/Character.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "game/garden/GardenBeats.h"
#include "game/ToppingStock.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"

namespace counter_garden_beats_detail {

constexpr const char* kGardenButton = "GARDEN";
// The garlic lesson harvests from this slot first; when it is bare the lesson begins at the shovel.
constexpr int kGarlicBed = 2;
constexpr int kGarlicSlot = 1;

}  // namespace counter_garden_beats_detail

namespace cgb = counter_garden_beats_detail;

void CounterLayer::pointAtGarden(int lesson) {
    const auto kind = static_cast<garden_beats::Lesson>(lesson);
    CounterEventButtonLayer* row = hud_.eventButtons;
    if (!row) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    bool garlicSlotEmpty = false;
    if (kind == garden_beats::Lesson::Garlic) {
        const GardenBeds beds = profile->loadCounterGarden();
        const size_t at = static_cast<size_t>(cgb::kGarlicBed * GardenBeds::kSlotsPerBed + cgb::kGarlicSlot);
        garlicSlotEmpty = at < beds.slots.size() && beds.slots[at].seedType == -1;
    }
    const garden_beats::LessonStart start = garden_beats::lessonStart(kind, garlicSlotEmpty);
    if (start.ensureGardenButton) row->addGardenButton(true);
    engine::Node* button = row->findButton(cgb::kGardenButton);
    if (!button) return;
    button->setVisible(true);
    row->layoutButtons();
    refreshEventButtons();

    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->step = start.firstStep;
    tutorial->active = true;
    if (start.bedToOpen >= 0) profile->unlockCounterGardenBed(start.bedToOpen);

    counter_hints::pointAtGardenButton(this, getScene(), button);
    if (kind == garden_beats::Lesson::Garlic) profile->setBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", true, true);
}

void CounterLayer::startFarmerHarvestQuest() {
    garden_beats::startFarmerQuest(*PlayerProfile::getInstance());
    getEventDispatcher()->dispatchCustomEvent("GARDEN_CHECK");
}

void CounterLayer::giveFarmerJalapenos() {
    if (const auto stock = garden_beats::farmerJalapenoStock(
            ToppingStock::amount(*PlayerProfile::getInstance(), garden_beats::kJalapenoTopping)))
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), garden_beats::kJalapenoTopping, *stock);
}

void CounterLayer::finishGardenLesson() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (!garden_beats::isReturnStep(tutorial->step)) return;
    tutorial->nextStep();
    onBackFromGarden();
}

void CounterLayer::onBackFromGarden() {
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (!customer) return;
    const std::optional<garden_beats::ReturnBeat> beat = garden_beats::returnBeat(customer->getVisit().dialogueId);
    if (!beat) return;
    PlayerProfile::getInstance()->setBool(beat->doneFlag, true, true);
    customer->sayLine(beat->line);
    if (beat->toppingId >= 0) {
        ToppingStock::getInstance()->setAmount(
            *PlayerProfile::getInstance(), beat->toppingId,
            ToppingStock::amount(*PlayerProfile::getInstance(), beat->toppingId) + beat->amount);
    }
}
