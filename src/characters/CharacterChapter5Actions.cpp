// The action table's rows for chapter 5's counter story: N's hints, Flash's facts about the suspects, the
// suspects' topping requests, the special toppings, the act and dough steps, and the counter's chapter-5 beats
// (the arena's flight, the closing popup, the helper offer, the decorations). What each hint or fact says is
// worked out by game/story/InvestigationHints; the rows say it.
#include "characters/Character.h"
#include "characters/CharacterActionTable.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/story/InvestigationHints.h"
#include "game/toppings/PlayerToppings.h"

namespace character_chapter5_actions_detail {

using Rows = CharacterActionTable::Rows;
namespace hints = investigation_hints;

// Stores one row that drops the table's string argument and passes on just the character. The
// parameter is a plain function pointer, so a lambda given here must capture nothing; values such
// as topping ids come from the constants below. Assigning by key means a second row under the same
// action name replaces the first.
void addStep(Rows& rows, const char* action, void (*steps)(Character&)) {
    rows[action] = [steps](Character& character, std::string*) { steps(character); };
}

// A hint the character says, after which N's free hint waits again.
void addHint(Rows& rows, const char* action, std::string (*line)()) {
    rows[action] = [line](Character& character, std::string*) {
        // The line is worked out when the action runs, not when the table is filled, and before
        // the delay is rearmed, so its text reflects the state from before the rearm.
        const std::string said = line();
        hints::rearmHintDelay();
        character.sayLine(said);
    };
}

constexpr int kTruffle = 26;
constexpr int kFigs = 27, kZucchini = 28, kArtichokes = 29;
constexpr int kBaseballTeamChain = 106;
constexpr int kPosterDecor = 507, kGlobeDecor = 506;
constexpr int kArenaFlownBackground = 4;

}  // namespace character_chapter5_actions_detail

