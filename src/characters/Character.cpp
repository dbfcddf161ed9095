// The figure: its layers, moods, blinking, talking, breathing, entrance and exit.
#include "characters/Character.h"

#include <algorithm>
#include <memory>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/achievements/AchievementSystem.h"
#include "game/SheetHolds.h"
#include "game/dialogue/CustomerVoices.h"
#include "ui/AdvButton.h"

namespace character_detail {

constexpr float kBlinkWait = 2.0f;    // seconds between blinks, plus a random 0 to 2
constexpr float kBlinkShown = 0.05f;  // how long the closed eyes show
constexpr float kTalkFrameSeconds = 0.1f;
// Half a breath: one scale swing takes 2 s, so a full cycle lasts 4 s.
constexpr float kBreathSeconds = 2.0f;
constexpr float kMemberEntranceSeconds = 0.75f;
// Member n starts n times this after the leader's own delay, so the third one waits 0.9 s more
// than the leader.
constexpr float kMemberEntranceStagger = 0.3f;
constexpr int kTalkActionTag = 7;  // the mouth's talking run
constexpr int kBlinkActionTag = 8;

// Eye frame pairs by mood; nullptr for the moods that keep the normal pair.
const char* moodEyes(int mood) {
    // setMood appends _01 for the open eyes and _02 for the closed ones, so Mad looks for
    // "_BlinkMad_01" and "_BlinkMad_02" behind the figure's name.
    switch (mood) {
    case Character::Irritated: return "_BlinkIrritated";
    case Character::Mad: return "_BlinkMad";
    case Character::Regret: return "_BlinkRegret";
    case Character::Concerned: return "_BlinkConcerned";
    case Character::Sad: return "_BlinkSad";
    default: return nullptr;
    }
}

// The format must take a string and then an integer, in that order: "%s_Dialogue_%02d" with "Iris"
// and 3 gives "Iris_Dialogue_03". Longer results are cut at 255 characters.
std::string numbered(const std::string& format, const std::string& name, int number) {
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), name.c_str(), number);
    return text;
}

}  // namespace character_detail

using namespace character_detail;

Character* Character::create(const std::string& appearance, int mood, float scale) {
    Character* character = engine::createAndInit<Character>(appearance, scale);
    // A mood given here is locked, so falling patience will not change it later.
    if (character && mood != NoMood) character->setMood(mood, true);
    return character;
}

// The visit and delegate are stored before init because building the figure already reads them:
// the dialogue id picks the talk frames and the companions become members. A failed init deletes
// the figure and returns null; a good one is autoreleased, so the caller has to add or retain it.
Character* Character::createWithVisit(const CustomerVisit& visit, CharacterDelegate* delegate, float scale) {
    Character* character = new Character();
    character->visit = visit;
    character->delegate = delegate;
    character->staysAtClosing = visit.castleNight;
    if (!character->init(visit.appearance, scale)) {
        delete character;
        return nullptr;
    }
    character->autorelease();
    return character;
}

bool Character::init(const std::string& appearance, float figureScale) {
    if (!engine::Node::init()) return false;
    appearanceName = appearance;
    // The two names with an exclamation mark stand for groups. The leader's own figure name
    // replaces them, and the flag tells addMembers to add the others; a plain "TomatoTwin" without
    // the flag stays alone.
    if (appearance == "!Stewards") {
        appearanceName = "steward06";
        groupLeaderFigure_ = true;
    } else if (appearance == "!Both_Twins") {
        appearanceName = "TomatoTwin";
        groupLeaderFigure_ = true;
    }
    // Has to be set before buildAppearance, which looks for talk frames only up to this count.
    if (appearanceName == "Duzader") talkFrameCount = 6;
    SheetHolds::getInstance()->load(appearanceName);
    // Remembers which sheet this figure holds, so the destructor gives back exactly that one.
    sheetLoaded_ = appearanceName;
    // A figure is never drawn larger than its art: 1.4 becomes 1.0, while 0.8 stays.
    scale = std::min(figureScale, 1.0f);
    buildAppearance();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Follows buildAppearance because the members are placed by the leader's content size, which
    // is set there.
    addMembers();
    computePatienceLimit();
    // Set after the members exist, so that the locked mood reaches them as well.
    if (visit.dialogueId == "palooza_keh_visit_after_match") setMood(Mad, true);
    if (!noBlinkFrames) scheduleBlink();
    return true;
}

