#pragma once
// "Release Notes": what is new in the running version, as the server sends it, in a scrolling list under the
// header "What's new in release:". The server's text shows plain but for the line, bullet and link tags (see
// ScrollViewMarkup). The Okay button runs the callback, when one is set, and takes the popup away at once; there
// is no close button.
#include <functional>
#include <string>

#include "ui/PopupView.h"

namespace engine::ui {
class ScrollView;
}

class ReleaseNotesView : public PopupView {
public:
    static ReleaseNotesView* create(const std::string& notes, const std::function<void()>& callback);
    using PopupView::init;
    bool init(const std::string& notes, const std::function<void()>& callback);

    engine::ui::ScrollView* getNotesView() const { return notesView_; }
    AdvButton* getOkayButton() const { return okayButton_.get(); }

protected:
    ReleaseNotesView() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    std::function<void()> callback_;
    engine::RefPtr<AdvButton> okayButton_;
    engine::ui::ScrollView* notesView_ = nullptr;
};
