// pack-data: packs the game's CSV tables into the data archive at build time.
//
//   pack-data <archive> <table.csv>...
//
// Each table becomes one member named after the file (without its folder), deflated and encrypted with
// AES-256 under the archive password of the settings module, so the game reads it back with the same
// setting. Then the archive's ready form is made beside it (core/ReadyTables.h: the same members sealed once,
// for this archive), which the game reads instead as long as it belongs to the archive. Each file is written
// beside its final name and renamed into place, so an interrupted build never leaves half a file behind; the
// ready form goes last, so it is never newer than its archive. The password is never printed.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/ReadyTables.h"
#include "platform/GameSettings.h"

namespace pack_data {

int fail(const std::string& message) {
    std::fprintf(stderr, "pack-data: %s\n", message.c_str());
    return 1;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The ready form of the archive just written, from the same tables.
int writeReadyForm(const std::filesystem::path& archivePath, int argc, char** argv, const std::string& password) {
    const std::vector<uint8_t> archive = bytesOf(archivePath);
    if (archive.empty()) return fail("can't read back " + archivePath.string());
    std::vector<std::pair<std::string, std::string>> members;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path table = argv[i];
        std::ifstream in(table, std::ios::binary);
        if (!in) return fail("can't read " + table.string());
        members.emplace_back(table.filename().string(),
                             std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    std::string reason;
    const std::vector<uint8_t> ready = ready_tables::make(archive, members, password, reason);
    if (ready.empty()) return fail("can't make the ready form: " + reason);
    const std::filesystem::path readyPath = ready_tables::pathBeside(archivePath.string());
    const std::string temporary = readyPath.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(ready.data()), std::streamsize(ready.size()));
        if (!out.flush()) return fail("can't write " + temporary);
    }
    std::error_code error;
    std::filesystem::rename(temporary, readyPath, error);
    if (error) return fail("can't rename " + temporary + " to " + readyPath.string());
    std::printf("pack-data: ready form -> %s\n", readyPath.c_str());
    return 0;
}

int run(int argc, char** argv) {
    if (argc < 3) return fail("usage: pack-data <archive> <table.csv>...");
    const std::filesystem::path archivePath = argv[1];
    platform::GameSettings& settings = platform::GameSettings::getInstance();
    settings.load();  // the environment and the settings file may change the password, as in the game
    const std::string& password = settings.archivePassword();
    if (password.empty()) return fail("the archive password setting is empty");
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) return fail("libzip cannot write AES-256 members");

    std::error_code error;
    if (archivePath.has_parent_path()) std::filesystem::create_directories(archivePath.parent_path(), error);
    const std::string temporary = archivePath.string() + ".part";
    std::filesystem::remove(temporary, error);

    int openError = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) return fail("can't create " + temporary);

    std::set<std::string> names;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path table = argv[i];
        const std::string member = table.filename().string();
        if (!names.insert(member).second) {
            zip_discard(archive);
            return fail("two tables named " + member);
        }
        zip_source_t* source = zip_source_file_create(table.c_str(), 0, -1, nullptr);
        if (!source) {
            zip_discard(archive);
            return fail("can't read " + table.string());
        }
        zip_int64_t index = zip_file_add(archive, member.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            std::string reason = zip_strerror(archive);
            zip_discard(archive);
            return fail("can't add " + member + ": " + reason);
        }
        auto entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_encryption(archive, entry, ZIP_EM_AES_256, password.c_str()) != 0) {
            std::string reason = zip_strerror(archive);
            zip_discard(archive);
            return fail("can't set up " + member + ": " + reason);
        }
    }
    if (zip_close(archive) != 0) {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        std::filesystem::remove(temporary, error);
        return fail("can't write " + temporary + ": " + reason);
    }
    std::filesystem::rename(temporary, archivePath, error);
    if (error) return fail("can't rename " + temporary + " to " + archivePath.string());
    std::printf("pack-data: %zu tables -> %s\n", names.size(), archivePath.c_str());
    return writeReadyForm(archivePath, argc, argv, password);
}

}  // namespace pack_data

int main(int argc, char** argv) { return pack_data::run(argc, argv); }
