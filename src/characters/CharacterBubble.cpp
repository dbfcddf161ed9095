// The speech bubble: the line revealed letter by letter while the mouth moves, the answer buttons (with a
// second page for help and refuse), and following the chosen answer's targets.
#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "characters/Character.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nMarks.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/achievements/AchievementSystem.h"
#include "game/money/Affordability.h"
#include "game/net/Analytics.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/ClipRectangleResize.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "core/AudioManager.h"
#include "ui/FloatingTextLayer.h"
#include "ui/TextFit.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"
#include "ui/MacroText.h"

namespace character_bubble_detail {

// The Valentine event, whose second visit may offer the pizza on the house.
constexpr const char* kValentineEvent = "ZUZUZ_MY_HEART";

const engine::Color3B kTextColor(79, 23, 29);
const engine::Color4B kCaptionColor(79, 23, 29, 255);
// One visible letter every 0.05 seconds is 20 letters a second, so 40 letters take 2 seconds, or
// about 0.67 once a tap has tripled the speed.
constexpr float kLetterSeconds = 0.05f;
constexpr float kBellPause = 1.5f;
constexpr float kCloseDelay = 1.0f;          // a line without answers closes this long after its last letter
constexpr float kHiddenAnswersDelay = 0.5f;  // the first tutorial day shows the answers this long after the text
constexpr float kTapSpeedUp = 3.0f;
constexpr float kLabelScale = 0.87f;
// The bubble shrinks its text by this step while it does not fit, but never below the floor.
constexpr float kShrinkStep = 0.95f;
// Starting from 0.87 and shrinking by 0.95 a step, the text can take 20 steps and ends near 0.312;
// the next step would give about 0.296 and is refused.
constexpr float kMinLabelScale = 0.3f;
// Marks a pause inside a line's text. showDialogue strips it from what the label shows but hands
// the unstripped text to revealByLetters, which turns it into a wait.
constexpr char kBell = '\x07';
constexpr const char* kForwardSound = "Audio/Button Forward";
constexpr float kForwardVolume = 0.75f;
constexpr auto kFrames = engine::ui::Widget::TextureResType::PLIST;
// The tip of the bubble's tail, as shares of the bubble frame's width and height from its bottom-left corner;
// the stretched bubble keeps its lower border (and the tail in it) at the frame's size.
constexpr float kTailTipX = 0.01f;
constexpr float kTailTipY = 0.03f;
// A figure without a mouth picture speaks from this share of its body's height.
constexpr float kMouthHeightShare = 0.5f;
// The bubble frame's left border, with its tail, as a share of its width: the body starts past it.
constexpr float kBodyStartShare = 0.117f;

// Reads a frame's size by making a throwaway sprite of it. A frame that cannot be loaded gives a
// zero size, so the layout sums that use it still work with plain numbers.
engine::Size frameSize(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite->getContentSize() : engine::Size();
}

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

// The bubble's pictures are drawn in proportion to the window's height, from their size on a 768-point-high
// window; a bitmap font keeps its own size whatever the window, so the bubble's text is grown with them. (A
// system font already grows with the window's width.)
constexpr float kDesignHeight = 768.0f;

// Only fonts whose name ends in ".fnt" are changed: in a 1536-point-high window their size
// doubles, at 768 it stays. The length test comes first because compare would throw on a name
// shorter than four characters.
void sizeWithTheBubble(AdvLabel* label) {
    const std::string font = fontName();
    if (!label || font.size() < 4 || font.compare(font.size() - 4, 4, ".fnt") != 0) return;
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    if (height > 0) label->setFontSize(label->getFontSize() * height / kDesignHeight);
}

}  // namespace character_bubble_detail

using namespace character_bubble_detail;

// Gives the default caption of an answer kind; buildAnswers asks for it only when the option
// brings no caption of its own. A kind that has no case and lies outside 20 to 37, such as 17,
// gets an empty caption.
std::string Character::getOptionCaption(int kind) {
    // Marked for the translation template; translated with the comment "Dialog button label" below.
    static const char* const kWordKinds[] = {I18N::marked("Great Idea!", "Dialog button label").text,
                                             I18N::marked("Not Bad", "Dialog button label").text,
                                             I18N::marked("Don't Know", "Dialog button label").text,
                                             I18N::marked("Maybe", "Dialog button label").text,
                                             I18N::marked("Probably", "Dialog button label").text,
                                             I18N::marked("I Forgot", "Dialog button label").text,
                                             I18N::marked("Definitely", "Dialog button label").text,
                                             I18N::marked("Right", "Dialog button label").text,
                                             I18N::marked("Love It!", "Dialog button label").text,
                                             I18N::marked("Obvious", "Dialog button label").text,
                                             I18N::marked("Great!", "Dialog button label").text,
                                             I18N::marked("Sorry", "Dialog button label").text,
                                             I18N::marked("Not Yet", "Dialog button label").text,
                                             I18N::marked("Sure", "Dialog button label").text,
                                             I18N::marked("Will Do!", "Dialog button label").text,
                                             I18N::marked("My Bad", "Dialog button label").text,
                                             I18N::marked("Cool", "Dialog button label").text,
                                             I18N::marked("You're Welcome!", "Dialog button label").text};
    CSVManager* tables = CSVManager::getInstance();
    switch (kind) {
    case 0: return I18N::translate("Yes", "Button label to accept a customer request");
    case 1: return I18N::translate("No", "Button label to deny a customer request");
    case 2: return I18N::translate("Keep It", "Button label for dialog bubbles, like yes, no, or what");
    case 3: return I18N::translate("Tutorial", "Button label to start the game’s tutorial");
    case 4: return I18N::translate("Okay", "Button label to accept a customer order");
    case 5:
    case 7:
    case 8: return I18N::translate("What?", "Button label to request more detail on the customer’s request");
    case 6: return I18N::translate("Hint", "Button label to request more detail on the customer’s request");
    case 9: return "Skip (Debug)";
    case 10: return "Auto Prepare";
    case 11:
    case 13: return I18N::translate("Free", "Button label for dialog bubbles, same as yes but to give pizza for free");
    // The price is read when the caption is made, from the same field that onOptionChosen later
    // checks the player's gems against, so the shown and the checked price come from one place.
    case 12: return "[gem] " + std::to_string(AnswerPrices::getInstance().helpPriceGems);
    case 14:
        return I18N::translate("*gift box*",
                               "Button label for dialog bubbles, giving the customer gift box during Autumn event");
    case 15: return I18N::translate("Bye", "Button label for dialog bubbles, dismissing the current customer");
    case 16: return tables->getMiscLine("dialogue_option_refuse");
    case 18:
        return formatLocalized(tables->getMiscLine("dialogue_option_ch5_hint"),
                               AnswerPrices::getInstance().ch5HintPriceGems);
    case 19:
        return formatLocalized(tables->getMiscLine("dialogue_option_visiting_scene_stay"),
                               AnswerPrices::getInstance().visitStayPriceGems);
    default:
        // Kinds 20 to 37 index the 18 words above by their order: kind 23 reads entry 3, "Maybe".
        // Reordering the list would change the captions of existing lines, and a new word needs
        // the upper bound raised with it.
        if (kind >= 20 && kind <= 37) return I18N::translate(kWordKinds[kind - 20], "Dialog button label");
        return "";
    }
}

