"""The stdin loop of the small fixture programs (screensaver.py,
a11yforger.py): each line read is one command; the end of stdin ends it."""

import sys

from gi.repository import GLib


def run_commands(handle, loop: GLib.MainLoop) -> None:
    """Runs `loop`, calling handle(words) for each line read on stdin."""

    def command(channel, _condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        handle(line.split())
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP,
                      command)
    loop.run()