Character::~Character() {
    if (bubbleChangedListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(bubbleChangedListener);
    if (bubble) {
        // The bubble lives in the host's layer, which may be the very node destroying us and walking its
        // children: leave the layer alone now, silence the bubble and let it remove itself next frame.
        bubble->stopAllActions();
        bubble->setVisible(false);
        bubble->setClickCallback(nullptr);
        for (engine::Node* child : bubble->getChildren())
            if (auto* button = dynamic_cast<AdvButton*>(child)) button->setClickCallback(nullptr);
        bubble->runAction(engine::RemoveSelf::create());
    }
    // The suit hangs under another parent, so it would stay on screen if it were not removed by
    // hand.
    if (suit) suit->removeFromParent();
    // Asks for an existing instance, so a figure destroyed during shutdown does not bring the
    // singleton back to life. The audio manager below is treated the same way.
    if (!sheetLoaded_.empty() && SheetHolds::getExistingInstance()) SheetHolds::getInstance()->unload(sheetLoaded_);
    if (AudioManager::getExistingInstance() && talkSoundId >= 0) AudioManager::getInstance()->stopEffect(talkSoundId);
}

// Gives null when the frame is not in the cache. hasFrame, setMood and addSuit rely on that to
// find out which art a figure has.
engine::SpriteFrame* Character::frameOf(const std::string& suffix) const {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(appearanceName + suffix);
}

bool Character::hasFrame(const std::string& suffix) const { return frameOf(suffix) != nullptr; }

// Builds the figure from layers that are all children of the body, so they follow its moves and
// scaling. It first finds out which blink frames exist, since the eyes, the blink sprite and the
// later mood changes depend on that. The mouth is made even when there are no talk frames, as an
// empty hidden sprite.
void Character::buildAppearance() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const bool firstBlink = hasFrame("_BlinkNormal_01");
    hasSecondBlinkFrame = hasFrame("_BlinkNormal_02");
    noBlinkFrames = !firstBlink && !hasSecondBlinkFrame;

    body = engine::Sprite::createWithSpriteFrame(frames->getSpriteFrameForSprite(appearanceName));
    body->setName("characterBody");
    body->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    const engine::Size bodySize = body->getContentSize();
    body->setPosition(engine::Vec2(bodySize.width * 0.5f, 0.0f));
    // The scale goes on the body and not on the node. Members are children of the node and carry
    // their own scale, so scaling the node would shrink them twice.
    body->setScale(scale);
    addChild(body.get());
    // The size is that of the unscaled body frame, and addMembers uses it for its spacing.
    setContentSize(bodySize);
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));

    auto layer = [&](const std::string& frameName) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames->getSpriteFrameForSprite(frameName));
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        body->addChild(sprite);
        return sprite;
    };
    // With both frames, 01 is the open pair and 02 the closed one. With only 01 the eyes start
    // hidden and the blink lays 01 over the body's own drawing. With only 02 both sprites show the
    // same frame, so a blink changes nothing. With neither, the first dialogue frame serves as a
    // still face.
    const std::string openEyes = noBlinkFrames ? "_Dialogue_01" : (firstBlink ? "_BlinkNormal_01" : "_BlinkNormal_02");
    eyes = layer(appearanceName + openEyes);
    eyes->setVisible(noBlinkFrames || hasSecondBlinkFrame);
    const std::string closedEyes =
        noBlinkFrames ? "_Dialogue_01" : (hasSecondBlinkFrame ? "_BlinkNormal_02" : "_BlinkNormal_01");
    blinkFrame = layer(appearanceName + closedEyes);
    blinkFrame->setVisible(false);

    if (appearanceName == "Iris") {
        irisArm = engine::Sprite::createWithSpriteFrame(frames->getSpriteFrameForSprite(appearanceName + "_arm_base"));
        irisArm->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        irisArm->setPosition(engine::Vec2(bodySize.width * 0.5f, 0));
        // Tag 0 marks an arm that has not signed yet. signLine plays the hands-down frames only in
        // that state and then sets the tag to 1.
        irisArm->setTag(0);
        body->addChild(irisArm.get());
    }

    const std::string talkFormat =
        visit.dialogueId == "duzader_fail" ? "%s_Irritated_Dialogue_%02d" : "%s_Dialogue_%02d";
    // Only the frames that exist animate; a figure without any keeps its mouth still.
    for (int i = 1; i <= talkFrameCount; ++i) {
        if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(numbered(talkFormat, appearanceName, i)))
            talkFrames.emplace_back(frame);
        // The sad and mad sets may stay empty, in which case talkSelf uses the ordinary set for
        // those moods.
        if (engine::SpriteFrame* frame =
                frames->getSpriteFrameByName(numbered("%s_DialogueSad_%02d", appearanceName, i)))
            sadTalkFrames.emplace_back(frame);
        if (engine::SpriteFrame* frame =
                frames->getSpriteFrameByName(numbered("%s_DialogueMad_%02d", appearanceName, i)))
            madTalkFrames.emplace_back(frame);
    }
    mouth = talkFrames.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(talkFrames[0].get());
    mouth->setAnchorPoint(engine::Vec2::ZERO);
    mouth->setVisible(false);
    body->addChild(mouth.get());
    if (hasFrame("_overlay")) layer(appearanceName + "_overlay");
    if (appearanceName == "Zarazuvu") {
        addScreenFilter("_face_screenfilter");
        addScreenFilter("_heartbeat_screenfilter");
        addHeartbeat();
    } else if (visit.characterName == "Baseball Team") {
        engine::Sprite* team =
            engine::Sprite::createWithSpriteFrame(frames->getSpriteFrameForSprite("BaseballCoach_TeamMembers"));
        team->setAnchorPoint(engine::Vec2::ZERO);
        // A negative order draws the team behind the body, though it is the body's child.
        body->addChild(team, -1);
    }
}

