// The event tasks of the time attack's window: a panel of task boxes in two columns, each with its description,
// meter, progress and the points of its next step; finished steps are claimed by themselves and their points fly
// into the reward strip's progress box.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/GenericEventPopupParts.h"
#include "events/RecurringEventPopup.h"
#include "game/GameManager.h"
#include "game/events/TimeAttackTaskBook.h"
#include "ui/MacroText.h"
#include "ui/TextFit.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace recurring_event_tasks_detail {

namespace parts = generic_event_parts;
constexpr const char* kBoxFrame = "RecurringEvent/task_box_white";
constexpr int kFlyingZ = 1000;
constexpr float kPanelY = 0.415f;
// The panel's width, as a share of the window's, and how much taller than its frame a task box may grow.
constexpr float kPanelWidth = 0.8f;
constexpr float kMostBoxGrowth = 1.5f;
// A task's line: its size and width as shares of its box; a line that would shrink under the two-line size
// takes two lines at that size instead.
constexpr float kDescriptionSize = 0.23f;
constexpr float kDescriptionWidth = 0.62f;
constexpr float kTwoLineSize = 0.19f;

// The meter grows from the left edge of its background.
void setMeterFill(engine::Node* meter, float fraction) {
    engine::Node* back = meter ? meter->getParent() : nullptr;
    if (!back) return;
    const engine::Size size = back->getContentSize();
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    meter->setContentSize(engine::Size(f * size.width, meter->getContentSize().height));
    meter->setPosition((0.5f - (1.0f - f) * 0.5f) * size.width, 0.5f * meter->getContentSize().height);
    meter->setVisible(f > 0.0f);
}

}  // namespace recurring_event_tasks_detail

void RecurringEventPopup::buildTaskPanel() {
    namespace d = recurring_event_tasks_detail;
    taskPanel_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("RecurringEvent/task_box_grey");
    if (!taskPanel_) return;
    taskPanel_->setName("taskPanel");
    taskPanel_->setCascadeOpacityEnabled(true);
    const engine::Size frame = d::parts::frameSize(d::kBoxFrame) * taskBoxScale_;
    // The panel has room for two columns and three rows, and spans most of the window so a task's line reads
    // whole on one line; the boxes grow to fill the rows the tasks take.
    const engine::Size panelSize(std::max(2.0f * 1.05f * frame.width, d::kPanelWidth * window_.width),
                                 3.0f * 1.15f * frame.height);
    const int rows = std::max(1, int(tasks_.size() + 1) / 2);
    const engine::Size box(panelSize.width / (2.0f * 1.05f),
                           std::min(d::kMostBoxGrowth * frame.height, panelSize.height / (float(rows) * 1.15f)));
    taskPanel_->setContentSize(panelSize);
    // Centred in the room between the reward strip and Claim All.
    taskPanel_->setPosition(0.5f * window_.width, d::kPanelY * window_.height);
    mainPage_->addChild(taskPanel_, 15);
    const engine::Size panel = taskPanel_->getContentSize();
    // The rows the tasks take, centred in the panel.
    const float top = 0.5f * (panel.height + (float(rows) * 1.1f - 0.1f) * box.height);
    for (size_t i = 0; i < tasks_.size(); ++i) {
        AdvButton* task = createTaskBox(tasks_[i], int(i), box);
        if (!task) continue;
        const float x = 0.5f * panel.width - 0.5125f * box.width + std::trunc(float(i % 2) * 1.025f * box.width);
        const float y = top - 0.5f * box.height - std::trunc(float(i / 2) * 1.1f * box.height);
        task->setPosition(engine::Vec2(x, y));
        taskPanel_->addChild(task, 1);
    }
}