// Takes the bubble down together with its answers, which are its children. The actions are stopped
// first so that reveal steps still waiting, which call back into this character, do not run for a
// line that is gone. Without a bubble it does nothing, so it can be called before any new line.
void Character::removeBubble() {
    if (!bubble) return;
    stopTalking();
    bubble->stopAllActions();
    bubble->removeFromParent();
    bubble = nullptr;
}

// Adds the answers that depend on the player's state rather than on the line: the autumn gift box,
// the free Valentine pizza, refusing and paid or free help. It works on the copy of the options
// made by showDialogue, and must run before the answers are counted, since an added button keeps a
// line without answers from closing by itself.
void Character::addBubbleExtraOptions(const DialogueLine& line, std::vector<DialogueOption>& options,
                                      bool offerRefuse) {
    if (delegate && delegate->isEventCounter()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Taken before anything is added, so a "Bye" button put in below does not make the line count
    // as a question that could be refused or helped with.
    const bool hasAnswers = !options.empty() && options[0].kind != KindNoButton;
    if (profile->getBool("HAS_AUTUMN_GIFTBOX", false)) {
        const bool hadNone = line.options.empty();
        // A line without options gets a goodbye beside the gift box, so the player can still let
        // the visitor go without giving it. A line with options gets the box only if one of them
        // already dismisses the visitor.
        if (hadNone) options.emplace_back(15, "do:dismiss", "");
        bool dismisses = false;
        for (const DialogueOption& option : line.options) dismisses |= option.target == "do:dismiss";
        if (dismisses || hadNone) options.emplace_back(14, "do:try_to_give_autumn_giftbox", "");
    }
    if (!delegate || !delegate->isMainCounter()) return;
    // The Valentine visitor's second visit, before the event has moved on, may have the pizza on the house.
    if (profile->isEventStarted(character_bubble_detail::kValentineEvent) &&
        profile->getEventProgress(character_bubble_detail::kValentineEvent) == 0 &&
        profile->getCharacterCounter("Valentine_Man") == 2) {
        const auto order = std::find_if(options.begin(), options.end(),
                                        [](const DialogueOption& option) { return option.target == "do:place_order"; });
        // Inserting right after the order answer puts the free order next to it: with the order at
        // index 0 it takes index 1, and both land in the row's two top slots.
        if (order != options.end()) options.emplace(order + 1, KindFreeOrder, "do:place_order_free", "");
    }
    const bool canRefuse =
        PlayerUpgrades(*CSVManager::getInstance(), *profile).isActive("Refuse") || profile->getRefuseTokenAmount() >= 1;
    // offerRefuse puts the button in whatever the other conditions say. Otherwise the player needs
    // the upgrade or a token, the visitor must not be a story visit and must have more than a
    // quarter of the patience left, the line needs answers, and the refuse tutorial must be done.
    if (offerRefuse ||
        (canRefuse && !visit.isStoryVisit && getPatience() > 0.25f && hasAnswers && profile->isRefuseTutorialDone()))
        options.emplace_back(KindRefuse, "do:refuse_order", "");
    if (profile->hasChapter4GotMegabyte() && hasAnswers && !visit.isStoryVisit) {
        // Only the first option decides whether this is an order line, so an order answer placed
        // further down does not bring the help button.
        const std::string& first = options[0].target;
        if (first == "do:place_order" || first == "do:place_order_free" || first == "do:place_order_and_visit") {
            if (profile->getFreeMegabyteHelp() > 0) options.emplace_back(KindHelpFree, "do:request_help_free", "");
            else options.emplace_back(KindHelpPaid, "do:request_help", "");
        }
    }
}

// Puts a line on screen from start to end: it clears the old bubble, builds the new one with its
// text, queues the reveal as a list of actions, adds the answers or the closing step, and then
// runs the whole list as one sequence. The order of the pushes into that list is the order the
// player sees.
void Character::showDialogue(const DialogueLine& shownLine, const std::string& extraText,
                             const std::function<void()>& answerCallback, const std::function<void()>& onShown,
                             bool offerRefuse) {
    DialogueLine line = shownLine;
    // These buttons belong only to a repeated line. While askedAgain is false they lose their
    // button, and if such an option stands first the line is treated as having no answers and
    // closes by itself. The change is made on the copy, so the caller's line is untouched.
    if (!askedAgain)
        for (DialogueOption& option : line.options)
            if (option.kind == KindWhatOnFail) option.kind = KindNoButton;
    removeBubble();
    // A group passes the line on before any text, transcript entry or callback is set here, so all
    // of these belong to the member who speaks.
    if (handDialogueToMember(line, extraText, answerCallback, onShown, offerRefuse)) return;
    const float submissionRoom = openEvidenceSubmission(line);

    const bool female = visit.gender == 1;
    std::string text = line.text + (extraText.empty() ? "" : "\n" + extraText);
    text = macroText(text, female);
    transcript.push_back(text);
    onAnswer = answerCallback;

    float frameHeight = 0, gap = 0;
    if (!makeBubble(frameHeight, gap)) return;
    std::string shown;
    // The label gets the text without bells, while text keeps them for revealByLetters. Only the
    // other characters may count as letters there, or the indexes would drift apart from the
    // label's.
    for (char c : text)
        if (c != kBell) shown += c;
    float labelScale = kLabelScale;
    AdvLabel* label = addBubbleText(shown, frameHeight, gap, submissionRoom, labelScale);
    // Must come after addBubbleText: the bubble hangs from its top edge, so where the tail's tip
    // lies is known only once the height is set.
    lowerBubbleToMouth(frameHeight);

    std::vector<engine::FiniteTimeAction*> steps;
    // Arabic is shaped a line at a time: each line is uncovered from the right instead of letter by letter.
    if (getGameLanguageCode(false) == "ar") revealByLines(label, shown, steps);
    else revealByLetters(label, text, line.talkSound, steps);
    // Queued right after the last letter, so the mouth stops before the answers appear or the
    // closing delay begins.
    steps.push_back(engine::CallFunc::create([this] { stopTalking(); }));

    talk(0, 100);
    signLine(line.id);
    if (line.emotion != DialogueLine::kKeepMood) setMood(line.emotion, true);
    if (line.talkSound != "NONE") playTalkSound(line.talkSound);

    std::vector<DialogueOption> options = line.options;
    addBubbleExtraOptions(line, options, offerRefuse);
    const bool noAnswers = options.empty() || options[0].kind == KindNoButton;
    // buildAnswers takes the scale addBubbleText settled on, so a long text that had to shrink
    // gets smaller buttons, as the room calculation assumed.
    if (noAnswers) closeWithoutAnswers(options, answerCallback, steps);
    else buildAnswers(line, options, labelScale, gap, bubble.get());

    const bool firstTutorialDay = visit.dialogueId == "revovure_day1";
    // The answers wait for the whole line: a player answers what was said, not the first few letters of it.
    if (!noAnswers) showAnswersAfterTheText(label, steps);
    // Queued behind the step that uncovers the answers, so a caller that waits for onShown finds
    // the buttons already visible.
    if (onShown) steps.push_back(engine::CallFunc::create(onShown));
    runReveal(steps, firstTutorialDay);

    listenForBubbleChanges();
    lineBookkeeping(line);
}

// Lets the group member named as the line's speaker say it, with the same callbacks. Returns
// false, leaving the line to this character, when no speaker is named or none of the members has
// that name.
bool Character::handDialogueToMember(const DialogueLine& line, const std::string& extraText,
                                     const std::function<void()>& answerCallback, const std::function<void()>& onShown,
                                     bool offerRefuse) {
    if (line.speaker.empty()) return false;
    const std::string speaker = resolveRevovureCharacterId(line.speaker);
    for (const auto& member : members) {
        if (member->visit.characterName != speaker) continue;
        engine::Rect rect = bubbleRect;
        // The member gets this character's rectangle, narrowed by 1.2 times this character's x: at
        // x 100 it becomes 120 narrower. The layer and delegate go along too, as makeBubble needs
        // a layer to put the bubble on.
        rect.size.width -= 1.2f * getPositionX();
        member->bubbleRect = rect;
        member->bubbleLayer = bubbleLayer;
        member->delegate = delegate;
        member->showDialogue(line, extraText, answerCallback, onShown, offerRefuse);
        return true;
    }
    return false;
}

// Opens the evidence picker when a line whose id starts with "ch5" has a submit answer. The
// returned width of the picker's frame is taken off the text's room in addBubbleText; every other
// line gives 0 and loses no room.
float Character::openEvidenceSubmission(const DialogueLine& line) {
    if (line.id.rfind("ch5", 0) != 0 || !delegate) return 0;
    for (const DialogueOption& option : line.options) {
        if (option.kind != KindSubmit) continue;
        delegate->showEvidenceSubmission("");
        return frameSize("ui/frames/ch5_investigation_submit_bg").width;
    }
    return 0;
}

// Creates the empty bubble at the top-left corner of its rectangle and hands back the frame's
// height and the gap that the rest of the layout is measured in. On false no bubble was stored,
// and showDialogue stops there.
bool Character::makeBubble(float& frameHeight, float& gap) {
    const engine::Size frame = frameSize("dialogue_bubble");
    const float w = frame.width;
    const float h = frame.height;
    // A frame 200 high gives a gap of 34, or 65 with dialogue box 12. The same gap serves as a
    // stretch border, as the text's margin and as the space between answers.
    const float g = (PlayerProfile::getInstance()->getCurrentDialogueBox() == 12 ? 0.325f : 0.17f) * h;
    AdvButton* made = AdvButton::create("dialogue_bubble", "dialogue_bubble", "dialogue_bubble", false, 0.0f);
    if (!made || !bubbleLayer) {
        engine::log("Character %s has no place for its bubble", appearanceName.c_str());
        return false;
    }
    bubble = made;
    bubble->hoverScaleEnabled = false;
    bubble->setScale9Enabled(true);
    // Only the middle stretches. With a 100 by 100 frame and a gap of 17 the stretching part is
    // 81.3 wide and 44 high, which leaves 11.7 on the left and 7 on the right, and 0.39 of the
    // height for the border that holds the tail.
    bubble->setCapInsets(engine::Rect(kBodyStartShare * w, g, w - kBodyStartShare * w - 0.07f * w, h - g - 0.39f * h));
    // The tag says that no tap has sped up this line yet; the click callback set in runReveal
    // clears it.
    bubble->setTag(kBubbleFreshTag);
    bubble->setAnchorPoint(engine::Vec2(0, 1));
    const engine::Vec2 corner(bubbleRect.origin.x, bubbleRect.origin.y + bubbleRect.size.height);
    // The rectangle is in this character's coordinates but the bubble lives on another layer, so
    // the corner goes through world space. With the anchor at the top left, growing the bubble
    // later leaves this corner in place.
    bubble->setPosition(bubbleLayer->convertToNodeSpace(convertToWorldSpace(corner)));
    bubbleLayer->addChild(bubble.get(), 200);
    frameHeight = h;
    gap = g;
    return true;
}

engine::Vec2 Character::mouthInWorld() const {
    namespace d = character_bubble_detail;
    // Taken with the body standing where it rests (y 0 of this node, at the figure's scale), so a line shown
    // while the figure still rises from behind the counter points where its mouth will be.
    if (!body) return convertToWorldSpace(engine::Vec2(0.5f * getContentSize().width, 0.5f * getContentSize().height));
    const engine::Size size = body->getContentSize();
    engine::Vec2 spoken(0.5f * size.width, d::kMouthHeightShare * size.height);
    // With a mouth picture that has a size, the middle of its painted area is used, which counts
    // the empty border trimmed off the picture; otherwise the middle of the body stands in.
    if (mouth && mouth->getTextureRect().size.width > 0) {
        const engine::Rect painted(mouth->getOffsetPosition(), mouth->getTextureRect().size);
        spoken = engine::Vec2(painted.getMidX(), painted.getMidY());
    }
    const engine::Vec2 anchor = body->getAnchorPointInPoints();
    // The point is measured from the body's anchor and then scaled: a mouth 20 points right of the
    // anchor at scale 0.5 ends up 10 points right of the body's position.
    return convertToWorldSpace(
        engine::Vec2(body->getPositionX() + (spoken.x - anchor.x) * scale, (spoken.y - anchor.y) * scale));
}

void Character::lowerBubbleToMouth(float frameHeight) {
    namespace d = character_bubble_detail;
    // The bubble hangs from its rectangle's top-left corner; inside that rectangle it comes down until the tip of
    // its tail reaches the speaker's mouth, so the line is seen coming from who says it. A bubble too tall for
    // that stays at the corner.
    engine::Node* parent = bubble ? bubble->getParent() : nullptr;
    if (!parent) return;
    const engine::Size frame = d::frameSize("dialogue_bubble");
    const engine::Vec2 tip = parent->convertToNodeSpace(
        bubble->convertToWorldSpace(engine::Vec2(d::kTailTipX * frame.width, d::kTailTipY * frameHeight)));
    const engine::Vec2 speaker = parent->convertToNodeSpace(mouthInWorld());
    // Both points are in the parent's coordinates, so their difference can be applied directly: a
    // tip at 300 and a mouth at 220 lower the bubble by 80. A mouth level with the tip or above it
    // changes nothing, as the bubble is never raised.
    if (speaker.y < tip.y) bubble->setPositionY(bubble->getPositionY() - (tip.y - speaker.y));
}

// Fits the text into the bubble and sizes the bubble around it. The scale it ends with goes back
// through labelScale for the answers. The letters are left invisible, so one of the two reveal
// methods must follow or the bubble stays blank.
AdvLabel* Character::addBubbleText(const std::string& shown, float frameHeight, float gap, float submissionRoom,
                                   float& labelScale) {
    // The text is shrunk until it leaves room for the answers; the bubble grows to hold it.
    const float h = frameHeight, g = gap;
    const float answerHeight = frameSize("dialogue_button_normal").height;
    // The wrapping width is in the label's own units, before scaling, so the room is divided by
    // the scale: a 600-wide rectangle with a gap of 30 gives 540 / 0.87, about 620. The loop below
    // recalculates it for each smaller scale.
    AdvLabel* label = AdvLabel::create(fontName(), shown, engine::TextHAlignment::LEFT,
                                       static_cast<int>((bubbleRect.size.width - 2 * g) / kLabelScale));
    sizeWithTheBubble(label);
    label->setColor(kTextColor);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    float s = kLabelScale;
    label->setScale(s);
    // The room is what the rectangle leaves beside the bubble's own rims (the same rims its height is made of
    // below) and the row of answers under it, so the fitted bubble and its answers stay inside the rectangle.
    const auto roomAt = [&](float scale) {
        return bubbleRect.size.height - 0.62f * g - 0.93f * 0.39f * h - 0.85f * scale * answerHeight - submissionRoom;
    };
    float room = roomAt(s);
    // Each step makes the letters smaller and the wrapping width larger, so the text may also need
    // fewer rows. The room is worked out again as well, because the answers shrink with the text.
    // The loop ends at the floor even if the text still does not fit.
    while (label->getContentSize().height * s > room && s * kShrinkStep >= kMinLabelScale) {
        s *= kShrinkStep;
        label->setMaxLineWidth((bubbleRect.size.width - 2 * g) / s);
        label->setScale(s);
        room = roomAt(s);
    }
    TextFit::balanceRows(label);
    const float bubbleHeight = 0.62f * g + s * label->getContentSize().height + 0.93f * 0.39f * h;
    // The bubble is as wide as its longest line, not as the room it may take: a short line leaves no empty half.
    // It stays wide enough for a row of two answers and for its own tail and rims.
    const float answerRow = 2 * s * frameSize("dialogue_button_normal").width + g;
    const float textRow = s * label->getContentSize().width + 2 * g;
    // With a gap of 30, text 400 wide asks for 460. The widest of text, answer row and plain frame
    // wins, and the rectangle's width caps it in the end.
    const float bubbleWidth =
        std::min(bubbleRect.size.width, std::max({textRow, answerRow, frameSize("dialogue_bubble").width}));
    // The widget would otherwise take its size from its picture and the size set next would not
    // hold.
    bubble->ignoreContentAdaptWithSize(false);
    bubble->setContentSize(engine::Size(bubbleWidth, bubbleHeight));
    label->setPosition(engine::Vec2(g, 0.39f * h + (bubbleHeight - g - 0.39f * h) / 2));
    bubble->addChild(label, 1);
    // Every letter starts hidden; the reveal uncovers them.
    for (int i = 0, letters = label->getStringLength(); i < letters; ++i) {
        // Blanks and line breaks may have no sprite, so a missing letter is skipped here and again
        // in the reveal.
        if (engine::Sprite* letter = label->getLetter(i)) {
            letter->setColor(kTextColor);
            letter->setOpacity(0);
        }
    }
    labelScale = s;
    return label;
}

// Turns the text into alternating waits and steps that make one letter visible. "Hi", a bell, then
// " yo" takes four letter waits and one bell pause, 0.2 + 1.5 = 1.7 seconds, because the blank
// costs no time.
void Character::revealByLetters(AdvLabel* label, const std::string& text, const std::string& sound,
                                std::vector<engine::FiniteTimeAction*>& steps) {
    const int letters = label->getStringLength();
    // The steps run long after this method has returned, so they hold a counted reference to the
    // label.
    engine::RefPtr<AdvLabel> keptLabel(label);
    int letterIndex = 0;
    // Letter by letter as the label reads them: one step per character the decoder reads.
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        engine::utf8::decode(text, i, length);
        // Comparing a single byte is enough: in UTF-8 the bytes of longer characters are all 0x80
        // or above, so 0x07 can only be the bell itself.
        if (text[i] == kBell) {
            // A bell in the line: the mouth rests a while, then talks on (a double bell: silently).
            const bool doubled = i + 1 < text.size() && text[i + 1] == kBell;
            steps.push_back(engine::CallFunc::create([this] { stopTalking(); }));
            steps.push_back(engine::DelayTime::create(kBellPause));
            steps.push_back(engine::CallFunc::create([this, doubled, sound] {
                talk(0, 100);
                if (!doubled && sound != "NONE") playTalkSound(sound);
            }));
            // Skips the second bell of a pair; otherwise it would be read as a bell of its own and
            // add another pause, with the sound.
            if (doubled) ++i;
            continue;
        }
        // The index advances for blanks too, because the label counts them among its letters.
        // Moving this below the checks would uncover the wrong letters after the first blank.
        const int index = letterIndex++;
        if (index >= letters) continue;
        engine::Sprite* letter = label->getLetter(index);
        if (!letter) continue;  // blanks and line breaks take no time
        steps.push_back(engine::DelayTime::create(kLetterSeconds));
        steps.push_back(engine::CallFunc::create([keptLabel, index] {
            if (engine::Sprite* shownLetter = keptLabel->getLetter(index)) shownLetter->setOpacity(255);
        }));
    }
}

