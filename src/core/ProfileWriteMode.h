#pragma once
// Where a profile setter of a "chosen" key writes (see PlayerProfile.h). Active keeps the value in the
// storage in use only, so a discarded day loses it; Persistent writes it into the saved storage as well.
// The numbers are the ones the profile has always used for the mode.
enum class WriteMode : int { Active = 0, Persistent = 1 };

// The mode of a setter that takes a persistence flag instead.
constexpr WriteMode writeModeFor(bool persistent) { return persistent ? WriteMode::Persistent : WriteMode::Active; }
