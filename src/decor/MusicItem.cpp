/*
 * Keeps at most one music decoration playing per list. A tap flips the item's `playing`, lets it
 * redraw, then has the list silence the others and post BGM_CHECK. Items and list point at each
 * other, and whichever is destroyed first clears the link.
 */
#include "decor/MusicItem.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "ui/MusicFade.h"

namespace {

constexpr float kPreviewFade = 1.0f;

void postMusicCheck() { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("BGM_CHECK"); }

}  // namespace

MusicItem::~MusicItem() {
    if (interior) interior->removeMusicItem(this);
}

void MusicItem::registerWithInterior(std::string track, MusicItemList* list) {
    trackName = std::move(track);
    interior = list;
    if (list) list->addMusicItem(this);
}

bool MusicItem::mayPlay() const { return interior && interior->musicItemsEnabled; }

bool MusicItem::toggleByPlayer(engine::Node* view) {
    if (!mayPlay()) return false;
    playing = !playing;
    // Runs after the flip, because the callback reads the new state.
    if (onStop) onStop();
    interior->toggleMusicItem(this, view);
    return true;
}

MusicItemList::~MusicItemList() {
    // Keeps items that outlive the list from calling into it when they are destroyed.
    for (MusicItem* item : items_) item->interior = nullptr;
}

void MusicItemList::addMusicItem(MusicItem* item) {
    if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
}

void MusicItemList::removeMusicItem(MusicItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    if (item) item->interior = nullptr;
    postMusicCheck();
}

void MusicItemList::toggleMusicItem(MusicItem* item, engine::Node* view) {
    // The callbacks must not add or remove items, as that would upset this walk over items_.
    for (MusicItem* other : items_) {
        if (other == item) continue;
        other->playing = false;
        if (other->onStop) other->onStop();  // an item without a stop action has nothing to stop
    }
    if (item && previewMode) {
        // Tapping the track already chosen goes back to musicAtBuild; another item's track
        // replaces it.
        currentMusic = item->trackName == currentMusic ? musicAtBuild : item->trackName;
        // A copy, since with a view the track starts only after the 1 s fade.
        const std::string track = currentMusic;
        auto playTrack = [track] {
            AudioManager::getInstance()->playMusic(track);
            AudioManager::getInstance()->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
        };
        if (view)
            view->runAction(
                engine::Sequence::create(MusicFade::create(kPreviewFade, 0.0f), engine::CallFunc::create(playTrack)));
        else playTrack();
    }
    postMusicCheck();
}

std::string MusicItemList::getPlayingMusicTrack() const {
    if (!musicItemsEnabled) return {};
    for (const MusicItem* item : items_)
        if (item->playing) return item->trackName;
    return {};
}