// Adds the rest of a group as children of the leader: the second twin, the five other stewards, or
// the visit's companions. Positions are worked out from the leader's width, and negative z orders
// put the members behind the leader. The members are made without a group name or companions of
// their own, so the nesting ends after one level.
void Character::addMembers() {
    const float leaderWidth = getContentSize().width;
    auto adopt = [&](Character* member, engine::Vec2 position, int z) {
        if (!member) return;
        // A plain pointer back to the leader, who owns the member through the members list and as
        // its parent node.
        member->groupLeader = this;
        member->setPosition(position);
        members.emplace_back(member);
        addChild(member, z);
    };
    if (appearanceName == "TomatoTwin" && groupLeaderFigure_) {
        Character* twin = Character::create("PestoTwin", NoMood, scale);
        // The figure is anchored at its middle, so adding half its width puts its left edge at 66%
        // of the leader's width. With a leader 200 wide and a twin 180 wide that is 90 + 132 =
        // 222.
        if (twin) adopt(twin, engine::Vec2(0.5f * twin->getContentSize().width + 0.66f * leaderWidth, 0), -1);
    }
    if (appearanceName == "steward06" && groupLeaderFigure_) {
        struct Place {
            int number;
            float x, y;
        };
        // x is the left edge as a share of the leader's width, y the height of the feet as a share
        // of the leader's height. The order of the rows sets the depth: steward 1 gets z -1 and
        // steward 4, in the last row, gets -5.
        const Place places[] = {
            {1, 0.0f, 0.128f}, {5, 0.66f, 0.035f}, {2, 0.576f, 0.22f}, {3, 1.12f, 0.0f}, {4, 0.96f, 0.035f}};
        int z = -1;
        for (const Place& place : places) {
            char name[16];
            std::snprintf(name, sizeof name, "steward%02d", place.number);
            Character* steward = Character::create(name, NoMood, scale);
            if (steward)
                adopt(steward,
                      engine::Vec2(place.x * leaderWidth + 0.5f * steward->getContentSize().width,
                                   place.y * getContentSize().height),
                      z);
            --z;
        }
    }
    for (const auto& [name, gender] : visit.companions) {
        CustomerVisit companion;
        companion.appearance = name;
        companion.characterName = name;
        companion.gender = gender;
        // The null delegate means a companion's mood changes are not reported to the host; only
        // the leader speaks for the group.
        Character* member = Character::createWithVisit(companion, nullptr, scale);
        if (member) adopt(member, engine::Vec2(0.4f * member->getContentSize().width + 0.66f * leaderWidth, 0), -1);
    }
}

// Plays one blink and schedules the next at its end, so each wait is drawn anew, from 2 to 4 s.
// The action runs on the blink sprite, which is why pause and resume have to reach that sprite
// too.
void Character::scheduleBlink() {
    if (!blinkFrame) return;
    const float wait = kBlinkWait + 0.02f * static_cast<float>(randomInt(101));
    auto* blink = engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([this] {
                                               blinkFrame->setVisible(true);
                                               eyes->setVisible(false);
                                           }),
                                           engine::DelayTime::create(kBlinkShown), engine::CallFunc::create([this] {
                                               blinkFrame->setVisible(false);
                                               // A happy figure with only frame 01 keeps its eye
                                               // layer hidden, as it was built. In other moods the
                                               // layer may carry a mood frame and has to come back.
                                               if (hasSecondBlinkFrame || currentMood != Happy) eyes->setVisible(true);
                                               scheduleBlink();
                                           }));
    blink->setTag(kBlinkActionTag);
    blinkFrame->runAction(blink);
}

