#pragma once
// The second chapter-5 visits' suites: the visit scenes' fixture (a fresh game over the shipped tables) with a
// chapter-5 figure at hand for the dialogue's actions, and a way to read what a figure is saying.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "game/dialogue/DialogueSystem.h"
#include "story_visits/VisitSceneFixture.h"
#include "ui/MacroText.h"

namespace arena_test {

class ArenaTest : public visits_test::VisitSceneTest {
protected:
    void SetUp() override {
        VisitSceneTest::SetUp();
        CSVManager* tables = CSVManager::getInstance();
        if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
    }

    static engine::Node* find(engine::Node* root, const std::string& name) {
        return root ? engine::testing::Harness::findByName(root, name) : nullptr;
    }
    static engine::Node* find(const std::string& name) { return engine::testing::Harness::findByName(name); }
    static bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // A figure standing in the test's scene; the dialogue's actions run on it.
    Character* figure() {
        if (!figure_) {
            figure_ = Character::create("Vozar_Sunglasses", 7, 1.0f);
            if (figure_) scene_->addChild(figure_);
        }
        return figure_;
    }
    void run(const std::string& action) {
        if (Character* f = figure()) f->performDialogueAction(nullptr, action);
        step(0.1f);
    }
    // Whether the figure's last words are the text of line `lineId`.
    bool says(const std::string& lineId) {
        const std::string text = DialogueSystem::getInstance()->getLineText(lineId);
        if (text.empty() || !figure_) return false;
        const std::vector<std::string> said = figure_->getOrderTicketLines();
        return !said.empty() && said.back() == macroText(text);
    }

    Character* figure_ = nullptr;
};

}  // namespace arena_test
