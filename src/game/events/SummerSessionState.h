#pragma once
// The state of one session of the summer event, one digit of its 14-digit status text in the profile. The
// calendar opens a session on its day (and locks it again when the event's start moves later); the event
// screens mark a session as played. Written ahead of the events work, which owns it.
#include <cstdint>

enum class SummerSessionState : uint8_t {
    Locked = 0,
    Open = 1,
    Played = 2,      // set by the event screens; the counter's event button shows its badge
    JustOpened = 4,  // only while the daily opening runs; never stored
};
