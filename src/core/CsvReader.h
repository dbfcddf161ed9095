#pragma once
// The reader of the game's CSV tables. All static data (catalogues, events, quests, texts) ships as tables in
// the password-protected archive "Dialog/dialogs.bin"; a few small tables lie loose in the resource folders.
// These free functions read one table and cut it into rows of fields; they know nothing of what the columns
// mean, every reader picks its fields by position. The table registry (CSVManager) and the other data
// owners call them while the game loads.
//
// Fields are taken literally: no quoting, no escapes, blanks stay part of the field. Lines may end in LF,
// CR or CR LF. Every read of a game table goes through a DataArchiveSession (a read outside one is a session of
// its own): the archive is read once per session, and the members named ahead are decrypted together. What a
// session took out is kept for the rest of the process while the archive's bytes and password stay the same,
// so loading the tables again (a language change, every test of a suite) costs no key derivation. The first
// read of a session takes every member from the archive's ready form when the build left one beside it for this
// very archive (core/ReadyTables.h): one key for all the tables instead of one per member.
#include <functional>
#include <istream>
#include <string>
#include <vector>

using CsvRow = std::vector<std::string>;
using CsvRows = std::vector<CsvRow>;

// A cell the row does not reach reads as empty, so a short row gives defaults instead of reading past its end.
inline const std::string& csvCell(const CsvRow& row, size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

// Where every table of the registry lives, found through the engine's search paths.
inline constexpr const char* kDataArchivePath = "Dialog/dialogs.bin";

// The rows of one archive member. Throws std::runtime_error "Can't load file: <archive path>" when the
// archive cannot be read, and "Can't unzip file: <member> from archive: <archive path>" when the member
// is missing, empty or the password is wrong. The password is never logged.
CsvRows loadCsvFromArchive(const std::string& separator, bool hasHeader, const std::string& archivePath,
                           const std::string& password, const std::string& memberName);

// The rows of a member of the game's own data archive (kDataArchivePath, under the archive password of the
// settings); throws as loadCsvFromArchive does. Served by the open DataArchiveSession when there is one.
CsvRows loadGameTable(const std::string& memberName, bool hasHeader);

// The game's data archive held open for one load (the registry's loadAll, the game rules' start-up): the
// archive file is read once, on the first read, and every member is taken from it. Deriving each member's
// AES key is most of the cost of reading a member, so the members a load names ahead with readAhead() are
// decrypted together on worker threads at that first read (each thread with its own handle on the archive,
// all joined before the read returns); a member not named ahead is decrypted when it is read. The errors
// are the ones loadCsvFromArchive throws, each thrown by the read of the member concerned.
//
// Sessions nest: one opened while another is open joins it, and the outermost closes the archive and drops
// the texts. Main thread only, like all loading.
class DataArchiveSession {
public:
    DataArchiveSession();
    ~DataArchiveSession();
    DataArchiveSession(const DataArchiveSession&) = delete;
    DataArchiveSession& operator=(const DataArchiveSession&) = delete;

    // Members the load is going to read. Names the archive lacks are passed over (their reads fail as usual).
    void readAhead(const std::vector<std::string>& members);

    static bool isOpen();

    // Starts taking every member of the archive out on worker threads, so that the first load finds them all
    // kept and derives no key itself (the loading screen starts it once its first frame is on screen, and
    // waits for it a frame at a time). Nothing when the members are kept already or a take-out runs; the
    // first session that opens the archive waits for one still running. Main thread only.
    static void takeOutAllInBackground();
    // Whether a take-out started by takeOutAllInBackground is still running. Where work on the side is waited
    // for (engine::work_budget, under the test harness) it waits for the take-out and answers false.
    static bool isTakingOutInBackground();
    // Waits for a take-out still running to end. The program's end waits here: the
    // libraries a take-out uses tidy themselves away as the program ends, under a worker still using them.
    static void finishBackgroundTakeOut();
};

// The rows of a game table in the player's language: `read` is asked for the member of that language
// ("<base>_<code>.csv") first; when it throws (we ship English data only) the English member is read instead,
// with one log line. An empty code reads the English member directly.
CsvRows readTableInLanguage(const std::string& member, const std::string& languageCode,
                            const std::function<CsvRows(const std::string& member)>& read);

// The rows of a loose file found through the search paths; a missing file gives no rows.
CsvRows loadCsvFromFile(const std::string& separator, bool hasHeader, const std::string& fileName);

// Cuts a text into rows. With `hasHeader` everything up to and including the first LF is dropped (so a
// byte-order mark goes with it, and a text whose lines end in CR alone is all header). An empty line gives
// a row with no fields.
CsvRows splitCsvText(const std::string& text, const std::string& separator, bool hasHeader);

// Reads the next line (without its end) into `line`. False once the stream is used up and nothing was read,
// so a line end at the very end of the text makes no extra empty line.
bool readTextLine(std::istream& in, std::string& line);
