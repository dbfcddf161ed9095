#include "app/ProgressNotice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/SplashScene.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/SaveFailureReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Scheduler.h"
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

namespace progress_notice_detail {

constexpr const char* kWaitKey = "saveFailureNoticeWaitsForAScene";
int waitTarget = 0;

// Whether the save folder itself refuses writes (a read-only folder or file system), as opposed to a write
// that failed for another reason (a full disk, a damaged file in the way).
// Asked with the rights the game writes with (a user that may pass over permissions but has laid that down
// counts as the folder's permissions say).
bool saveFolderReadOnly() {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0) return false;
    return errno == EACCES || errno == EROFS || errno == EPERM;
}

// The scene a notice can be told on: one that runs and stays. The launch's loading screen does not count: its
// first frames are dark while its pictures come in and it gives way to the title moments later, taking the
// notice with it, so a save that failed at start-up would go untold. Nor does a change between two scenes.
engine::Scene* sceneToTellOn() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (dynamic_cast<SplashScene*>(child)) return nullptr;
    return running;
}

void showSaveFailureNotice(bool readOnly) {
    const std::string text =
        readOnly ? I18N::translate(
                       "The save folder cannot be written, so your progress is not being kept. Make the folder "
                       "writable and the game saves again.",
                       "Notice shown in play when the game's save folder is read-only")
                 : I18N::translate(
                       "Your progress could not be saved. The game will try again at the next save; nothing "
                       "saved so far is lost.",
                       "Notice shown in play when the game could not write its save file");
    if (SmallNotificationPopup* notice = SmallNotificationPopup::create(text, nullptr)) {
        notice->setName("saveFailedNotice");
        DropDownPopupManager::getInstance()->enqueue(notice);
    }
}

}  // namespace progress_notice_detail

void wireSaveFailureNotice() {
    namespace d = progress_notice_detail;
    SaveFailureReport::getInstance()->setNotice([](const std::string&) {
        // Why it failed is asked now, while the folder is as the save found it.
        const bool readOnly = d::saveFolderReadOnly();
        if (d::sceneToTellOn()) {
            d::showSaveFailureNotice(readOnly);
            return;
        }
        // A save that fails before the first scene or while the loading screen shows (the start-up's own saves)
        // is told as soon as the scene after it runs.
        engine::Director::getInstance()->getScheduler()->schedule(
            [readOnly](float) {
                if (!d::sceneToTellOn()) return;
                engine::Director::getInstance()->getScheduler()->unschedule(d::kWaitKey, &d::waitTarget);
                d::showSaveFailureNotice(readOnly);
            },
            &d::waitTarget, 0.0f, false, d::kWaitKey);
    });
}
