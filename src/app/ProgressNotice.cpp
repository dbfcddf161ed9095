#include "app/ProgressNotice.h"

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/SaveFailureReport.h"
#include "platform/SystemMessageBox.h"
#include "ui/DropDownPopupManager.h"
#include "ui/SmallNotificationPopup.h"

bool tellAboutUnreadableProgress() {
    if (!PlayerProfile::getInstance()->hasUnreadableProgress()) return false;
    // Told before the title is up, so in a message box of the system's own.
    platform::SystemMessageBox::show(
        I18N::translate("Saved progress", "Title of the message shown at start-up when the save could not be read"),
        I18N::translate("Your saved progress could not be read, so the game starts anew. The unreadable files are "
                        "kept in the save folder.",
                        "Message shown at start-up when the save could not be read"));
    return true;
}

void wireSaveFailureNotice() {
    SaveFailureReport::getInstance()->setNotice([](const std::string&) {
        const std::string text = I18N::translate(
            "Your progress could not be saved. The game will try again at the next save; nothing saved so far is lost.",
            "Notice shown in play when the game could not write its save file");
        if (SmallNotificationPopup* notice = SmallNotificationPopup::create(text, nullptr)) {
            notice->setName("saveFailedNotice");
            DropDownPopupManager::getInstance()->enqueue(notice);
        }
    });
}
