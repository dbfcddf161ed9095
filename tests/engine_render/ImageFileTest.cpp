// Pictures in and out of PNG files: what is written reads back the same, and bytes that are not a whole,
// sensible PNG are refused rather than read as a picture.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace {

using engine::Color4B;
using engine::Image;

// Saves small pictures as PNG and reads them back by path and from raw bytes, then hands
// initWithImageData bytes it must refuse, expecting the image to stay empty. fileBytes loads a
// saved file so that both tests can work on its bytes, while headerOnly and putBigEndian build the
// start of a PNG by hand. The two tests use different temp names carrying the process id, so
// parallel runs do not overwrite each other's files.
std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG keeps its integers most significant byte first, whatever the machine's own order: 100000
// (0x000186A0) goes out as 00 01 86 A0.
void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A PNG signature and a well-formed header chunk claiming `width` x `height` RGBA pixels, and nothing after it.
std::vector<uint8_t> headerOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    putBigEndian(chunk, width);
    putBigEndian(chunk, height);
    // Eight bits a channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    // The length field counts the data without the four type letters: 17 bytes in the chunk give
    // 13.
    putBigEndian(png, uint32_t(chunk.size() - 4));
    png.insert(png.end(), chunk.begin(), chunk.end());
    // The checksum covers type and data but not the length, which is why the chunk is built apart.
    // With it correct, a reader cannot refuse the header merely as corrupt.
    putBigEndian(png, uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
    return png;
}

TEST(ImageFileTest, WrittenPicturesReadBackPixelForPixel) {
    Image picture(5, 3);
    // The largest products, 200, 180 and 240, still fit a byte, and red and green follow different
    // axes, so swapped rows and columns would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, Color4B(uint8_t(x * 50), uint8_t(y * 90), 7, uint8_t(x * 60)));
    // Straight alpha: a colour under a fully clear pixel is kept, not zeroed.
    picture.setPixel(0, 2, Color4B(200, 100, 50, 0));
    const auto path = std::filesystem::temp_directory_path() / ("fornalia_image_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(picture.saveToFile(path.string()));

    Image fromFile;
    ASSERT_TRUE(fromFile.initWithImageFile(path.string()));
    const std::vector<uint8_t> bytes = fileBytes(path);
    Image fromMemory;
    ASSERT_TRUE(fromMemory.initWithImageData(bytes.data(), bytes.size()));
    std::filesystem::remove(path);
    for (const Image* read : {&fromFile, &fromMemory}) {
        ASSERT_EQ(read->getWidth(), 5);
        ASSERT_EQ(read->getHeight(), 3);
        // Compares all 60 bytes, rows packed without padding; copying into vectors compares
        // contents rather than pointers.
        EXPECT_EQ(std::vector<uint8_t>(read->data(), read->data() + 5 * 3 * 4),
                  std::vector<uint8_t>(picture.data(), picture.data() + 5 * 3 * 4));
    }
}

TEST(ImageFileTest, BytesThatAreNoWholePngAreRefused) {
    Image small(2, 2);
    small.setPixel(1, 1, Color4B(1, 2, 3, 4));
    const auto path =
        std::filesystem::temp_directory_path() / ("fornalia_image_bad_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(small.saveToFile(path.string()));
    const std::vector<uint8_t> whole = fileBytes(path);
    std::filesystem::remove(path);

    // The front half still begins with the PNG signature, so refusing it takes more than a look at
    // the first bytes.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(whole.size() / 2));
    const std::string text = "not a picture at all";
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut in half", cut},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"a header alone", headerOnly(4, 4)},
        {"a header claiming a picture larger than any card takes", headerOnly(100000, 100000)},
    };
    for (const auto& bad : cases) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(bad.bytes.data(), bad.bytes.size())) << bad.what;
        EXPECT_TRUE(image.empty()) << bad.what;
    }
    Image missing;
    // The file was removed above, so this path names nothing; the last check also relies on that.
    EXPECT_FALSE(missing.initWithImageFile(path.string()));
    EXPECT_FALSE(Image().saveToFile(path.string())) << "an empty picture writes no file";
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
