// CSVManager: the score and relationship references the counter pays by, the avatar's parts and colours,
// and the order codes that name groups of toppings in order texts.
#include <algorithm>
#include <cmath>

#include "core/CSVManager.h"
#include "core/CSVManagerParsing.h"
#include "core/CSVManagerTables.h"
#include "engine/base/Log.h"

namespace csvmanager_reference {

// The position in this list is the slot number that loadAvatarComponents compares with HeadSlot
// and BodySlot, so entries must not be reordered: BODY is 0, HEAD is 1, FACIAL_HAIR is 12.
const char* const kAvatarSlots[] = {"BODY",   "HEAD",      "HAIR",     "EYES",     "EYEBROW",    "NOSE",       "EARS",
                                    "CLOTHE", "HEAD_WEAR", "EYE_WEAR", "EAR_WEAR", "NECK_PIECE", "FACIAL_HAIR"};
// Positions are the category numbers. NONE is 5 and must be written out in the table; an empty or
// unknown name becomes 0, the same as HEAD.
const char* const kAvatarCategories[] = {"HEAD", "GENETICS", "HAIR", "CLOTHES", "ACCESSORIES", "NONE"};

// The array's length is deduced from the argument, so a list can grow without a separate count. A
// result of 0 means either the first name or no match, and callers can't tell which.
template <size_t N>
int32_t indexOfName(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return int32_t(i);
    return 0;
}

// Clamped before narrowing: "300" becomes 255, where a bare cast would wrap it to 44, and "-5"
// becomes 0.
uint8_t colourByte(const std::string& text) { return uint8_t(std::clamp(stringToInt(text), 0, 255)); }

}  // namespace csvmanager_reference

int32_t avatarSlotFromName(const std::string& name) {
    return csvmanager_reference::indexOfName(csvmanager_reference::kAvatarSlots, name);
}

int32_t avatarCategoryFromName(const std::string& name) {
    return csvmanager_reference::indexOfName(csvmanager_reference::kAvatarCategories, name);
}

// --- score and relationship references -----------------------------------------------------------------

void CSVManager::loadScoreReference() {
    scoreReference_.clear();
    // A band begins where the rows, in file order, step up from the band below it.
    static const char* const kBands[] = {"Bad", "Average", "OK", "Good", "Great", "Perfect"};
    // Starts empty, so the first row can never count as a step up, whatever its band.
    std::string previousBand;
    reader_.read(csvmanager_tables::kScoreReference, [&](const CsvRow& row) {
        const int32_t score = stringToInt(row[0]);
        ScoreReference reference;
        reference.penaltyPercent = stringToInt(row[1]);
        reference.tipBasePercent = stringToInt(row[2]);
        reference.tipRandomRange = stringToInt(row[3]);
        reference.band = row[4];
        // Six bands have five steps between them. If score 40 is the first "Average" row after a
        // "Bad" one, bandThresholds_[0] becomes 40. Only a step to the very next band counts: a
        // table that goes from "Bad" straight to "OK" sets no threshold there, so rows must ascend
        // and leave out no band.
        for (int band = 0; band < 5; ++band)
            if (previousBand == kBands[band] && reference.band == kBands[band + 1])
                bandThresholds_[size_t(band)] = score;
        // Copied before the move on the next line takes the band's text away.
        previousBand = reference.band;
        scoreReference_[score] = std::move(reference);
    });
}

// Rounds down to the whole score whose row decides, so 79.6 uses row 79 and -0.5 uses row -1. A
// score without a row counts as unpaid, as does one whose penalty is 100 percent.
bool CSVManager::isScorePaid(float score) const {
    if (!std::isfinite(score)) return false;
    const double whole = std::floor(double(score));
    // Converting a double outside the int32_t range is undefined, so such scores stop here. The
    // comparison is made in double because a float can't hold 2147483647 exactly.
    if (whole < -2147483648.0 || whole > 2147483647.0) return false;
    auto found = scoreReference_.find(int32_t(whole));
    return found != scoreReference_.end() && found->second.penaltyPercent != 100;
}

void CSVManager::loadRelationshipReference() {
    relationshipReference_.clear();
    reader_.read(csvmanager_tables::kRelationshipReference, [this](const CsvRow& row) {
        RelationshipReference reference;
        reference.extraTipPercent = stringToInt(row[1]);
        reference.secondPercent = stringToInt(row[2]);
        // Keyed by the number in column 0; a repeated number keeps the later row.
        relationshipReference_[stringToInt(row[0])] = reference;
    });
}

// --- avatar -------------------------------------------------------------------------------------------

