"""Another application on the accessibility bus that claims the focus for an
object of its own, for the privacy guard's tests. Run with /usr/bin/python3
(python3-gi): `a11yforger.py ADDRESS` with the accessibility bus's address.

Prints "ready" once connected. Reads commands on stdin: "claim N ROLE"
sends N "focused" StateChanged events for its object, whose GetRole answers
ROLE (a number), or never answers with ROLE "hold"; prints "sent N" after.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from fixturecommands import run_commands  # noqa: E402

PATH = "/org/a11y/atspi/accessible/forged"
INTERFACE = """
<node>
  <interface name="org.a11y.atspi.Accessible">
    <method name="GetRole"><arg type="u" direction="out"/></method>
  </interface>
</node>"""


def main() -> int:
    connection = Gio.DBusConnection.new_for_address_sync(
        sys.argv[1], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    state = {"role": "hold", "held": []}

    def call(_connection, _sender, _path, _interface, method, _params, invocation):
        if method != "GetRole":
            return
        if state["role"] == "hold":
            state["held"].append(invocation)  # kept, never answered
        else:
            invocation.return_value(GLib.Variant("(u)", (int(state["role"]),)))

    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
    connection.register_object(PATH, info, call, None, None)
    loop = GLib.MainLoop()
    print("ready", flush=True)

    def command(words):
        if len(words) == 3 and words[0] == "claim":
            state["role"] = words[2]
            event = GLib.Variant("(siiva{sv})", ("focused", 1, 0, GLib.Variant("i", 0), {}))
            for _ in range(int(words[1])):
                connection.emit_signal(None, PATH, "org.a11y.atspi.Event.Object",
                                       "StateChanged", event)
            connection.flush_sync(None)
            print(f"sent {words[1]}", flush=True)

    run_commands(command, loop)
    return 0


if __name__ == "__main__":
    sys.exit(main())
