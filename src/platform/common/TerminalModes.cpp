#include "platform/common/TerminalModes.h"

#include <termios.h>

#include <charconv>

namespace tovik {
namespace {

// Calls `line(text)` for each line until it returns false.
template <typename Line>
void forEachLine(std::string_view text, Line line) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!line(text.substr(start, end - start)))
            return;
        start = end + 1;
    }
}

} // namespace

bool isPasswordMode(unsigned long localFlags) {
    return (localFlags & ECHO) == 0 && (localFlags & ICANON) != 0;
}

bool isFullScreenMode(unsigned long localFlags) {
    return (localFlags & (ICANON | ISIG)) == 0;
}

std::optional<int> ptyIndexOf(std::string_view fdinfo) {
    constexpr std::string_view kKey = "tty-index:";
    std::optional<int> found;
    forEachLine(fdinfo, [&](std::string_view line) {
        if (!line.starts_with(kKey))
            return true;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == '\t' || line.front() == ' '))
            line.remove_prefix(1);
        int index = -1;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), index);
        if (error == std::errc() && index >= 0 &&
            (rest == line.data() + line.size() || *rest == ' '))
            found = index;
        return false;
    });
    return found;
}

std::optional<StatTerminal> statTerminal(std::string_view stat) {
    // The name in parentheses may hold anything, spaces and ")" included.
    const std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = stat.substr(close + 1);
    // state ppid pgrp session tty_nr tpgid
    long fields[6] = {};
    for (int i = 0; i < 6; ++i) {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (rest.empty())
            return std::nullopt;
        if (i == 0) {
            rest.remove_prefix(1); // the state letter
            continue;
        }
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), fields[i]);
        if (error != std::errc())
            return std::nullopt;
        rest.remove_prefix(std::size_t(end - rest.data()));
    }
    if (fields[4] < 0)
        return std::nullopt;
    return StatTerminal{static_cast<unsigned long>(fields[4]), fields[5], fields[2]};
}

std::optional<int> ptsIndexOf(unsigned long device) {
    // Linux's encoding of a device number in /proc: major in bits 8-19,
    // minor in bits 0-7 and 20-31. Every /dev/pts/N is major 136, minor N.
    constexpr unsigned long kPtsMajor = 136;
    const unsigned long major = (device >> 8) & 0xfff;
    const unsigned long minor = (device & 0xff) | ((device >> 12) & 0xfff00);
    if (major != kPtsMajor)
        return std::nullopt;
    return int(minor);
}

std::string tmuxSocketPath(const std::vector<std::string>& arguments, std::string_view tmpdir,
                           unsigned uid) {
    // tmux's options; those of "c:f:L:S:T:" take a value, in the same word or the next.
    constexpr std::string_view kWithValue = "cfLST";
    std::string label = "default";
    std::optional<std::string> path;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--" || word.size() < 2 || word[0] != '-')
            break; // the command begins
        for (std::size_t at = 1; at < word.size(); ++at) {
            if (kWithValue.find(word[at]) == std::string_view::npos)
                continue;
            std::string value = word.substr(at + 1);
            if (value.empty() && i + 1 < arguments.size())
                value = arguments[++i];
            if (word[at] == 'L')
                label = value;
            else if (word[at] == 'S')
                path = value;
            break;
        }
    }
    if (path)
        return *path;
    std::string dir(tmpdir.empty() ? std::string_view("/tmp") : tmpdir);
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir + "/tmux-" + std::to_string(uid) + "/" + label;
}

std::vector<unsigned long> unixSocketInodes(std::string_view table, std::string_view path) {
    std::vector<unsigned long> inodes;
    forEachLine(table, [&](std::string_view line) {
        // Num RefCount Protocol Flags Type St Inode Path (the path may hold spaces)
        std::string_view fields[8];
        int count = 0;
        while (count < 8) {
            while (!line.empty() && line.front() == ' ')
                line.remove_prefix(1);
            if (line.empty())
                break;
            const std::size_t space = count == 7 ? line.size() : line.find(' ');
            fields[count++] = line.substr(0, space);
            line.remove_prefix(space == std::string_view::npos ? line.size() : space);
        }
        unsigned long inode = 0;
        if (count == 8 && fields[7] == path &&
            std::from_chars(fields[6].data(), fields[6].data() + fields[6].size(), inode).ec ==
                std::errc())
            inodes.push_back(inode);
        return true;
    });
    return inodes;
}

} // namespace tovik
