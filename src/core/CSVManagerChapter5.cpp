// CSVManager: the chapter-5 investigation (evidence by suspect, appointments, collectables, character
// descriptions and character texts). Read only once the story has reached chapter 5.
#include "core/CSVManager.h"
#include "core/CSVManagerParsing.h"
#include "core/CSVManagerTables.h"

// Rebuilds the evidence table group by group. Each row either opens a group by naming it in column
// 0 or extends the one being collected, and a finished group moves into the map while its name
// joins the key list. The list keeps file order, which the name-sorted map loses.
void CSVManager::loadCh5Investigation() {
    ch5InvestigationKeys_.clear();
    ch5Investigation_.clear();
    // Lives outside the row callback because a group spans several rows and must survive from one
    // call to the next.
    Ch5EvidenceGroup current;
    // The name is listed before the group is moved away, and the group is then reset, since a
    // moved-from object has no dependable contents.
    auto closeGroup = [this](Ch5EvidenceGroup& group) {
        ch5InvestigationKeys_.push_back(group.name);
        ch5Investigation_[group.name] = std::move(group);
        group = Ch5EvidenceGroup();
    };
    // This table carries two heading lines, which its layout passes over.
    reader_.read(csvmanager_tables::kCh5Investigation, [&](const CsvRow& row) {
        // A blank or repeated name continues the current group. The rows of a group must stand
        // together: a name that returns after another group is listed twice, and its later rows
        // replace the earlier ones in the map.
        if (!row[0].empty() && row[0] != current.name) {
            // Rows before the first group name form an unnamed group that is dropped here.
            if (!current.name.empty()) closeGroup(current);
            // Needed even though closing a group resets it: unnamed leading rows skip that path
            // and would otherwise leak into the first named group.
            current = Ch5EvidenceGroup();
            current.name = row[0];
        }
        Ch5Evidence evidence;
        evidence.group = current.name;
        evidence.number = stringToInt(row[2]);
        evidence.text1 = row[1];
        for (int suspect = 0; suspect < Ch5Evidence::kSuspectCount; ++suspect) {
            // Each suspect takes a text column and a number column, starting at 3: suspect 0 reads
            // 3 and 4, suspect 2 reads 7 and 8. Seven suspects would end at column 16, just before
            // the list in column 17.
            const size_t column = 3 + 2 * size_t(suspect);
            evidence.suspects[Ch5Evidence::kSuspects[suspect]] = {row[column], stringToInt(row[column + 1])};
        }
        evidence.list17 = splitString(row[17], ":");
        evidence.text19 = row[19];
        evidence.text18 = row[18];
        // Keeps the row order of the evidence; a number repeated within a group is listed twice,
        // while the later row wins the lookup.
        current.evidenceNumbers.push_back(evidence.number);
        current.evidence[evidence.number] = std::move(evidence);
    });
    // No further name follows the last group to close it, so it is stored here.
    closeGroup(current);
}

Ch5EvidenceGroup CSVManager::getCh5EvidenceGroup(const std::string& name) const {
    auto found = ch5Investigation_.find(name);
    return found == ch5Investigation_.end() ? Ch5EvidenceGroup() : found->second;
}

// Collects variants under the name in column 0 in the same way as the evidence groups, but without
// a separate list of names, so file order is kept only for the variants inside an entry.
void CSVManager::loadCh5Appointments() {
    ch5Appointments_.clear();
    Ch5AppointmentEntry current;
    reader_.read(csvmanager_tables::kCh5Appointments, [&](const CsvRow& row) {
        if (!row[0].empty() && row[0] != current.name) {
            if (!current.name.empty()) ch5Appointments_[current.name] = std::move(current);
            // The entry was just moved from or holds unnamed rows, so it starts afresh before
            // taking the new name.
            current = Ch5AppointmentEntry();
            current.name = row[0];
        }
        Ch5AppointmentVariant variant;
        variant.key = row[2];
        variant.text1 = row[1];
        variant.text3 = row[3];
        // Must come before the move below, which may leave the variant's key empty.
        current.variantKeys.push_back(variant.key);
        current.variants[variant.key] = std::move(variant);
    });
    // Stores the last entry, which no later name closes.
    ch5Appointments_[current.name] = std::move(current);
}

