"""Desktop input as the pages hear it: every key and mouse button of the
desktop, whichever window has the focus, becomes a "key-press",
"key-release" or "mouse-click" event, and what the user types stays out of
the logs unless asked for.

The events are read from the bus log (tovik.bus.debug), one line each:
`event <name> -> all: <json>`; the key of "key-press" and "key-release"
is named there only with TOVIK_LOG_KEYS=1, and shown as "<redacted>"
otherwise.
"""

from __future__ import annotations

import json
import re

import pytest
from Xlib import X, XK
from Xlib.ext import record, res, xtest
from Xlib.protocol import rq

from boards import REFRESH_LOG, wait_started
from desktop import wait_until
from tovikapp import STARTUP_TIMEOUT, bound

BUS_LOG = "tovik.bus.debug=true"
# The one switch that lets typed key names into the logs.
KEY_NAMES = {"TOVIK_LOG_KEYS": "1"}
REDACTED = "<redacted>"
INPUT_EVENTS = ("mouse-click", "key-press", "key-release")
EVENT_LINE = re.compile(r"^event (\S+) -> (\S+): (.*)$")

# A key no test is about: tapped after an action, its press closes the list
# of events that the action caused (the hook and the bus keep their order).
FENCE_KEYSYM, FENCE_KEY = "Pause", "Pause"

# Time for an event to travel from the X server to the bus log.
DELIVERY = bound(5.0)


# -- the hook's state on the X server ------------------------------------------

class _RecordGetContext(rq.ReplyRequest):
    """RECORD's GetContext, read up to its `enabled` flag (python-xlib's own
    reply skips that byte)."""
    _request = rq.Struct(rq.Card8("opcode"), rq.Opcode(4), rq.RequestLength(),
                         rq.Card32("context"))
    _reply = rq.Struct(rq.ReplyCode(), rq.Bool("enabled"), rq.Card16("sequence_number"),
                       rq.ReplyLength(), rq.Card8("element_header"), rq.Pad(3),
                       rq.Card32("client_count"), rq.Pad(16))



def client_of(entry) -> int:
    """The X client of an XRes client-id entry (the nested record that holds
    the "client" field, whatever python-xlib calls it)."""
    for value in entry._data.values():
        client = getattr(value, "client", None)
        if client is None and isinstance(value, dict):
            client = value.get("client")
        if client is not None:
            return client
    raise AssertionError(f"no client in {entry!r}")

def records_input(desktop, pid: int) -> bool:
    """Whether a connection of the process holds an enabled RECORD context:
    from then on the server hands it every key and button. Known without
    reading the process's output, which may be silent."""
    d = desktop.connect()
    try:
        ids = d.res_query_client_ids([{"client": 0, "mask": res.LocalClientPIDMask}]).ids
        clients = [client_of(entry) for entry in ids if list(entry.value) == [pid]]
        opcode = d.display.get_extension_major(record.extname)
        for client in clients:
            for entry in d.res_query_resource_bytes(client, [{"resource": 0, "type": 0}]).sizes:
                if d.get_atom_name(entry.size.type) != "RecordContext":
                    continue
                reply = _RecordGetContext(display=d.display, opcode=opcode,
                                          context=entry.size.resource)
                if reply.enabled:
                    return True
        return False
    finally:
        d.close()


# -- input --------------------------------------------------------------------

