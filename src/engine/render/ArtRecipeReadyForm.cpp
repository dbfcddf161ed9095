/*
 * Turns parsed art recipes into one flat string of bytes and back, and moves that string to and
 * from disk. encode writes a header (magic, version, hash and length of the recipe text, recipe
 * count), then the recipes with their layers, then a hash of what precedes it. Nothing in the
 * bytes tags a field, so Writer and Reader calls must mirror each other in order and width. decode
 * tests the closing hash and the header before it builds recipes. When it leaves layers out, it
 * records the offset, length and hash with which readLayers later fetches them from the same file.
 */
#include "engine/render/ArtRecipeReadyForm.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// "ARRF", then the version of the layout below; a file of another version is parsed from its text instead.
constexpr char kMagic[4] = {'A', 'R', 'R', 'F'};
// Raise this with any change to the fields or their order: a file with the old layout and an
// unchanged recipe text would otherwise pass the hashes and be read with its fields shifted.
constexpr uint32_t kVersion = 1;
// readLayer refuses a kind byte above this, so a kind numbered after Text needs this moved up
// before it can be read back.
constexpr uint8_t kLastKind = uint8_t(ArtLayerKind::Text);

// Appends values to one growing string, with integers low byte first and no padding between
// fields.
class Writer {
public:
    void bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
    void u8(uint8_t value) { bytes(&value, 1); }
    // Shifting fixes the byte order whatever the machine: 0x01020304 is stored as 04 03 02 01.
    void u32(uint32_t value) {
        unsigned char little[4];
        for (int i = 0; i < 4; ++i) little[i] = static_cast<unsigned char>(value >> (8 * i));
        bytes(little, 4);
    }
    void u64(uint64_t value) {
        u32(static_cast<uint32_t>(value));
        u32(static_cast<uint32_t>(value >> 32));
    }
    // The bit pattern is copied, not converted, so a float comes back exactly as it was.
    void f32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        u32(bits);
    }
    // A length, then the raw bytes with no terminator: "abc" takes 4 + 3 = 7 bytes and an empty
    // string 4.
    void text(const std::string& value) {
        u32(static_cast<uint32_t>(value.size()));
        bytes(value.data(), value.size());
    }
    void rect(const Rect& r) {
        f32(r.origin.x);
        f32(r.origin.y);
        f32(r.size.width);
        f32(r.size.height);
    }
    void color(const ArtColor& c) {
        f32(c.r);
        f32(c.g);
        f32(c.b);
        f32(c.a);
    }
    std::string& result() { return out_; }

private:
    std::string out_;
};

// Reads what Writer wrote; every read past the end leaves the reader failed, and a failed reader reads zeros.
class Reader {
public:
    // Borrows the bytes without copying them, so they must outlive the reader.
    Reader(const char* data, size_t size) : data_(data), left_(size) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return left_ == 0; }
    const char* at() const { return data_; }
    size_t left() const { return left_; }

    // A read that does not fit copies nothing and moves nothing, and the failure sticks. That lets
    // callers read a run of fields and test ok() once at the end.
    bool take(void* into, size_t size) {
        if (!ok_ || size > left_) {
            ok_ = false;
            return false;
        }
        std::memcpy(into, data_, size);
        data_ += size;
        left_ -= size;
        return true;
    }
    uint8_t u8() {
        uint8_t value = 0;
        take(&value, 1);
        return value;
    }
    // Writer stores a bool as 0 or 1, so a larger byte means the reader is out of step or the data
    // is bad.
    bool flag() {
        const uint8_t value = u8();
        if (value > 1) ok_ = false;
        return value == 1;
    }
    uint32_t u32() {
        unsigned char little[4] = {};
        if (!take(little, 4)) return 0;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= uint32_t(little[i]) << (8 * i);
        return value;
    }
    uint64_t u64() {
        // The low half is read in a statement of its own because the order of two calls inside one
        // expression is not fixed.
        const uint64_t low = u32();
        return low | (uint64_t(u32()) << 32);
    }
    float f32() {
        const uint32_t bits = u32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    // A count of items that each take at least `itemBytes`: more than what is left can hold is damage.
    uint32_t count(size_t itemBytes) {
        const uint32_t value = u32();
        // Dividing what is left avoids the overflow that multiplying the count could cause. With
        // 20 bytes left and 8-byte items, 2 passes and 3 fails. A failed count returns 0, so the
        // resize that follows allocates nothing for it.
        if (itemBytes > 0 && value > left_ / itemBytes) ok_ = false;
        return ok_ ? value : 0;
    }
    std::string text() {
        const uint32_t size = count(1);
        std::string value(size, '\0');
        if (size > 0) take(value.data(), size);
        return value;
    }
    Rect rect() {
        Rect r;
        r.origin.x = f32();
        r.origin.y = f32();
        r.size.width = f32();
        r.size.height = f32();
        return r;
    }
    ArtColor color() {
        ArtColor c;
        c.r = f32();
        c.g = f32();
        c.b = f32();
        c.a = f32();
        return c;
    }

private:
    const char* data_;
    size_t left_;
    bool ok_ = true;
};

