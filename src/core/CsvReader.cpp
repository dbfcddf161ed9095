#include "core/CsvReader.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/ReadyTables.h"
#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ZipArchive.h"
#include "platform/GameSettings.h"

namespace csvreader_detail {

// The archive's full path for the error texts; the name as given when it resolves to nothing, so the
// player still sees which file is missing.
std::string displayPath(const std::string& archivePath) {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(archivePath);
    return full.empty() ? archivePath : full;
}

// The open data-archive session, if any (depth 0: none).
struct Session {
    int depth = 0;
    bool opened = false;  // the archive file has been read (on the first read of a member)
    std::string fullPath;
    bool fileMissing = false;
    std::unique_ptr<engine::ZipArchive> archive;  // none when the file is no zip archive
    std::string password;
    size_t fingerprint = 0;          // of the archive's bytes and the password, once opened
    std::vector<std::string> ahead;  // named ahead and not taken out yet
    // Every member taken out so far: its text, or nothing when it could not be read.
    std::map<std::string, std::optional<std::string>> texts;
};

Session& session() {
    static Session current;
    return current;
}

// What the last session took out of the archive, kept for the rest of the process: deriving each member's key
// is nearly all of a table load, and the game (and every test) loads the same archive again and again. It is
// keyed by the archive's bytes and the password, so a changed, replaced or damaged archive is read afresh.
struct KeptTexts {
    size_t fingerprint = 0;
    std::map<std::string, std::optional<std::string>> texts;
    std::string readyRefusal;  // why the ready form beside the archive was not used ("" when it was, or is none)
};

KeptTexts& keptTexts() {
    static KeptTexts kept;
    return kept;
}

size_t fingerprintOf(const std::vector<uint8_t>& bytes, const std::string& password) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t bytesHash = std::hash<std::string_view>{}(view);
    const size_t passwordHash = std::hash<std::string>{}(password);
    return bytesHash ^ (passwordHash + 0x9e3779b97f4a7c15ull + (bytesHash << 6) + (bytesHash >> 2)) ^ bytes.size();
}

// Every member of the archive from its ready form beside it (see ReadyTables.h), when there is one made from
// these very bytes under this password. Touches nothing shared, so it runs on a worker as well. `refusal` says
// why a ready form that is there was not used.
bool takeOutReadyForm(const std::string& archiveFullPath, const std::vector<uint8_t>& archiveBytes,
                      const std::string& password, std::map<std::string, std::optional<std::string>>& texts,
                      std::string& refusal) {
    const std::string readyPath = ready_tables::pathBeside(archiveFullPath);
    std::vector<uint8_t> readyBytes;
    const auto read = engine::FileUtils::readFileWithLimit(readyPath, ready_tables::kMaxFileSize, readyBytes);
    if (read == engine::FileUtils::ReadResult::Missing) return false;
    std::map<std::string, std::string> members;
    if (read != engine::FileUtils::ReadResult::Ok) {
        refusal = read == engine::FileUtils::ReadResult::TooLarge ? "too large" : "not readable";
        return false;
    }
    if (!ready_tables::open(readyBytes, archiveBytes, password, members, refusal)) return false;
    for (auto& [name, text] : members) texts[name] = std::move(text);
    return true;
}

void logReadyRefusal(const std::string& refusal) {
    if (refusal.empty()) return;
    engine::logOnce("ready-tables-" + refusal, "The ready form of the data tables is %s; reading the data archive",
                    refusal.c_str());
}

