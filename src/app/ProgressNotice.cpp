#include "app/ProgressNotice.h"

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "platform/SystemMessageBox.h"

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
