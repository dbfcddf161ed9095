#pragma once
// The title's working flags for the run (not saved): whether the start-up popups and the "game service switched
// off" prompt were already shown, so a return to the title shows neither again (TitleRunFlags::getInstance).
#include "engine/base/Singleton.h"

class TitleRunFlags : public engine::Singleton<TitleRunFlags> {
public:
    static TitleRunFlags& getInstance() { return *Singleton::getInstance(); }

    // The start-up popup queue was made in this run; the title makes it only once.
    bool titlePopupsShown = false;
    // The "game service switched off" prompt was shown in this run.
    bool platformNoticeShown = false;

private:
    friend class engine::Singleton<TitleRunFlags>;
    TitleRunFlags() = default;
};
