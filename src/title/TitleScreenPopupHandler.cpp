/*
 * Shows the title's popups one at a time from a queue of callbacks, each of which puts up one
 * entry. At start the queue takes the version entry, then the table rows that are due, then the
 * connection and merch notices. Table popups, the update gift and the notices raise
 * NEXT_POPUP_EVENT when they are done, while the event reward and pass popups call showNext
 * directly. Follow-ups asked for by event go to the front of the queue. Once it is empty, the
 * profile is saved, QUEUE_ENDED_EVENT goes out and the handler closes itself.
 */
#include "game/events/CurrentGenericEvent.h"
#include "game/title/TitleRunFlags.h"
#include "title/TitleScreenPopupHandler.h"

#include <cstdint>
#include <cstdlib>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ColorActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/GenericEvent2Popup.h"
#include "events/ZuzuzPassLayer.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/net/ServerAPI.h"
#include "title/ReleaseNotesView.h"
#include "title/TitleScreenPopup.h"
#include "title/TitleScreenPopupRules.h"
#include "title/UpdateRewardLayer.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/ShirtMerchPopup.h"

namespace title_queue_detail {
constexpr float kFadeIn = 0.2f;
constexpr int64_t kUpdateGiftAbsence = 259200;  // three days away

// An unsigned time of the profile (server seconds); 0 when missing or unreadable.
uint32_t readTime(const std::string& key) {
    const std::string text = PlayerProfile::getInstance()->getString(key, "0");
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // Larger values are capped, not cut to their low bits: "4294967296" gives 4294967295, where a
    // plain cast would give 0.
    return value > UINT32_MAX ? UINT32_MAX : uint32_t(value);
}

// Works through an event and not a pointer to the handler, so a popup that ends after the handler
// has gone calls nothing that no longer exists.
void tellNext() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        TitleScreenPopupHandler::NEXT_POPUP_EVENT);
}
}  // namespace title_queue_detail

TitleScreenPopupHandler* TitleScreenPopupHandler::create(float x1, float y1, float x2, float y2) {
    return engine::createAndInit<TitleScreenPopupHandler>(x1, y1, x2, y2);
}

bool TitleScreenPopupHandler::init(float x1, float y1, float x2, float y2) {
    // The base popup is wanted for its dimming and its closing; its window is hidden below, so the
    // size is nominal and the title empty.
    if (!PopupView::init(PopupConfig{engine::Size(100, 100), "", false, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setName("titlePopups");
    // Both points are kept for the event reward popup, which may be built much later in the
    // series.
    anchor1_ = engine::Vec2(x1, y1);
    anchor2_ = engine::Vec2(x2, y2);
    TitleRunFlags::getInstance().titlePopupsShown = true;
    // The dimming stays: the title lies dimmed under the whole series.
    if (getWindow()) getWindow()->setVisible(false);
    // Has to be set before buildQueue, which copies it into the facts the rows are picked by.
    startUp_ = true;
    buildQueue();
    // The first entry is shown from within init. With an empty queue the series ends right here.
    showNext();
    listen(NEXT_POPUP_EVENT, [this] { showNext(); });
    // The entry is only queued here; it shows at the next showNext, ahead of the rows still
    // waiting. The unclaimed reward is checked when the event arrives and not again when the entry
    // runs.
    listen(QUEST_POPUP_EVENT, [this] {
        if (CurrentGenericEvent::getInstance().hasUnclaimedReward(*CSVManager::getInstance(),
                                                                  *PlayerProfile::getInstance()))
            queue_.push_front([this] { showEventRewardPopup(); });
    });
    listen(PASS_POPUP_EVENT, [this] { queue_.push_front([this] { showZuzuzPassPopup(); }); });
    return true;
}

// The callbacks capture this, and custom listeners are not tied to a node's life, so each has to
// be removed by hand or a later event would reach a destroyed handler.
TitleScreenPopupHandler::~TitleScreenPopupHandler() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : listeners_) dispatcher->removeEventListener(listener.get());
}

// Listeners should be added through here, because the destructor removes just those kept in
// listeners_.
void TitleScreenPopupHandler::listen(const char* eventName, const std::function<void()>& onEvent) {
    listeners_.push_back(
        getEventDispatcher()->addCustomEventListener(eventName, [onEvent](engine::EventCustom*) { onEvent(); }));
}

void TitleScreenPopupHandler::buildQueue() {
    queueVersionEntry();
    // The rules get the day and the start-up flag as values, and reach the profile and the decor
    // conditions through callbacks. The choice is made once: seen counts that change during the
    // series do not alter the queue.
    title_popups::QueueFacts facts;
    facts.day = int32_t(PlayerProfile::getInstance()->getDay());
    facts.startUp = startUp_;
    facts.seenCount = [](const std::string& id) { return PlayerProfile::getInstance()->getPopupTitleSeen(id); };
    facts.conditionsMet = [](const std::vector<ConditionTerm>& terms) {
        return DecorManager::getInstance()->areConditionsMet(terms);
    };
    // The row is captured by value, since the entry runs long after the loop and the picked list
    // are gone.
    for (const TitlePopupInfo& row : title_popups::pickQueuedRows(CSVManager::getInstance()->getTitlePopups(), facts))
        queue_.push_back([this, row] { showTitlePopup(row); });
    queueNotices();
}

void TitleScreenPopupHandler::queueVersionEntry() {
    if (!versionRisen_) return;
    queue_.push_back([this] { showVersionEntry(); });
    // Lowered as soon as the entry is queued, without waiting for it to be shown.
    lowerVersionFlag();
}

void TitleScreenPopupHandler::queueNotices() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // At most one connection notice is queued, chosen from the session, the stored id and the flag
    // that showConnectionNotice writes.
    switch (title_popups::connectionNoticeDue(ServerAPI::getInstance()->hasSession(), profile->getBrindlexId(),
                                              profile->getBool("server_connection_popup_seen", false))) {
    case title_popups::ConnectionNotice::Offline: queue_.push_back([this] { showConnectionNotice(false); }); break;
    case title_popups::ConnectionNotice::Online: queue_.push_back([this] { showConnectionNotice(true); }); break;
    case title_popups::ConnectionNotice::None: break;
    }
    const title_popups::MerchFacts merch{getSystemCountryCode(), profile->getPlayerAge(), int32_t(profile->getDay()),
                                         getRemoteConfigBool("MERCH_POPUP_2_ENABLED")};
    if (!title_popups::merchEligible(merch)) return;
    // The reset has to come before the due test below, which takes the number of shows: a player
    // with 3 shows of an earlier campaign is tested with 0. It is saved even if the notice then
    // turns out not to be due. Players who are not eligible returned above and keep their old
    // values.
    if (profile->getMerchPopupId() != title_popups::kMerchCampaign) {
        // A new campaign counts its shows afresh.
        profile->setMerchPopupId(title_popups::kMerchCampaign);
        profile->setMerchPopupTimesSeen(0);
        profile->setMerchPopupLastSeen(0);
        profile->save();
    }
    if (title_popups::merchNoticeDue(getServerTime(), title_queue_detail::readTime("merch_popup_last_seen"),
                                     profile->getMerchPopupTimesSeen()))
        queue_.push_back([this] { showMerchNotice(); });
}

