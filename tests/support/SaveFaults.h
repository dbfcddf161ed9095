#pragma once
// Save faults a test can play for a while: a disk that takes no more bytes, and a folder that takes no new file.
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace test_support {

// While it lives, no file can grow past a few bytes: every save's write fails as on a full disk.
class FullDiskForSaves {
public:
    FullDiskForSaves() {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous_;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDiskForSaves() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

// While it lives, the folder reads as usual but takes no new file and no rename, for root too: the calling thread
// (which is the one that saves) lays down its rights to pass over file permissions, and takes them back after.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string& folder) : folder_(folder) {
        shut_ = ::chmod(folder_.c_str(), 0555) == 0;
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            bound[right / 32].effective &= ~(1u << (right % 32));
        restore_ = syscall(SYS_capset, &header_, bound) == 0;
    }
    ~UnwritableFolder() {
        if (restore_) syscall(SYS_capset, &header_, saved_);
        ::chmod(folder_.c_str(), 0755);
    }
    // Whether a new file in the folder is really refused (the folder's mode changed and binds this user).
    bool holds() const {
        if (!shut_) return false;
        const std::string probe = folder_ + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::string folder_;
    bool shut_ = false, restore_ = false;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

}  // namespace test_support
