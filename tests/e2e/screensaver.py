"""A screen saver on the test desktop's session bus, for the privacy guard's
tests. Run with /usr/bin/python3 (python3-gi): `screensaver.py [--locked]`.

Owns org.freedesktop.ScreenSaver and serves GetActive at
/org/freedesktop/ScreenSaver. Prints "ready" once the name is its own. Reads
commands on stdin: "lock" or "unlock" sets the state, emits ActiveChanged from
the owner of the name and prints "locked" or "unlocked".
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from fixturecommands import run_commands  # noqa: E402

NAME = "org.freedesktop.ScreenSaver"
PATH = "/org/freedesktop/ScreenSaver"
INTERFACE = f"""
<node>
  <interface name="{NAME}">
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>"""


def main() -> int:
    state = {"active": "--locked" in sys.argv[1:], "connection": None}
    loop = GLib.MainLoop()
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]

    def call(_connection, _sender, _path, _interface, method, _params, invocation):
        if method == "GetActive":
            invocation.return_value(GLib.Variant("(b)", (state["active"],)))

    def acquired(connection, _name):
        state["connection"] = connection
        print("ready", flush=True)

    def bus(connection, _name):
        connection.register_object(PATH, info, call, None, None)

    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, bus, acquired,
                     lambda *_: loop.quit())

    def command(words):
        if words in (["lock"], ["unlock"]):
            state["active"] = words[0] == "lock"
            state["connection"].emit_signal(None, PATH, NAME, "ActiveChanged",
                                            GLib.Variant("(b)", (state["active"],)))
            state["connection"].flush_sync(None)
            print(f"{words[0]}ed", flush=True)

    run_commands(command, loop)
    return 0


if __name__ == "__main__":
    sys.exit(main())
