#pragma once
// The language list: fifteen rows in two columns, each a check box and the language's name written in that
// language. Exactly one row is ticked. Closing the popup (its close button or Escape) is the confirmation:
// the callback hears the ticked row's code once, and only when it is not the row ticked at opening. Applying
// the language is the opener's business.
#include <functional>
#include <string>
#include <vector>

#include "ui/PopupView.h"

namespace engine::ui {
class CheckBox;
class ScrollView;
}  // namespace engine::ui

class SelectLanguageLayer : public PopupView {
public:
    static SelectLanguageLayer* create(const std::function<void(const std::string& code)>& callback);
    using PopupView::init;
    bool init(const std::function<void(const std::string& code)>& callback);
    void onPopupClosed() override;
    void onMouseScroll(float scrollY) override;

    // Ticks a row as a touch on its box does (out-of-range rows are ignored).
    void selectRow(int row);
    int getSelectedRow() const { return selected_; }
    engine::ui::CheckBox* getCheckBox(int row) const;

protected:
    SelectLanguageLayer() = default;
    ~SelectLanguageLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildList();

    std::vector<engine::RefPtr<engine::ui::CheckBox>> boxes_;
    engine::RefPtr<engine::ui::ScrollView> scroll_;
    int initial_ = 0;
    int selected_ = 0;
    std::function<void(const std::string&)> callback_;
};
