#pragma once
// Texts kept in constants and translated where they are shown. A constant is written as
// I18N::marked("text", "translator comment") or I18N::markedNoComment("text"), so that `make pot` extracts the
// text where it is defined, with its comment as the context, and I18N::translate(constant) looks it up as
// translate(text, comment) would: the text and its comment live in one place.
#include <string>

#include "core/I18nUtils.h"

namespace I18N {

struct MarkedText {
    const char* text;
    const char* comment;  // null for a text written without a translator comment
};

constexpr MarkedText marked(const char* text, const char* comment) { return {text, comment}; }
constexpr MarkedText markedNoComment(const char* text) { return {text, nullptr}; }

inline std::string translate(const MarkedText& marked, const std::string& domain = kTranslationDomain) {
    return marked.comment ? translate(marked.text, marked.comment, domain) : translateNoComment(marked.text, domain);
}

}  // namespace I18N