// Changes the mood, swaps the eye frames, tells the delegate and passes the mood on to the
// members. Once locked, the mood changes only through calls that lock it again; plain calls return
// at once.
void Character::setMood(int mood, bool lock) {
    if (moodLocked && !lock) return;
    if (lock) moodLocked = true;
    // These visitors look happy whatever mood is asked for, and a Steward goes no further than
    // irritated. The replaced value is the one that is stored, reported and handed to the members.
    if (visit.characterName == "Vediv Uduru" || visit.characterName == "Wealthy Man" ||
        visit.dialogueId == "botanist_eggplant_ready")
        mood = Happy;
    else if (visit.characterName == "Steward" && mood == Mad) mood = Irritated;
    currentMood = mood;
    if (eyes && blinkFrame && !noBlinkFrames) {
        const char* pair = moodEyes(mood);
        engine::SpriteFrame* open = pair ? frameOf(std::string(pair) + "_01") : nullptr;
        engine::SpriteFrame* closed = pair ? frameOf(std::string(pair) + "_02") : nullptr;
        // A figure built with only frame 01 has its eyes hidden, and they must show to carry a
        // mood.
        if (pair) eyes->setVisible(true);
        // Both mood frames are needed, so that a blink does not mix two moods. Otherwise the
        // normal pair returns, and if only one normal frame exists both sprites share it.
        if (open && closed) {
            eyes->setSpriteFrame(open);
            blinkFrame->setSpriteFrame(closed);
        } else {
            engine::SpriteFrame* first = frameOf("_BlinkNormal_01");
            engine::SpriteFrame* second = frameOf("_BlinkNormal_02");
            if (first) eyes->setSpriteFrame(first);
            else if (second) eyes->setSpriteFrame(second);
            if (second) blinkFrame->setSpriteFrame(second);
            else if (first) blinkFrame->setSpriteFrame(first);
        }
    }
    // The host hears of moods only once the order has been taken.
    if (delegate && orderTaken) delegate->onMoodChanged(mood);
    for (const auto& member : members) {
        Character* figure = member.get();
        // Each member follows after 0 to 0.297 s, so a group does not change faces in the same
        // instant. The mood is locked on the member because the leader decides for the group.
        const float delay = 0.003f * static_cast<float>(randomInt(100));
        figure->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay),
                                     engine::CallFunc::create([figure, mood] { figure->setMood(mood, true); })));
    }
}

// Turns the remaining patience into a mood: above 0.5 happy, above 0.2 irritated, otherwise mad,
// so exactly 0.5 is already irritated and exactly 0.2 is mad. A forced mood wins and is returned
// without touching the face; a locked one is returned as it stands.
int Character::updateMood() {
    if (forcedMood != NoMood) return forcedMood;
    if (moodLocked) return currentMood;
    const float p = getPatience();
    const int mood = p > 0.5f ? Happy : (p > 0.2f ? Irritated : Mad);
    if (mood != currentMood) setMood(mood, false);
    return mood;
}

void Character::talk(float delay, float duration) {
    talkSelf(delay, duration);
    // Calls talkSelf rather than talk, so two figures that name each other as partners do not call
    // back and forth forever.
    if (talkPartner && talkPartner != this) talkPartner->talkSelf(delay, duration);
}

void Character::talkSelf(float delay, float duration) {
    // Iris speaks through signLine, with her arm, so her mouth is left alone.
    if (appearanceName == "Iris" || !mouth) return;
    const auto& set = (currentMood == Sad && !sadTalkFrames.empty())
                          ? sadTalkFrames
                          : ((currentMood == Mad && !madTalkFrames.empty()) ? madTalkFrames : talkFrames);
    if (set.empty()) return;  // nothing to animate: the mouth stays as it is
    // For these figures the eye layer is a whole dialogue frame, which would show under the moving
    // mouth. stopTalkingSelf brings it back.
    if (noBlinkFrames) {
        eyes->setVisible(false);
        blinkFrame->setVisible(false);
    }
    std::vector<engine::SpriteFrame*> frames;
    for (const auto& frame : set) frames.push_back(frame.get());
    auto* animation = engine::Animation::createWithSpriteFrames(frames, kTalkFrameSeconds);
    const float runSeconds = static_cast<float>(frames.size()) * kTalkFrameSeconds;
    // Counts whole runs, and at least one. Four frames take 0.4 s, so a 1 s line gets 2 runs, and
    // a 0.3 s line still gets one.
    const unsigned times = std::max(1u, static_cast<unsigned>(duration / runSeconds));
    // A new line replaces the running one, so two runs never fight over the mouth.
    mouth->stopActionByTag(kTalkActionTag);
    auto* run = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                             talking = true;
                                             mouth->setVisible(true);
                                         }),
                                         engine::Repeat::create(engine::Animate::create(animation), times),
                                         engine::Hide::create());
    run->setTag(kTalkActionTag);
    mouth->runAction(run);
}

