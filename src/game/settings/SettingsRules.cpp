/*
 * Calculations and small decisions behind the settings screens: callers pass in plain values and
 * get back a level, a position, a text or a verdict. Apart from constant tables, what lasts
 * between calls is the step held in EraseFlow. The slider functions meet in the whole level 0..10:
 * a stored volume or a pointer position becomes a level, and the level becomes knob, fill and
 * number. A server's error text goes through tidyServerText both when the failure is classified
 * and when it is worded, so the two judge the same text.
 */
#include "game/settings/SettingsRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Utf8.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "game/net/RemoteProfileSummary.h"

namespace settings_rules {

namespace {
// Shared by both conversions and by the number shown, so a level beyond the scale never leaves
// them: a volume of 1.5 computes 15 and comes out as 10.
int clampLevel(int level) { return std::clamp(level, 0, kVolumeLevels); }
// The longest server text shown to the player; a longer one is cut at a character boundary.
constexpr size_t kLongestServerText = 200;
}  // namespace

int levelFromVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    // The cast cuts down, so the small addition keeps a stored step from losing a level when its
    // product lands just under a whole number. It is too small to round up: 0.79 gives 7.9001 and
    // stays 7.
    return clampLevel(int(volume * float(kVolumeLevels) + 1e-4f));
}

int levelFromX(float x, const SliderTrack& track) {
    const float span = track.length - 2.0f * track.knobInset;
    // A track no longer than its two insets leaves the knob no way to travel. Leaving here avoids
    // dividing by zero and keeps the clamp's lower bound below its upper one, which std::clamp
    // requires.
    if (!(span > 0.0f)) return 0;
    const float clamped = std::clamp(x, track.knobInset, track.length - track.knobInset);
    // With length 200 and inset 20 the span is 160: x = 80 gives 60 / 160 * 10 + 0.5 = 4.25, so
    // level 4, while x = 75 gives 3.94, so level 3.
    return clampLevel(int((clamped - track.knobInset) / span * float(kVolumeLevels) + 0.5f));
}

// The inverse of levelFromX: on a track of length 200 and inset 20, level 4 stands at 160 * 0.4 +
// 20 = 84, and levelFromX(84) is 4 again. Change the two together, or the knob jumps after a drag.
float knobOffset(int level, const SliderTrack& track) {
    return (track.length - 2.0f * track.knobInset) * volumeOfLevel(level) + track.knobInset;
}

// Measured on the whole track, not on the knob's travel: at level 10 of a 200 long track with
// inset 20 the fill is 200 while the knob's middle stands at 180.
float fillWidth(int level, const SliderTrack& track) { return track.length * volumeOfLevel(level); }

std::string levelText(int level) { return std::to_string(clampLevel(level)); }

bool opensFullScreen(const std::string& commandLine, bool storedFullscreen) {
    return commandLine != "-windowed" && storedFullscreen;
}

