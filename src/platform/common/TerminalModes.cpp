#include "platform/common/TerminalModes.h"

#include <termios.h>

#include <charconv>

namespace tovik {

bool isPasswordMode(unsigned long localFlags) {
    return (localFlags & ECHO) == 0 && (localFlags & ICANON) != 0;
}

bool isFullScreenMode(unsigned long localFlags) {
    return (localFlags & (ICANON | ISIG)) == 0;
}

std::optional<int> ptyIndexOf(std::string_view fdinfo) {
    constexpr std::string_view kKey = "tty-index:";
    for (std::size_t start = 0; start < fdinfo.size();) {
        std::size_t end = fdinfo.find('\n', start);
        if (end == std::string_view::npos)
            end = fdinfo.size();
        std::string_view line = fdinfo.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(kKey))
            continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == '\t' || line.front() == ' '))
            line.remove_prefix(1);
        int index = -1;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), index);
        if (error != std::errc() || index < 0 || (rest != line.data() + line.size() && *rest != ' '))
            return std::nullopt;
        return index;
    }
    return std::nullopt;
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
    return StatTerminal{static_cast<unsigned long>(fields[4]), fields[5]};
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

} // namespace tovik
