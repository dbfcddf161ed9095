// Reading one table out of the data archive: a 1 MB member, deflated and AES-256 encrypted, extracted
// from an archive held in memory (decrypt, inflate, CRC and authentication checks). The loading screen
// reads every table this way, so this is the cost per table at start-up and after a language change.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"

namespace {

const char* const kPassword = "benchmark password of 32 chars!!";

// Table-like text: rows of words and numbers, so it deflates about as well as the real tables.
std::string makeTable(size_t size) {
    static const char* words[] = {"Margherita", "Funghi", "tomato", "mozzarella", "basil",     "olive",  "ham",
                                  "pepperoni",  "onion",  "garlic", "oregano",    "pineapple", "truffle"};
    std::mt19937 generator(1234);
    std::string text = "id#name#price#toppings\n";
    for (int row = 1; text.size() < size; ++row) {
        text += std::to_string(row) + "#" + words[generator() % 13] + "#" + std::to_string(generator() % 500) + "#";
        for (int i = 0; i < 4; ++i) text += std::string(words[generator() % 13]) + (i < 3 ? "," : "\n");
    }
    text.resize(size);
    return text;
}

std::vector<uint8_t> makeArchive(const std::string& member) {
    char path[] = "/tmp/fornalia-bench-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) std::abort();
    ::close(fd);
    int error = 0;
    zip_t* archive = zip_open(path, ZIP_TRUNCATE, &error);
    zip_source_t* source = zip_source_buffer(archive, member.data(), member.size(), 0);
    zip_int64_t index = zip_file_add(archive, "items.csv", source, 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, kPassword);
    if (zip_close(archive) != 0) std::abort();
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path);
    return bytes;
}

void BM_ExtractEncryptedMember(benchmark::State& state) {
    const std::string member = makeTable(1024 * 1024);
    const std::vector<uint8_t> archive = makeArchive(member);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (!files->getFileDataFromZipData(archive, "items.csv", kPassword, out)) state.SkipWithError("extract");
        benchmark::DoNotOptimize(out.data());
    }
    if (out.size() != member.size()) state.SkipWithError("wrong size");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(member.size()));
    state.counters["archive_bytes"] = static_cast<double>(archive.size());
}
BENCHMARK(BM_ExtractEncryptedMember)->Unit(benchmark::kMillisecond);

}  // namespace