std::string encodeQueryValue(const std::string& value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // An escaped byte takes three characters, so this is the largest size the result can reach.
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        // isalnum follows the C locale and may accept bytes from 0x80 up; the second test keeps
        // those escaped, so UTF-8 text goes out byte by byte.
        const bool kept = std::isalnum(c) != 0 && c < 0x80;
        if (kept || c == '-' || c == '_' || c == '~' || c == '(' || c == ')') {
            out += char(c);
        } else {
            out += '%';
            // High half first, then low: "." is 0x2E and becomes "%2E".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string helpPageAddress(const std::string& base, const HelpQuery& query) {
    if (base.empty()) return std::string();
    std::string address = base;
    // A base already ending in "?" is used as it is. The first parameter follows without "&", so
    // game_version has to stay first.
    if (address.back() != '?') address += '?';
    address += "game_version=" + encodeQueryValue(query.version);
    // The account id is the one parameter dropped when empty; an empty language still goes out as
    // "&language=".
    if (!query.accountId.empty()) address += "&brindlex_id=" + encodeQueryValue(query.accountId);
    address += "&player_id=" + std::to_string(query.analyticsId);
    address += "&game_day=" + encodeQueryValue(std::to_string(query.day));
    address += "&gems_amount=" + encodeQueryValue(std::to_string(query.gems));
    address += "&language=" + encodeQueryValue(query.language);
    return address;
}

// Age decides first, the opt-out second. At 15 every part is off; at exactly 16 the full layout
// applies, and an opted-out player there keeps the data-sharing button and the account area but
// loses help, sticker and statistics id.
Layout decideLayout(int32_t age, bool optedOut) {
    Layout layout;
    layout.reduced = age < kFullLayoutAge;
    const bool full = !layout.reduced;
    layout.help = full && !optedOut;
    layout.sticker = full && !optedOut;
    layout.dataSharing = full;
    layout.account = full;
    layout.analyticsId = full && !optedOut;
    return layout;
}

float topButtonX(int index, int count, bool reduced) {
    if (reduced) return (float(index) - float(count - 1) / 2.0f) * 0.169f + 0.5f;
    return 0.5f * float(index + 1) / float(count + 1);
}

// One position for a count of 1, two for any other count, so the list's size does not follow the
// count beyond 2.
std::vector<engine::Vec2> bottomButtonPositions(int count, bool reduced) {
    if (reduced) {
        if (count == 1) return {engine::Vec2(0.5f, 0.289f)};
        return {engine::Vec2(0.28f, 0.289f), engine::Vec2(0.721f, 0.289f)};
    }
    if (count == 1) return {engine::Vec2(0.25f, 0.384f)};
    return {engine::Vec2(0.15f, 0.384f), engine::Vec2(0.35f, 0.384f)};
}

std::string versionLine(const std::string& versionWord, const std::string& version, uint32_t analyticsId, bool showId,
                        bool groupB) {
    // The second test group's mark goes on the version number itself ("5.1.2b (317)"), where it reads as part
    // of the version rather than a letter stuck to the build number or the id.
    std::string shown = version;
    // Without a space find() returns npos, which insert() would reject with an exception; the
    // minimum turns it into the end, so "5.1.2" becomes "5.1.2b".
    if (groupB) shown.insert(std::min(shown.find(' '), shown.size()), "b");
    std::string line = versionWord + " " + shown;
    if (showId && analyticsId != 0) line += " (id: " + std::to_string(analyticsId) + ")";
    return line;
}

const std::array<LanguageRow, kLanguageCount>& languageRows() {
    // A row's position is the index that preselectedLanguageRow returns and chosenLanguage takes.
    // The captions are UTF-8 bytes, and two of them are split because a hex escape swallows all
    // hex digits after it: "\xa7" followed directly by "a" or "e" would be read as one longer
    // escape.
    static const std::array<LanguageRow, kLanguageCount> kRows = {{
        {"ar", "\xd8\xa7\xd9\x84\xd9\x84\xd8\xba\xd8\xa9 \xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9"},
        {"pt-BR", "Portugu\xc3\xaas/BR"},
        {"zh-CN", "\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"},
        {"zh-TW", "\xe7\xb9\x81\xe9\xab\x94\xe4\xb8\xad\xe6\x96\x87"},
        {"de", "Deutsch"},
        {"en", "English"},
        {"es-ES", "Espa\xc3\xb1ol"},
        {"fr",
         "Fran\xc3\xa7"
         "ais"},
        {"id", "Indonesia"},
        {"it", "Italiano"},
        {"ja", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
        {"ko", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4"},
        {"pl", "Polski"},
        {"ru", "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9"},
        {"tr",
         "T\xc3\xbcrk\xc3\xa7"
         "e"},
    }};
    return kRows;
}

// Remembers the English row on the way, so a code without a row falls back to index 5 after the
// full scan. An empty code matches nothing and ends there too.
int preselectedLanguageRow(const std::string& gameLanguage) {
    const std::string code = normalizeLanguageCode(gameLanguage);
    int english = 0;
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string rowCode = languageRows()[size_t(i)].code;
        if (rowCode == "en") english = i;
        if (!code.empty() && rowCode == code) return i;
    }
    return english;
}

std::optional<std::string> chosenLanguage(int initialRow, int selectedRow) {
    // The range test guards the table access below. With English (5) open at first, picking row 4
    // reports "de" and staying on 5 reports nothing.
    if (selectedRow == initialRow || selectedRow < 0 || selectedRow >= kLanguageCount) return std::nullopt;
    return std::string(languageRows()[size_t(selectedRow)].code);
}

// Two Erase answers in a row return false, then true; any other answer at either question ends in
// Kept. No answer leads back to the first question, so one flow reports the erase at most once.
bool EraseFlow::answer(Answer given) {
    switch (step_) {
    case Step::FirstQuestion: step_ = given == Answer::Erase ? Step::SecondQuestion : Step::Kept; return false;
    case Step::SecondQuestion: step_ = given == Answer::Erase ? Step::Erased : Step::Kept; return step_ == Step::Erased;
    default: return false;  // the flow is over: a late answer changes nothing
    }
}

RemovalOutcome removalOutcome(bool hadSession, bool acknowledged) {
    // Without a session the acknowledgement is not looked at, so a missing session never counts as
    // a failure.
    if (!hadSession) return RemovalOutcome::AppliedLocally;
    return acknowledged ? RemovalOutcome::Removed : RemovalOutcome::Failed;
}

LoginFailure classifyLoginError(int errorCode, const std::string& text) {
    // The text is judged after tidying: one made of spaces and line breaks alone counts as no
    // answer, so the player is not shown an empty message.
    if (errorCode == kNoAnswerCode || tidyServerText(text).empty()) return LoginFailure::NoAnswer;
    return LoginFailure::ServerText;
}

std::string tidyServerText(const std::string& text) {
    std::string out;
    // Read as unsigned, or the bytes of non-ASCII characters could be negative and be dropped as
    // control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) continue;
        out += char(c);
    }
    // Cut after the control characters are gone, so they use up none of the 200 bytes. Leading
    // spaces go last and do count, so a cut text may end up shorter.
    out.resize(engine::utf8::cutBytes(out, kLongestServerText));
    const size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

std::string loginFailureText(LoginFailure failure, const std::string& serverText) {
    switch (failure) {
    case LoginFailure::NoServer:
        return I18N::translate(
            "Signing in needs the game's server, and none is set up. Your game stays on this "
            "computer.",
            "Sign-in failure: no game server is set up");
    case LoginFailure::PlatformDown:
        return I18N::translate("Can't connect to the store. Looks like the store app isn't running.",
                               "Sign-in failure: the store platform is not running");
    case LoginFailure::NoAnswer:
        return I18N::translate("The game's server did not answer. Please check your connection and try again.",
                               "Sign-in failure: no answer from the game server");
    // The server's own text is worded after the switch, which also gives a value outside the enum
    // a result.
    case LoginFailure::ServerText: break;
    }
    return tidyServerText(serverText);
}

std::optional<CloudFigures> cloudFigures(const RemoteProfileSummary* summary) {
    if (!summary) return std::nullopt;
    CloudFigures figures;
    figures.day = std::max(summary->day, 0);
    // Widened before multiplying: 30,000,000 hundreds make 3,000,000,000, which does not fit 32
    // bits and is held at 2,147,483,647 below.
    const int64_t funds = int64_t(summary->funds) * 100;
    figures.funds =
        int32_t(std::clamp<int64_t>(funds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return figures;
}

namespace {
// A translation that lacks the mark comes back unchanged, so the dialog then shows the text
// without its figure.
std::string replaceFirst(std::string text, const std::string& mark, const std::string& value) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}
}  // namespace

std::string dayText(int32_t day) {
    return replaceFirst(I18N::translate("Day: [day]", "Sync conflict dialog, day for local data variant"), "[day]",
                        std::to_string(day));
}

std::string fundsText(int32_t funds) {
    return replaceFirst(I18N::translate("Funds: [funds]", "Sync conflict dialog, funds for local data variant"),
                        "[funds]", formatNumber(funds, false));
}

const std::vector<std::string>& shareCaptions() {
    // The position is what shareText's draw selects, and the text itself is what it hands to the
    // translation, so rewording a caption also changes what is looked up.
    static const std::vector<std::string> kCaptions = {
        "Thanks for visiting my pizza shop @pelzinora48 #Fornalia",
        "Checkout my pizza making skills @pelzinora48 #Fornalia",
        "An internet celebrity just visited my pizza shop @pelzinora48 #Fornalia",
        "Who does this girl think she is, coming in here and demanding a handout? @pelzinora48 #Fornalia",
        "Instead of ordering pizza I downloaded a game... about pizza. @pelzinora48 #Fornalia",
        "Here's the pizza I made for this customer @pelzinora48 #Fornalia",
        "I'm really hungry for pizza now... @pelzinora48 #Fornalia",
        "@pelzinora48 Thank you for coming! Enjoy the pizza! #Fornalia",
        "<3 <3 <3 pizza love. @pelzinora48 #Fornalia",
        "@pelzinora48 Thank you for coming! Enjoy the pizza! #Fornalia",
        "Definitely ordering pizza after playing this game. @pelzinora48 #Fornalia",
    };
    return kCaptions;
}

std::string shareText(bool lesson, int draw) {
    if (!lesson) return I18N::translate("#Fornalia", "Hashtag for photo share");
    const auto& captions = shareCaptions();
    // Draws outside the list take the nearest end: -1 gives the first caption and 42 the last. The
    // list must not be empty, or the upper bound would fall below the lower.
    const size_t index = size_t(std::clamp(draw, 0, int(captions.size()) - 1));
    return I18N::translate(captions[index].c_str(), "Hashtag for Ruz Dazod photo share");
}

bool isAbTestGroupB(PlayerProfile& profile) { return profile.getAbTestGroup() == "B" && profile.isFreshInstall(); }

}  // namespace settings_rules
