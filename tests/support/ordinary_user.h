#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Permission bits do not stop root. While this lives, the calling thread gives up the
// rights that pass over them (it keeps them in reserve and takes them back at the end),
// so a file of mode 000 is as unreadable as it is for an ordinary user.
class OrdinaryUserRights {
public:
    OrdinaryUserRights() {
        if (::geteuid() != 0)
            return;
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            ADD_FAILURE() << "cannot read the thread's rights";
            return;
        }
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(saved_), std::end(saved_), lowered);
        for (const unsigned right :
             {0u + CAP_DAC_OVERRIDE, 0u + CAP_DAC_READ_SEARCH, 0u + CAP_FOWNER})
            lowered[right / 32].effective &= ~(1u << (right % 32));
        if (::syscall(SYS_capset, &header_, lowered) != 0)
            ADD_FAILURE() << "cannot give up the rights";
        else
            lowered_ = true;
    }
    ~OrdinaryUserRights() {
        if (lowered_ && ::syscall(SYS_capset, &header_, saved_) != 0)
            ADD_FAILURE() << "cannot take the rights back";
    }
    OrdinaryUserRights(const OrdinaryUserRights&) = delete;
    OrdinaryUserRights& operator=(const OrdinaryUserRights&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
    bool lowered_ = false;
};