def tap_keys(desktop, *keysyms: str) -> None:
    """Presses the keys in order and releases them in reverse order, as a
    hand does, through XTest. (xdotool's `key` presses modifiers of its own
    with some keys: Control_L with Control_R, NumLock with KP_0.)"""
    d = desktop.connect()
    try:
        codes = []
        for name in keysyms:
            code = d.keysym_to_keycode(XK.string_to_keysym(name))
            assert code, f"no key on the test desktop gives {name}"
            codes.append(code)
        for code in codes:
            xtest.fake_input(d, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(d, X.KeyRelease, code)
        d.sync()
    finally:
        d.close()


def focus_users_window(desktop) -> None:
    """Gives the focus back to the user's window: Tovik focuses its settings
    window at start, and typed keys should not land in it."""
    desktop.xdotool("windowactivate", "--sync", str(desktop.focus_window.id))
    wait_until(lambda: desktop.focused_window() == desktop.focus_window.id, 5.0,
               "the user's window to have the focus")


def point_in_users_window(desktop, dx: int, dy: int) -> tuple[int, int]:
    info = desktop.window_info(desktop.focus_window.id)
    assert 0 <= dx < info.width and 0 <= dy < info.height
    return info.x + dx, info.y + dy


def wait_for_press(desktop, since: int, press: tuple[int, int, int]) -> None:
    """Waits until the user's window has received the button press: the
    hook only watches, the click still reaches the window under it."""
    window = desktop.focus_window
    wait_until(lambda: press in window.presses[since:], DELIVERY,
               f"the user's window to receive the press {press}")


# -- the bus log ----------------------------------------------------------------

def input_events(app, since: int = 0) -> list[tuple[str, dict]]:
    """The input events in the bus log after `since`, as (name, payload)."""
    events = []
    for text in app.lines("stdout", since):
        match = EVENT_LINE.match(text)
        if match and match.group(1) in INPUT_EVENTS:
            assert match.group(2) == "all", f"an input event goes to every window: {text}"
            events.append((match.group(1), json.loads(match.group(3))))
    return events


def events_until_fence(app, desktop, since: int) -> list[tuple[str, dict]]:
    """Taps the fence key and returns the input events logged after `since`
    and before the fence's press. Waits for the fence's release too, so that
    it does not fall into the next stretch of the log."""
    fence = ("key-press", {"key": FENCE_KEY})
    fence_up = ("key-release", {"key": FENCE_KEY})
    tap_keys(desktop, FENCE_KEYSYM)
    wait_until(lambda: fence_up in input_events(app, since), DELIVERY,
               f"the fence key {FENCE_KEY} in the bus log")
    events = input_events(app, since)
    return events[:events.index(fence)]


def start_listening(start_tovik, desktop, rules: str = BUS_LOG, env: dict | None = KEY_NAMES):
    """Starts Tovik with the given logging rules (and environment: by default
    the key-name switch) and returns once its hook records and the user's
    window has the focus; also the log position."""
    app = start_tovik({"QT_LOGGING_RULES": rules, **(env or {})})
    wait_started(app, desktop)
    focus_users_window(desktop)
    wait_until(lambda: records_input(desktop, app.pid), STARTUP_TIMEOUT,
               "Tovik's input hook to record")
    return app, app.mark()


def press(key: str) -> tuple[str, dict]:
    return ("key-press", {"key": key})


def release(key: str) -> tuple[str, dict]:
    return ("key-release", {"key": key})


# -- mouse ----------------------------------------------------------------------

def test_left_click_sends_the_last_pointer_position_then_the_button(desktop, start_tovik):
    app, mark = start_listening(start_tovik, desktop)
    x, y = point_in_users_window(desktop, 123, 77)
    pressed = len(desktop.focus_window.presses)

    # Two moves: the pointer may already rest on the target, and a move to
    # where it is reports no motion.
    desktop.xdotool("mousemove", str(x - 31), str(y - 17), "mousemove", str(x), str(y),
                    "click", "1")

    assert events_until_fence(app, desktop, mark) == [
        ("mouse-click", {"x": x, "y": y}), press("LClick"), release("LClick")]
    wait_for_press(desktop, pressed, (1, x, y))
    assert app.lines("stderr") == []


def test_click_position_is_in_root_window_pixels_on_every_monitor(desktop, start_tovik):
    app, mark = start_listening(start_tovik, desktop)
    second = desktop.monitors()[1]
    # A spot of the second monitor's bare desktop (nothing but the board,
    # which clicks pass through).
    x, y = desktop.uncovered_point(second, ignore=set(desktop.find_windows("^Motion Board ")))

    desktop.xdotool("mousemove", str(x), str(y + 9), "mousemove", str(x), str(y), "click", "1")

    clicks = [e for e in events_until_fence(app, desktop, mark) if e[0] == "mouse-click"]
    assert clicks == [("mouse-click", {"x": x, "y": y})]


@pytest.mark.parametrize("button, expected", [
    ("3", [press("RClick"), release("RClick")]),
    ("2", [press("MClick"), release("MClick")]),
    ("4", []),  # wheel up
    ("5", []),  # wheel down
], ids=["right", "middle", "wheel-up", "wheel-down"])
def test_other_buttons(desktop, start_tovik, button, expected):
    app, mark = start_listening(start_tovik, desktop)
    x, y = point_in_users_window(desktop, 60, 50)
    desktop.xdotool("mousemove", str(x + 5), str(y), "mousemove", str(x), str(y))
    pressed = len(desktop.focus_window.presses)

    desktop.xdotool("click", button)

    # The press really happened (the window under the pointer got it) ...
    wait_for_press(desktop, pressed, (int(button), x, y))
    # ... and it made exactly these events: no "mouse-click" but for the left button.
    assert events_until_fence(app, desktop, mark) == expected


def test_click_before_any_pointer_motion_carries_the_origin(desktop, start_tovik):
    # The pointer is moved before Tovik starts: the hook never sees that motion.
    x, y = point_in_users_window(desktop, 150, 100)
    desktop.xdotool("mousemove", str(x + 3), str(y), "mousemove", str(x), str(y))
    app, mark = start_listening(start_tovik, desktop)

    desktop.xdotool("click", "1")  # no motion
    assert events_until_fence(app, desktop, mark) == [
        ("mouse-click", {"x": 0, "y": 0}), press("LClick"), release("LClick")]

    # The first motion the hook sees sets the position.
    mark = app.mark()
    desktop.xdotool("mousemove", str(x + 11), str(y + 7), "click", "1")
    assert events_until_fence(app, desktop, mark)[0] == ("mouse-click", {"x": x + 11, "y": y + 7})


# -- keys -------------------------------------------------------------------------

@pytest.mark.parametrize("keysyms, expected", [
    (["a"], [press("KeyA"), release("KeyA")]),
    (["Control_R"], [press("ControlRight"), release("ControlRight")]),
    (["F5"], [press("F5"), release("F5")]),
    (["Return"], [press("Return"), release("Return")]),
    (["Escape"], [press("Escape"), release("Escape")]),
    (["1"], [press("Num1"), release("Num1")]),
    (["KP_0"], [press("Kp0"), release("Kp0")]),
    (["Shift_L", "a"], [press("ShiftLeft"), press("KeyA"), release("KeyA"),
                        release("ShiftLeft")]),
], ids=["a", "Control_R", "F5", "Return", "Escape", "1", "KP_0", "Shift_L+a"])
def test_keys_are_named(desktop, start_tovik, keysyms, expected):
    app, mark = start_listening(start_tovik, desktop)
    tap_keys(desktop, *keysyms)
    assert events_until_fence(app, desktop, mark) == expected
    # The switch asked for the typed keys: each press is logged once, as typed.
    typed = [line for line in app.lines(None, mark)
             if "Key Pressed" in line and line != f'Key Pressed: "{FENCE_KEY}"']
    assert typed == [f'Key Pressed: "{e[1]["key"]}"' for e in expected if e[0] == "key-press"]


def test_xdotool_key_is_heard_like_a_hand_typed_key(desktop, start_tovik):
    app, mark = start_listening(start_tovik, desktop)
    desktop.xdotool("key", "a")
    assert events_until_fence(app, desktop, mark) == [press("KeyA"), release("KeyA")]


# -- privacy ------------------------------------------------------------------------

WORD = "zqxjv"
WORD_KEYS = ["KeyZ", "KeyQ", "KeyX", "KeyJ", "KeyV"]


def lines_naming_typed_keys(app) -> list[str]:
    return [f"[{line.stream}] {line.text}" for line in app.records(None)
            if "Key Pressed" in line.text or any(key in line.text for key in WORD_KEYS)]


def test_typed_keys_stay_out_of_the_output_by_default(desktop, start_tovik):
    app, mark = start_listening(start_tovik, desktop, rules=REFRESH_LOG, env=None)
    desktop.xdotool("type", "--delay", "20", WORD)
    # Nothing here logs the keys, so wait for a line that comes anyway: the
    # next board refresh pass, 1.5 s on; by then the keys are long handled.
    app.wait_for_line("Motion boards refresh completed", bound(5.0), since=app.mark())
    app.stop()
    assert lines_naming_typed_keys(app) == []
    assert not [line for line in app.lines(None) if line.startswith("event ")]


def key_events(app, since: int) -> list[tuple[str, dict]]:
    return [e for e in input_events(app, since) if e[0] in ("key-press", "key-release")]


def wait_for_key_events(app, since: int, count: int) -> list[tuple[str, dict]]:
    """The first `count` key events after `since`, once the bus log has them
    (their names may be redacted, so no fence key can mark the end)."""
    wait_until(lambda: len(key_events(app, since)) >= count, DELIVERY,
               f"{count} key events in the bus log")
    return key_events(app, since)[:count]


# Every route by which a logging rule may reach Tovik, and rules that name
# categories outright: none of them lets a typed key name through.
@pytest.mark.parametrize("route, rules", [
    ("environment", "*.debug=true"),
    ("environment", "*=true"),
    ("environment", f"{BUS_LOG};tovik.keys.debug=true;tovik.keys.info=true;tovik.input.debug=true"),
    ("qtlogging.ini", "*.debug=true"),
], ids=["env-wildcard-debug", "env-everything", "env-key-categories", "qtlogging.ini"])
def test_no_logging_rule_names_typed_keys(desktop, start_tovik, profile, route, rules):
    if route == "qtlogging.ini":
        # A user-wide rules file left over from another program.
        ini = profile.config / "QtProject" / "qtlogging.ini"
        ini.parent.mkdir(parents=True, exist_ok=True)
        ini.write_text("[Rules]\n" + rules.replace(";", "\n") + "\n")
        app, mark = start_listening(start_tovik, desktop, rules="", env=None)
    else:
        app, mark = start_listening(start_tovik, desktop, rules=rules, env=None)
    desktop.xdotool("type", "--delay", "20", WORD)

    # The bus log is on in every case: each key went by, none is named.
    events = wait_for_key_events(app, mark, 2 * len(WORD))
    assert events == [(name, {"key": REDACTED}) for _ in WORD
                      for name in ("key-press", "key-release")]
    app.stop()
    assert lines_naming_typed_keys(app) == []


def test_bus_log_names_typed_keys_only_with_the_switch(desktop, start_tovik):
    app, mark = start_listening(start_tovik, desktop)
    desktop.xdotool("type", "--delay", "20", WORD)
    events = events_until_fence(app, desktop, mark)
    assert [e for e in events if e[0] == "key-press"] == [press(key) for key in WORD_KEYS]

    # Asked for are the bus log and the "Key Pressed" lines; no other line,
    # on either stream, names what was typed.
    other = [line for line in app.records(None)
             if not (line.stream == "stdout" and (EVENT_LINE.match(line.text)
                                                  or line.text.startswith("Key Pressed: ")))]
    assert [f"[{line.stream}] {line.text}" for line in other
            if any(key in line.text for key in WORD_KEYS)] == []


def test_input_log_names_each_typed_key(desktop, start_tovik):
    app, mark = start_listening(start_tovik, desktop)
    desktop.xdotool("type", "--delay", "20", WORD)
    events_until_fence(app, desktop, mark)
    # The listener thread writes this line; the bus line comes from the main thread.
    app.wait_for_line(f'Key Pressed: "{FENCE_KEY}"', DELIVERY, since=mark)

    # One line per press, none per release.
    typed = [line for line in app.lines("stdout", mark) if line.startswith("Key Pressed")]
    assert typed == [f'Key Pressed: "{key}"' for key in WORD_KEYS + [FENCE_KEY]]
