/*
 * Gives each test a private folder and ways to put known bytes on disk and get them back. A
 * TempDir makes the folder and hands out full paths as plain strings, which writeFile, readFile
 * and makeZip take. makeZip writes its archive to such a path and reads it back, so a caller has
 * both the file and its bytes.
 */
#pragma once
// Helpers shared by the engine-service tests: a temporary folder that cleans up after itself, whole-file
// reads and writes, and zip archives built on the spot with libzip.
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace services_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fornalia-services-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and path_ is
        // set only afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // With an error_code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would share the folder, and whichever went first would delete it under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

struct ZipMember {
    std::string name;
    std::string content;
    uint16_t encryption = ZIP_EM_NONE;  // ZIP_EM_AES_256, ZIP_EM_TRAD_PKWARE, ...
    std::string password;
};

// Writes a deflated zip archive holding the members to `path` and returns its bytes.
inline std::vector<uint8_t> makeZip(const std::string& path, const std::vector<ZipMember>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open failed");
    for (const ZipMember& member : members) {
        // The final 0 leaves the buffer with the caller: libzip still reads it in zip_close, so
        // members must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, member.content.data(), member.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("zip_file_add failed");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
        if (member.encryption != ZIP_EM_NONE &&
            zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), member.encryption,
                                    member.password.c_str()) != 0)
            throw std::runtime_error("zip_file_set_encryption failed");
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    return bytesOf(readFile(path));
}

}  // namespace services_test