// Queues the end of a line that has nothing to choose. After a refusal with a callback waiting,
// only that callback is queued and the bubble stays up; otherwise the bubble goes after a short
// delay and the visitor is dismissed.
void Character::closeWithoutAnswers(const std::vector<DialogueOption>& options,
                                    const std::function<void()>& answerCallback,
                                    std::vector<engine::FiniteTimeAction*>& steps) {
    if (answerCallback && refused) {
        steps.push_back(engine::CallFunc::create(answerCallback));
        return;
    }
    // The first option's target is only stored here; the queued step below runs "do:dismiss", not
    // this target.
    pendingAction = options.empty() ? "" : options[0].target;
    steps.push_back(engine::DelayTime::create(kCloseDelay));
    steps.push_back(engine::CallFunc::create([this] {
        removeBubble();
        // Dismissing may make the scene drop its reference to this character, so one is held until
        // the action has returned.
        engine::RefPtr<Character> keep(this);
        performDialogueAction(nullptr, "do:dismiss");
    }));
}

// Hides the answers now and queues the step that brings them back after the text. It works on the
// bubble's children, so it has to run after buildAnswers.
void Character::showAnswersAfterTheText(AdvLabel* label, std::vector<engine::FiniteTimeAction*>& steps) {
    std::vector<engine::RefPtr<engine::Node>> answers;
    for (engine::Node* child : bubble->getChildren())
        if (child != label && child->isVisible() && dynamic_cast<AdvButton*>(child)) {
            // Only buttons that are visible at this point are collected. The second page was
            // already hidden by buildAnswers; collecting it as well would lay both pages on top of
            // each other.
            child->setVisible(false);
            answers.emplace_back(child);
        }
    // The first tutorial day leaves a moment to read the line before the answers come.
    if (visit.dialogueId == "revovure_day1") steps.push_back(engine::DelayTime::create(kHiddenAnswersDelay));
    steps.push_back(engine::CallFunc::create([answers] {
        for (const auto& answer : answers) answer->setVisible(true);
    }));
}