// A hash over eight bytes at a step (multiply and fold, as FNV does a byte at a time): the recipe text and the
// form are megabytes read at every launch, so a byte-wise hash would cost more than the rest of the read.
uint64_t hashBytes(const char* data, size_t size) {
    constexpr uint64_t kPrime = 0x100000001B3ull * 0x9E3779B97F4A7C15ull;
    // The size goes into the starting value, so runs of zero bytes of different lengths start from
    // different states.
    uint64_t hash = 1469598103934665603ull ^ size;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, data + at, 8);
        hash = (hash ^ word) * kPrime;
        // Multiplying carries changes only towards the high bits; this shift brings them back down
        // to the low ones.
        hash ^= hash >> 29;
    }
    // The last 0 to 7 bytes go in singly: 20 bytes make two 8-byte steps and four of these.
    for (; at < size; ++at) {
        hash = (hash ^ static_cast<unsigned char>(data[at])) * kPrime;
        hash ^= hash >> 29;
    }
    return hash;
}

// The order here is the format. readLayer must follow it line by line, and kMinLayerBytes must add
// up the same fields.
void writeLayer(Writer& out, const ArtLayer& layer) {
    out.u8(uint8_t(layer.kind));
    out.rect(layer.box);
    out.f32(layer.cornerRadius);
    out.u32(static_cast<uint32_t>(layer.points.size()));
    for (const Vec2& point : layer.points) {
        out.f32(point.x);
        out.f32(point.y);
    }
    out.u8(layer.hasFill);
    out.color(layer.fill.color);
    out.color(layer.fill.to);
    out.u8(layer.fill.gradient);
    out.f32(layer.fill.angleDegrees);
    out.u8(layer.clears);
    out.u8(layer.hasStroke);
    out.color(layer.stroke);
    out.f32(layer.strokeWidth);
    out.f32(layer.opacity);
    out.text(layer.text);
    out.u8(layer.bold);
    out.f32(layer.fontSize);
    // An align of -1 is stored as 0xFFFFFFFF, and readLayer's cast to int32_t turns it back into
    // -1.
    out.u32(static_cast<uint32_t>(layer.align));
}

bool readLayer(Reader& in, ArtLayer& layer) {
    const uint8_t kind = in.u8();
    // Tested before the cast, so no kind beyond the known ones reaches the layer.
    if (kind > kLastKind) return false;
    layer.kind = ArtLayerKind(kind);
    layer.box = in.rect();
    layer.cornerRadius = in.f32();
    // Each point is two floats, hence 8 bytes an item.
    layer.points.resize(in.count(8));
    for (Vec2& point : layer.points) {
        point.x = in.f32();
        point.y = in.f32();
    }
    layer.hasFill = in.flag();
    layer.fill.color = in.color();
    layer.fill.to = in.color();
    layer.fill.gradient = in.flag();
    layer.fill.angleDegrees = in.f32();
    layer.clears = in.flag();
    layer.hasStroke = in.flag();
    layer.stroke = in.color();
    layer.strokeWidth = in.f32();
    layer.opacity = in.f32();
    layer.text = in.text();
    layer.bold = in.flag();
    layer.fontSize = in.f32();
    layer.align = static_cast<int32_t>(in.u32());
    // The one test for the whole run of reads above; a failure in any of them shows here.
    return in.ok() && layer.align >= -1 && layer.align <= 1;
}

