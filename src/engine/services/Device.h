#pragma once
// Facts about the screen the game runs on that the window alone does not tell. The kitchen drawer's spring
// pulls at a speed measured in screen inches, so it asks for the pixel density here.
namespace engine {

class Device {
public:
    // What a desktop screen that tells nothing about itself is taken to have.
    static constexpr int kDefaultDPI = 96;

    // Dots per inch of the first display, rounded; kDefaultDPI when SDL's video is not running or the display
    // does not say (the off-screen driver of headless runs never does).
    static int getDPI();
};

}  // namespace engine