void Character::stopTalking() {
    stopTalkingSelf();
    if (talkPartner && talkPartner != this) talkPartner->stopTalkingSelf();
}

void Character::stopTalkingSelf() {
    if (mouth) {
        mouth->stopActionByTag(kTalkActionTag);
        // A stopped run does not reach its own closing step, so the mouth is hidden here.
        mouth->setVisible(false);
    }
    if (noBlinkFrames && eyes) {
        eyes->setVisible(true);
        blinkFrame->setVisible(false);
    }
    talking = false;
}

// Breathes by widening the body while it gets lower and the reverse. The factor r makes both
// changes the same length: a body 200 wide and 400 high gives r = 0.01, which is 2 units of width,
// and 0.005 of the height is 2 units as well. It swings around the current scale, so it should
// start when the entrance has settled.
void Character::startIdleAnimation() {
    const engine::Size size = body->getContentSize();
    const float r = (size.height / size.width) * 0.01f * 0.5f;
    const float sx = body->getScaleX();
    const float sy = body->getScaleY();
    // An action can run on one node only, so the body and the suit each get a new one.
    auto breathe = [&] {
        return engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(kBreathSeconds, sx - r, sy + 0.005f)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(kBreathSeconds, sx + r, sy - 0.005f))));
    };
    body->runAction(breathe());
    if (suit) suit->runAction(breathe());
}

// The body is anchored at its feet, so moving it down by its scaled height puts its top at the
// node's base line.
void Character::lowerBody() { body->setPositionY(-body->getContentSize().height * scale); }

// Raises the figure from below while it stretches from zero height to full size, then starts the
// members one after another. The body is lowered and flattened before the delay begins, so a
// figure that is still waiting does not show. The callback comes after the motion plus 0.3 s for
// each member, 1.5 s for the five stewards.
void Character::playEnterAnimation(const std::function<void()>& callback, float delay, float duration) {
    const engine::Size size = body->getContentSize();
    const float r = (size.height / size.width) * 0.01f;
    lowerBody();
    body->setScale(scale + 2 * r, 0.0f);
    std::vector<engine::FiniteTimeAction*> together;
    together.push_back(
        engine::EaseBackOut::create(engine::ScaleTo::create(duration, scale - 0.5f * r, scale + 0.005f)));
    const float height = size.height * scale;
    // These figures jump: up to a fifth of their height in 70% of the time, then down in the
    // remaining 30%, with a short squash on landing. The z order changes at the top of the jump,
    // so they come down in front.
    if (isDuzaderBodiiOrOats(appearanceName)) {
        together.push_back(engine::Sequence::create(
            engine::EaseSineOut::create(
                engine::MoveTo::create(duration * 0.7f, engine::Vec2(body->getPositionX(), 0.2f * height))),
            engine::CallFunc::create([this] { setLocalZOrder(0); }),
            engine::EaseSineIn::create(engine::MoveTo::create(duration * 0.3f, engine::Vec2(body->getPositionX(), 0))),
            engine::EaseSineOut::create(engine::ScaleTo::create(0.3f, 1.03f * scale, 0.97f * scale)),
            engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, scale)), engine::DelayTime::create(0.15f)));
    } else {
        together.push_back(engine::EaseQuadraticActionOut::create(
            engine::MoveTo::create(duration * 0.5f, engine::Vec2(body->getPositionX(), 0))));
    }
    // An entrance of zero length just puts the figure in place and makes no sound.
    if (!muted && duration > 0)
        together.push_back(engine::Sequence::create(engine::DelayTime::create(0.15f), engine::CallFunc::create([] {
                                                        AudioManager::getInstance()->playEffect("Audio/customer_up");
                                                    })));
    int place = 1;
    for (const auto& member : members) {
        Character* figure = member.get();
        figure->playEnterAnimation([figure] { figure->startIdleAnimation(); }, delay + kMemberEntranceStagger * place,
                                   kMemberEntranceSeconds);
        ++place;
    }
    body->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::Spawn::create(together),
                                 engine::DelayTime::create(kMemberEntranceStagger * static_cast<float>(members.size())),
                                 engine::CallFunc::create([this, callback] {
                                     // Cleared before the callback, so code called from there
                                     // already sees the entrance as finished.
                                     entering = false;
                                     if (callback) callback();
                                 })));
}