std::optional<std::string> textOf(std::optional<std::vector<uint8_t>>&& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Every member of the archive file, taken out on worker threads (the archive's own folders left out); touches
// nothing shared, so it runs beside the main thread. No texts when the file cannot be read.
KeptTexts takeOutEverything(const std::string& fullPath, const std::string& password) {
    KeptTexts taken;
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return taken;
    taken.fingerprint = fingerprintOf(bytes, password);
    if (takeOutReadyForm(fullPath, bytes, password, taken.texts, taken.readyRefusal)) return taken;
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::openData(std::move(bytes));
    if (!archive) return taken;
    std::vector<std::string> names;
    for (std::string& name : archive->memberNames())
        if (!name.empty() && name.back() != '/') names.push_back(std::move(name));
    auto results = archive->readMembers(names, password, engine::ZipArchive::workerCountFor(names.size()));
    for (size_t i = 0; i < names.size(); ++i) taken.texts[names[i]] = textOf(std::move(results[i]));
    return taken;
}

// The take-out running in the background, and the archive file it was last started for.
struct BackgroundTakeOut {
    std::future<KeptTexts> running;
    std::string fullPath;
};

BackgroundTakeOut& backgroundTakeOut() {
    static BackgroundTakeOut takeOut;
    return takeOut;
}

// Waits for a take-out in the background, if one was started, and keeps what it took out.
void joinBackgroundTakeOut() {
    std::future<KeptTexts>& running = backgroundTakeOut().running;
    if (!running.valid()) return;
    KeptTexts taken = running.get();
    logReadyRefusal(taken.readyRefusal);
    if (taken.texts.empty()) return;
    KeptTexts& kept = keptTexts();
    if (kept.fingerprint != taken.fingerprint) kept = {taken.fingerprint, {}, {}};
    kept.texts.merge(taken.texts);
}

void openArchive(Session& s) {
    joinBackgroundTakeOut();
    s.opened = true;
    s.fullPath = displayPath(kDataArchivePath);
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(s.fullPath);
    if (bytes.empty()) {
        s.fileMissing = true;
        return;
    }
    s.password = platform::GameSettings::getInstance().archivePassword();
    s.fingerprint = fingerprintOf(bytes, s.password);
    if (keptTexts().fingerprint == s.fingerprint) {
        s.texts = keptTexts().texts;
    } else {
        std::string refusal;
        takeOutReadyForm(s.fullPath, bytes, s.password, s.texts, refusal);
        logReadyRefusal(refusal);
    }
    s.archive = engine::ZipArchive::openData(std::move(bytes));
}

// Decrypts every member named ahead that the archive has and that was not taken out yet, all at once.
void takeOutAhead(Session& s) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const std::string& name : s.ahead)
        if (!s.texts.count(name) && seen.insert(name).second && s.archive->hasMember(name)) names.push_back(name);
    s.ahead.clear();
    auto results = s.archive->readMembers(names, s.password, engine::ZipArchive::workerCountFor(names.size()));
    for (size_t i = 0; i < names.size(); ++i) s.texts[names[i]] = textOf(std::move(results[i]));
}

// The rows of a member from the open session; throws as loadCsvFromArchive does.
CsvRows sessionRows(const std::string& memberName, bool hasHeader) {
    Session& s = session();
    if (!s.opened) openArchive(s);
    if (s.fileMissing) throw std::runtime_error("Can't load file: " + s.fullPath);
    if (s.archive && !s.ahead.empty()) takeOutAhead(s);
    auto found = s.texts.find(memberName);
    if (found == s.texts.end()) {
        std::vector<uint8_t> bytes;
        const bool read = s.archive && s.archive->readMember(memberName, s.password, bytes);
        found = s.texts.emplace(memberName, textOf(read ? std::optional(std::move(bytes)) : std::nullopt)).first;
    }
    if (!found->second || found->second->empty())
        throw std::runtime_error("Can't unzip file: " + memberName + " from archive: " + s.fullPath);
    return splitCsvText(*found->second, "#", hasHeader);
}

}  // namespace csvreader_detail

CsvRows loadCsvFromArchive(const std::string& separator, bool hasHeader, const std::string& archivePath,
                           const std::string& password, const std::string& memberName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = csvreader_detail::displayPath(archivePath);
    std::vector<uint8_t> archive = files->getDataFromFile(fullPath);
    if (archive.empty()) throw std::runtime_error("Can't load file: " + fullPath);

    std::vector<uint8_t> member;
    files->getFileDataFromZipData(archive, memberName, password, member);
    if (member.size() < 1) throw std::runtime_error("Can't unzip file: " + memberName + " from archive: " + fullPath);

    std::string text(member.begin(), member.end());
    return splitCsvText(text, separator, hasHeader);
}

