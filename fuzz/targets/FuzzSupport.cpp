/*
 * Sets up the process the fuzz entries run in and lists those entries by name. The first prepare()
 * makes a temporary folder and keeps its path in folder(), which writableFolder() hands out and
 * removeFolder() deletes at exit, so writableFolder() is empty until then. Singletons are remade
 * in that first call alone, not between inputs.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz_support {

namespace {

std::string& folder() {
    static std::string path;
    return path;
}

// Every game and engine singleton made afresh (the writable folder stays the temporary one).
void freshSingletons() {
    engine::SingletonRegistry::destroyAll();
    // Set after destroyAll(), since the path has to go to the new instance.
    engine::FileUtils::getInstance()->setWritablePath(folder());
}

void removeFolder() {
    std::error_code ignored;
    if (!folder().empty()) std::filesystem::remove_all(folder(), ignored);
}

}  // namespace

void prepare() {
    // A long run would otherwise keep every once-only log key its inputs made up.
    engine::resetLogOnce();
    // A non-empty path marks the one-time setup as done.
    if (!folder().empty()) return;
    engine::setLogSink([](std::string_view) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "fornalia-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern then holds the folder's path.
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make a writable folder");
        std::abort();
    }
    folder() = pattern + "/";
    // Registered after folder() built its static string, so at exit the handler runs before that
    // string is destroyed.
    std::atexit(removeFolder);
    freshSingletons();
}

const std::string& writableFolder() { return folder(); }

std::string dataFolder() { return FORNALIA_FUZZ_DATA_DIR; }

std::string shippedTable(const std::string& member) {
    std::ifstream in(dataFolder() + "/tables/" + member, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void splitNameLine(const uint8_t* data, size_t size, std::string& name, std::string& rest) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t end = all.find('\n');
    name = std::string(all.substr(0, end));
    // Only the first line end splits: "a\nb\nc" gives "a" and "b\nc". Without one, end + 1 would
    // wrap to 0 and repeat the whole input as the rest.
    rest = end == std::string_view::npos ? std::string() : std::string(all.substr(end + 1));
}

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz_support

namespace fuzz_targets {

const Target* allTargets(size_t& count) {
    static const Target targets[] = {
        {"table_member", readTableMember},      {"dialogue_action", readDialogueAction},
        {"order_spec", readOrderSpec},          {"condition_text", readConditionText},
        {"settings_file", readSettingsFile},    {"profile_value", readProfileValue},
        {"gettext_catalog", readTextCatalogue}, {"packed_storage", readPackedStorage},
        {"server_message", readServerAnswer},
    };
    count = sizeof targets / sizeof targets[0];
    return targets;
}

}  // namespace fuzz_targets
