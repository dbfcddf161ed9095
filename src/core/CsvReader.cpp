#include "core/CsvReader.h"

#include <sstream>
#include <stdexcept>

#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "platform/GameSettings.h"

namespace csvreader_detail {

// The archive's full path for the error texts; the name as given when it resolves to nothing, so the
// player still sees which file is missing.
std::string displayPath(const std::string& archivePath) {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(archivePath);
    return full.empty() ? archivePath : full;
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
    return loadCsvFromArchive("#", hasHeader, kDataArchivePath, platform::GameSettings::getInstance().archivePassword(),
                              memberName);
}
