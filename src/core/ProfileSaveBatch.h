#pragma once
// A scope in which the profile's saves wait: every save() and saveCopyAs() asked for inside it is written once,
// from the final state, when the outermost batch ends. Applying many changes that each save (a server
// answer's gifts, each with its backup) then costs one write of each file instead of one per change.
//
//     {
//         ProfileSaveBatch batch;
//         for (...) applyOneGift();  // each saves the profile and asks for "profile.dat.bak"
//         profile->save();
//     }  // "profile.dat" and "profile.dat.bak" written here, once each
//
// Batches nest; only the outermost one writes. Nothing inside may rely on a file being on disk before the
// batch ends.
class PlayerProfile;

class ProfileSaveBatch {
public:
    // Holds the saves of the profile in use.
    ProfileSaveBatch();
    explicit ProfileSaveBatch(PlayerProfile* profile);
    ~ProfileSaveBatch();
    ProfileSaveBatch(const ProfileSaveBatch&) = delete;
    ProfileSaveBatch& operator=(const ProfileSaveBatch&) = delete;

private:
    PlayerProfile* profile_;
};
