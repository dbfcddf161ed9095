#pragma once
// The game-wide translation service. The registry holds parsed catalogues (I18N::MO) by domain; the player's
// language is loaded into the domain "default" (kTranslationDomain) at start-up and after every language
// change, and every text the player sees is looked up through I18N::translate at the moment it is built.
// The English text is the key, so English needs no catalogue: with none loaded every lookup returns its key.
//
// Nearly every text carries a translator comment, which is also the gettext context: the same English word
// may be translated differently under different comments. Use translate(text, comment) for those and
// translateNoComment(text) for the few texts written without a comment (they find only entries without a
// context).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/I18nMO.h"
#include "core/LocalizedFormat.h"
#include "core/SharedConstants.h"
#include "engine/base/Singleton.h"

namespace I18N {

class I18nUtils : public engine::Singleton<I18nUtils> {
public:
    // The registry; created empty on first use.
    static I18nUtils& getInstance() { return *Singleton::getInstance(); }
    virtual ~I18nUtils() = default;

    // Parses `size` bytes of a ".mo" image and stores the catalogue under `domain` ("default" when empty),
    // replacing the one stored there. Does nothing when `data` is absent. A catalogue the reader rejects is
    // still stored, empty, so that domain shows its English texts.
    void addCatalogue(const uint8_t* data, size_t size, MO::PluralSelector pluralSelector, int pluralFormCount,
                      const std::string& domain);
    // Drops every catalogue (a language change, before the new language is loaded).
    void clearCatalogues();

    // The translation of (msgid, context) in the domain's catalogue; msgid when there is no catalogue or no
    // such message.
    std::string lookup(const std::string& msgid, const std::string& context, const std::string& domain) const;
    std::string translate(const std::string& msgid, const std::string& domain) const;
    std::string translateWithContext(const std::string& msgid, const std::string& context,
                                     const std::string& domain) const;

    bool hasCatalogue(const std::string& domain) const { return catalogues_.count(domain) != 0; }

private:
    friend class engine::Singleton<I18nUtils>;
    I18nUtils() = default;
    std::unordered_map<std::string, MO> catalogues_;
};

// The translation of `text` under the translator comment `comment`.
std::string translate(const std::string& text, const std::string& comment,
                      const std::string& domain = kTranslationDomain);
// The translation of a text written without a translator comment.
std::string translateNoComment(const std::string& text, const std::string& domain = kTranslationDomain);

}  // namespace I18N
