#pragma once
// What N, Flash and the suspects say and do at the counter in chapter 5, worked out from the profile: N's hint
// ladders on the three suspects' photo evidence, the paid, general and free hints, Flash's facts about the
// suspects (told in order, then a closing line), the suspects' topping requests, the dough check and Keh's seal
// status. The characters' story hooks pick their line here and say it; no scene is needed.
//
// A line "has no text" when the dialogue store has no row for it or its text is empty.
#include <string>

#include "core/Price.h"

namespace investigation_hints {

// The line for a suspect's ("revovure", "cicero", "keh") evidence step: the first rung the step is below,
// or the suspect's finished line past the last rung. An unknown suspect gives "".
std::string suspectLine(const std::string& suspect, int step);
// The line of the current story progress: "ch5_n_hint_" followed by it.
std::string progressLine();
// N's line used when nothing else fits.
constexpr const char* kErrorLine = "ch5_debug_error";
constexpr const char* kNotReadyLine = "ch5_n_not_ready_1";

// The paid hint: the line to say and whether it costs the hint price (a line with no text costs nothing).
struct PaidHint {
    std::string line;
    bool charged = false;
};
PaidHint paidHint();
// Charges the paid hint when the player has the gems: takes the price, notes the spending, raises the price
// by one and counts the hint (true). With too few gems nothing changes (false): gems never go below zero.
bool chargePaidHint();
Price paidHintPrice();

// The general hint's line: the progress line, or "ch5_n_not_ready_1" when it has no text.
std::string generalHintLine();
// The free hint's line; the cutter's first hint moves the cutter's step on.
std::string takeFreeHintLine();
// One suspect's ladder alone, "ch5_debug_error" when the line has no text.
std::string suspectHintLine(const std::string& suspect);
// Every hint re-arms N's free-hint delay.
void rearmHintDelay();

// A suspect's topping request: with the character's step at "request", 300 of its topping leave the stock (and
// Keh's photo moves on). Returns whether anything was submitted.
bool submitRequest(const std::string& character);

// Flash's next fact about a suspect: the fact line (the count and the achievement go up), or the suspect's
// closing line when the facts are told (the count stays).
std::string takeNextFactLine(const std::string& suspect);

// "do:flash_finished": Flash's delay ends and his step becomes "submit" unless he is finished.
void finishFlash();
// "do:check_if_dough_found": moves the act-3 dough progress on by whether the dough (item 27) is collected.
void checkDoughFound();
// "do:check_seal_status": Keh's line for his seal step.
std::string sealStatusLine();

}  // namespace investigation_hints