AdvButton* RecurringEventPopup::createTaskBox(const RecurringEventTask&, int index, const engine::Size& boxSize) {
    namespace d = recurring_event_tasks_detail;
    AdvButton* box = AdvButton::create(d::kBoxFrame, d::kBoxFrame, d::kBoxFrame);
    if (!box) return nullptr;
    box->setName("taskBox" + std::to_string(index));
    box->setScale9Enabled(true);
    box->setCascadeOpacityEnabled(true);
    box->setContentSize(boxSize);
    box->setPressedActionEnabled(false);
    box->hoverScaleEnabled = false;
    const engine::Size size = box->getContentSize();
    if (AdvLabel* text = d::parts::makeLabel("", d::kDescriptionSize * size.height)) {
        text->setName("description");
        text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        text->setAlignment(engine::TextHAlignment::LEFT);
        text->enableWrap(false);
        text->setDimensions(d::kDescriptionWidth * size.width, 0.3f * size.height);
        text->setOverflow(engine::Label::Overflow::SHRINK);
        text->setPosition(0.05f * size.width, 0.7f * size.height);
        box->addChild(text, 1);
    }
    // The count's line, right-aligned at 0.9 of the width, over the bar.
    float countY = 0.39f * size.height;
    if (auto* back = engine::ui::Scale9Sprite::createWithSpriteFrameName("RecurringEvent/progress_meter_bg")) {
        back->setName("progressbar");
        back->setCascadeOpacityEnabled(true);
        const float height = back->getContentSize().height;
        back->setContentSize(engine::Size(0.9f * size.width, height));
        back->setPosition(0.5f * size.width, height);
        box->addChild(back, 1);
        if (auto* meter = engine::ui::Scale9Sprite::createWithSpriteFrameName("RecurringEvent/progress_meter")) {
            meter->setName("progressmeter");
            meter->setContentSize(engine::Size(0, height));
            back->addChild(meter, 1);
        }
        if (AdvLabel* progress = d::parts::makeLabel("", 0.2f * size.height)) {
            progress->setName("progresslabel");
            progress->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
            countY = 2.0f * height + 0.08f * size.height;
            progress->setPosition(0.9f * size.width, countY);
            box->addChild(progress, 1);
        }
    }
    // A finished task's check mark: on the count's line, just left of the count and clear of the task's line.
    if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("RecurringEvent/checkmark")) {
        check->setName("checkmark");
        const float side = 0.4f * size.height;
        if (check->getContentSize().height > 0) check->setScale(side / check->getContentSize().height);
        check->setVisible(false);
        check->setPosition(0.8f * size.width - 0.5f * side, countY);
        box->addChild(check, 1);
    }
    if (AdvLabel* reward = d::parts::makeLabel("", 0.25f * size.height)) {
        reward->setName("rewardlabel");
        reward->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        reward->setPosition(0.85f * size.width, 0.8f * size.height);
        box->addChild(reward, 1);
    }
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("RecurringEvent/progression_icon_small");
    if (icon) {
        icon->setPosition(0.9f * size.width, 0.8f * size.height);
        box->addChild(icon, 1);
    }
    taskBoxes_.push_back(box);
    taskIcons_.push_back(icon);
    return box;
}

void RecurringEventPopup::refreshTaskBox(size_t index) {
    namespace d = recurring_event_tasks_detail;
    if (index >= taskBoxes_.size() || index >= tasks_.size()) return;
    AdvButton* box = taskBoxes_[index];
    const RecurringEventTask& task = tasks_[index];
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const TimeAttackTaskBook::Box shown =
        TimeAttackTaskBook::boxOf(task, profile->getRecurringEventTaskProgress(task.taskNumber),
                                  profile->getRecurringEventTaskClaimed(task.taskNumber, task.stepCount));
    if (engine::Node* check = box->getChildByName("checkmark"))
        if (shown.finished && !check->isVisible()) {
            check->setVisible(true);
            check->setOpacity(0);
            check->runAction(engine::FadeIn::create(0.3f));
        }
    if (engine::Node* back = box->getChildByName("progressbar"))
        d::setMeterFill(back->getChildByName("progressmeter"), shown.fill);
    if (auto* progress = dynamic_cast<AdvLabel*>(box->getChildByName("progresslabel"))) {
        progress->setString(TimeAttackTaskBook::progressText(shown));
        TextFit::keepReadable(progress);
        // The check keeps a small gap left of the count, however wide the count has grown.
        if (engine::Node* check = box->getChildByName("checkmark")) {
            const float side = check->getContentSize().width * check->getScaleX();
            const float countLeft = progress->getPositionX() - progress->getContentSize().width * progress->getScaleX();
            check->setPositionX(countLeft - 0.05f * box->getContentSize().height - 0.5f * side);
        }
    }
    if (auto* reward = dynamic_cast<AdvLabel*>(box->getChildByName("rewardlabel")))
        reward->setString("+" + std::to_string(shown.points));
    if (auto* text = dynamic_cast<AdvLabel*>(box->getChildByName("description"))) {
        text->setString(macroText(formatLocalized(task.text1, shown.target)));
        // A long task reads on two lines rather than shrinking to a smudge.
        const engine::Size size = box->getContentSize();
        const engine::Size room(d::kDescriptionWidth * size.width, 0.5f * size.height);
        TextFit::fit(text, room, d::kDescriptionSize * size.height);
        if (TextFit::fontSize(text) < d::kTwoLineSize * size.height) {
            text->setFontSize(d::kTwoLineSize * size.height);
            text->setDimensions(room.width, 0);
            text->enableWrap(true);
            if (text->getStringNumLines() > 2 || text->getContentSize().height > room.height)
                TextFit::fit(text, room, d::kDescriptionSize * size.height);
        }
    }
}

