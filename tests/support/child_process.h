#pragma once
// inChild: runs a check in a forked child and answers what it reported: "" when it passed, else what failed. A
// check that needs another process (a second copy of the game on one folder) or the powers of an ordinary user
// (a folder that refuses writes) runs there, so the test process itself keeps its own.
//
// withoutRootPowers: drops the child's effective capabilities. Root then meets file permissions as any owner
// does (chmod 0500 on its own folder stops its writes), where with CAP_DAC_OVERRIDE no permission stops it.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testsupport {

inline bool withoutRootPowers() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return ::syscall(SYS_capset, &header, data) == 0;
}

inline std::string inChild(const std::function<std::string()>& check) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(out[0]);
        const std::string failure = check();
        const char* p = failure.data();
        size_t left = failure.size();
        while (left > 0) {
            const ssize_t n = ::write(out[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= size_t(n);
        }
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(out[1]);
    std::string failure;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) failure.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child did not finish: " + failure;
    if (WEXITSTATUS(status) != 0 && failure.empty()) return "the child failed without a word";
    return failure;
}

}  // namespace testsupport
