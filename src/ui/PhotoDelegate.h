#pragma once
// The scene behind the pause menu that can take a photo of itself: the menu's photo button closes the menu
// and asks the scene below for its picture. The day counters take one; the garden scenes hand one over too,
// but their menu has no photo button.
class PhotoDelegate {
public:
    virtual ~PhotoDelegate() = default;
    // The player pressed the photo button; the pause menu has already gone.
    virtual void onPhotoTaken() = 0;
};
