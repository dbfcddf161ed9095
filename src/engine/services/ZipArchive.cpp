#include "engine/services/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "engine/base/Utils.h"

namespace engine {

namespace ziparchive_detail {

// Members larger than this are refused: no table of the game comes near it, and the size in the archive's
// directory must not make us allocate without limit.
constexpr zip_uint64_t kMaxMemberSize = 256ull * 1024 * 1024;

// More threads than this gain nothing on the game's archive: its members are small and many.
constexpr unsigned kMaxWorkers = 8;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

zip_t* openOverBytes(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive) zip_source_free(source);
    return archive;
}

// Reads one member whole. The CRC (and for AES the authentication code) is checked by libzip when the
// member is read to its end, so a traditional-encryption password that slips past the one-byte check
// still fails here.
bool readMember(zip_t* archive, const std::string& memberName, const std::string& password, std::vector<uint8_t>& out) {
    zip_int64_t index = zip_name_locate(archive, memberName.c_str(), 0);
    if (index < 0) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0) return false;
    if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxMemberSize) return false;
    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        password.empty() ? zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0)
                         : zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(index), 0, password.c_str()));
    if (!file) return false;
    std::vector<uint8_t> data(static_cast<size_t>(st.size));
    size_t got = 0;
    for (;;) {
        // Ask for one byte beyond the stated size so the end of the member (and its checks) is reached.
        uint8_t spare;
        void* target = got < data.size() ? static_cast<void*>(data.data() + got) : static_cast<void*>(&spare);
        zip_uint64_t want = got < data.size() ? data.size() - got : 1;
        zip_int64_t n = zip_fread(file.get(), target, want);
        if (n < 0) return false;
        if (n == 0) break;
        if (got >= data.size()) return false;  // longer than its directory entry says
        got += static_cast<size_t>(n);
    }
    if (got != data.size()) return false;
    out = std::move(data);
    return true;
}

}  // namespace ziparchive_detail

struct ZipArchive::Handle {
    explicit Handle(zip_t* archive) : zip(archive) {}
    ~Handle() { zip_discard(zip); }
    zip_t* zip;
};

ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::openData(std::vector<uint8_t> bytes) {
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->owned_ = std::move(bytes);
    archive->data_ = archive->owned_.data();
    archive->size_ = archive->owned_.size();
    archive->handle_ = archive->openHandle();
    if (!archive->handle_) return nullptr;
    return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::openView(const uint8_t* data, size_t size) {
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->data_ = data;
    archive->size_ = size;
    archive->handle_ = archive->openHandle();
    if (!archive->handle_) return nullptr;
    return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::openFile(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->path_ = fullPath;
    archive->handle_ = archive->openHandle();
    if (!archive->handle_) return nullptr;
    return archive;
}

std::unique_ptr<ZipArchive::Handle> ZipArchive::openHandle() const {
    zip_t* zip = nullptr;
    if (!path_.empty()) {
        int error = 0;
        zip = zip_open(path_.c_str(), ZIP_RDONLY, &error);
    } else {
        zip = ziparchive_detail::openOverBytes(data_, size_);
    }
    return zip ? std::make_unique<Handle>(zip) : nullptr;
}

bool ZipArchive::hasMember(const std::string& name) const {
    return zip_name_locate(handle_->zip, name.c_str(), 0) >= 0;
}

std::vector<std::string> ZipArchive::memberNames() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(handle_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(handle_->zip, zip_uint64_t(i), 0)) names.emplace_back(name);
    return names;
}

bool ZipArchive::readMember(const std::string& name, const std::string& password, std::vector<uint8_t>& out) {
    out.clear();
    return ziparchive_detail::readMember(handle_->zip, name, password, out);
}

unsigned ZipArchive::workerCountFor(size_t members) {
    const unsigned cores = utils::usableCores();
    return static_cast<unsigned>(
        std::min<size_t>({cores, ziparchive_detail::kMaxWorkers, std::max<size_t>(members, 1)}));
}

std::vector<std::optional<std::vector<uint8_t>>> ZipArchive::readMembers(const std::vector<std::string>& names,
                                                                         const std::string& password,
                                                                         unsigned threads) {
    std::vector<std::optional<std::vector<uint8_t>>> results(names.size());
    std::atomic<size_t> next{0};
    // Each worker takes the next unread member until none is left; every result slot is written by exactly
    // one worker, and nothing else is shared but the counter.
    auto work = [&](zip_t* zip) {
        for (size_t i = next++; i < names.size(); i = next++) {
            std::vector<uint8_t> data;
            if (ziparchive_detail::readMember(zip, names[i], password, data)) results[i] = std::move(data);
        }
    };
    std::vector<std::thread> workers;
    const size_t extra = threads > 1 && names.size() > 1 ? std::min<size_t>(threads, names.size()) - 1 : 0;
    for (size_t w = 0; w < extra; ++w) {
        std::shared_ptr<Handle> handle = openHandle();
        if (!handle) break;
        try {
            workers.emplace_back([&work, handle] {
                try {
                    work(handle->zip);
                } catch (...) {
                    // Out of memory: the member this worker was reading stays unread, and its reader reports
                    // it as it would a damaged one.
                }
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running and this thread share the rest
        }
    }
    std::exception_ptr failure;
    try {
        work(handle_->zip);
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
    return results;
}

}  // namespace engine
