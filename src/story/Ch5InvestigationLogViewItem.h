#pragma once
// One day's column of the investigation app's Log tab: the day's title between two ornaments, a row for each
// character who was shown evidence that day (portrait, name, an arrow), and under the expanded character the
// pictures of the evidence shown, four to a line. Tapping a row expands that character; the first row of a
// day starts expanded. The page (Ch5InvestigationLayer::buildLogPage) calls setTitle, then addCharacterRow
// and addEvidenceCell for each entry, then layoutRows. It holds the "MyPad_Collection" sheet while it exists.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

class AdvButton;

class Ch5InvestigationLogViewItem : public engine::Sprite {
public:
    static Ch5InvestigationLogViewItem* create();
    bool init() override;

    void setTitle(const std::string& text);
    void addCharacterRow(const std::string& character);
    void addEvidenceCell(const std::string& evidence, const std::string& character);
    void layoutRows();
    // Shows this character's cells (arrow down, row held pressed) and hides the others'.
    void expandCharacter(const std::string& character);
    const std::string& getExpandedCharacter() const { return expanded_; }

protected:
    Ch5InvestigationLogViewItem() = default;
    ~Ch5InvestigationLogViewItem() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    std::vector<AdvButton*> rows_;
    std::map<std::string, std::vector<engine::Node*>> cells_;
    float margin_ = 0;
    float spacing_ = 0;
    float rowHeight_ = 0;
    float cellSize_ = 0;
    std::string expanded_;
    bool sheetLoaded_ = false;
};
