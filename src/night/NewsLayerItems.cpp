// One item of the news show: its television picture, the ticker line typed letter by letter (line by line in
// Arabic), the guest who delivers it and its voice. Who speaks and what an item writes to the profile are
// NewsShowRules.
#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontText.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/visits/CustomerPool.h"
#include "night/NewsLayer.h"
#include "night/NewsShowRules.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/ClipRectangleResize.h"
#include "ui/MacroText.h"
#include "ui/MusicFade.h"
#include "ui/TextFit.h"

namespace newslayer_items_detail {

// The letter time, the pause time and the pause mark have the same values in NewsShowRules.cpp,
// where revealSeconds adds them up. Change them in both places, or the computed time no longer
// matches the typing.
constexpr float kLetterSeconds = 0.05f;
constexpr float kPauseSeconds = 1.5f;
constexpr float kLeadInSeconds = 0.75f;
constexpr char32_t kPauseMark = 7;
// completeText finds the running reveal on the ticker by this tag.
constexpr int kRevealTag = 7110;
constexpr int kPriceMusicTag = 7111;
const engine::Color3B kTickerColour(255, 236, 105);
// Room kept between the ticker's lines and the continue marker, as a share of the studio's width.
constexpr float kTickerMarkerGap = 0.01f;
// The ticker's letters, in the studio's points: the studio is drawn in proportion to the window's height, and
// so are they. (A label's own default follows the window's width, which would grow them twice on a large window
// and then shrink them back to fit the bar, smaller than the rest of the screen.)
constexpr float kTickerFontSize = 42.7f;

void studioSized(AdvLabel* label) {
    if (label) label->setFontSize(kTickerFontSize);
}

// The outline is a fifth of this size, cut to a whole number: 42.7 gives int(8.54) = 8. A label
// without a TTF size falls back to its system font size.
float fontSizeOf(const engine::Label* label) {
    return label->getTTFConfig().fontSize > 0 ? label->getTTFConfig().fontSize : label->getSystemFontSize();
}

}  // namespace newslayer_items_detail

// Takes the front item off the queue, settles who speaks, then starts picture, ticker, guest,
// talking and voice in that order. The guest has to be brought before the talking and the voice,
// because both use guest_ or guestId_.
void NewsLayer::showNextItem(bool keepGuest) {
    namespace d = newslayer_items_detail;
    if (ended_) return;
    if (voiceId_ >= 0) AudioManager::getInstance()->stopEffect(voiceId_);
    voiceId_ = -1;
    if (items_.empty()) {
        if (skip_) skip_->setVisible(false);
        endShow();
        return;
    }
    // A copy, because the erase on the next line destroys the element that front() refers to.
    NewsEntry item = items_.front();
    items_.erase(items_.begin());
    std::string speaker = item.action;
    // A local review needs a customer on the television; with nobody to ask the newscaster reads it.
    std::string localGuest;
    if (speaker == "LOCAL_REVIEW") {
        const CustomerPool* pool = CustomerPool::getInstance();
        localGuest = NewsShowRules::localGuestFrom(pool->customers(), pool->cursor(), newscasterId_);
        // With the speaker empty, isGuestSpeaker is false and voiceFor falls through to the
        // newscaster, so no other step needs to know of the fallback.
        if (localGuest.empty()) speaker.clear();
    }
    const bool guestItem = NewsShowRules::isGuestSpeaker(speaker);
    // Only a guest who is just arriving delays the item: typing, talking and voice all wait the
    // same 0.75 seconds. A guest who stays, or the newscaster, starts at once.
    const float leadIn = !keepGuest && guestItem ? d::kLeadInSeconds : 0.0f;

    showPicture(item.visual);
    showTicker(macroText(item.text), leadIn);

    if (!keepGuest && guestItem) {
        // bringGuest reads the customer's id from story, so it gets a changed copy. The item
        // itself stays as it came, since markItemSeen below works from its own fields.
        NewsEntry guestItemCopy = item;
        guestItemCopy.action = speaker;
        if (speaker == "LOCAL_REVIEW") guestItemCopy.story = localGuest;  // carries the chosen customer
        bringGuest(guestItemCopy, leadIn);
    }
    // If the guest could not be created, guest_ is null and the newscaster talks instead. The
    // talking is ended by stopTalking, either from the last step of the reveal or from
    // completeText.
    if (guestItem && guest_) {
        guest_->talk(leadIn, 100.0f);
    } else if (newscaster_) {
        newscaster_->talk(0.0f, 100.0f);
    }

    NewsEntry voiced = item;
    voiced.action = speaker;
    if (leadIn > 0.0f) {
        // The item is captured by value, because this function has returned by the time the delay
        // ends.
        runAction(engine::Sequence::create(engine::DelayTime::create(leadIn),
                                           engine::CallFunc::create([this, voiced] { playItemVoice(voiced); })));
    } else {
        playItemVoice(voiced);
    }
    // Once skipUsed_ is set, the control's visibility is no longer touched here.
    if (skip_ && !skipUsed_) skip_->setVisible(item.skippable);
    // newsCount_ goes in by reference: markItemSeen raises it for items that count and uses it to
    // number the profile key.
    NewsShowRules::markItemSeen(item, newsCount_);
}

