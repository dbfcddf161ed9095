#pragma once
// The settings popup's decisions without pixels, and those of the popups it opens: where a volume knob
// stands and what level it shows, the help page's address, which parts a young or opted-out player sees,
// the language list, the erase that is asked twice, what a data-removal answer means, why a sign-in failed,
// the cloud copy's figures in the save chooser and the share dialog's text. The scenes call these and keep
// nothing of their own to decide.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class PlayerProfile;
struct RemoteProfileSummary;

namespace settings_rules {

// ---- volume sliders ---------------------------------------------------------------------------------------
// A slider has ten steps; level 0 is silence and shows the mute mark.
constexpr int kVolumeLevels = 10;
// The track's length and how far the knob's middle stays from either end (0.45 of the knob's width).
struct SliderTrack {
    float length = 0;
    float knobInset = 0;
};
// The level a stored volume (0..1) opens at: whole steps, rounded down, kept within 0..10.
int levelFromVolume(float volume);
// The level under a point `x` along the track (from its left end), to the nearest step.
int levelFromX(float x, const SliderTrack& track);
// Where the knob's middle stands for a level, from the track's left end, and how wide the fill is.
float knobOffset(int level, const SliderTrack& track);
float fillWidth(int level, const SliderTrack& track);
inline float volumeOfLevel(int level) {
    return float(level < 0 ? 0 : level > kVolumeLevels ? kVolumeLevels : level) / 10.0f;
}
inline bool isMutedLevel(int level) { return level < 1; }
// The number beside the slider.
std::string levelText(int level);

// ---- full screen -----------------------------------------------------------------------------------------
// The window opens full screen unless the command line is "-windowed" or the player left full screen last time.
bool opensFullScreen(const std::string& commandLine, bool storedFullscreen);

// ---- help page ------------------------------------------------------------------------------------------
// Every byte but letters, digits, "-", "_", "~", "(" and ")" written as %XX ("." too), so no value can
// start another part of the query.
std::string encodeQueryValue(const std::string& value);
struct HelpQuery {
    std::string version;    // "5.1.2 (317)"
    std::string accountId;  // empty when not signed in
    uint32_t analyticsId = 0;
    int32_t day = 0;
    int32_t gems = 0;
    std::string language;  // normalised; English is empty
};
// The help page's address (it ends in "?") followed by the query; empty when no help page is set.
std::string helpPageAddress(const std::string& base, const HelpQuery& query);

// ---- layout ------------------------------------------------------------------------------------------------
constexpr int32_t kFullLayoutAge = 16;
// What the popup holds for this player; the age is read once, when it is built.
struct Layout {
    bool reduced = false;      // under 16: the young player's layout
    bool help = false;         // the help button
    bool sticker = false;      // the promotion sticker
    bool dataSharing = false;  // the data-sharing button
    bool account = false;      // the account area and the community row
    bool analyticsId = false;  // the statistics id in the version line
};
Layout decideLayout(int32_t age, bool optedOut);
// The top row's button i of n, as a share of the window's width.
float topButtonX(int index, int count, bool reduced);
// The bottom buttons (data sharing, then erase), as shares of the window's size.
std::vector<engine::Vec2> bottomButtonPositions(int count, bool reduced);
// "Version 5.1.2 (317)", then " (id: 42)" when shown and not 0; in the second test group the version number
// carries a "b": "Version 5.1.2b (317)".
std::string versionLine(const std::string& versionWord, const std::string& version, uint32_t analyticsId, bool showId,
                        bool groupB);

// ---- language ----------------------------------------------------------------------------------------------
struct LanguageRow {
    const char* code;
    const char* caption;  // in its own language
};
constexpr int kLanguageCount = 15;
const std::array<LanguageRow, kLanguageCount>& languageRows();
// The row selected when the list opens: the game's language, English when it has no row (no catalogue).
int preselectedLanguageRow(const std::string& gameLanguage);
// The code to report when the list closes: none when the row did not change.
std::optional<std::string> chosenLanguage(int initialRow, int selectedRow);

// ---- erasing the save ------------------------------------------------------------------------------------
// The erase is asked twice: "Keep" or "Erase" first, then "Keep" or "Erase everything". Only the second
// question's red answer erases; a close, Escape or no answer at either step erases nothing.
class EraseFlow {
public:
    enum class Step { FirstQuestion, SecondQuestion, Kept, Erased };
    enum class Answer { Keep, Erase, Close };
    // Moves on with an answer to the question showing; true exactly when the save is to be erased now.
    bool answer(Answer given);
    Step step() const { return step_; }

private:
    Step step_ = Step::FirstQuestion;
};

// ---- data-sharing consent ----------------------------------------------------------------------------------
// What an opt-out does with the server's answer to the data removal.
enum class RemovalOutcome {
    Removed,         // the server acknowledged: opted out, the server copy is gone
    AppliedLocally,  // no session: opted out here, the server copy could not be removed
    Failed,          // the server did not acknowledge: nothing changes, the player may try again
};
RemovalOutcome removalOutcome(bool hadSession, bool acknowledged);
// True when the outcome opts the player out (the flag and the statistics reset).
inline bool optsOut(RemovalOutcome outcome) { return outcome != RemovalOutcome::Failed; }

// ---- sign-in -------------------------------------------------------------------------------------------
// Why a sign-in failed, for the player: no game server set, the store platform not running, no answer, or
// the server's own text (shortened, control characters dropped).
enum class LoginFailure { NoServer, PlatformDown, NoAnswer, ServerText };
// The server's error code 8 means no answer came.
constexpr int kNoAnswerCode = 8;
LoginFailure classifyLoginError(int errorCode, const std::string& text);
std::string loginFailureText(LoginFailure failure, const std::string& serverText);
// A server text made safe to show: at most 200 bytes (whole characters), no control characters.
std::string tidyServerText(const std::string& text);

// ---- the save chooser --------------------------------------------------------------------------------------
// The cloud copy's figures, or none when no summary was kept (the Cloud side then cannot be chosen).
struct CloudFigures {
    int32_t day = 0;
    int32_t funds = 0;  // hundredths; the server keeps whole hundreds, kept within the 32-bit range
};
std::optional<CloudFigures> cloudFigures(const RemoteProfileSummary* summary);
// "Day: 12" and "Funds: 12.34K" from the translated templates.
std::string dayText(int32_t day);
std::string fundsText(int32_t funds);

// ---- photo sharing ---------------------------------------------------------------------------------------
// The share lesson's captions, in order (one of them twice, so it is drawn twice as often).
const std::vector<std::string>& shareCaptions();
// The text a share carries: the hashtag, or in the lesson the caption `draw` (0..10) picks.
std::string shareText(bool lesson, int draw);

// ---- the A/B test -----------------------------------------------------------------------------------------
// The player is in the test's group B: a fresh install assigned "B".
bool isAbTestGroupB(PlayerProfile& profile);

}  // namespace settings_rules