// The smallest a recipe and a layer can be in the form: what the counts are bounded by.
constexpr size_t kMinRecipeBytes = 3 * 4 + 2 * 4 + 1 + 16 + 1 + 16 + 4;
// Comes to 102 bytes, with no points and an empty text; the recipe minimum above comes to 58. Too
// large a value here would refuse valid files, since count() would reject their true counts.
constexpr size_t kMinLayerBytes = 1 + 16 + 4 + 4 + 1 + 32 + 1 + 4 + 1 + 1 + 16 + 4 + 4 + 4 + 1 + 4 + 4;

void writeLayerList(Writer& out, const std::vector<ArtLayer>& layers) {
    out.u32(static_cast<uint32_t>(layers.size()));
    for (const ArtLayer& layer : layers) writeLayer(out, layer);
}

bool readLayerList(Reader& in, std::vector<ArtLayer>& layers) {
    layers.resize(in.count(kMinLayerBytes));
    for (ArtLayer& layer : layers)
        if (!readLayer(in, layer)) return false;
    return in.ok();
}

}  // namespace

uint64_t ArtRecipeReadyForm::hashOf(const std::string& recipeText) {
    return hashBytes(recipeText.data(), recipeText.size());
}

std::string ArtRecipeReadyForm::encode(const std::vector<ArtRecipe>& recipes, const std::string& recipeText) {
    Writer out;
    out.bytes(kMagic, sizeof(kMagic));
    out.u32(kVersion);
    out.u64(hashOf(recipeText));
    out.u64(recipeText.size());
    out.u32(static_cast<uint32_t>(recipes.size()));
    for (const ArtRecipe& recipe : recipes) {
        out.text(recipe.name);
        out.text(recipe.sheet);
        out.text(recipe.origin);
        out.f32(recipe.size.width);
        out.f32(recipe.size.height);
        out.u8(recipe.hasCenterRect);
        out.rect(recipe.centerRect);
        out.u8(recipe.trimmed);
        out.rect(recipe.contentRect);
        writeLayerList(out, recipe.layers);
    }
    std::string& bytes = out.result();
    // The hash is worked out before u64 appends it, so it covers the bytes up to but not including
    // itself.
    out.u64(hashBytes(bytes.data(), bytes.size()));
    return std::move(out.result());
}

// Hashes the same bytes, layer count included, that decode hashes for layersDigest, so the two
// values can be compared.
uint64_t ArtRecipeReadyForm::digestOf(const std::vector<ArtLayer>& layers) {
    Writer out;
    writeLayerList(out, layers);
    return hashBytes(out.result().data(), out.result().size());
}

std::shared_ptr<std::vector<ArtRecipe>> ArtRecipeReadyForm::decode(const std::string& bytes,
                                                                   const std::string& recipeText, bool keepLayers) {
    return decode(bytes.data(), bytes.size(), recipeText, keepLayers);
}

