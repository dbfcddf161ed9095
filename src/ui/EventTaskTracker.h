#pragma once
// Counts what the player does towards the tasks of the running generic event (days logged in, pizzas made ...)
// and tells the event screens to look again. Static functions only.
class EventTaskTracker {
public:
    // For the task kinds the generic events count (0, 7, 8 and 17): adds the amount to the stored progress of
    // that task and posts "GENERIC_EVENT_CHECK". Other kinds are not counted.
    static void addProgress(int kind, int amount);
};
