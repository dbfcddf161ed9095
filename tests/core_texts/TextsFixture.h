#pragma once
// Shared set-up of the texts tests: a fresh writable folder, every singleton made afresh (so a loaded, empty
// profile, a remote configuration with nothing in it and no translation catalogue), the local clock fixed at a
// known time (tests run with TZ=UTC) and a quiet log.
// Also a writer of small ".mo" catalogue images in either byte order, and a runner for msgfmt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"

namespace texts_test {

// 2021-03-05 12:00:00 UTC, a Friday.
inline constexpr int64_t kNow = 1614945600;

struct MoMessage {
    std::string context;
    std::string msgid;
    std::string plural;              // empty: no plural msgid
    std::vector<std::string> forms;  // joined with NUL bytes
    bool rawSource = false;          // take msgid as the whole source text (context and plural ignored)
};

inline std::string sourceText(const MoMessage& m) {
    if (m.rawSource) return m.msgid;
    std::string s = m.context.empty() ? m.msgid : m.context + '\x04' + m.msgid;
    if (!m.plural.empty()) s += std::string(1, '\0') + m.plural;
    return s;
}

inline std::string translationText(const MoMessage& m) {
    std::string t;
    for (size_t i = 0; i < m.forms.size(); ++i) {
        if (i) t += '\0';
        t += m.forms[i];
    }
    return t;
}

// A catalogue image: header, source descriptors, translation descriptors, then the strings (each followed by
// a NUL that the lengths do not count). No hash table.
inline std::vector<uint8_t> buildMo(const std::vector<MoMessage>& messages, bool bigEndian, uint32_t revision = 0) {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i)));
    };
    const uint32_t n = uint32_t(messages.size());
    const uint32_t sourceTable = 28, translationTable = 28 + 8 * n;
    uint32_t stringsAt = translationTable + 8 * n;
    put(0x950412DE);
    put(revision);
    put(n);
    put(sourceTable);
    put(translationTable);
    put(0);
    put(stringsAt);
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> sources, translations;
    for (const auto& m : messages) {
        const std::string s = sourceText(m);
        sources.push_back({uint32_t(s.size()), stringsAt + uint32_t(strings.size())});
        strings += s + '\0';
    }
    for (const auto& m : messages) {
        const std::string t = translationText(m);
        translations.push_back({uint32_t(t.size()), stringsAt + uint32_t(strings.size())});
        strings += t + '\0';
    }
    for (auto [length, offset] : sources) {
        put(length);
        put(offset);
    }
    for (auto [length, offset] : translations) {
        put(length);
        put(offset);
    }
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

inline void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
}

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("texts"));
        log_.start();
        setNow(kNow);
        setServerClockOffset(0);
        PlayerProfile::getInstance()->load();
    }
    void TearDown() override {
        fresh_.end();
        setLocalClock(nullptr);
        setServerClockOffset(0);
        log_.stop();
    }

    void setNow(int64_t now) {
        now_ = now;
        setLocalClock([this] { return now_; });
    }
    void setLanguage(const std::string& code) { PlayerProfile::getInstance()->setCurrentLanguage(code); }
    void loadCatalogue(const std::vector<MoMessage>& messages) {
        const std::vector<uint8_t> mo = buildMo(messages, false);
        I18N::I18nUtils::getInstance().addCatalogue(
            mo.data(), mo.size(), [](int) { return 0; }, 1, "default");
    }
    std::string path(const std::string& name) const { return fresh_.path(name); }

    // Compiles a .po text with msgfmt into the temporary folder; the path of the .mo, or "" when msgfmt failed.
    std::string compilePo(const std::string& name, const std::string& po, const std::string& extraFlags = "") {
        const std::string poPath = path(name + ".po"), moPath = path(name + ".mo");
        std::ofstream(poPath) << po;
        const std::string command = "msgfmt " + extraFlags + " -o '" + moPath + "' '" + poPath + "' 2>/dev/null";
        return std::system(command.c_str()) == 0 ? moPath : "";
    }

    test_support::FreshSingletons fresh_;
    int64_t now_ = kNow;
    test_support::CapturedLog log_;
};

}  // namespace texts_test