// The old picture goes first in every case, so an item with a visual below 1, or with a picture
// that can't be found, shows the bare screen. A missing picture is only logged and the item goes
// on.
void NewsLayer::showPicture(int visual) {
    if (picture_) picture_->removeFromParent();
    picture_ = nullptr;
    if (visual < 1) return;
    const std::string file = NewsShowRules::visualFileName(visual, getGameLanguageCode(false));
    // A picture is a shipped file or a drawn one; the placeholder of an unknown name does not count.
    const bool exists =
        engine::FileUtils::getInstance()->isFileExist(file) || engine::ArtLibrary::getInstance()->findPicture(file);
    engine::Sprite* picture = exists ? engine::Sprite::create(file) : nullptr;
    if (!picture) {
        engine::log("Warning: TV visual not found: %s", file.c_str());
        return;
    }
    picture->setName("tvVisual");
    picture->setAnchorPoint(engine::Vec2::ZERO);
    picture->setPosition(engine::Vec2::ZERO);
    // Order 1 keeps the picture behind a local guest, whom bringGuest adds at 3.
    screen_->addChild(picture, 1);
    picture_ = picture;
}

void NewsLayer::showTicker(const std::string& rawText, float leadIn) {
    namespace d = newslayer_items_detail;
    if (ticker_) ticker_->removeFromParent();
    ticker_ = nullptr;
    // These nodes belong to the label just removed. Left in the list, they would be mixed with the
    // new letters that completeText uncovers.
    letters_.clear();
    const std::string language = getGameLanguageCode(false);
    const bool arabic = isArabicLanguage(language);
    lineMode_ = arabic;
    const std::string text = applyLineBreakRules(rawText, language);
    const float bgW = background_->getContentSize().width;
    const float centreX = 0.25f * bgW;
    // Centred on a quarter of the studio's width, the text may span from 2.5% to 47.5% of it: on a
    // width of 1000, from 25 to 475.
    float maxWidth = 0.45f * bgW;
    // The lines end before the continue marker on the right, so it never covers the last word.
    if (marker_ && marker_->getParent()) {
        const engine::Rect marker = marker_->getBoundingBox();
        // The marker may hang under another parent, so its corner goes through world space into
        // the desk's space, where the label is placed.
        const float markerLeft = desk_->convertToNodeSpace(marker_->getParent()->convertToWorldSpace(marker.origin)).x;
        // The label grows equally to both sides of its centre, so the distance to the marker
        // counts twice. With a width of 1000 and the marker at 460, this gives 2 * (460 - 250) -
        // 10 = 410, which replaces the 450. A result of zero or less is ignored.
        const float room = 2.0f * (markerLeft - centreX) - d::kTickerMarkerGap * bgW;
        if (room > 0) maxWidth = std::min(maxWidth, room);
    }
    AdvLabel* label = AdvLabel::create(getFontName(language, false), text, engine::TextHAlignment::CENTER,
                                       static_cast<int>(maxWidth));
    if (!label) return;
    d::studioSized(label);
    label->setName("newsText");
    label->setTextColor(engine::Color4B(d::kTickerColour.r, d::kTickerColour.g, d::kTickerColour.b, 255));
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Chinese is written without spaces between words, so the label must be allowed to break a
    // line anywhere.
    if (isChineseLanguage(language)) label->setLineBreakWithoutSpace(true);
    if (arabic)
        label->enableOutline(engine::Color4B(79, 23, 29, 255), int(0.2f * newslayer_items_detail::fontSizeOf(label)));
    const float b = tickerBar_->getContentSize().height;
    // The bottom fifth of the bar stays free and the text gets 77% of the height. In a bar 100
    // high the label is centred at 60 and reaches at most from 21.5 to 98.5.
    const float room = 0.97f * b - 0.2f * b;
    float scale = 1.0f;
    // Each pass shrinks the text by 5% and widens the wrapping width by the same factor, so the
    // width on screen stays at maxWidth while more letters fit a row. From 400, the first pass
    // wraps at about 421. The limit of 80 passes ends the loop even if the height never fits.
    for (int i = 0; i < 80 && label->getContentSize().height * scale > room; ++i) {
        scale *= 0.95f;
        label->setMaxLineWidth(maxWidth / scale);
    }
    // A ticker of two rows shares its words between them, rather than leaving one word alone on the second.
    TextFit::balanceRows(label);
    label->setScale(scale);
    label->setPosition(centreX, 0.2f * b + (b - 0.2f * b) / 2);
    desk_->addChild(label, 6);
    ticker_ = label;

    std::vector<engine::FiniteTimeAction*> steps;
    if (leadIn > 0.0f) steps.push_back(engine::DelayTime::create(leadIn));
    // Decoded to whole characters, so that a letter of several UTF-8 bytes takes one step, and
    // read from the label, whose letters are fetched by the same index.
    const std::u32string letters = engine::fonttext::utf8ToUtf32(label->getString());
    if (!arabic) {
        for (size_t i = 0; i < letters.size(); ++i) {
            engine::Sprite* letter = label->getLetter(int(i));
            if (letter) {
                letter->setOpacity(0);
                letters_.push_back(letter);
            } else {
                // A character without a sprite still takes its time in the typing. completeText
                // skips the null entry.
                letters_.push_back(nullptr);
            }
            // The mark takes the long pause in place of a letter's time and uncovers nothing. Two
            // letters, a mark and another letter last 0.05 + 0.05 + 1.5 + 0.05 = 1.65 seconds.
            if (letters[i] == d::kPauseMark) {
                steps.push_back(engine::DelayTime::create(d::kPauseSeconds));
                continue;
            }
            steps.push_back(engine::DelayTime::create(d::kLetterSeconds));
            if (letter)
                steps.push_back(engine::CallFunc::create([letter] {
                    letter->setOpacity(255);
                    letter->setColor(newslayer_items_detail::kTickerColour);
                }));
        }
    } else {
        addLineReveal(label, text, steps);
    }
    // The normal end of the typing. completeText stops the sequence before this step can run, so
    // it does the same three things itself; keep the two alike.
    steps.push_back(engine::CallFunc::create([this] {
        textRunning_ = false;
        stopTalking();
        showContinueMarker();
    }));
    engine::Action* reveal = engine::Sequence::create(steps);
    reveal->setTag(d::kRevealTag);
    textRunning_ = true;
    label->runAction(reveal);
}