CsvRows loadCsvFromFile(const std::string& separator, bool hasHeader, const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(fileName);
    if (fullPath.empty()) return {};
    return splitCsvText(files->getStringFromFile(fullPath), separator, hasHeader);
}

CsvRows splitCsvText(const std::string& text, const std::string& separator, bool hasHeader) {
    CsvRows rows;
    rows.reserve(30);
    size_t start = 0;
    if (hasHeader) {
        size_t lineFeed = text.find('\n');
        if (lineFeed == std::string::npos) return rows;
        start = lineFeed + 1;
    }
    std::istringstream stream(text.substr(start));
    std::string line;
    while (readTextLine(stream, line)) rows.push_back(splitString(line, separator));
    return rows;
}

bool readTextLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    while (true) {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        if (c == '\r') {
            if (buffer->sgetc() == '\n') buffer->sbumpc();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

CsvRows readTableInLanguage(const std::string& member, const std::string& languageCode,
                            const std::function<CsvRows(const std::string& member)>& read) {
    const std::string localized = getLocalizedFileName(member, languageCode);
    if (localized == member) return read(member);
    try {
        return read(localized);
    } catch (const std::runtime_error&) {
        // We ship English data only: a table without a translation is read in English rather than stopping
        // the game. A missing archive fails again just below, with its own message.
        engine::logOnce("csv-no-translation-" + localized, "No %s in the data archive; reading %s instead",
                        localized.c_str(), member.c_str());
    }
    return read(member);
}

CsvRows loadGameTable(const std::string& memberName, bool hasHeader) {
    // A read outside a load's session is a session of one member, so it shares what earlier loads took out.
    DataArchiveSession single;
    return csvreader_detail::sessionRows(memberName, hasHeader);
}

DataArchiveSession::DataArchiveSession() { ++csvreader_detail::session().depth; }

DataArchiveSession::~DataArchiveSession() {
    csvreader_detail::Session& s = csvreader_detail::session();
    if (--s.depth != 0) return;
    if (s.archive) {
        csvreader_detail::KeptTexts& kept = csvreader_detail::keptTexts();
        if (kept.fingerprint != s.fingerprint) kept = {s.fingerprint, {}, {}};
        kept.texts.merge(s.texts);
    }
    s = csvreader_detail::Session();
}

void DataArchiveSession::readAhead(const std::vector<std::string>& members) {
    std::vector<std::string>& ahead = csvreader_detail::session().ahead;
    ahead.insert(ahead.end(), members.begin(), members.end());
}

bool DataArchiveSession::isOpen() { return csvreader_detail::session().depth > 0; }

void DataArchiveSession::takeOutAllInBackground() {
    namespace d = csvreader_detail;
    d::BackgroundTakeOut& takeOut = d::backgroundTakeOut();
    // The file and the password are chosen here, on the main thread; the workers only read and decrypt.
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(kDataArchivePath);
    // A restart at the splash finds the archive's members kept from the launch's take-out.
    if (takeOut.running.valid() || fullPath.empty() || fullPath == takeOut.fullPath) return;
    takeOut.fullPath = fullPath;
    takeOut.running = std::async(std::launch::async, &d::takeOutEverything, fullPath,
                                 platform::GameSettings::getInstance().archivePassword());
}

void DataArchiveSession::finishBackgroundTakeOut() {
    std::future<csvreader_detail::KeptTexts>& running = csvreader_detail::backgroundTakeOut().running;
    if (running.valid()) running.wait();
}

bool DataArchiveSession::isTakingOutInBackground() {
    std::future<csvreader_detail::KeptTexts>& running = csvreader_detail::backgroundTakeOut().running;
    if (!running.valid()) return false;
    // A test waits for the take-out here, so the loading's frames do not depend on how busy the machine is.
    if (engine::work_budget::waitsForSideWork()) {
        running.wait();
        return false;
    }
    return running.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}
