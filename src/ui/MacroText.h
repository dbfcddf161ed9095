#pragma once
// A line a scene shows, with the game's macros filled in (TextMacros) from the running game's tables, profile and
// deliveries.
#include <string>

std::string macroText(const std::string& text, bool female = false);