Ch5AppointmentEntry CSVManager::getCh5AppointmentEntry(const std::string& name) const {
    auto found = ch5Appointments_.find(name);
    return found == ch5Appointments_.end() ? Ch5AppointmentEntry() : found->second;
}

void CSVManager::loadCh5CollectableItems() {
    ch5CollectableItems_.clear();
    reader_.read(csvmanager_tables::kCh5CollectableItems, [this](const CsvRow& row) {
        Ch5CollectableItem item;
        item.number = stringToInt(row[0]);
        item.text1 = row[1];
        item.text2 = row[2];
        item.category = row[3];
        // Any text at all sets the flag, even "0"; only an empty cell leaves it off.
        item.flag = !row[4].empty();
        // Columns 5 to 8 pass through an integer parse, so these float fields hold whole numbers
        // only.
        item.value5 = float(stringToInt(row[5]));
        item.value6 = float(stringToInt(row[6]));
        item.value7 = float(stringToInt(row[7]));
        item.value8 = float(stringToInt(row[8]));
        item.text9 = row[9];
        item.text10 = row[10];
        ch5CollectableItems_.push_back(std::move(item));
    });
}

Ch5CollectableItem CSVManager::getCh5CollectableItem(int32_t number) const {
    for (const Ch5CollectableItem& item : ch5CollectableItems_)
        if (item.number == number) return item;
    return Ch5CollectableItem();
}

std::vector<Ch5CollectableItem> CSVManager::getCh5CollectableItems(const std::string& category) const {
    // An empty category means no filter, so items whose own category is blank cannot be asked for
    // separately.
    if (category.empty()) return ch5CollectableItems_;
    std::vector<Ch5CollectableItem> items;
    for (const Ch5CollectableItem& item : ch5CollectableItems_)
        if (item.category == category) items.push_back(item);
    return items;
}

// Columns 3 and 4 are not kept. File order is, and both lookups below depend on it.
void CSVManager::loadCh5CharacterDescriptions() {
    ch5Descriptions_.clear();
    reader_.read(csvmanager_tables::kCh5CharacterDescriptions, [this](const CsvRow& row) {
        Ch5CharacterDescription description;
        description.name = row[0];
        description.character = row[1];
        description.text2 = row[2];
        description.text5 = row[5];
        description.text6 = row[6];
        ch5Descriptions_.push_back(std::move(description));
    });
}

Ch5CharacterDescription CSVManager::getCh5CharacterDescription(const std::string& name) const {
    for (const Ch5CharacterDescription& description : ch5Descriptions_)
        if (description.name == name) return description;
    return Ch5CharacterDescription();
}

// One character may own several descriptions, so this scan gathers every match in file order,
// where the lookup by name stops at the first.
std::vector<Ch5CharacterDescription> CSVManager::getCh5CharacterDescriptionsOf(const std::string& character) const {
    std::vector<Ch5CharacterDescription> found;
    for (const Ch5CharacterDescription& description : ch5Descriptions_)
        if (description.character == character) found.push_back(description);
    return found;
}

void CSVManager::loadCh5CharacterInfo() {
    ch5CharacterInfo_.clear();
    reader_.read(csvmanager_tables::kCh5CharacterInfo, [this](const CsvRow& row) {
        Ch5CharacterInfo info;
        info.name = row[0];
        info.text1 = row[1];
        info.text2 = row[2];
        info.text3 = row[3];
        info.text4 = row[4];
        info.text5 = row[5];
        info.text6 = row[6];
        info.number7 = stringToInt(row[7]);
        info.text8 = row[8];
        ch5CharacterInfo_.push_back(std::move(info));
    });
}

// Rows sharing a name all stay in the list, but only the earliest can be reached here.
Ch5CharacterInfo CSVManager::getCh5CharacterInfo(const std::string& name) const {
    for (const Ch5CharacterInfo& info : ch5CharacterInfo_)
        if (info.name == name) return info;
    return Ch5CharacterInfo();
}
