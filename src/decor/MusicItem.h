#pragma once
// Decorations that play a music track (record players, jukeboxes) and the shop view's list of them, of
// which at most one plays. The counter scenes ask the list for the track to play whenever "BGM_CHECK" is
// posted; in a look-only view a tapped item plays its track over the preview at once.
#include <functional>
#include <string>
#include <vector>

class MusicItemList;
namespace engine {
class Node;
}

// Mixin of a decoration with music: its track, whether it plays, what stops it, and the list it is in.
class MusicItem {
public:
    virtual ~MusicItem();
    // Keeps the track and joins the view's list (once).
    void registerWithInterior(std::string trackName, MusicItemList* interior);
    // The view lets music decorations play.
    bool mayPlay() const;
    // The player's tap: refused (false) while the view does not let music decorations play; otherwise flips
    // `playing`, shows it through `onStop` and tells the view, which stops the others (the preview music's
    // fade runs on `view`).
    bool toggleByPlayer(engine::Node* view);

    std::string trackName;
    // Brings the decoration's picture in line with `playing`; the view calls it when another item starts.
    std::function<void()> onStop;
    bool playing = false;
    MusicItemList* interior = nullptr;
};

// The music items of one shop view, in placing order. Owned by value by the view.
class MusicItemList {
public:
    ~MusicItemList();

    void addMusicItem(MusicItem* item);
    // A music item went: it leaves the list and the music is checked again.
    void removeMusicItem(MusicItem* item);
    // The player tapped `item`: every other item stops; in a preview view the preview music switches (the fade
    // runs on `view`); then the music is checked again.
    void toggleMusicItem(MusicItem* item, engine::Node* view);
    // The track of the first playing item while music items may play; empty otherwise.
    std::string getPlayingMusicTrack() const;

    const std::vector<MusicItem*>& getItems() const { return items_; }

    bool musicItemsEnabled = true;
    bool previewMode = false;
    std::string musicAtBuild;  // what played when a preview view was built
    std::string currentMusic;  // what a preview view plays now

private:
    std::vector<MusicItem*> items_;
};
