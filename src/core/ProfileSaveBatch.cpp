/*
 * Pairs one holdSaves with one releaseSaves on the same stored pointer; a null profile skips both
 * calls.
 */
#include "core/ProfileSaveBatch.h"

#include "core/PlayerProfile.h"

ProfileSaveBatch::ProfileSaveBatch() : ProfileSaveBatch(PlayerProfile::getInstance()) {}

ProfileSaveBatch::ProfileSaveBatch(PlayerProfile* profile) : profile_(profile) {
    if (profile_) profile_->holdSaves();
}

ProfileSaveBatch::~ProfileSaveBatch() {
    if (profile_) profile_->releaseSaves();
}