void NewsLayer::addLineReveal(engine::Label* label, const std::string& text,
                              std::vector<engine::FiniteTimeAction*>& steps) {
    namespace d = newslayer_items_detail;
    const std::string language = getGameLanguageCode(false);
    const std::u32string letters = engine::fonttext::utf8ToUtf32(label->getString());
    // A sample of two lines in the same font and size measures the height of one line, from which
    // the label's number of lines is worked out.
    AdvLabel* sample = AdvLabel::create(getFontName(language, false), "اللغة \nالعربية");
    d::studioSized(sample);
    const float sampleLine = sample ? std::max(1.0f, sample->getContentSize().height / 2) : 1.0f;
    const engine::Size labelSize = label->getContentSize();
    // Rounding absorbs small differences in height. If the sample line is 50 high and the label
    // 148, 2.96 becomes 3 lines of about 49.3 each.
    const int lines = std::max(1, int(std::lround(labelSize.height / sampleLine)));
    const float lineHeight = labelSize.height / float(lines);
    // The whole text keeps its time per letter, shared equally by the lines: 60 letters on 3 lines
    // take 1 second a line.
    const float lineSeconds = float(letters.size()) * d::kLetterSeconds / float(lines);
    // The label itself turns transparent and serves only as the frame for the copies. Without
    // cascading, its opacity does not carry over to them.
    label->setCascadeOpacityEnabled(false);
    label->setTextColor(engine::Color4B(d::kTickerColour.r, d::kTickerColour.g, d::kTickerColour.b, 0));
    for (int line = 0; line < lines; ++line) {
        const float top = labelSize.height - lineHeight * float(line);
        // Heights count from the bottom, so the first line is the topmost strip: in a label 150
        // high with 3 lines it runs from 100 to 150. The clip starts with no width at the right
        // edge and grows to this strip.
        const engine::Rect full(0, top - lineHeight, labelSize.width, lineHeight);
        engine::ClippingRectangleNode* clip =
            engine::ClippingRectangleNode::create(engine::Rect(labelSize.width, top - lineHeight, 0, lineHeight));
        AdvLabel* copy = AdvLabel::create(getFontName(language, false), text, engine::TextHAlignment::CENTER,
                                          static_cast<int>(label->getMaxLineWidth()));
        if (!clip || !copy) continue;
        d::studioSized(copy);
        copy->setTextColor(engine::Color4B(d::kTickerColour.r, d::kTickerColour.g, d::kTickerColour.b, 255));
        copy->enableOutline(engine::Color4B(79, 23, 29, 255), int(0.2f * newslayer_items_detail::fontSizeOf(copy)));
        copy->setAnchorPoint(engine::Vec2::ZERO);
        // Each clip holds a copy of the whole text, wrapped at the label's width, and lets only
        // its own line show through.
        clip->addChild(copy);
        label->addChild(clip);
        letters_.push_back(clip);
        steps.push_back(engine::CallFunc::create(
            [clip, lineSeconds, full] { clip->runAction(ClipRectangleResize::create(lineSeconds, full)); }));
        // The resize runs on the clip, not in this sequence, so the sequence has to wait as long
        // before it starts the next line.
        steps.push_back(engine::DelayTime::create(lineSeconds));
    }
}

