// The title's event start popups that come from the title-popup tables: the deep links of an event open its
// row over the title.
#include "core/CSVManager.h"
#include "title/IntroLayer.h"
#include "title/TitleScreenPopup.h"

namespace title_start_popups_detail {
constexpr int kPopupZ = 1000;
}

void IntroLayer::showStPatricks23StartPopup() { showTitlePopupById("2023stpatrick_start"); }

void IntroLayer::showAutumn22StartPopup() { showTitlePopupById("2022autumn_start"); }

void IntroLayer::showTitlePopupById(const std::string& id) {
    const TitlePopupInfo row = CSVManager::getInstance()->getTitlePopup(id);
    if (row.id.empty()) return;
    if (TitleScreenPopup* popup = TitleScreenPopup::create(row)) addChild(popup, title_start_popups_detail::kPopupZ);
}