// Runs the collected steps as one sequence inside a speed action. Everything in the sequence is
// sped up together, the bell pauses and the closing delay included, so a 1-second delay lasts a
// third of a second after a tap.
void Character::runReveal(const std::vector<engine::FiniteTimeAction*>& steps, bool firstTutorialDay) {
    // A tap on the bubble while it is still being revealed speeds the reveal up (not on the first tutorial day).
    AdvButton* shownBubble = bubble.get();
    bubble->setClickCallback([shownBubble, firstTutorialDay](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED || firstTutorialDay) return;
        // A tap counts once per bubble: the tag is cleared on the first one, and later taps stop
        // here.
        if (shownBubble->getTag() != kBubbleFreshTag) return;
        shownBubble->setTag(0);
        if (auto* speed = dynamic_cast<engine::Speed*>(shownBubble->getActionByTag(kRevealSpeedTag)))
            speed->setSpeed(kTapSpeedUp);
    });
    auto* reveal = engine::Speed::create(engine::Sequence::create(steps), 1.0f);
    // The click callback finds the running reveal by this tag instead of holding a pointer to it,
    // so a tap after the sequence has ended finds nothing and does no harm.
    reveal->setTag(kRevealSpeedTag);
    bubble->runAction(reveal);
}

// Covers the text row by row with clipped copies and queues the uncovering of one row after
// another. It takes about as long as the letter-by-letter reveal would, as its time comes from the
// same letter count.
void Character::revealByLines(AdvLabel* label, const std::string& text, std::vector<engine::FiniteTimeAction*>& steps) {
    AdvLabel* sample = AdvLabel::create(fontName(), "A\nA");
    const float lineHeight = std::max(1.0f, sample->getContentSize().height / 2);
    const float height = label->getContentSize().height;
    const int lines = std::max(1, static_cast<int>(std::lround(height / lineHeight)));
    size_t letters = 0;
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        const char32_t c = engine::utf8::decode(text, i, length);
        letters += c != U' ' && c != U'\n';
    }
    // The total time is shared evenly between the rows, however full each one is: 60 letters on 3
    // rows give 20 * 0.05 = 1 second a row.
    const float perLine = static_cast<float>(letters) * kLetterSeconds / static_cast<float>(lines);
    // The original label is hidden and serves only for measuring and for the position, scale and
    // width of the copies.
    label->setVisible(false);
    const engine::Rect box = label->getBoundingBox();
    const float rowHeight = box.size.height / static_cast<float>(lines);
    for (int row = 0; row < lines; ++row) {
        // A copy of the whole text, clipped to one line that grows from the right edge to the left.
        const float y = box.origin.y + box.size.height - rowHeight * static_cast<float>(row + 1);
        engine::ClippingRectangleNode* clip =
            engine::ClippingRectangleNode::create(engine::Rect(box.origin.x + box.size.width, y, 0, rowHeight));
        clip->setName("line_" + std::to_string(row));
        AdvLabel* copy = AdvLabel::create(fontName(), text, engine::TextHAlignment::LEFT,
                                          static_cast<int>(label->getMaxLineWidth()));
        copy->setColor(kTextColor);
        copy->setAnchorPoint(label->getAnchorPoint());
        copy->setScale(label->getScale());
        copy->setPosition(label->getPosition());
        clip->addChild(copy);
        bubble->addChild(clip, 1);
        engine::RefPtr<engine::ClippingRectangleNode> kept(clip);
        const engine::Rect full(box.origin.x, y, box.size.width, rowHeight);
        steps.push_back(engine::CallFunc::create(
            [kept, full, perLine] { kept->runAction(ClipRectangleResize::create(perLine, full)); }));
        // The growth runs on the clip itself and not in this sequence, so the sequence needs its
        // own wait of the same length before it starts the next row.
        steps.push_back(engine::DelayTime::create(perLine));
    }
}