void NewsLayer::completeText() {
    namespace d = newslayer_items_detail;
    stopTalking();
    if (ticker_) {
        ticker_->stopActionByTag(d::kRevealTag);
        for (engine::RefPtr<engine::Node>& node : letters_) {
            if (!node) continue;
            if (auto* clip = dynamic_cast<engine::ClippingRectangleNode*>(node.get())) {
                // A clip of the Arabic reveal keeps its row and height and is opened to the
                // label's full width.
                engine::Rect region = clip->getClippingRegion();
                clip->setClippingRegion(
                    engine::Rect(0, region.origin.y, ticker_->getContentSize().width, region.size.height));
            } else {
                node->setOpacity(255);
                node->setColor(d::kTickerColour);
            }
        }
    }
    textRunning_ = false;
    showContinueMarker();
}

void NewsLayer::stopTalking() {
    if (newscaster_) newscaster_->stopTalking();
    if (guest_) guest_->stopTalking();
}

void NewsLayer::bringGuest(const NewsEntry& item, float leadIn) {
    const std::string& speaker = item.action;
    // The old guest has to go before guestId_ and guest_ are overwritten below.
    if (guest_) removeGuestNow();
    if (speaker != "LOCAL_REVIEW") {
        bringStudioGuest(speaker, leadIn);
        return;
    }
    // A customer on the television, standing in its picture.
    guestId_ = item.story;
    Character* guest = Character::create(guestId_, Character::NoMood, 1.05f);
    if (!guest) return;
    guest->setTag(kLocalGuestTag);
    guest->setName("newsGuest");
    guest->setScale(0.8f);
    const engine::Size screen = screen_->getContentSize();
    const float height = guest->getContentSize().height * 0.8f;
    // A guest taller than three quarters of the screen is lowered until the head is at that
    // height. On a screen 200 high, a guest 200 high after scaling sinks by 50, so the top is at
    // 150.
    const float lower = height > 0.75f * screen.height ? height - 0.75f * screen.height : 0.0f;
    guest->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    guest->setPosition(screen.width / 2, -lower);
    screen_->addChild(guest, 3);
    guest_ = guest;
}

