#pragma once
// What a scene that sends the player into the garden lessons hears when the player comes back: the counter
// lets the visitor who sent them go on and hands over the first harvest.
class GardenDelegate {
public:
    virtual ~GardenDelegate() = default;
    virtual void onBackFromGarden() = 0;
};
