// A profile that lives in memory only, for rules tests that make their own.
#include <memory>

#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"

void PlayerProfile::useMemoryStorage() {
    main_ = std::make_shared<velmora::KeyValueStorage>();
    active_ = main_;
    provisional_.reset();
    unreadableFiles_.clear();
    progressUnreadable_ = false;
    keptInMemory_ = true;
}
