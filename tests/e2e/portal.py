"""A desktop portal with global shortcuts on a test's session bus. Run with
/usr/bin/python3 (python3-gi): `portal.py [--refuse | --refuse-session | --fail-bind |
--bind-first-only | --no-interface]`.

Owns org.freedesktop.portal.Desktop and serves, at
/org/freedesktop/portal/desktop, org.freedesktop.host.portal.Registry and
org.freedesktop.portal.GlobalShortcuts (version 1): CreateSession and
BindShortcuts answer with a request handle, then the Response signal on it.
Prints "ready" once the name is its own, then one line for each thing a
client asks:
  register <app id>
  get version
  call CreateSession
  session <session path>
  bind <JSON list of [id, preferred trigger, description]>
  closed <session path>
--refuse answers BindShortcuts with response 2, --refuse-session
CreateSession with response 1 (cancelled), --fail-bind BindShortcuts with the
error org.freedesktop.portal.Error.Failed, --bind-first-only binds the first
shortcut asked for and leaves out the rest, as a user who unset them in the
portal's dialog; --no-interface serves no object at all, as a portal without
the interface.

Reads commands on stdin: "activate <id>" and "deactivate <id>" emit Activated
or Deactivated for the latest session and print "activated <id>" or
"deactivated <id>"; "quit" or the end of stdin ends it, and the name with it.
"""

import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from fixturecommands import run_commands  # noqa: E402

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
NODE = f"""
<node>
  <interface name="{SHORTCUTS}">
    <method name="CreateSession">
      <arg type="a{{sv}}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <method name="BindShortcuts">
      <arg type="o" name="session_handle" direction="in"/>
      <arg type="a(sa{{sv}})" name="shortcuts" direction="in"/>
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{{sv}}" name="options" direction="in"/>
      <arg type="o" name="request_handle" direction="out"/>
    </method>
    <signal name="Activated">
      <arg type="o" name="session_handle"/><arg type="s" name="shortcut_id"/>
      <arg type="t" name="timestamp"/><arg type="a{{sv}}" name="options"/>
    </signal>
    <signal name="Deactivated">
      <arg type="o" name="session_handle"/><arg type="s" name="shortcut_id"/>
      <arg type="t" name="timestamp"/><arg type="a{{sv}}" name="options"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""
REGISTRY_NODE = """
<node>
  <interface name="org.freedesktop.host.portal.Registry">
    <method name="Register">
      <arg type="s" name="app_id" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
    </method>
  </interface>
</node>"""
SESSION_NODE = """
<node>
  <interface name="org.freedesktop.portal.Session">
    <method name="Close"/>
  </interface>
</node>"""


def say(text: str) -> None:
    print(text, flush=True)


def main() -> int:
    refuse = "--refuse" in sys.argv[1:]
    refuse_session = "--refuse-session" in sys.argv[1:]
    fail_bind = "--fail-bind" in sys.argv[1:]
    first_only = "--bind-first-only" in sys.argv[1:]
    interface = "--no-interface" not in sys.argv[1:]
    state = {"connection": None, "session": None}
    loop = GLib.MainLoop()
    info = Gio.DBusNodeInfo.new_for_xml(NODE).interfaces[0]
    session_info = Gio.DBusNodeInfo.new_for_xml(SESSION_NODE).interfaces[0]
    registry_info = Gio.DBusNodeInfo.new_for_xml(REGISTRY_NODE).interfaces[0]

    def object_path(kind: str, sender: str, token: str) -> str:
        return f"{PATH}/{kind}/{sender[1:].replace('.', '_')}/{token}"

    def respond(path: str, code: int, results: dict) -> None:
        def emit():
            state["connection"].emit_signal(None, path, REQUEST, "Response",
                                            GLib.Variant("(ua{sv})", (code, results)))
            return False
        GLib.idle_add(emit)

    def close(connection, _sender, path, _interface, method, _params, invocation):
        if method == "Close":
            say(f"closed {path}")
            invocation.return_value(None)

    def call(connection, sender, _path, _interface, method, params, invocation):
        say(f"call {method}")
        if method == "CreateSession":
            options = params.unpack()[0]
            request = object_path("request", sender, options["handle_token"])
            session = object_path("session", sender, options["session_handle_token"])
            connection.register_object(session, session_info, close, None, None)
            state["session"] = session
            invocation.return_value(GLib.Variant("(o)", (request,)))
            say(f"session {session}")
            if refuse_session:
                respond(request, 1, {})
            else:
                respond(request, 0, {"session_handle": GLib.Variant("s", session)})
        elif method == "BindShortcuts":
            session, shortcuts, _parent, options = params.unpack()
            if fail_bind:
                invocation.return_dbus_error("org.freedesktop.portal.Error.Failed", "no")
                return
            request = object_path("request", sender, options["handle_token"])
            invocation.return_value(GLib.Variant("(o)", (request,)))
            say("bind " + json.dumps([[shortcut_id, properties.get("preferred_trigger"),
                                       properties.get("description")]
                                      for shortcut_id, properties in shortcuts]))
            bound = [(shortcut_id, {"description": GLib.Variant("s", properties["description"]),
                                    "trigger_description": GLib.Variant(
                                        "s", properties.get("preferred_trigger", ""))})
                     for shortcut_id, properties in shortcuts]
            if first_only:
                bound = bound[:1]
            if refuse:
                respond(request, 2, {})
            else:
                respond(request, 0, {"shortcuts": GLib.Variant("a(sa{sv})", bound)})

    def register(_connection, _sender, _path, _interface, _method, params, invocation):
        say(f"register {params.unpack()[0]}")
        invocation.return_value(None)

    def get_property(_connection, _sender, _path, _interface, name):
        say(f"get {name}")
        return GLib.Variant("u", 1)

    def acquired(connection, _name):
        state["connection"] = connection
        say("ready")

    def bus(connection, _name):
        if interface:
            connection.register_object(PATH, registry_info, register, None, None)
            connection.register_object(PATH, info, call, get_property, None)

    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, bus, acquired,
                     lambda *_: loop.quit())

    def command(words):
        if words == ["quit"]:
            loop.quit()
        elif len(words) == 2 and words[0] in ("activate", "deactivate") and state["session"]:
            signal = "Activated" if words[0] == "activate" else "Deactivated"
            state["connection"].emit_signal(
                None, PATH, SHORTCUTS, signal,
                GLib.Variant("(osta{sv})", (state["session"], words[1], 0, {})))
            state["connection"].flush_sync(None)
            say(f"{words[0]}d {words[1]}")

    run_commands(command, loop)
    return 0


if __name__ == "__main__":
    sys.exit(main())
