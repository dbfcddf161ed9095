// The boards page of the time attack's window: a tab per session and one for the total, each board a scroll of
// up to 100 rows with trophies on the first three and a highlight on the player's own place, the player's own
// row with the best score and medal under it, and the message that covers the page while it cannot show boards.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "events/GenericEventPopupParts.h"
#include "events/RecurringEventPopup.h"
#include "game/GameManager.h"
#include "game/events/TimeAttackBoards.h"
#include "game/events/TimeAttackLeaderboard.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LabelMarkup.h"
#include "ui/MacroText.h"

namespace recurring_event_boards_detail {

namespace parts = generic_event_parts;
const engine::Color3B kGrey(137, 133, 132);
const engine::Color4F kHighlight(0.698f, 0.749f, 0.396f, 1.0f);
constexpr const char* kTrophies[] = {"leaderboard_trophy_gold", "leaderboard_trophy_silver",
                                     "leaderboard_trophy_bronze"};
constexpr float kColumns[] = {0.05f, 0.2f, 0.85f};

AdvLabel* darkLabel(const std::string& text, float fontSize) { return parts::makeLabel(text, fontSize); }

std::string ovenist() { return CSVManager::getInstance()->getMiscLine("title_ovenist"); }

}  // namespace recurring_event_boards_detail

std::string RecurringEventPopup::formatScore(int64_t hundredths) { return TimeAttackBoards::formatScore(hundredths); }

void RecurringEventPopup::buildLeaderboards(bool footnoteVisible) {
    layBoards();
    for (int i = 0; i < int(boards_.size()); ++i) buildBoard(i);
    buildBoardHeader(footnoteVisible);
}

void RecurringEventPopup::layBoards() {
    boardSize_ = engine::Size(0.85f * window_.width, 0.55f * window_.height);
    rowHeight_ = 0.12f * boardSize_.height;
    boards_.assign(sessions_.size() + 1, Board());
}

void RecurringEventPopup::buildBoardHeader(bool footnoteVisible) {
    namespace d = recurring_event_boards_detail;
    const float W = window_.width;
    const float H = window_.height;
    const float left = 0.5f * W - 0.5f * boardSize_.width;
    header_ = engine::Node::create();
    header_->setName("boardHeader");
    header_->setCascadeOpacityEnabled(true);
    header_->setPosition(0, 0.725f * H);
    boardPage_->addChild(header_, 3);
    const CSVManager* lines = CSVManager::getInstance();
    const char* titles[] = {"title_rank", "title_name", "title_score"};
    for (int c = 0; c < 3; ++c) {
        AdvLabel* title = d::darkLabel(lines->getMiscLine(titles[c]), 0.08f * boardSize_.height);
        if (!title) continue;
        if (c == 1) title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        title->setPosition(left + d::kColumns[c] * boardSize_.width, 0);
        header_->addChild(title);
    }
    messageLabel_ = d::darkLabel("", 0.1f * boardSize_.height);
    if (messageLabel_) {
        messageLabel_->setName("boardMessage");
        messageLabel_->setColor(d::kGrey);
        messageLabel_->setDimensions(0.8f * boardSize_.width, 0);
        messageLabel_->setPosition(0.5f * W, 0.5f * H);
        boardPage_->addChild(messageLabel_, 4);
    }
    const std::string footnoteText = macroText(lines->getPopupLine("time_attack_leaderboard_footnote"));
    if (AdvLabel* footnote = d::darkLabel(footnoteText, 0.07f * boardSize_.height)) {
        footnote->setName("footnote");
        footnote->enableWrap(false);
        footnote->setDimensions(0.88f * W, 0.1f * boardSize_.height);
        footnote->setOverflow(engine::Label::Overflow::SHRINK);
        footnote->setPosition(0.5f * W, 0.905f * H);
        footnote->setVisible(footnoteVisible);
        boardPage_->addChild(footnote, 3);
    }
}