void CSVManager::loadAvatarComponents() {
    avatarHeads_.clear();
    avatarBodies_.clear();
    avatarComponents_.clear();
    avatarReleaseKeys_.clear();
    reader_.read(csvmanager_tables::kAvatarComponents, [this](const CsvRow& row) {
        AvatarComponentInfo part;
        part.id = stringToInt(row[0]);
        part.text1 = row[1];
        part.category = avatarCategoryFromName(row[2]);
        part.slot = avatarSlotFromName(row[3]);
        part.name = row[5];
        const int32_t gems = stringToInt(row[7]);
        // A positive gem price wins and the funds column is then ignored: 5 gems and 300 funds
        // cost 5 gems. With gems empty, zero or negative the part costs 300 funds, and with both
        // empty it has a price of 0 funds.
        part.price = gems > 0 ? PriceList{{Price::kGems, gems}} : PriceList{{Price::kFunds, stringToInt(row[8])}};
        part.restricted = stringToInt(row[6]) == 1;
        part.spriteName = row[9];
        part.backSpriteName = row[11];
        part.zOrder = stringToInt(row[10]);
        part.backZOrder = stringToInt(row[12]);
        part.hasSecondSlot = !row[13].empty();
        // Slot 0 is a real slot, so hasSecondSlot, not this number, tells whether there is a
        // second one.
        part.secondSlot = part.hasSecondSlot ? avatarSlotFromName(row[13]) : 0;
        part.onTop = row[4] == "TOP" ? 1 : 0;
        part.linkedIds = splitStringToInts(row[14], ",");
        part.flags = splitString(row[15], ",");
        part.sheetName = row[16];
        // Must come before the part is moved into its container below, which would leave the name
        // unusable. Heads, bodies and other parts all share this one list.
        if (!part.name.empty()) avatarReleaseKeys_.push_back(part.name);
        // Heads and bodies are kept as lists in table order, repeated ids included; the other
        // parts are stored by id, where a later row replaces an earlier one.
        if (part.slot == AvatarComponentInfo::HeadSlot) avatarHeads_.push_back(std::move(part));
        else if (part.slot == AvatarComponentInfo::BodySlot) avatarBodies_.push_back(std::move(part));
        else avatarComponents_[part.id] = std::move(part);
    });
}

void CSVManager::loadAvatarColors() {
    avatarColors_.clear();
    reader_.read(csvmanager_tables::kAvatarColors, [this](const CsvRow& row) {
        AvatarColor colour;
        colour.id = stringToInt(row[0]);
        colour.text1 = row[1];
        colour.kind = row[2] == "HAIR_COLOR"  ? AvatarColor::HairColor
                      : row[2] == "SKIN_TONE" ? AvatarColor::SkinTone
                                              : AvatarColor::Other;
        colour.previewName = row[3];
        std::vector<std::string> channels = splitString(row[4], ",");
        // With fewer than three channels the colour keeps its default instead of being partly
        // filled; channels after the third are ignored.
        if (channels.size() >= 3) {
            colour.color = engine::Color3B(csvmanager_reference::colourByte(channels[0]),
                                           csvmanager_reference::colourByte(channels[1]),
                                           csvmanager_reference::colourByte(channels[2]));
        }
        colour.dark = row[5] == "dark";
        avatarColors_[colour.id] = std::move(colour);
    });
}

// --- order codes --------------------------------------------------------------------------------------

void CSVManager::loadZuzuzOrderCodes() {
    zuzuzOrderCodes_.clear();
    zuzuzOrderCodeList_.clear();
    reader_.read(csvmanager_tables::kZuzuzOrderCodes, [this](const CsvRow& row) {
        // Plain toppings have their codes in the program already.
        if (row[1] == "TOPPING") return;
        ZuzuzOrderCode code;
        code.code = row[0];
        code.type = row[1];
        // Blanks go before the split, so "A, B" yields "B" and not " B", which would miss its code
        // in the lookup below.
        code.members = splitString(csvmanager_parse::withoutBlanks(row[2]), ",");
        code.number = stringToInt(row[3]);
        // The list keeps the codes in table order, which the sorted map loses. It is filled first
        // because the next line moves the code away.
        zuzuzOrderCodeList_.push_back(code.code);
        zuzuzOrderCodes_[code.code] = std::move(code);
    });
    // One level of expansion, in ascending code order: a member that is itself a code brings its members
    // (already expanded when its code sorts earlier).
    for (auto& [name, code] : zuzuzOrderCodes_) {
        // Built apart from code.members because a code may name itself, and the loop would then
        // insert into the very list it is reading. If P holds Q and x, and Q holds y and z, P
        // becomes x, y, z. Had Q held a further code R, P would get R itself, since Q is expanded
        // after P.
        std::vector<std::string> expanded;
        for (const std::string& member : code.members) {
            auto inner = zuzuzOrderCodes_.find(member);
            if (inner == zuzuzOrderCodes_.end()) expanded.push_back(member);
            else expanded.insert(expanded.end(), inner->second.members.begin(), inner->second.members.end());
        }
        // Sorting has to come first because std::unique drops only neighbouring duplicates: y, x,
        // y becomes x, y, y and then x, y.
        std::sort(expanded.begin(), expanded.end());
        expanded.erase(std::unique(expanded.begin(), expanded.end()), expanded.end());
        code.members = std::move(expanded);
    }
}
