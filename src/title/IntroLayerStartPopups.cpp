// The title's event greetings and hints: the start popups of the winter festival, Valentine's week and
// Grandpa Pi's visit that an event link opens, the prompt that tells how to unlock a locked chapter, and the
// Mother's-day dress of the play row.
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/EventStory.h"
#include "game/GameManager.h"
#include "title/IntroLayer.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PromptLayer.h"

namespace intro_start_popups_detail {
constexpr int kPopupZ = 1000;
// Below the start popups' 1000: when both hang on the title, the popup covers the hint.
constexpr int kHintZ = 100;
constexpr float kHintFadeSeconds = 0.3f;
const engine::Color3B kRewardTextColor(189, 40, 79);

// The popup's own close button, pressed as the player would: the popup leaves the way it always does.
void closeLikeItsButton(CustomizedPopupLayer* popup) {
    // ENDED is the stage of a finished press, the one on which buttons in the title act.
    popup->close(popup->getCloseButton(), engine::ui::Widget::TouchEventType::ENDED);
}

// The first half of each start popup: title, then picture. The caller adds its texts next and ends
// with finishStartPopup, since the popup is neither laid out nor on the title yet. Returns null
// when the popup can't be created, and callers then show nothing.
CustomizedPopupLayer* makeStartPopup(const std::string& title, const std::string& picture) {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return nullptr;
    popup->setTitle(title);
    popup->addContentNode(engine::Sprite::create(picture));
    return popup;
}

void finishStartPopup(IntroLayer* title, CustomizedPopupLayer* popup, const std::string& okay, const char* name) {
    // The popup owns the button and the button owns this callback, so a plain pointer is enough; a
    // counted one would make the popup keep itself alive.
    popup->addGreenButton(okay, [popup] { closeLikeItsButton(popup); });
    // Laid out only once the texts and the button are in, so whatever is to take part in the
    // layout must be added before this call.
    popup->layout();
    popup->setName(name);
    title->addChild(popup, kPopupZ);
}
}  // namespace intro_start_popups_detail

// Title and body come from the CSV popup lines by key, while the button's caption goes through the
// translator.
void IntroLayer::showValentines22StartPopup() {
    namespace d = intro_start_popups_detail;
    CSVManager* lines = CSVManager::getInstance();
    CustomizedPopupLayer* popup =
        d::makeStartPopup(lines->getPopupLine("vday22_event_start_popup_title"), "valentines22_event_ended.ccz");
    if (!popup) return;
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("vday22_event_start_popup_body"));
    d::finishStartPopup(this, popup, I18N::translate("Okay!", "default"), "valentinesStartPopup");
}

void IntroLayer::showGrandPiStartPopup() {
    namespace d = intro_start_popups_detail;
    CSVManager* lines = CSVManager::getInstance();
    CustomizedPopupLayer* popup =
        d::makeStartPopup(lines->getPopupLine("grandPi_event_start_popup_title"), "grandPi_start.ccz");
    if (!popup) return;
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("grandPi_event_start_popup_body_1"));
    // The second part of the body is a text of its own because it has another colour than the
    // first.
    popup->addColoredText(engine::TextHAlignment::CENTER, lines->getPopupLine("grandPi_event_start_popup_body_2"),
                          d::kRewardTextColor);
    d::finishStartPopup(this, popup, I18N::translate("Okay", "default"), "grandPiStartPopup");
    // The pointer is still good here: the title has taken the popup as its child.
    popup->addRibbonDecoration("speed_flag");
}

// Unlike the other two greetings, its wording stands here in the code and not in the CSV lines.
void IntroLayer::showWinterStartPopup() {
    namespace d = intro_start_popups_detail;
    CustomizedPopupLayer* popup =
        d::makeStartPopup(I18N::translate("'Tis The Season!", "Winter event start popup title"), "winter_start.ccz");
    if (!popup) return;
    popup->addText(engine::TextHAlignment::CENTER,
                   I18N::translate("The Winter Festival has arrived, bringing joyful tidings and presents from our "
                                   "furry feline friend, Duzader the Elf! So, fire up your ovens and get cozy: the "
                                   "holiday fun starts now!",
                                   "Winter event start popup description"));
    d::finishStartPopup(this, popup, I18N::translate("Okay!", "default"), "winterStartPopup");
}

// Takes the chapter the player is in, not the locked one: 1 gives "Complete Chapter 1 to unlock
// Chapter 2", while 2 gets a text of its own.
std::string IntroLayer::chapterLockedHintText(int chapter) {
    // Chapter 3 opens with the toppings and the steward's challenges, not with a finished story.
    if (chapter == 2)
        return I18N::translate("Unlock all the toppings and pass all steward challenges to reach Chapter 3!",
                               "How to unlock chapter 3 hint.");
    // The placeholders are numbered so that a translation may name the two chapters in another
    // order.
    return formatLocalized(I18N::translate("Complete Chapter %s1 to unlock Chapter %s2 for new story and toppings!",
                                           "Prompt popup description"),
                           std::to_string(chapter), std::to_string(chapter + 1));
}

void IntroLayer::showChapterLockedHint() {
    namespace d = intro_start_popups_detail;
    PromptLayer* prompt =
        PromptLayer::create(chapterLockedHintText(PlayerProfile::getInstance()->getCurrentChapter()),
                            I18N::translate("Okay", "Caption for button to close notification popup"), "", nullptr);
    if (!prompt) return;
    prompt->setName("chapterLockedHint");
    // Lets the prompt's opacity reach its children; without it the fade would leave the texts and
    // the button fully visible from the start.
    prompt->setCascadeOpacityEnabled(true);
    // Set before the prompt joins the title, so no frame shows it at full strength ahead of the
    // fade.
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kHintFadeSeconds));
    addChild(prompt, d::kHintZ);
}

// A null story counts as not active, so the result of a lookup can be passed without a check.
bool IntroLayer::mothersDayLookShows(const EventStory* story) { return story && story->isActive(); }

// Run it once for a built row, after locks and visibility are settled: it doesn't look for
// pictures added earlier, so a second run would stack another pair, and a button unlocked later
// stays plain.
void IntroLayer::dressPlayRowForMothersDay() {
    for (const auto& button : playRow_) {
        if (button->isLocked() || !button->isVisible()) continue;
        // The disabled look reuses the normal frame. PLIST means the names are frames of a loaded
        // sprite sheet, not files.
        button->loadTextures("mainmenu/yellow_normal", "mainmenu/yellow_pressed", "mainmenu/yellow_normal",
                             engine::ui::Widget::TextureResType::PLIST);
        // Read after the new textures are in, as they may change the button's size. For 200 by 100
        // the portrait's foot is at (100, 55) and the flowers' centre at (24, 15).
        const engine::Size size = button->getContentSize();
        engine::Sprite* behind = engine::Sprite::createWithSpriteFrameName("mainmenu/revovure_cropped");
        behind->setName("mothersDayPortrait");
        behind->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        behind->setPosition(size.width / 2, size.height * 0.55f);
        // Drawn behind the button's face, which hides the portrait's lower part; only what rises
        // over the top edge is seen.
        button->addChild(behind, -1);
        engine::Sprite* flowers = engine::Sprite::createWithSpriteFrameName("mainmenu/flowers");
        flowers->setName("mothersDayFlowers");
        flowers->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        flowers->setPosition(size.width * 0.12f, size.height * 0.15f);
        // In front of the face, near its lower left corner.
        button->addChild(flowers, 1);
    }
}