// Stops patience, bubble and breathing, then sends the figure and its members down. A figure that
// was served also counts toward the achievement statistics; an unserved one may only report a
// failed challenge.
void Character::playExitAnimation(const std::function<void()>& callback, float duration) {
    if (!pendingAction.empty()) {
        const std::string action = pendingAction;
        // Emptied before the action is followed, so another exit does not start it a second time.
        // When the action takes over, this method's callback is not called.
        pendingAction.clear();
        if (followTargets(nullptr, action)) return;  // the action took over the character
    }
    patienceStarted = false;
    unscheduleUpdate();
    leaving = true;
    removeBubble();
    transcript.clear();
    const float height = body->getContentSize().height * scale;
    engine::FiniteTimeAction* motion = nullptr;
    const bool special = isDuzaderBodiiOrOats(appearanceName);
    if (special) {
        // The way in, reversed: a squash, a hop, then behind the counter line at the top and down.
        // It lasts 0.4 s plus 80% of the duration, so 1.2 s for a duration of 1 s.
        motion = engine::Sequence::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(0.4f, 1.03f * scale, 0.97f * scale)),
            engine::Spawn::create(engine::EaseSineOut::create(engine::MoveTo::create(
                                      duration * 0.3f, engine::Vec2(body->getPositionX(), 0.2f * height))),
                                  engine::ScaleTo::create(duration * 0.3f, scale)),
            engine::CallFunc::create([this] { setLocalZOrder(-1); }),
            engine::EaseSineIn::create(
                engine::MoveTo::create(duration * 0.5f, engine::Vec2(body->getPositionX(), -height))));
    } else {
        motion = engine::EaseElasticIn::create(engine::MoveBy::create(duration, engine::Vec2(0, -height)), 0.3f);
    }
    // The endless breathing would otherwise keep setting the scale during the exit.
    body->stopAllActions();
    body->runAction(engine::Sequence::create(motion, engine::DelayTime::create(0.5f),
                                             engine::CallFunc::create([callback] {
                                                 if (callback) callback();
                                             }),
                                             engine::DelayTime::create(0.1f)));
    if (!muted)
        runAction(engine::Sequence::create(
            engine::DelayTime::create(special ? 0.7f : 0.6f),
            engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/customer_down"); })));
    // Members leave together with the leader, without the stagger of the entrance, and the
    // callback belongs to the leader alone.
    for (const auto& member : members) member->playExitAnimation(nullptr, kMemberEntranceSeconds);
    if (!served) {
        if (delegate && (visit.dialogueId == "peppertiti_come3" || visit.dialogueId == "peppertiti_come_after_fail"))
            delegate->onChallengeFailedExit();
        return;
    }
    countServedStatistic();
}

void Character::countServedStatistic() {
    const std::string& name = visit.characterName;
    const char* statistic = nullptr;
    // The name alone is not enough here: the figure must also be the magician's own. The other
    // three go by the name, and any other visitor counts nothing.
    if (name == "Magician" && appearanceName == "magician") statistic = "serve_magician";
    else if (name == "World Traveler") statistic = "serve_traveler";
    else if (name == "Fire Fighter") statistic = "serve_fireman";
    else if (name == "Vampire") statistic = "serve_vampire";
    if (statistic) AchievementSystem::getInstance()->addStat(1, true, statistic);
}

// Hangs the suit in a layer chosen by the caller, so it can be drawn at another depth than the
// body. A second call, a null parent or a figure without a suit frame changes nothing.
void Character::addSuit(engine::Node* parent) {
    if (suit || !parent) return;
    engine::SpriteFrame* frame = frameOf("_suit");
    if (!frame) return;
    suit = engine::Sprite::createWithSpriteFrame(frame);
    suit->setScale(scale);
    suit->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    parent->addChild(suit.get());
    // Looks idle, but this class's setPosition also moves the suit, so this lines it up with the
    // body at once.
    setPosition(getPosition());
}

void Character::setPosition(const engine::Vec2& position) {
    // A bubble hangs in the host's bubble layer, not on the figure: when the figure moves while it speaks (the
    // line shuffling up, a step aside at the counter), the bubble moves with it, so its tail stays at the mouth
    // and it never slides over the face.
    const engine::Vec2 before = getParent() ? convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO;
    engine::Node::setPosition(position);
    if (bubble && bubble->getParent() && getParent()) {
        // Measured in world space, because the figure and the bubble have different parents whose
        // positions and scales may differ.
        const engine::Vec2 moved = convertToWorldSpace(engine::Vec2::ZERO) - before;
        engine::Node* layer = bubble->getParent();
        bubble->setPosition(layer->convertToNodeSpace(layer->convertToWorldSpace(bubble->getPosition()) + moved));
    }
    // The suit's feet go to the body's bottom middle, carried through world space into the suit's
    // own layer. The body is checked because a position may be set before the figure is built.
    if (suit && body && suit->getParent()) {
        const engine::Vec2 world = body->convertToWorldSpace(engine::Vec2(body->getContentSize().width * 0.5f, 0));
        suit->setPosition(suit->getParent()->convertToNodeSpace(world));
    }
}

// The sprites run their own actions, which pausing the figure's node does not stop, so each is
// paused by hand. The list in resume must match this one, or a sprite would stay frozen.
void Character::pause() {
    engine::Node::pause();
    for (engine::Node* node : {static_cast<engine::Node*>(body.get()), static_cast<engine::Node*>(mouth.get()),
                               static_cast<engine::Node*>(blinkFrame.get()), static_cast<engine::Node*>(suit.get())})
        if (node) node->pause();
}

void Character::resume() {
    engine::Node::resume();
    for (engine::Node* node : {static_cast<engine::Node*>(body.get()), static_cast<engine::Node*>(mouth.get()),
                               static_cast<engine::Node*>(blinkFrame.get()), static_cast<engine::Node*>(suit.get())})
        if (node) node->resume();
}

// Plays one voice at a time: the last sound is stopped first, even when the new line is "NA" or
// the figure is muted. An empty name takes the next general voice, chosen by the visitor's gender.
void Character::playTalkSound(const std::string& soundName) {
    AudioManager* audio = AudioManager::getInstance();
    if (talkSoundId >= 0) audio->stopEffect(talkSoundId);
    talkSoundId = -1;
    if (soundName == "NA" || muted) return;
    std::string name = soundName;
    if (name.empty()) {
        name = CustomerVoices::getInstance()->nextTalkSound(visit.gender == 1 || visit.gender == 2);
    } else if (size_t open = name.find('['); open != std::string::npos) {
        // "voice_[3]" picks one of voice_1 ... voice_3.
        const size_t close = name.find(']', open);
        // For "voice_[3]" the brackets are at 6 and 8, the text between them gives 3, and the
        // bracketed part becomes 1, 2 or 3. Without a closing bracket or with a count of zero the
        // name stays as it is.
        const int count = close == std::string::npos ? 0 : stringToInt(name.substr(open + 1, close - open - 1));
        if (count > 0)
            name.replace(open, close - open + 1, std::to_string(1 + randomInt(static_cast<uint32_t>(count))));
    }
    talkSoundId = audio->playEffect(name);
}

void Character::setBodyFrame(const std::string& frameName, bool hideEyes) {
    body->setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frameName));
    // Uses opacity, since blinking and talking keep switching visibility and would show the eyes
    // again.
    eyes->setOpacity(hideEyes ? 0 : 255);
    blinkFrame->setOpacity(hideEyes ? 0 : 255);
}