// Fills the caller's table; nothing in the rows runs until an action is triggered. Rows that need
// the hosting scene check the delegate first and skip that part without one. A scene that doesn't
// override the operation gets the empty default body, so the action passes silently there too.
void CharacterActionTable::addChapter5CounterRows(Rows& rows) {
    namespace d = character_chapter5_actions_detail;
    namespace hints = investigation_hints;
    using d::addStep;

    // The special toppings and the suspects' requests.
    addStep(rows, "do:unlock_truffle_temporary", [](Character& c) {
        if (c.delegate) c.delegate->unlockToppingForStory(d::kTruffle);
    });
    // Uses the same topping id as the temporary row; the delegate operation alone decides which
    // kind of unlock it is.
    addStep(rows, "do:unlock_truffle_permanent", [](Character& c) {
        if (c.delegate) c.delegate->unlockToppingForever(d::kTruffle);
    });
    addStep(rows, "do:setup_baseball_team", [](Character& c) {
        // The visit is counted even when no scene hosts the character. The chain is set up before
        // the customer is dismissed.
        c.countVisit();
        if (!c.delegate) return;
        c.delegate->setupVisitChain(d::kBaseballTeamChain);
        c.dismissAs(false);
    });
    addStep(rows, "do:unlock_fig", [](Character&) {
        GameManager* rules = GameManager::getInstance();
        // Figs alone record the day they were unlocked; the zucchini and artichoke rows below just
        // unlock. These three go through the profile rather than the delegate, so they work
        // without a hosting scene.
        PlayerProfile::getInstance()->setCh5FigStartDay(rules->getDay());
        PlayerToppings(*rules, *PlayerProfile::getInstance()).unlock(d::kFigs);
    });
    addStep(rows, "do:unlock_zucchini", [](Character&) {
        PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).unlock(d::kZucchini);
    });
    addStep(rows, "do:unlock_artichoke", [](Character&) {
        PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).unlock(d::kArtichokes);
    });
    addStep(rows, "do:ch5_submit_fig", [](Character&) { hints::submitRequest("revovure"); });
    addStep(rows, "do:ch5_submit_artichoke", [](Character&) { hints::submitRequest("keh"); });
    addStep(rows, "do:ch5_submit_zucchini", [](Character&) { hints::submitRequest("cicero"); });

    // N's hints. The paid one is charged only when the gems reach its price.
    addStep(rows, "do:ch5_hint", [](Character& c) {
        const hints::PaidHint hint = hints::paidHint();
        // An uncharged line is spoken as it is: no gems are taken and the free hint's delay is
        // left alone.
        if (!hint.charged) {
            c.sayLine(hint.line);
            return;
        }
        // The price is read before the charge, so a failed charge can show it in the popup. In
        // that case the hint is not spoken and the delay is not rearmed.
        const Price price = hints::paidHintPrice();
        if (!hints::chargePaidHint()) {
            if (c.delegate) c.delegate->showNotEnoughGems(price);
            return;
        }
        hints::rearmHintDelay();
        c.sayLine(hint.line);
    });
    d::addHint(rows, "do:ch5_general_hint", hints::generalHintLine);
    d::addHint(rows, "do:ch5_free_hint", hints::takeFreeHintLine);
    // The captureless lambda fixes the suspect's key, because addHint takes a function with no
    // arguments.
    d::addHint(rows, "do:ch5_hint_revovure", [] { return hints::suspectHintLine("revovure"); });
    d::addHint(rows, "do:ch5_hint_cicero", [] { return hints::suspectHintLine("cicero"); });
    d::addHint(rows, "do:ch5_hint_keh", [] { return hints::suspectHintLine("keh"); });
    addStep(rows, "do:enable_n_free_hint", [](Character&) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // A negative delay means the free hint is off. Enabling starts the count at 4 only from
        // that state: -1 becomes 4, while a running 2 stays 2, so repeating the action doesn't
        // lengthen the wait.
        if (profile->getChapter5NHintDelay() < 0) profile->setChapter5NHintDelay(4);
    });
    addStep(rows, "do:disable_n_free_hint", [](Character&) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Zero still counts as enabled, so 0 and above become -1, and a delay that is already
        // negative is left untouched.
        if (profile->getChapter5NHintDelay() > -1) profile->setChapter5NHintDelay(-1);
    });

    // Flash and his facts.
    addStep(rows, "do:start_flash_delay", [](Character&) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Unlike the hint delay above, this is set unconditionally, so running the action again
        // puts the count back to 3.
        profile->setChapter5FlashDelay(3);
        profile->setCh5CallCharacterStep("flash", "investigating");
    });
    addStep(rows, "do:flash_finished", [](Character&) { hints::finishFlash(); });
    // Facts are spoken directly instead of through addHint, so this row does not itself rearm N's
    // hint delay.
    addStep(rows, "do:get_random_fact_revovure", [](Character& c) { c.sayLine(hints::takeNextFactLine("revovure")); });
    addStep(rows, "do:get_random_fact_keh", [](Character& c) { c.sayLine(hints::takeNextFactLine("keh")); });
    addStep(rows, "do:get_random_fact_cicero", [](Character& c) { c.sayLine(hints::takeNextFactLine("cicero")); });

    // The acts, the dough and the seal.
    addStep(rows, "do:set_ch5_act_3", [](Character&) { PlayerProfile::getInstance()->setChapter5CurrentAct(3); });
    addStep(rows, "do:check_if_dough_found", [](Character&) { hints::checkDoughFound(); });
    addStep(rows, "do:check_seal_status", [](Character& c) { c.sayLine(hints::sealStatusLine()); });

    // What the hosting scene does: the arena, the closing popup, the offers.
    addStep(rows, "do:ZArena_cutscene", [](Character& c) {
        if (c.delegate) c.delegate->playZArenaCutscene();
    });
    addStep(rows, "do:open_artifacts_room", [](Character& c) {
        if (c.delegate) c.delegate->openArtifactsRoom();
    });
    addStep(rows, "do:zarena_fly", [](Character& c) {
        // The background is stored before the flight and outside the delegate check, so the
        // profile changes even when no scene is there to play it.
        PlayerProfile::getInstance()->setChapter5Background(d::kArenaFlownBackground);
        if (c.delegate) c.delegate->zarenaFly();
    });
    addStep(rows, "do:ch5_autobuddy_iap", [](Character& c) {
        if (c.delegate) c.delegate->ch5AutobuddyPurchase();
    });
    addStep(rows, "do:ch5_is_completed", [](Character& c) {
        // Shows the popup and nothing more; this row writes no chapter progress to the profile.
        if (c.delegate) c.delegate->showTitlePopup("chapter5_finish");
    });
    addStep(rows, "do:ch5_get_poster", [](Character& c) {
        if (c.delegate) c.delegate->unlockDecorWithPreview(d::kPosterDecor);
    });
    addStep(rows, "do:ch5_get_globe", [](Character& c) {
        if (c.delegate) c.delegate->unlockDecorWithPreview(d::kGlobeDecor);
    });
}
