#pragma once
// The "Messages" inbox: a popup over the title that shows one message of the game server's inbox (its title on
// the ribbon, its body with line breaks, bullets and links) and, behind "Close", the list of every message;
// a row opens its message. Opening the popup on a message marks that message seen; one opened from the list
// only looks opened while the popup lasts. The list's "Close" removes the popup.
//
// Server titles and bodies are plain text: the game's own label icons and colours never apply to them, and a
// link opens only a web address (the link label refuses anything else).
#include <string>

#include "engine/base/RefPtr.h"
#include "game/net/NotificationInfo.h"
#include "ui/PopupView.h"

namespace engine::ui {
class ScrollView;
}

class EventNotificationView : public PopupView {
public:
    static constexpr const char* kWindowSizeFrame = "ui/frames/frame_season_event_start";
    static constexpr const char* kOpenIcon = "ui/message_open";
    static constexpr const char* kClosedIcon = "ui/message_closed";

    // Null when the popup cannot be made. With `showList` it opens on the list.
    static EventNotificationView* create(NotificationInfo message, bool showList);
    bool init(const NotificationInfo& message, bool showList);
    using PopupView::init;

    // The message page's "Close": the list of every message.
    void showList();
    // A row: its icon turns open and its message shows, when the server's list still holds it.
    void onMessageRowClicked(engine::Ref* sender);
    void showMessage(const NotificationInfo& message);
    // Fills the view with the body's lines: rows of text, bullets and links, hanging from the top. Returns how
    // tall the lines stand together.
    static float renderMarkup(engine::ui::ScrollView* view, const std::string& text);

    bool isListShown() const;
    engine::ui::ScrollView* getMessageView() const { return messageView_.get(); }
    engine::ui::ScrollView* getListView() const { return listView_.get(); }

protected:
    EventNotificationView() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    AdvButton* makeCloseCaptionButton();
    engine::ui::ScrollView* makePageView(engine::Node* page, AdvButton* button);
    void fillList();
    void setShownTitle(const std::string& title);
    // Shows the body, with the window shrunk to what the pages hold: a short message and a short list leave no
    // blank half under them. A long one keeps the full window and scrolls.
    void showBody(const std::string& body);
    void fitPages(float contentHeight);

    engine::RefPtr<engine::Node> messagePage_;
    engine::RefPtr<engine::Node> listPage_;
    engine::RefPtr<engine::ui::ScrollView> messageView_;
    engine::RefPtr<engine::ui::ScrollView> listView_;
    engine::Size fullWindow_;
    float fullViewHeight_ = 0;
    float listHeight_ = 0;  // the list's rows with their gaps
};
