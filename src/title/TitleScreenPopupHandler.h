#pragma once
// The series of start-up popups on the title: made by the title on its first build of a run (while
// TitleRunFlags::titlePopupsShown is false; making it sets the flag) and added over the title at z 99. It dims the
// title once for the whole series and shows one popup at a time from a queue of entries: after an update the
// update gift and the release notes, up to three title popups from the tables, the server-connection notice and
// the merchandise notice. Each shown popup tells "TITLE_SCREEN_NEXT_POPUP" when it goes, which shows the next
// entry; a title popup's action may put the event's reward track ("CHECK_TITLE_QUEST_POPUP") or the pizza pass
// ("SHOW_ZUZUZ_PASS_POPUP") at the head of the queue. When the queue runs empty the handler saves the profile,
// tells "SHOW_BRINDLEX_REMINDER" and closes. Which rows and notices are due is decided in TitleScreenPopupRules.
#include <deque>
#include <functional>
#include <vector>

#include "core/TitlePopupInfo.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "ui/PopupView.h"

class TitleScreenPopupHandler : public PopupView {
public:
    static constexpr const char* NEXT_POPUP_EVENT = "TITLE_SCREEN_NEXT_POPUP";
    static constexpr const char* QUEST_POPUP_EVENT = "CHECK_TITLE_QUEST_POPUP";
    static constexpr const char* PASS_POPUP_EVENT = "SHOW_ZUZUZ_PASS_POPUP";
    static constexpr const char* QUEUE_ENDED_EVENT = "SHOW_BRINDLEX_REMINDER";
    // The picture of the two connection notices.
    static constexpr const char* NOTICE_PICTURE = "three_day_event_start.ccz";
    // z-orders of the shown popups inside the handler.
    static constexpr int NOTICE_Z = 1000;
    static constexpr int UPDATE_GIFT_Z = 100;
    static constexpr int RELEASE_NOTES_Z = 102;

    // The two points of the gem badge's corner, where the event popups' rewards fly to.
    static TitleScreenPopupHandler* create(float x1, float y1, float x2, float y2);
    using PopupView::init;
    virtual bool init(float x1, float y1, float x2, float y2);
    ~TitleScreenPopupHandler() override;

    // The game was updated since the last run (the title's version bookkeeping raises it); the queue shows the
    // update gift and the release notes once and lowers it.
    static void raiseVersionFlag() { versionRisen_ = true; }
    static bool hasVersionRisen() { return versionRisen_; }
    static void lowerVersionFlag() { versionRisen_ = false; }

    // Shows the next entry, or ends the series when none is left.
    void showNext();
    // Entries still waiting.
    size_t pendingCount() const { return queue_.size(); }

protected:
    TitleScreenPopupHandler() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildQueue();
    void queueVersionEntry();
    void queueNotices();
    void showTitlePopup(const TitlePopupInfo& row);
    void showVersionEntry();
    void showConnectionNotice(bool online);
    void showMerchNotice();
    void showEventRewardPopup();
    void showZuzuzPassPopup();
    void listen(const char* eventName, const std::function<void()>& onEvent);

    std::deque<std::function<void()>> queue_;
    engine::Vec2 anchor1_, anchor2_;
    bool startUp_ = false;
    bool shownAny_ = false;
    // Only these are removed when the handler goes: another screen's listeners of the same names stay. Held, so
    // a handler that outlives the dispatcher (a server answer still holding the title) finds them unregistered
    // instead of freed.
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners_;
    static inline bool versionRisen_ = false;
};
