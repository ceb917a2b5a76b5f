#include "platform/x11/ProcTerminals.h"

#include "platform/common/TerminalModes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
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

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

} // namespace

HeldTerminals heldTerminals(pid_t pid) {
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/fd", int(pid));
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(path.data()));
    if (!dir)
        // Another user's process, or one that is gone: nothing to look into.
        return {errno == EACCES || errno == EPERM || errno == ENOENT
                    ? HeldTerminals::Status::Closed
                    : HeldTerminals::Status::Failed,
                {}};
    const int dirFd = ::dirfd(dir.get());
    HeldTerminals held;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        std::array<char, 64> target{};
        const ssize_t length = ::readlinkat(dirFd, entry->d_name, target.data(), target.size());
        // A descriptor closed meanwhile is simply gone.
        if (length < 0 || std::string_view(target.data(), std::size_t(length)) != kPtmx)
            continue;
        std::array<char, 96> info{};
        std::snprintf(info.data(), info.size(), "/proc/%d/fdinfo/%s", int(pid), entry->d_name);
        const std::string text = readSmall(info.data());
        if (text.empty())
            continue;
        if (const std::optional<int> index = ptyIndexOf(text))
            held.indices.push_back(*index);
        else
            return {HeldTerminals::Status::Failed, {}}; // a kernel without tty-index
    }
    return held;
}

long descriptorCount(pid_t pid) {
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/fd", int(pid));
    struct stat status {};
    return ::stat(path.data(), &status) == 0 ? long(status.st_size) : -1;
}

std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/task", int(pid));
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
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/stat", int(pid));
    return statTerminal(readSmall(path.data()));
}

std::string processName(pid_t pid) {
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/comm", int(pid));
    std::string name = readSmall(path.data());
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

std::vector<pid_t> tmuxServers() {
    std::vector<pid_t> servers;
    const std::unique_ptr<DIR, DirCloser> proc(::opendir("/proc"));
    if (!proc)
        return servers;
    const uid_t me = ::getuid();
    while (const dirent* entry = ::readdir(proc.get())) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(proc.get()), entry->d_name, &status, 0) != 0 || status.st_uid != me)
            continue;
        if (processName(pid_t(pid)) == kTmuxServer)
            servers.push_back(pid_t(pid));
    }
    return servers;
}

} // namespace tovik
