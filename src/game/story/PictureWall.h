#pragma once
// The picture wall of the seven special visitors: who hangs where, who has been met (a visit counted for the
// character), which one carries the "New!" mark (the last one met, until the player opens its picture), and
// what opening a picture clears. The wall popup (story's CharacterCollectionView) and the menus that open it
// (their button shows once a visitor was met, with a badge while a newly met one is unseen) read these rules.
#include <array>
#include <string>

class PictureWall {
public:
    struct Visitor {
        const char* key;   // names the picture frames and the "<key>_title" / "_hint" / "_come" lines
        const char* name;  // the visit counter's name and the picture's node name
        float x, y;        // fractions of the wall panel
    };
    static constexpr const char* kViewedEvent = "NEW_SPECIAL_CHARACTER_VIEWED";

    static const std::array<Visitor, 7>& visitors();
    // The visitor of that name; nullptr for a name not on the wall.
    static const Visitor* find(const std::string& name);

    // The character's visit was counted at least once.
    static bool isMet(const std::string& name);
    // The picture's frame, "famous/frame_<key>_unlocked" or "_locked".
    static std::string frameName(const Visitor& visitor);
    // The name that carries "New!", or empty.
    static std::string newMark();
    static bool hasNewMark(const std::string& name);

    // The player opened this picture: when it carried the mark, the mark is cleared, the collectible count
    // is remembered as seen (both in the storage in use, not saved) and the menus hear kViewedEvent. Returns
    // whether it did; a second opening does nothing.
    static bool openPicture(const std::string& name);

    // The menus' wall button shows once some special visit was counted, badged while a newer one is unseen.
    static bool menuButtonShown();
    static bool menuBadgeShown();
};
