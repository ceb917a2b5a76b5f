#include "platform/x11/ProcTerminals.h"

#include "platform/common/TerminalModes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tovik {
namespace {

constexpr std::string_view kPtmx = "/dev/ptmx";
constexpr std::string_view kTmuxServer = "tmux: server";

// A small /proc file read whole; empty when it cannot be read.
std::string readSmall(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::array<char, 512> buffer{};
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return got > 0 ? std::string(buffer.data(), std::size_t(got)) : std::string();
}

// A /proc file of any length, up to `limit` bytes.
std::string readWhole(const char* path, std::size_t limit) {
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while (text.size() < limit && (got = ::read(fd, buffer.data(), buffer.size())) > 0)
        text.append(buffer.data(), std::size_t(got));
    ::close(fd);
    return text;
}

// NUL-separated words (a command line, an environment).
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        out.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return out;
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

using PathBuffer = std::array<char, 96>;

// "/proc/PID/LEAF", made on the stack: some are made per key press.
PathBuffer procPath(pid_t pid, const char* leaf) {
    PathBuffer path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/%s", int(pid), leaf);
    return path;
}

// Calls `found(name, target)` for each link of an open /proc/PID/fd folder.
template <typename Found>
void forEachLink(DIR* dir, Found found) {
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::array<char, 64> target{};
        const ssize_t length =
            ::readlinkat(::dirfd(dir), entry->d_name, target.data(), target.size() - 1);
        // A descriptor closed meanwhile is simply gone.
        if (length > 0 && !found(entry->d_name, std::string_view(target.data(), std::size_t(length))))
            return;
    }
}

} // namespace

HeldTerminals heldTerminals(pid_t pid) {
    PathBuffer path = procPath(pid, "fd");
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(path.data()));
    if (!dir)
        // Another user's process, or one that is gone: nothing to look into.
        return {errno == EACCES || errno == EPERM || errno == ENOENT
                    ? HeldTerminals::Status::Closed
                    : HeldTerminals::Status::Failed,
                {}};
    HeldTerminals held;
    bool unreadable = false;
    forEachLink(dir.get(), [&](const char* name, std::string_view target) {
        if (target != kPtmx)
            return true;
        std::array<char, 96> info{};
        std::snprintf(info.data(), info.size(), "/proc/%d/fdinfo/%s", int(pid), name);
        const std::string text = readSmall(info.data());
        if (text.empty())
            return true; // closed meanwhile
        const std::optional<int> index = ptyIndexOf(text);
        if (index)
            held.indices.push_back(*index);
        unreadable = !index; // a kernel without tty-index
        return !unreadable;
    });
    // Such a kernel never tells: as for a process not ours to look into.
    if (unreadable)
        return {HeldTerminals::Status::Closed, {}};
    return held;
}

long descriptorCount(pid_t pid) {
    PathBuffer path = procPath(pid, "fd");
    struct stat status {};
    return ::stat(path.data(), &status) == 0 ? long(status.st_size) : -1;
}

std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    PathBuffer path = procPath(pid, "task");
    const std::unique_ptr<DIR, DirCloser> tasks(::opendir(path.data()));
    if (!tasks)
        return children;
    while (const dirent* task = ::readdir(tasks.get())) {
        if (task->d_name[0] == '.')
            continue;
        std::array<char, 96> list{};
        std::snprintf(list.data(), list.size(), "/proc/%d/task/%s/children", int(pid),
                      task->d_name);
        const std::string text = readSmall(list.data());
        const char* at = text.c_str();
        char* end = nullptr;
        for (long child = std::strtol(at, &end, 10); end != at; child = std::strtol(at, &end, 10)) {
            children.push_back(pid_t(child));
            at = end;
        }
    }
    return children;
}

std::optional<StatTerminal> terminalOf(pid_t pid) {
    PathBuffer path = procPath(pid, "stat");
    return statTerminal(readSmall(path.data()));
}

std::string processName(pid_t pid) {
    PathBuffer path = procPath(pid, "comm");
    std::string name = readSmall(path.data());
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

namespace {

// The path the client's server listens on, its directory resolved as tmux
// resolves it.
std::string socketOf(pid_t client, uid_t uid) {
    PathBuffer path = procPath(client, "cmdline");
    const std::vector<std::string> arguments = words(readWhole(path.data(), 64 * 1024));
    path = procPath(client, "environ");
    constexpr std::string_view kTmpdir = "TMUX_TMPDIR=";
    std::string tmpdir;
    for (const std::string& variable : words(readWhole(path.data(), 1024 * 1024))) {
        if (std::string_view(variable).starts_with(kTmpdir))
            tmpdir = variable.substr(kTmpdir.size());
    }
    std::string socket = tmuxSocketPath(arguments, tmpdir, unsigned(uid));
    const std::size_t slash = socket.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return socket;
    std::array<char, PATH_MAX> resolved{};
    if (::realpath(socket.substr(0, slash).c_str(), resolved.data()))
        socket = std::string(resolved.data()) + socket.substr(slash);
    return socket;
}

bool holdsSocket(pid_t pid, const std::vector<unsigned long>& inodes) {
    PathBuffer path = procPath(pid, "fd");
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(path.data()));
    if (!dir)
        return false;
    bool holds = false;
    forEachLink(dir.get(), [&](const char*, std::string_view target) {
        unsigned long inode = 0;
        holds = std::sscanf(std::string(target).c_str(), "socket:[%lu]", &inode) == 1 &&
                std::find(inodes.begin(), inodes.end(), inode) != inodes.end();
        return !holds;
    });
    return holds;
}

} // namespace

std::optional<pid_t> tmuxServerOf(pid_t client) {
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d", int(client));
    struct stat owner {};
    if (::stat(path.data(), &owner) != 0)
        return std::nullopt;
    const std::vector<unsigned long> inodes =
        unixSocketInodes(readWhole("/proc/net/unix", 16 * 1024 * 1024), socketOf(client, owner.st_uid));
    if (inodes.empty())
        return std::nullopt;
    const std::unique_ptr<DIR, DirCloser> proc(::opendir("/proc"));
    if (!proc)
        return std::nullopt;
    while (const dirent* entry = ::readdir(proc.get())) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == client)
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(proc.get()), entry->d_name, &status, 0) != 0 ||
            status.st_uid != owner.st_uid)
            continue;
        if (processName(pid_t(pid)) == kTmuxServer && holdsSocket(pid_t(pid), inodes))
            return pid_t(pid);
    }
    return std::nullopt;
}

} // namespace tovik