int Character::getRelationshipLevel() const {
    const int points = PlayerProfile::getInstance()->getRelationshipPoints(visit.appearance);
    const auto& levels = CSVManager::getInstance()->getRefuseResponses();
    if (levels.empty()) return 0;
    // The highest level the points have reached; below every level, the lowest one.
    int level = levels.begin()->first;
    // Keeps the last level that fits, so it needs the levels in rising order. With levels 0, 10
    // and 25, 12 points give 10.
    for (const auto& entry : levels)
        if (entry.first <= points) level = entry.first;
    return level;
}

// The entrance and the exit both ask here whether to hop, so a figure that jumps in also jumps
// out.
bool Character::isDuzaderBodiiOrOats(const std::string& name) {
    return name == "Duzader" || name == "Bodii" || name == "Oats";
}

void Character::highlightCharacterButton(int tag) {
    if (!bubble || !delegate) return;
    if (engine::Node* button = bubble->getChildByTag(tag)) delegate->pointTutorialAt(button);
}

// Finds the button by name where highlightCharacterButton goes by tag. Without a bubble, a
// delegate or the button nothing is pointed at.
void Character::showSwapButtonHint() {
    if (!bubble || !delegate) return;
    if (engine::Node* button = bubble->getChildByName("swap_button")) delegate->pointTutorialAt(button);
}

