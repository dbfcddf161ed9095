#pragma once
// The customer-visit record the characters play. It is defined with the game rules, which fill it for ordinary
// customers and may not include the characters' folder; this header is where the characters take it from.
#include "game/CustomerVisit.h"