// Makes a button for each option that has one, sorts them onto two pages and places them under the
// bubble. Help and refuse go to the second page, the story's own answers to the first, and a swap
// button is added when both pages are filled.
void Character::buildAnswers(const DialogueLine& line, std::vector<DialogueOption>& options, float s, float g,
                             engine::ui::Widget* bubbleButton) {
    const float width = bubbleButton->getContentSize().width;
    std::vector<AdvButton*> firstPage, secondPage;
    answerTargets.clear();
    for (const DialogueOption& option : options) {
        if (option.kind == KindNoButton) continue;
        std::string caption = option.caption.empty() ? getOptionCaption(option.kind) : option.caption;
        caption = macroText(caption, visit.gender == 1);
        AdvButton* button = AdvButton::create("dialogue_button_normal", "dialogue_button_pressed",
                                              "dialogue_button_normal", false, 0.1f);
        if (!button) continue;
        button->setTag(option.kind);
        // The number in the name is the button's index in answerTargets. Both grow only when a
        // button was really made, so options skipped above leave no holes.
        button->setName("answer_" + std::to_string(answerTargets.size()));
        answerTargets.push_back(option.target);
        button->setClickSound(kForwardSound, kForwardVolume);
        button->setTitle(caption, fontName(), 0.45f, kCaptionColor, kCaptionColor, 0.8f, 0.9f);
        button->setBaseScale(s);
        // Keeps a tap on an answer from also reaching the bubble beneath, whose own callback would
        // take it as a wish to speed up the text.
        button->setPropagateTouchEvents(false);
        const std::string target = option.target;
        const int kind = option.kind;
        // Target and kind are copied into the callback because the option list belongs to
        // showDialogue and is gone by the time the player taps.
        button->setClickCallback([this, target, kind](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onOptionChosen(sender, type, target, kind);
        });
        bool second = false;
        // In the line "Megabyte_Visit5_6" the help answer is treated like any other: no icon, and
        // a place on the first page.
        if ((kind == KindHelpPaid || kind == KindHelpFree) && line.id != "Megabyte_Visit5_6") {
            button->setIcon("ui/icon_megabyte_normal", "ui/icon_megabyte_normal", -0.04f);
            button->setIconScale(0.65f);
            second = true;
        } else if (kind == KindRefuse) {
            button->setIcon("ui/icon_refuse", "ui/icon_refuse", -0.04f);
            button->setIconScale(0.65f);
            const engine::Size size = button->getContentSize();
            engine::Node* holder = engine::Node::create();
            holder->setPosition(engine::Vec2(size.width, 0.6f * size.height));
            button->addFollowerNode(holder);
            button->addChild(holder, 2);
            engine::Sprite* counter = engine::Sprite::createWithSpriteFrameName("ui/counter_bubble");
            const engine::Size counterSize = counter->getContentSize();
            counter->setPosition(
                engine::Vec2(-0.3f * counterSize.width, 0.3f * counterSize.height - 0.6f * size.height));
            holder->addChild(counter);
            const int tokens = PlayerProfile::getInstance()->getRefuseTokenAmount();
            // The small counter has room for two digits: 99 is written out, 100 and more show
            // "+99".
            AdvLabel* count = AdvLabel::create(fontName(), tokens > 99 ? "+99" : std::to_string(tokens));
            count->setFontSize(0.6f * counterSize.height);
            count->setColor(kTextColor);
            count->setPosition(engine::Vec2(0.5f * counterSize.width, 0.55f * counterSize.height));
            counter->addChild(count);
            second = true;
        }
        (second ? secondPage : firstPage).push_back(button);
        bubbleButton->addChild(button, -1);
    }
    // A line whose answers all went to the second page shows them on the first.
    if (firstPage.empty()) firstPage.swap(secondPage);

    auto place = [&](AdvButton* button, size_t index, size_t count) {
        const engine::Size size = button->getContentSize();
        const float y = -0.85f * s * size.height;
        if (index < 2) {
            button->setAnchorPoint(engine::Vec2(0.5f, 0));
            // A single answer sits in the middle. Two are moved apart by half a scaled button plus
            // half the gap: with width 400, buttons 150 wide, scale 0.8 and gap 30 they stand at
            // 125 and 275.
            const float x = count == 1 ? width / 2 : width / 2 + (index == 0 ? -1.0f : 1.0f) * (s * size.width + g) / 2;
            button->setPosition(engine::Vec2(x, y));
            return;
        }
        // The rows of further answers hang right under the first row, not a row's height lower, so a third
        // answer stays by the bubble rather than down on the counter.
        const size_t row = index / 2 - 1;
        const size_t column = index % 2;
        const bool alone = index + 1 == count && column == 0;
        button->setAnchorPoint(engine::Vec2(0.5f, 1));
        const float x = alone ? width / 2 : size.width * column + (width - size.width) / 2;
        button->setPosition(engine::Vec2(x, y - size.height * row));
        button->setLocalZOrder(-1);
    };
    for (size_t i = 0; i < firstPage.size(); ++i) place(firstPage[i], i, firstPage.size());
    for (size_t i = 0; i < secondPage.size(); ++i) {
        // The count is taken from the fuller page, up to 2, so a lone refuse button uses the left
        // slot when the first page shows two answers, instead of jumping to the middle.
        place(secondPage[i], i, std::min<size_t>(2, std::max(firstPage.size(), secondPage.size())));
        secondPage[i]->setVisible(false);
    }
    answerPage = false;
    if (!secondPage.empty()) addSwapButton(bubbleButton, firstPage, secondPage, s, g);
    // Each page is checked by itself, because their buttons cover different areas and only one
    // page is visible at a time.
    keepAnswersClear(bubbleButton, firstPage);
    keepAnswersClear(bubbleButton, secondPage);
}