void NewsLayer::bringStudioGuest(const std::string& speaker, float leadIn) {
    const NewsShowRules::Guest who = NewsShowRules::studioGuestFor(speaker);
    if (!who.id.empty()) guestId_ = who.id;
    Character* guest = Character::create(guestId_, Character::NoMood, 1.05f);
    if (!guest) return;
    guest->setTag(who.tag);
    guest->setName("newsGuest");
    float x = 0.4f * background_->getContentSize().width;
    // Three quarters along the television's frame, counted from its position: a frame at 100, 400
    // wide and scaled by 0.5, puts the guest at 250. Without the frame the guest stands at 40% of
    // the studio's width.
    if (engine::Node* frame = background_->getChildByName("news_frame"))
        x = frame->getPositionX() + 0.75f * frame->getContentSize().width * frame->getScaleX();
    guest->setPosition(x, 0);
    background_->addChild(guest, 10);
    guest_ = guest;
    guestMoving_ = true;
    guest->playEnterAnimation(
        [this, guest] {
            // The guest may have been replaced during the entrance. The late callback must not
            // then clear the moving flag of the one who followed.
            if (guest_.get() != guest) return;
            guestMoving_ = false;
            guest->startIdleAnimation();
        },
        leadIn, 0.75f);
    if (who.tag != kPriceTag) return;
    // Dr. Price brings his own tune; the news music comes back after it.
    AudioManager* audio = AudioManager::getInstance();
    audio->playEffect("Audio/Sales Theme");
    audio->stopMusic();
    // Read before the fades, so that the music comes back at the player's own volume. The news
    // music restarts silently after 5 + 1 seconds and is at full volume a second later.
    const float volume = PlayerProfile::getInstance()->getMusicVolume();
    engine::Action* back = engine::Sequence::create(
        engine::DelayTime::create(5.0f), MusicFade::create(1.0f, 0.0f),
        engine::CallFunc::create([] { AudioManager::getInstance()->playMusic("Audio/newsflash"); }),
        MusicFade::create(1.0f, volume));
    back->setTag(newslayer_items_detail::kPriceMusicTag);
    runAction(back);
}

// The id is kept so that showNextItem can stop a voice that is still sounding when the next item
// begins.
void NewsLayer::playItemVoice(const NewsEntry& item) {
    voiceId_ = AudioManager::getInstance()->playEffect(NewsShowRules::voiceFor(item, guestId_, newscasterId_));
}
