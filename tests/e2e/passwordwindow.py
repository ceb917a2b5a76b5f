"""A GTK 3 window with a plain entry and a password entry, for the privacy
guard's tests. Run with /usr/bin/python3 (python3-gi).

Prints "ready" once shown. Reads commands on stdin: "focus plain" or
"focus secret" gives that entry the keyboard focus and prints "focused
<name>" once it has it; "length <name>" prints "length <name> <n>", the
number of characters the entry holds (never the characters themselves).
"""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main() -> int:
    window = Gtk.Window(title="Privacy Fixture")
    window.set_default_size(360, 120)
    window.move(200, 200)
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=8)
    entries = {"plain": Gtk.Entry(), "secret": Gtk.Entry()}
    entries["secret"].set_visibility(False)
    for entry in entries.values():
        box.add(entry)
    window.add(box)
    window.connect("destroy", Gtk.main_quit)

    def say(text):
        print(text, flush=True)

    for name, entry in entries.items():
        entry.connect("focus-in-event", lambda _w, _e, n=name: say(f"focused {n}") or False)

    def command(channel, _condition):
        line = channel.readline()
        if not line:
            Gtk.main_quit()
            return False
        verb, _, name = line.strip().partition(" ")
        if verb == "focus":
            window.present()
            entries[name].grab_focus()
        elif verb == "length":
            say(f"length {name} {len(entries[name].get_text())}")
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP,
                      command)
    window.show_all()
    GLib.idle_add(lambda: say("ready") or False)
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