// Moves a page of answers left when it would cover one of the boxes in answersClearOf. Nothing
// happens without such boxes or without answers.
void Character::keepAnswersClear(engine::ui::Widget* bubbleButton, const std::vector<AdvButton*>& answers) {
    if (answers.empty() || answersClearOf.empty() || !bubbleButton) return;
    engine::Rect group = answers.front()->getBoundingBox();
    for (const AdvButton* answer : answers) group = group.unionWithRect(answer->getBoundingBox());
    // The boxes to avoid are compared in world space, so the buttons' common box is carried over
    // from the bubble's coordinates first.
    const engine::Rect shown = bubbleButton->getNodeToWorldTransform().applyRect(group);
    const bool onAPicture = std::any_of(answersClearOf.begin(), answersClearOf.end(),
                                        [&shown](const engine::Rect& box) { return box.intersectsRect(shown); });
    if (!onAPicture) return;
    // The bubble's body starts past its tail, on the speaker's side: the answers line up from there.
    const float start = kBodyStartShare * frameSize("dialogue_bubble").width;
    // With the body starting at 60 and the leftmost button at 100, the shift is -40. All buttons
    // get the same shift and keep their distances; a shift of zero or more would move them right
    // and is dropped.
    const float shift = start - group.getMinX();
    if (shift >= 0.0f) return;
    for (AdvButton* answer : answers) answer->setPositionX(answer->getPositionX() + shift);
}