std::shared_ptr<std::vector<ArtRecipe>> ArtRecipeReadyForm::decode(const char* bytes, size_t size,
                                                                   const std::string& recipeText, bool keepLayers) {
    // The checksum at the end covers everything before it: damage anywhere is caught before anything is built.
    if (size < sizeof(kMagic) + 4 + 8 + 8 + 4 + 8) return nullptr;
    // The size test above lets through 36 bytes or more, exactly a form with no recipes: 28 of
    // header and 8 of checksum. It also keeps this subtraction from wrapping.
    const size_t body = size - 8;
    Reader sum(bytes + body, 8);
    if (sum.u64() != hashBytes(bytes, body)) return nullptr;

    Reader in(bytes, body);
    char magic[sizeof(kMagic)];
    in.take(magic, sizeof(magic));
    if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || in.u32() != kVersion) return nullptr;
    if (in.u64() != hashOf(recipeText) || in.u64() != recipeText.size()) return nullptr;
    auto recipes = std::make_shared<std::vector<ArtRecipe>>();
    recipes->resize(in.count(kMinRecipeBytes));
    for (ArtRecipe& recipe : *recipes) {
        recipe.name = in.text();
        recipe.sheet = in.text();
        recipe.origin = in.text();
        recipe.size.width = in.f32();
        recipe.size.height = in.f32();
        recipe.hasCenterRect = in.flag();
        recipe.centerRect = in.rect();
        recipe.trimmed = in.flag();
        recipe.contentRect = in.rect();
        // Taken before the layer count is read, so the stored range starts with the count and
        // readLayers can hand it straight to readLayerList.
        const char* layersStart = in.at();
        std::vector<ArtLayer> layers;
        // The layers are read even when they are not kept: this checks them and is the only way to
        // find where the next recipe starts.
        if (!readLayerList(in, layers)) return nullptr;
        if (keepLayers) {
            recipe.layers = std::move(layers);
        } else {
            // An offset from the start of the form, not a pointer, so it outlives the buffer. With
            // one-letter name, sheet and origin, the first recipe's layers start at 28 + 15 + 42 =
            // 85.
            recipe.storedLayersAt = uint64_t(layersStart - bytes);
            recipe.storedLayersBytes = uint32_t(in.at() - layersStart);
            recipe.layersDigest = hashBytes(layersStart, recipe.storedLayersBytes);
        }
    }
    // Bytes left over after the last recipe mean that the counts and the content disagree, so they
    // fail the form too.
    if (!in.ok() || !in.atEnd()) return nullptr;
    return recipes;
}

bool ArtRecipeReadyForm::write(const std::string& path, const std::vector<ArtRecipe>& recipes,
                               const std::string& recipeText) {
    const std::string bytes = encode(recipes, recipeText);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // as well.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    // The stream is closed by the end of the block above, before the rename. The temporary file
    // sits in the same directory, so the rename stays within one file system.
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

std::shared_ptr<std::vector<ArtRecipe>> ArtRecipeReadyForm::read(const std::string& path, const std::string& recipeText,
                                                                 bool keepLayers) {
    if (path.empty()) return nullptr;
    // The form's megabytes are read once, at launch, into memory of their own that goes back to the system as
    // soon as they are decoded: read into the heap, they would leave as large a hole there for the pictures to
    // come to fall into only in part.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // An empty file is turned away here as well, since mmap refuses a length of zero.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 || uintmax_t(info.st_size) > kMaxBytes) {
        ::close(fd);
        return nullptr;
    }
    const size_t size = size_t(info.st_size);
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    char* bytes = static_cast<char*>(memory);
    size_t got = 0;
    while (got < size) {
        // read may deliver less than was asked, so the loop goes on from where it stopped. A file
        // that shrank meanwhile gives 0, leaves got below size and is not decoded.
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    std::shared_ptr<std::vector<ArtRecipe>> recipes;
    if (got == size) recipes = decode(bytes, size, recipeText, keepLayers);
    // The recipes own copies of their strings and layers, so nothing points into this memory once
    // decode returns.
    munmap(memory, size);
    return recipes;
}

// Takes a recipe that was read without its layers, and the path of the same file, because the
// offset counts from that file's start.
bool ArtRecipeReadyForm::readLayers(const std::string& path, const ArtRecipe& recipe, std::vector<ArtLayer>& layers) {
    layers.clear();
    // The length is bounded before the string below is allocated from it.
    if (!recipe.layersStored() || recipe.storedLayersBytes > kMaxBytes) return false;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(recipe.storedLayersBytes, '\0');
    if (!in.seekg(std::streamoff(recipe.storedLayersAt)) || !in.read(bytes.data(), std::streamsize(bytes.size())))
        return false;
    // Only the very bytes hashed when the form was read: anything else in their place is not drawn.
    if (hashBytes(bytes.data(), bytes.size()) != recipe.layersDigest) return false;
    Reader reader(bytes.data(), bytes.size());
    if (!readLayerList(reader, layers) || !reader.atEnd()) {
        // Drops the layers read before the fault, so the caller never receives part of a list.
        layers.clear();
        return false;
    }
    return true;
}

}  // namespace engine
