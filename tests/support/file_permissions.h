// Tests of unreadable files and read-only folders. As root, permission bits stop nothing: while
// a FilePermissionsApply lives, the calling thread does without the capabilities that override
// them (it may always drop its own), so the test meets what a user would. For another user it
// changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FilePermissionsApply {
public:
    FilePermissionsApply() {
        if (!read()) return;
        saved_[0] = data_[0];
        saved_[1] = data_[1];
        data_[0].effective &= ~(capBit(CAP_DAC_OVERRIDE) | capBit(CAP_DAC_READ_SEARCH) | capBit(CAP_FOWNER));
        dropped_ = write(data_);
    }
    ~FilePermissionsApply() {
        if (dropped_) write(saved_);
    }
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    static unsigned capBit(int cap) { return 1u << cap; }
    bool read() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header_, data_) == 0;
    }
    bool write(__user_cap_data_struct* data) {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header_, data) == 0;
    }

    __user_cap_header_struct header_{};
    __user_cap_data_struct data_[2]{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};