void Character::addSwapButton(engine::ui::Widget* bubbleButton, const std::vector<AdvButton*>& firstPage,
                              const std::vector<AdvButton*>& secondPage, float s, float g) {
    AdvButton* swap = AdvButton::create("dialogue_button_normal_down", "dialogue_button_pressed_down",
                                        "dialogue_button_normal_down", false, 0.1f);
    if (!swap) return;
    swap->setName("swap_button");
    swap->setClickSound(kForwardSound, kForwardVolume);
    const engine::Size answer = firstPage.front()->getContentSize();
    const float width = bubbleButton->getContentSize().width;
    // The right edge of a two-answer row lies one scaled button and half a gap past the middle.
    // The swap button's left edge lies one scaled button and a whole gap past it, so half a gap
    // stays free between them.
    swap->setPosition(engine::Vec2(width / 2 + swap->getContentSize().width / 2 + s * answer.width + g,
                                   -0.5f * 0.85f * s * answer.height));
    std::vector<engine::RefPtr<AdvButton>> first(firstPage.begin(), firstPage.end());
    std::vector<engine::RefPtr<AdvButton>> second(secondPage.begin(), secondPage.end());
    swap->setClickCallback([this, swap, first, second](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // In this tutorial the page cannot be changed while the visitor is still talking; the tap
        // is simply ignored.
        if (visit.characterName == "reject_tutorial" && talking) return;
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        if (tutorial->step == TutorialSystem::kRefuseSwapStep) tutorial->nextStep();
        // Flipping the flag first lets the buttons and the arrow picture below follow one value.
        // reloadBubblePictures reads the same flag to restore the right arrow.
        answerPage = !answerPage;
        for (const auto& button : first) button->setVisible(!answerPage);
        for (const auto& button : second) button->setVisible(answerPage);
        const char* pair = answerPage ? "_up" : "_down";
        swap->loadTextures(std::string("dialogue_button_normal") + pair, std::string("dialogue_button_pressed") + pair,
                           std::string("dialogue_button_normal") + pair, kFrames);
    });
    bubbleButton->addChild(swap, -1);
}

void Character::listenForBubbleChanges() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The listener is registered with a fixed priority and so is not tied to a node's life.
    // Without removing the earlier one, every line shown would leave one more listener calling
    // this character.
    if (bubbleChangedListener) events->removeEventListener(bubbleChangedListener);
    bubbleChangedListener = engine::EventListenerCustom::create(
        kBubbleChangedEvent, [this](engine::EventCustom*) { reloadBubblePictures(); });
    events->addEventListenerWithFixedPriority(bubbleChangedListener, 1);
}

// Loads the pictures of the bubble and its buttons again under the same frame names, so a line
// already on screen follows a change of bubble. The swap button needs its own names, chosen by the
// page that is showing.
void Character::reloadBubblePictures() {
    if (!bubble) return;
    bubble->loadTextures("dialogue_bubble", "dialogue_bubble", "dialogue_bubble", kFrames);
    for (engine::Node* child : bubble->getChildren()) {
        auto* button = dynamic_cast<AdvButton*>(child);
        if (!button) continue;
        if (button->getName() == "swap_button") {
            const char* pair = answerPage ? "_up" : "_down";
            button->loadTextures(std::string("dialogue_button_normal") + pair,
                                 std::string("dialogue_button_pressed") + pair,
                                 std::string("dialogue_button_normal") + pair, kFrames);
        } else {
            button->loadTextures("dialogue_button_normal", "dialogue_button_pressed", "dialogue_button_normal",
                                 kFrames);
        }
    }
}

// Records what follows from a line having been shown, whatever the player answers. It runs once
// per showing, so a line that is repeated counts again.
void Character::lineBookkeeping(const DialogueLine& line) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (visit.dialogueId == "valentine_girl_visit6" || visit.dialogueId == "valentine_girl_visit7" ||
        visit.dialogueId == "valentine2_lulu_quest3_failed") {
        // The count is kept per line and not per visit: each line id has its own "try_count_"
        // entry in the profile.
        const std::string key = "try_count_" + line.id;
        profile->setInt(key, profile->getInt(key, 0) + 1, true);
    }
    if (line.id == "Megabyte_Visit2_4" || line.id == "Megabyte_Visit3_6" || line.id == "Megabyte_Visit4_5")
        profile->setChapter4MegabyteCorrectAnswers(profile->getChapter4MegabyteCorrectAnswers() + 1);
    for (int i = 1; i <= 5; ++i) {
        const std::string ask = "AskBDP" + std::to_string(i);
        if (line.id == ask + "_Order") AchievementSystem::getInstance()->addStat(1, true, "tell_lie");
        if (line.id == ask + "_No") AchievementSystem::getInstance()->addStat(1, true, "tell_truth");
    }
    // A player who already has item 289 unlocked hears the line again without the plant being
    // replaced or the fanfare played.
    if (line.id == "Vday22_Zariz5_1" && !profile->isDecorUnlocked(289)) {
        DecorManager::getInstance()->equipItem(289);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("INTERIOR_RELOAD");
        if (delegate) delegate->replaceCounterPlant(289);
        AudioManager::getInstance()->playEffect("Audio/fanfare banner");
    }
}

