/*
 * Keeps one catalogue per domain and answers every translation from it. The free functions forward
 * to the shared instance, and both member translate calls end in lookup, which returns the source
 * text when the domain has no catalogue.
 */
#include "core/I18nUtils.h"

namespace I18N {

void I18nUtils::addCatalogue(const uint8_t* data, size_t size, MO::PluralSelector pluralSelector, int pluralFormCount,
                             const std::string& domain) {
    if (!data) return;
    MO catalogue(data, size, std::move(pluralSelector), pluralFormCount);
    // An empty domain is stored under the default one, so lookups that name no domain find it. A
    // second catalogue for a domain replaces the first entirely; their messages are not merged.
    catalogues_.insert_or_assign(domain.empty() ? std::string(kTranslationDomain) : domain, std::move(catalogue));
}

void I18nUtils::clearCatalogues() { catalogues_.clear(); }

std::string I18nUtils::lookup(const std::string& msgid, const std::string& context, const std::string& domain) const {
    const auto found = catalogues_.find(domain);
    if (found == catalogues_.end()) return msgid;
    return found->second.lookup(msgid, context);
}

std::string I18nUtils::translate(const std::string& msgid, const std::string& domain) const {
    return lookup(msgid, std::string(), domain);
}

std::string I18nUtils::translateWithContext(const std::string& msgid, const std::string& context,
                                            const std::string& domain) const {
    return lookup(msgid, context, domain);
}

std::string translate(const std::string& text, const std::string& comment, const std::string& domain) {
    return I18nUtils::getInstance().translateWithContext(text, comment, domain);
}

std::string translateNoComment(const std::string& text, const std::string& domain) {
    return I18nUtils::getInstance().translate(text, domain);
}

}  // namespace I18N