void TitleScreenPopupHandler::showNext() {
    // A popup that ends while the handler is closing may still ask for the next one; that call
    // must not start another entry or close the handler twice.
    if (isClosing()) return;
    if (!queue_.empty()) {
        // The callback is copied out before the pop, which destroys the queued one. The queue is
        // then already in order if the entry leads to showNext or to a new entry at the front.
        const std::function<void()> entry = queue_.front();
        queue_.pop_front();
        shownAny_ = true;
        entry();
        return;
    }
    // Also stores what entries changed without saving, such as the connection notice's flag.
    PlayerProfile::getInstance()->save();
    getEventDispatcher()->dispatchCustomEvent(QUEUE_ENDED_EVENT);
    if (!shownAny_) {
        // Nothing was due: the title is neither dimmed nor held up while the empty series goes.
        if (getDimLayer()) getDimLayer()->setVisible(false);
        // Drops the listeners bound to this node at once; the custom ones in listeners_ are left
        // to the destructor.
        getEventDispatcher()->removeEventListenersForTarget(this);
    }
    close(this, engine::ui::Widget::TouchEventType::ENDED);
}

void TitleScreenPopupHandler::showTitlePopup(const TitlePopupInfo& row) {
    TitleScreenPopup* popup = TitleScreenPopup::create(row);
    if (!popup) {
        // A row that cannot be shown must not stop the series.
        retain();
        // The next entry is started from the scheduler and not by a direct call, so several bad
        // rows in a row do not nest showNext calls. The release comes last because showNext may
        // close the handler, which must outlive the callback.
        scheduleOnce(
            [this](float) {
                showNext();
                release();
            },
            0.0f, "title_popup_skipped");
        return;
    }
    // The handler's own dimming already covers the title; a second layer would darken it further.
    // The other popups of the series are treated the same way.
    if (popup->getDimLayer()) popup->getDimLayer()->setVisible(false);
    // The next entry waits for the popup's destruction, not for the press that closes it.
    popup->onDestroyed = title_queue_detail::tellNext;
    addChild(popup);
}

