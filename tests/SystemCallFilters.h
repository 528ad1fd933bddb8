// Seccomp filters that put a test process in conditions no file system here gives on demand: a file
// system without anonymous temporary files, or a write that never ends. They stop root too, stay for
// the life of the process and pass on to the programs it runs. Each function only makes system
// calls, so that a child may call it between fork and exec; false when the filter could not be set.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#if defined(__x86_64__)
inline constexpr std::uint32_t NativeAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr std::uint32_t NativeAuditArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr std::uint32_t NativeAuditArch = 0; // no filter is set
#endif

// System call nr fails with errorNumber when the low 32 bits of its argument number `argument` match
// value: hold any of its bits when masked, else equal it. Calls of another architecture pass.
inline bool failSystemCall(long nr, unsigned argument, bool masked, std::uint32_t value, int errorNumber)
{
    if (NativeAuditArch == 0)
        return false;
    const auto word =
        static_cast<std::uint32_t>(offsetof(seccomp_data, args) + argument * sizeof(std::uint64_t));
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, NativeAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, 3),
        // The low half of the argument, which comes first on these little-endian processors.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, word),
        BPF_JUMP(BPF_JMP | (masked ? BPF_JSET : BPF_JEQ) | BPF_K, value, 0, 1),
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(errorNumber) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// open with O_TMPFILE fails with EOPNOTSUPP, as on a file system without anonymous files (NFS, FAT).
// The C library opens every file with openat. O_TMPFILE holds O_DIRECTORY, which every opened folder
// has: only the bit of its own counts.
inline bool denyAnonymousFiles()
{
    return failSystemCall(__NR_openat, 2, true, O_TMPFILE & ~O_DIRECTORY, EOPNOTSUPP);
}

// Every write of exactly `bytes` bytes fails with EINTR, which a writer takes for a signal and tries
// again: a process that writes that many is held in the middle of its write until it is ended.
inline bool holdWritesOf(std::uint32_t bytes)
{
    return failSystemCall(__NR_write, 2, false, bytes, EINTR);
}
