/*
 * Builds the key a message is stored under and the debugging texts of the entry classes, where
 * TranslateEntry appends its numbered translations to the base description.
 */
#include "core/I18nEntry.h"

namespace I18N {

std::string makeEntryKey(const std::string& msgid, const std::string& context) {
    if (context.empty()) return msgid;
    std::string key;
    key.reserve(context.size() + 1 + msgid.size());
    key += context;
    // MO::lookup assembles the same byte sequence itself, so a change here must be made there too
    // or entries with a context are no longer found.
    key += '\x04';
    key += msgid;
    return key;
}

std::string Entry::describe() const {
    std::string text = "[" + typeName_ + "]";
    if (!singular_.empty()) text += "\n\t Singular:\t\t " + singular_;
    if (hasPlural_ && !plural_.empty()) text += "\n\t Plural:\t\t " + plural_;
    if (!context_.empty()) text += "\n\t Context:\t\t " + context_;
    return text;
}

std::string TranslateEntry::describe() const {
    std::string text = Entry::describe();
    const bool several = translations_.size() >= 2;
    for (size_t i = 0; i < translations_.size(); ++i) {
        text += "\n\t Translation";
        if (several) text += "[" + std::to_string(i) + "]";
        text += ":";
        if (!several) text += "\t";
        text += " " + translations_[i];
    }
    return text;
}

}  // namespace I18N