void TitleScreenPopupHandler::showVersionEntry() {
    const int64_t lastPlayed = title_queue_detail::readTime("last_played_time");
    // The absence must be longer than the limit: with a last play at 1000000 the gift comes from
    // 1259201 on, not at 1259200. The sum is made in 64 bits so that a time near the 32-bit
    // maximum cannot wrap. A missing time reads as 0 and counts as a long absence.
    if (int64_t(getServerTime()) > lastPlayed + title_queue_detail::kUpdateGiftAbsence) {
        if (UpdateRewardLayer* gift = UpdateRewardLayer::create()) {
            if (gift->getDimLayer()) gift->getDimLayer()->setVisible(false);
            gift->setClosedCallback(title_queue_detail::tellNext);
            addChild(gift, UPDATE_GIFT_Z);
        }
    }
    // The server's notes of the running version show above the gift once they come; empty notes never show.
    // The handler is kept alive until the answer.
    ServerAPI::getInstance()->requestReleaseNotes(this, [this](uint32_t, const std::string& notes) {
        if (notes.empty()) return;
        if (ReleaseNotesView* view = ReleaseNotesView::create(notes, nullptr)) addChild(view, RELEASE_NOTES_Z);
    });
}

// The offline notice stores the seen flag as true and the online one stores it as false. So true
// means that the offline notice was the last of the two to be shown, which connectionNoticeDue is
// given when the next queue is built.
void TitleScreenPopupHandler::showConnectionNotice(bool online) {
    CSVManager* tables = CSVManager::getInstance();
    CustomizedPopupLayer* notice = CustomizedPopupLayer::create();
    if (!notice) {
        title_queue_detail::tellNext();
        return;
    }
    notice->setName(online ? "serverOnlineNotice" : "serverOfflineNotice");
    notice->setTitle(tables->getPopupLine(online ? "server_connection_online_title" : "server_connection_fail_title"));
    notice->addContentNode(engine::Sprite::create(NOTICE_PICTURE));
    notice->addText(
        engine::TextHAlignment::CENTER,
        tables->getPopupLine(online ? "server_connection_online_description" : "server_connection_fail_description"));
    notice->setCallback(title_queue_detail::tellNext);
    notice->layout();
    if (notice->getDimLayer()) notice->getDimLayer()->setVisible(false);
    addChild(notice, NOTICE_Z);
    // Saved with the rest at the end of the series.
    PlayerProfile::getInstance()->setBool("server_connection_popup_seen", !online, false);
}

void TitleScreenPopupHandler::showMerchNotice() {
    ShirtMerchPopup* merch = ShirtMerchPopup::create();
    if (!merch) {
        title_queue_detail::tellNext();
        return;
    }
    if (merch->getDimLayer()) merch->getDimLayer()->setVisible(false);
    merch->onClosed = title_queue_detail::tellNext;
    // FadeIn raises the opacity from its present value, so the popup has to start fully
    // transparent for the fade to be seen.
    merch->setOpacity(0);
    merch->runAction(engine::FadeIn::create(title_queue_detail::kFadeIn));
    addChild(merch, NOTICE_Z);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The show counts from the moment it appears, and is saved at once, so leaving the game before
    // the series ends does not lose it.
    profile->setMerchPopupLastSeen(getServerTime());
    profile->setMerchPopupTimesSeen(profile->getMerchPopupTimesSeen() + 1);
    profile->save();
}

void TitleScreenPopupHandler::showEventRewardPopup() {
    const float candyWidth = engine::SpriteFrameCache::getInstance()
                                 ->getSpriteFrameForSprite("ui/winter_candy_night_frame")
                                 ->getOriginalSize()
                                 .width;
    // Lies to the left of the second anchor at the same height, by the scaled candy width plus 2%
    // of the content width. With a scale of 1, a candy 100 wide and a content width of 800, that
    // is 100 + 16 = 116.
    const engine::Vec2 third =
        anchor2_ - engine::Vec2(getAspectScale() * candyWidth + 0.02f * getContentSize().width, 0);
    GenericEvent2Popup* track =
        GenericEvent2Popup::create(anchor1_.x, anchor1_.y, anchor2_.x, anchor2_.y, third.x, third.y);
    if (!track) {
        showNext();
        return;
    }
    track->useTitleMode([this] { showNext(); });
    addChild(track, NOTICE_Z);
}

void TitleScreenPopupHandler::showZuzuzPassPopup() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The two points are fractions of the visible size: on a 1000 by 600 screen they are (900,
    // 570) and (700, 570). Without a running scene there is nothing to hang the pass on, so it is
    // skipped.
    ZuzuzPassLayer* pass = running ? ZuzuzPassLayer::create(engine::Vec2(0.9f * screen.width, 0.95f * screen.height),
                                                            engine::Vec2(0.7f * screen.width, 0.95f * screen.height))
                                   : nullptr;
    if (!pass) {
        showNext();
        return;
    }
    // The series goes on once the pass is closed; the handler stays alive until then.
    engine::RefPtr<TitleScreenPopupHandler> self(this);
    pass->setOnClose([self] { self->showNext(); });
    // The pass goes on the running scene and not under the handler, so it is not removed along
    // with the handler.
    running->addChild(pass, 1000);
}