void RecurringEventPopup::buildBoard(int index) {
    namespace d = recurring_event_boards_detail;
    const float W = window_.width;
    const float H = window_.height;
    const int count = int(boards_.size());
    const bool total = index == count - 1;
    const float left = 0.5f * W - 0.5f * boardSize_.width;
    Board& board = boards_[size_t(index)];
    board.node = engine::Node::create();
    board.node->setName("board" + std::to_string(index));
    board.node->setCascadeOpacityEnabled(true);
    board.node->setVisible(false);
    boardPage_->addChild(board.node, 1);

    board.tab =
        AdvButton::create("RecurringEvent/tab_inactive", "RecurringEvent/tab_active", "RecurringEvent/tab_active");
    if (board.tab) {
        board.tab->setName("tab" + std::to_string(index));
        board.tab->setScale9Enabled(true);
        const float tabWidth = boardSize_.width / float(count);
        const float tabHeight = board.tab->getContentSize().height;
        board.tab->setContentSize(engine::Size(tabWidth, tabHeight));
        board.tab->setPosition(engine::Vec2(left + (float(index) + 0.5f) * tabWidth,
                                            0.405f * H + 0.65f * boardSize_.height + 0.42f * tabHeight));
        const CSVManager* lines = CSVManager::getInstance();
        const std::string caption =
            total ? lines->getMiscLine("total_title") : formatLocalized(lines->getMiscLine("session_name"), index + 1);
        const engine::Color4B dark(d::parts::kDarkText, 255);
        board.tab->setTitle(caption, d::parts::fontName(), 0.35f, dark, dark);
        board.tab->setClickSound("Audio/Button Forward", 0.75f);
        d::parts::onRelease(board.tab, [this, index] { selectBoardTab(index); });
        boardPage_->addChild(board.tab, 2);
    }

    board.view = engine::ui::ScrollView::create();
    if (board.view) {
        board.view->setName("boardView");
        board.view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        board.view->setScrollBarEnabled(false);
        board.view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        board.view->setContentSize(boardSize_);
        board.view->setInnerContainerSize(engine::Size(boardSize_.width, 100.5f * rowHeight_));
        board.view->setPosition(engine::Vec2(0.5f * W, 0.405f * H));
        board.node->addChild(board.view, 1);
        createRankMarkers(board);
        const float inner = board.view->getInnerContainerSize().height;
        for (int j = 0; j < TimeAttackBoards::kRowsPerBoard; ++j) {
            engine::Node* row = createBoardRow(boardSize_.width, 0.8f * rowHeight_);
            row->setName("row" + std::to_string(j));
            row->setPosition(0, inner - 0.5f * rowHeight_ - (float(j) + 0.1f) * rowHeight_);
            row->setVisible(false);
            board.view->addChild(row, 2);
            board.rows.push_back(row);
        }
    }

    board.ownRow = createBoardRow(boardSize_.width, 0.8f * rowHeight_);
    board.ownRow->setName("ownRow");
    board.ownRow->setPosition(0.5f * W - 0.5f * boardSize_.width, 0.405f * H - 0.57f * boardSize_.height);
    board.node->addChild(board.ownRow, 2);
    if (auto* divider = engine::ui::Scale9Sprite::createWithSpriteFrameName("RecurringEvent/line_leaderboard")) {
        divider->setName("divider");
        divider->setContentSize(engine::Size(boardSize_.width, divider->getContentSize().height));
        divider->setPosition(0.5f * boardSize_.width, 0.6f * rowHeight_);
        divider->setVisible(false);
        board.ownRow->addChild(divider, 0);
    }
    board.medal = engine::Sprite::create();
    board.medal->setName("medal");
    board.medal->setScale(0.4f);
    board.medal->setPosition(0.15f * boardSize_.width, 0);
    board.ownRow->addChild(board.medal, 1);

    const CSVManager* lines = CSVManager::getInstance();
    board.noSession = d::darkLabel(
        lines->getPopupLine(total ? "time_attack_total_leaderboard_no_session" : "time_attack_leaderboard_no_session"),
        0.08f * boardSize_.height);
    if (board.noSession) {
        board.noSession->setName("noSession");
        board.noSession->setColor(d::kGrey);
        board.noSession->setDimensions(boardSize_.width, 0);
        board.noSession->setPosition(0.5f * W, 0.5f * H);
        board.node->addChild(board.noSession, 3);
    }
}

engine::Node* RecurringEventPopup::createBoardRow(float width, float fontSize) {
    namespace d = recurring_event_boards_detail;
    engine::Node* row = engine::Node::create();
    row->setCascadeOpacityEnabled(true);
    struct Column {
        const char* name;
        float x;
        float anchor;
    };
    for (const Column& column :
         {Column{"rank", 0.05f, 0.5f}, Column{"player", 0.2f, 0.0f}, Column{"score", 0.93f, 1.0f}}) {
        AdvLabel* label = d::darkLabel("", fontSize);
        if (!label) continue;
        label->setName(column.name);
        label->enableWrap(false);
        label->setAnchorPoint(engine::Vec2(column.anchor, 0.5f));
        label->setPosition(column.x * width, 0);
        row->addChild(label);
    }
    return row;
}

void RecurringEventPopup::fillBoardRow(engine::Node* row, uint32_t rank, const std::string& name, int64_t score) {
    if (!row) return;
    if (auto* label = dynamic_cast<AdvLabel*>(row->getChildByName("rank"))) label->setString(std::to_string(rank));
    // The name is the server's text: shown as it stands, never read as markup.
    if (auto* label = dynamic_cast<AdvLabel*>(row->getChildByName("player"))) label->setString(escapeLabelMarkup(name));
    if (auto* label = dynamic_cast<AdvLabel*>(row->getChildByName("score"))) label->setString(formatScore(score));
}

