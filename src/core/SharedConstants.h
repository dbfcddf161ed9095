#pragma once
// Values shared by the whole game, built once before the first scene: the one random generator, the
// countries with data-consent rules, the language codes, the store platform's achievement names, the store
// product identifiers, the translation domain and the counter scenes' text colour.
//
// The generator is seeded from the system's random device when it is first used, so players do not all
// replay one sequence (and do not all land in one A/B group). Tests fix the sequence with setRandomSeed.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"

// The one shared 32-bit Mersenne twister. Draw through randomInt / randomValue (GeneralUtils.h).
std::mt19937& sharedRandomEngine();
// Reseeds the shared generator (tests, replays).
void setRandomSeed(uint32_t seed);

// Two-letter codes of the countries whose players are asked for data-collection consent (exact match).
const std::vector<std::string>& consentCountryCodes();

// The game's language codes, in menu order ("en" first).
const std::vector<std::string>& gameLanguageCodes();

// The store platform's achievement name ("achievementNN") for each internal name ("ACH_ZUZUZ" ...).
// Indexing an unknown name with [] gives an empty platform name.
std::map<std::string, std::string>& achievementNameMap();

// The store product identifiers of the gem packs, bundles and passes.
const std::vector<std::string>& storeProductIds();

// The domain argument of every translation lookup.
inline constexpr const char* kTranslationDomain = "default";

// Colour of the counter scenes' labels.
inline constexpr engine::Color3B kCounterTextColor{79, 23, 29};