// Only a target that equals one of these ids exactly is changed. onOptionChosen passes the
// answer's whole target before it is split at "&&", so an id inside a joined target keeps its
// plain form.
std::string Character::rewriteStoryTarget(const std::string& target) const {
    // Story answers that lead on to the branch the player's earlier choices opened.
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (target == "Zuvoruve_Visit1_4") {
        // The contest is checked first: without a win the target becomes "Zuvoruve_Visit1_4_fail",
        // and the serum matters only to a winner.
        if (!profile->isChapter3ZuzuzPaloozaWin()) return target + "_fail";
        return target + (profile->isChapter3VialUsed() ? "_use_serum" : "_not_use_serum");
    }
    if (target == "N_Visit4_3a" || target == "N_Visit4_3b" || target == "Zuvoruve_Visit5_2" ||
        target == "Zuvoruve_Visit5_3") {
        const std::string suspect = profile->getChapter4InvestigationTarget();
        if (suspect == "BDP") return target + "_BDP";
        if (suspect == "Zuvoruve") return target + "_Zuvoruve";
        // Any other suspect, or none chosen yet, leads to the plain line without a suffix.
        return target;
    }
    if (target == "N_Visit5_2")
        return target + (profile->getChapter4InvestigationPlace() == "HQ" ? "_headquarters" : "_factory");
    if (target == "Zuvoruve_Visit7_5") {
        if (!profile->isChapter4InvestigationReveal()) return target + "_choice3";
        return target + (profile->getChapter4InvestigationTarget() == "Zuvoruve" ? "_choice1" : "_choice2");
    }
    return target;
}

// The waiting time a question costs. With one order the base equals the customer's patience, with
// three orders it is twice that. onOptionChosen raises whatCount before calling, so for a patience
// of 100 and one order the first question costs 8 and each later one 15.
float Character::askPenalty() const {
    const float base = ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()).customerPatience() *
                       (static_cast<float>(visit.orders.size()) + 1.0f) * 0.5f;
    return base * (whatCount <= 1 ? 0.08f : 0.15f);
}

void Character::logFunnelPoint(int point) const {
    // Analytics sends it only when the player allows data collection.
    Analytics::getInstance()->logFunnelPoint(point);
}

// Handles the tap on an answer. The checks that may turn it down come first and leave the bubble
// open; after them the answer is final: it is written down, the bubble closes, a question costs
// patience, the waiting callback runs, and the targets are followed.
void Character::onOptionChosen(engine::Ref* sender, engine::ui::Widget::TouchEventType type, const std::string& target,
                               int kind) {
    auto* button = dynamic_cast<AdvButton*>(sender);
    if (!button || type != engine::ui::Widget::TouchEventType::ENDED) return;
    if (target == "do:nothing") return;
    engine::RefPtr<Character> keep(this);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == TutorialSystem::kRefuseButtonStep) tutorial->nextStep();

    int price = -1;
    if (target == "do:request_help") price = AnswerPrices::getInstance().helpPriceGems;
    else if (kind == KindCh5Hint) price = AnswerPrices::getInstance().ch5HintPriceGems;
    // This only tests whether the gems are there; nothing is spent here. A price of -1 means the
    // answer is free, and the free help has a target of its own, so it skips the test.
    if (price >= 0 && !Affordability(*PlayerProfile::getInstance()).hasEnoughGems(price)) {
        if (delegate) delegate->showNotEnoughGems(Price{{Price::kGems, price}});
        return;
    }
    if (kind == KindSubmit && (!delegate || !delegate->hasSelectedEvidence())) {
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("ch5_no_evidence_selected"));
        // The evidence tutorial goes back to pointing at a target of the visit scene.
        if (delegate && delegate->isEvidenceTutorialActive()) tutorial->startVisitTargetTutorial();
        return;
    }
    // The caption is read before removeBubble, which takes the button down with the bubble.
    transcript.push_back(button->getCaption() ? button->getCaption()->getString() : "");
    if (kind != KindVisitingStay) removeBubble();
    stopTalking();
    if (kind == KindWhat || kind == KindHint) {
        ++whatCount;
        AchievementSystem::getInstance()->addStat(1, true, "ask_what");
        const bool exempt = visit.characterName == "Steward" || visit.characterName == "Vediv Uduru" ||
                            visit.characterName == "Keh" || visit.noAskPenalty || visit.fromStoryQueue;
        // The exempt visitors lose no patience, yet the question still counts in whatCount and in
        // the achievement.
        if (!exempt) waited += askPenalty();
        if (kind == KindHint) ++hintCount;
    }
    if (onAnswer) {
        std::function<void()> callback = std::move(onAnswer);
        // The callback is moved out and the field cleared before the call, since the callback may
        // show another line that stores its own callback here; clearing it afterwards would wipe
        // that one.
        onAnswer = nullptr;
        callback();
    }
    const std::string next = rewriteStoryTarget(target);
    // In a group the leader runs the targets, even when a member's bubble was tapped, so the next
    // line can again be given to whichever member it names.
    Character* runner = groupLeader ? groupLeader : this;
    runner->followTargets(nullptr, next);
    if (kind == KindOkay && PlayerProfile::getInstance()->getDay() <= 2) {
        if (visit.dialogueId == "revovure_day1") logFunnelPoint(2);
        else if (visit.dialogueId == "revovure_day2") logFunnelPoint(29);
    }
}

// Runs the targets joined by "&&" from left to right and returns true if any of them was handled.
// "go:name:2&&next_line" first stores the progress and then shows the line.
bool Character::followTargets(std::string* followUp, const std::string& targets) {
    // An action may make the scene let this character go; it stays alive until the last target has run.
    engine::RefPtr<Character> keep(this);
    bool tookOver = false;
    size_t start = 0;
    // The comparison includes the end of the text, so an empty string still runs one empty target,
    // which dismisses the character. A trailing "&&" does the same after the targets before it.
    while (start <= targets.size()) {
        const size_t joint = targets.find("&&", start);
        const std::string target =
            targets.substr(start, joint == std::string::npos ? std::string::npos : joint - start);
        // Written as |= with the call on the right so that every target runs; a short-circuiting
        // || would skip the rest after the first one handled.
        tookOver |= performDialogueAction(followUp, target);
        if (joint == std::string::npos) break;
        start = joint + 2;
    }
    return tookOver;
}

// Shows the visit's line again. When it is asked again, the target of an automatic "What?" option
// replaces it, provided such a line exists; otherwise the same line returns. askedAgain has to be
// set before showDialogue, which uses it to decide whether the buttons meant for a repeat stay.
void Character::replayCurrentDialogue(bool again) {
    askedAgain = again;
    DialogueSystem* lines = DialogueSystem::getInstance();
    DialogueLine line = lines->getLine(visit.dialogueId);
    if (again) {
        for (const DialogueOption& option : line.options) {
            if (option.kind == KindWhatAuto && lines->hasLine(option.target)) {
                line = lines->getLine(option.target);
                break;
            }
        }
    }
    showDialogue(line);
}