// Plays a line as sign language on the arm sprite: hands down first if the arm is still at rest,
// then the frames of the matching set. A line without a set plays no signs, but still ends in the
// closing step. Figures without the arm return at once.
void Character::signLine(const std::string& lineId) {
    if (!irisArm) return;
    struct SignSet {
        const char* line;
        const char* frames;
        int count;
    };
    static const SignSet kSets[] = {{"Iris_Cheese", "_order_ch_%02d", 16},
                                    {"Iris_Pep", "_order_pe_%02d", 24},
                                    {"Iris_Mush", "_order_mu_%02d", 23},
                                    {"Iris_PepMush", "_order_pemu_%02d", 29},
                                    {"Iris_Thanks", "_thanks_%02d", 18}};
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Only the frames that exist are played.
    auto collect = [&](const std::string& format, int from, int to, int direction,
                       std::vector<engine::SpriteFrame*>& out) {
        // Counts either way and includes both ends: from 6 to 1 with step -1 it stops on reaching
        // 0. The step must lead from the first number toward the last, or the loop does not end.
        for (int i = from; i != to + direction; i += direction)
            if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(numbered("%s" + format, appearanceName, i)))
                out.push_back(frame);
    };
    std::vector<engine::FiniteTimeAction*> steps;
    if (irisArm->getTag() == 0) {
        std::vector<engine::SpriteFrame*> down;
        collect("_handsdown_%02d", 6, 1, -1, down);
        if (!down.empty())
            steps.push_back(engine::Animate::create(engine::Animation::createWithSpriteFrames(down, 0.12f)));
    }
    for (const SignSet& set : kSets) {
        const std::string name = set.line;
        // The "_What" form repeats the same signs. When the visit's dialogue is that form they run
        // at 0.2 s a frame, so the 16 cheese frames take 3.2 s instead of 1.92 s.
        if (lineId != name && lineId != name + "_What") continue;
        std::vector<engine::SpriteFrame*> signs;
        collect(set.frames, 1, set.count, 1, signs);
        const float perFrame = visit.dialogueId == name + "_What" ? 0.2f : 0.12f;
        if (!signs.empty())
            steps.push_back(engine::Animate::create(engine::Animation::createWithSpriteFrames(signs, perFrame)));
        break;
    }
    irisArm->setTag(1);
    // Added whether or not frames were found, so the sequence is never empty and a thanking
    // visitor still leaves.
    steps.push_back(engine::CallFunc::create([this, lineId] {
        if (lineId == "Iris_Thanks" && delegate) delegate->dismissCharacter(true);
    }));
    irisArm->stopAllActions();
    irisArm->runAction(engine::Sequence::create(steps));
}

void Character::addScreenFilter(const std::string& suffix) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Sprite* filter =
        engine::Sprite::createWithSpriteFrame(frames->getSpriteFrameForSprite(appearanceName + suffix));
    filter->setAnchorPoint(engine::Vec2::ZERO);
    // The filter picture serves as the stencil: scan lines show only where its alpha passes the
    // threshold of 0.5.
    engine::ClippingNode* clip = engine::ClippingNode::create(filter);
    clip->setAlphaThreshold(0.5f);
    clip->setName(suffix.substr(1));
    // Scan lines drift slowly over the screen: 0.4 of their height in 40 s, then again from the start.
    engine::Sprite* scanline =
        engine::Sprite::createWithSpriteFrame(frames->getSpriteFrameForSprite(appearanceName + "_scanline"));
    scanline->setAnchorPoint(engine::Vec2::ZERO);
    scanline->setOpacity(25);
    // Keeps the division below from meeting a width of zero.
    const float width = std::max(1.0f, scanline->getContentSize().width);
    scanline->setScale(filter->getContentSize().width / width);
    // Uses the scaled height. A scan line picture 100 wide and 200 high over a filter 50 wide is
    // scaled by 0.5 and drifts 40 units.
    const float drift = 0.4f * scanline->getContentSize().height * scanline->getScale();
    scanline->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Place::create(engine::Vec2(0, -drift)), engine::MoveTo::create(40.0f, engine::Vec2::ZERO))));
    clip->addChild(scanline);
    body->addChild(clip);
}

void Character::addHeartbeat() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> beats;
    for (int i = 1; i <= 11; ++i)
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(numbered("%s_heartbeat_%02d", appearanceName, i)))
            beats.push_back(frame);
    if (beats.empty()) return;
    engine::Sprite* heart = engine::Sprite::createWithSpriteFrame(beats.front());
    heart->setAnchorPoint(engine::Vec2::ZERO);
    heart->setName("heartbeat");
    body->addChild(heart);
    // Holds the animation between beats, since the closure builds a new action from it each time.
    engine::RefPtr<engine::Animation> animation(engine::Animation::createWithSpriteFrames(beats, 0.1f));
    // One beat, a pause of 0.45 s and a little more, then the next beat.
    auto next = std::make_shared<std::function<void()>>();
    *next = [heart, animation, weakNext = std::weak_ptr<std::function<void()>>(next)] {
        // The function refers to itself only weakly, because a strong reference would keep it
        // alive forever. The waiting callback holds the strong one, so the chain lives as long as
        // the heart's action and is freed with it.
        auto again = weakNext.lock();
        if (!again) return;
        // A new sequence for each beat, instead of an endless repeat, lets every pause be drawn
        // anew.
        heart->runAction(engine::Sequence::create(engine::Animate::create(animation.get()),
                                                  engine::DelayTime::create(0.45f + 0.001f * randomInt(100)),
                                                  engine::CallFunc::create([again] { (*again)(); })));
    };
    (*next)();
}