bool RecurringEventPopup::claimTaskSteps(int index, const RecurringEventTask& task, bool animate) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t progress = profile->getRecurringEventTaskProgress(task.taskNumber);
    std::vector<bool> claimed = profile->getRecurringEventTaskClaimed(task.taskNumber, task.stepCount);
    bool any = false;
    // Each step is stored with its points, so a stop between two steps loses neither.
    for (int step = TimeAttackTaskBook::claimNextStep(task, progress, claimed); step >= 0;
         step = TimeAttackTaskBook::claimNextStep(task, progress, claimed)) {
        any = true;
        const int32_t points = TimeAttackTaskBook::pointsOf(task, step);
        profile->setRecurringEventTaskClaimed(task.taskNumber, task.stepCount, claimed);
        profile->setRecurringEventProgress(
            int32_t(std::clamp<int64_t>(int64_t(profile->getRecurringEventProgress()) + points, 0, INT32_MAX)));
        if (animate && index >= 0) playPointsAnimation(size_t(index), points);
        profile->save();
    }
    return any;
}

void RecurringEventPopup::claimAllTasks() {
    for (size_t i = 0; i < tasks_.size(); ++i) claimTaskSteps(int(i), tasks_[i], true);
    refreshProgress();
}

void RecurringEventPopup::playPointsAnimation(size_t index, int32_t points) {
    namespace d = recurring_event_tasks_detail;
    AudioManager* audio = AudioManager::getInstance();
    audio->playEffect(d::parts::kFlightSound);
    if (points < 1 || index >= taskIcons_.size() || !taskIcons_[index] || !progressBox_ || !mainPage_) return;
    engine::Sprite* icon = taskIcons_[index];
    const engine::Size half = icon->getContentSize() * 0.5f;
    const engine::Vec2 start =
        mainPage_->convertToNodeSpace(icon->convertToWorldSpace(engine::Vec2(half.width, half.height)));
    const engine::Size box = progressBox_->getContentSize();
    const engine::Vec2 end = mainPage_->convertToNodeSpace(
        progressBox_->convertToWorldSpace(engine::Vec2(0.4f * box.width, 0.5f * box.height)));
    const float h = ((end.y - start.y) * 0.2f / std::max(1.0f, window_.height) + 0.3f) * 1.5f;
    const int copies = std::min<int32_t>(points, d::parts::kMostFlyingCopies);
    for (int k = 0; k < copies; ++k) {
        engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(icon->getSpriteFrame());
        if (!copy) continue;
        copy->setName("flyingPoints");
        copy->setContentSize(icon->getContentSize());
        copy->setScale(icon->getScale());
        copy->setPosition(start);
        mainPage_->addChild(copy, d::kFlyingZ);
        const float distance = start.distance(end) * 0.3f * float(800 + randomInt(400)) / 1000.0f;
        const float angle = float(randomInt(328)) / 100.0f;
        const engine::BezierConfig curve{end, start + engine::Vec2(std::cos(angle), std::sin(angle)) * distance, end};
        copy->runAction(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::BezierTo::create(3.0f * h + 0.15f * h * float(k), curve)),
            engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/plant_harvest"); }),
            engine::RemoveSelf::create()));
    }
}