void RecurringEventPopup::createRankMarkers(Board& board) {
    namespace d = recurring_event_boards_detail;
    for (const char* trophy : d::kTrophies) {
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(std::string("RecurringEvent/") + trophy);
        if (!marker) marker = engine::Sprite::create();
        marker->setName(trophy);
        marker->setScale(1.6f);
        marker->setPositionX(0.15f * boardSize_.width);
        marker->setVisible(false);
        board.view->addChild(marker, 0);
        board.markers.push_back(marker);
    }
    engine::DrawNode* bar = engine::DrawNode::create();
    bar->setName("highlight");
    const engine::Vec2 half(0.49f * boardSize_.width, 0.5f * rowHeight_);
    bar->drawSolidRect(-half, half, d::kHighlight);
    bar->drawRect(-half, half, d::kHighlight);
    bar->setPositionX(0.5f * boardSize_.width);
    bar->setVisible(false);
    board.view->addChild(bar, 0);
    board.markers.push_back(bar);
}

void RecurringEventPopup::setLeaderboardMessage(bool show, const std::string& text) {
    if (messageLabel_) {
        messageLabel_->setVisible(show);
        if (!text.empty()) messageLabel_->setString(text);
    }
    for (Board& board : boards_)
        if (board.node) board.node->setVisible(false);
    if (!show && !boards_.empty() && boards_.front().tab) boards_.front().tab->performClick();
}

void RecurringEventPopup::selectBoardTab(int index) {
    if (index < 0 || size_t(index) >= boards_.size()) return;
    const Board& chosen = boards_[size_t(index)];
    if (header_) header_->setVisible(!chosen.noSession || !chosen.noSession->isVisible());
    for (Board& board : boards_)
        if (board.tab) board.tab->setSelected(false);
    if (chosen.tab) chosen.tab->setSelected(true);
    if (messageLabel_ && messageLabel_->isVisible()) return;
    for (Board& board : boards_)
        if (board.node) board.node->setVisible(false);
    if (chosen.node) chosen.node->setVisible(true);
}

void RecurringEventPopup::fillLeaderboards() {
    const LeaderboardData answer = TimeAttackLeaderboard::getInstance().data();
    if (answer.boards.empty()) return;
    // One record per session: a session the stored list lacks was not played.
    std::vector<float> played = PlayerProfile::getInstance()->getRecurringEventRecords();
    played.resize(sessions_.size(), 0.0f);
    const std::vector<int64_t> records = TimeAttackBoards::recordsWithTotal(played);
    for (size_t i = 0; i < boards_.size(); ++i) fillBoard(int(i), answer, records);
}

void RecurringEventPopup::fillBoard(int index, const LeaderboardData& answer, const std::vector<int64_t>& records) {
    Board& board = boards_[size_t(index)];
    const int count = int(boards_.size());
    const bool total = index == count - 1;
    // The total is the last record; a session without a record of its own counts as not played.
    const int64_t record = total ? records.back() : size_t(index) < records.size() ? records[size_t(index)] : 0;
    if (record == 0) {
        if (board.noSession) board.noSession->setVisible(true);
        return;
    }
    if (board.noSession) board.noSession->setVisible(false);
    const LeaderboardEntryInfo* list = TimeAttackBoards::boardFor(answer, index, count);
    const size_t listed = list ? std::min<size_t>(list->scores.size(), size_t(TimeAttackBoards::kRowsPerBoard)) : 0;
    if (!board.view) return;
    const float inner = std::max(board.view->getContentSize().height, (float(listed) + 0.5f) * rowHeight_);
    board.view->setInnerContainerSize(engine::Size(boardSize_.width, inner));
    const float top = inner - 0.5f * rowHeight_;
    const std::string ovenist = recurring_event_boards_detail::ovenist();
    for (size_t j = 0; j < board.rows.size(); ++j) {
        engine::Node* row = board.rows[j];
        row->setPosition(0, top - (float(j) + 0.1f) * rowHeight_);
        row->setVisible(j < listed);
        if (j < listed) {
            const LeaderboardScoreInfo& score = list->scores[j];
            fillBoardRow(row, score.place, ovenist + TimeAttackBoards::shownName(score.playerId), score.score);
        }
    }
    fillBoardRow(board.ownRow, list ? list->ownPlace : 0,
                 ovenist + TimeAttackBoards::shownName(std::string(TimeAttackBoards::kHiddenPrefix, ' ') +
                                                       PlayerProfile::getInstance()->getBrindlexId()),
                 record);
    if (engine::Node* divider = board.ownRow->getChildByName("divider")) divider->setVisible(true);
    if (!total && board.medal && size_t(index) < sessions_.size())
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                TimeAttackBoards::medalFrame(record, sessions_[size_t(index)])))
            board.medal->setSpriteFrame(frame);
    const std::vector<int> rows = TimeAttackBoards::markerRows(list ? list->ownPlace : 0, listed);
    for (size_t m = 0; m < board.markers.size() && m < rows.size(); ++m) {
        engine::Node* marker = board.markers[m];
        marker->setVisible(rows[m] >= 0);
        if (rows[m] >= 0) marker->setPositionY(board.rows[size_t(rows[m])]->getPositionY());
    }
}
