#pragma once
// One message of a translation catalogue: the English source text (msgid), its optional plural source text
// and its optional translator comment, which doubles as the gettext context (msgctxt). The catalogue reader
// (I18N::MO) builds a TranslateEntry per message and keeps it by value under its key (makeEntryKey), so an
// entry with a context is found only when the same context is asked for.
#include <string>
#include <vector>

namespace I18N {

// The catalogue key: context, the byte 0x04, msgid; or the msgid alone when the context is empty.
std::string makeEntryKey(const std::string& msgid, const std::string& context);

class Entry {
public:
    Entry() = default;
    virtual ~Entry() = default;

    // Whether a plural source text was declared. The catalogue reader never sets it.
    virtual bool hasPlural() const { return hasPlural_; }
    virtual std::string getSingular() const { return singular_; }
    virtual std::string getPlural() const { return plural_; }
    virtual std::string getContext() const { return context_; }
    // The key the catalogue stores this entry under.
    virtual std::string getKey() const { return makeEntryKey(singular_, context_); }
    // A multi-line debugging description ("[Entry]" and one line per non-empty field).
    virtual std::string describe() const;

    void setHasPlural(bool hasPlural) { hasPlural_ = hasPlural; }
    void setSingular(std::string text) { singular_ = std::move(text); }
    void setPlural(std::string text) { plural_ = std::move(text); }
    void setContext(std::string text) { context_ = std::move(text); }

protected:
    explicit Entry(const char* typeName) : typeName_(typeName) {}

    bool hasPlural_ = false;
    std::string singular_;
    std::string plural_;
    std::string context_;
    std::string typeName_ = "Entry";
};

// An entry with its translation forms msgstr[0], msgstr[1], ... in file order.
class TranslateEntry : public Entry {
public:
    TranslateEntry() : Entry("TranslateEntry") {}
    ~TranslateEntry() override = default;

    std::string describe() const override;
    std::vector<std::string>& getTranslations() { return translations_; }
    const std::vector<std::string>& getTranslations() const { return translations_; }

private:
    std::vector<std::string> translations_;
};

}  // namespace I18N
