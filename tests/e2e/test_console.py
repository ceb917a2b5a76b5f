"""The settings window ("控制台"): closing it only hides it; its start-up
log shows the machine id only in the application's own form."""

import hashlib
import hmac
from pathlib import Path

from boards import CONSOLE_TITLE, REFRESH_LOG, console, wait_for_boards, wait_started
from desktop import wait_until
from tovikapp import STARTUP_TIMEOUT, bound


def wait_for_console(desktop, viewable: bool, timeout: float):
    def state():
        info = console(desktop)
        return info is not None and info.viewable == viewable
    wait_until(state, timeout, f"{CONSOLE_TITLE} to be {'shown' if viewable else 'hidden'}")
    return console(desktop)


def test_console_opens_at_start(desktop, start_tovik):
    start_tovik()
    info = wait_for_console(desktop, True, STARTUP_TIMEOUT)
    assert (info.width, info.height) == (880, 720)
    assert not info.override_redirect, "the settings window is an ordinary, managed window"


def test_closing_the_console_hides_it(desktop, start_tovik):
    app = start_tovik({"QT_LOGGING_RULES": REFRESH_LOG})
    boards = wait_started(app, desktop)
    shown = wait_for_console(desktop, True, STARTUP_TIMEOUT)

    desktop.close_window(shown.id)
    hidden = wait_for_console(desktop, False, bound(2.0))
    assert hidden.id == shown.id, "the window is hidden, not closed and made anew"

    # A refresh pass later the process and the boards are still there.
    mark = app.mark()
    app.wait_for_line("Motion boards refresh completed", bound(2.0), since=mark)
    assert app.running()
    assert wait_for_boards(desktop, 2, bound(1.0)) == boards
    assert not console(desktop).viewable


def test_second_start_leaves_a_hidden_console_hidden(desktop, start_tovik):
    app = start_tovik({"QT_LOGGING_RULES": REFRESH_LOG})
    wait_started(app, desktop)
    shown = wait_for_console(desktop, True, STARTUP_TIMEOUT)
    desktop.close_window(shown.id)
    wait_for_console(desktop, False, bound(2.0))

    second = start_tovik()
    assert second.wait_exit(bound(2.0)) == 0
    # Give the running copy a refresh pass's time to act on the hand-over.
    mark = app.mark()
    app.wait_for_line("Motion boards refresh completed", bound(2.0), since=mark)
    assert not console(desktop).viewable


def test_second_start_brings_a_visible_console_forward(desktop, start_tovik):
    app = start_tovik()
    wait_started(app, desktop)
    shown = wait_for_console(desktop, True, STARTUP_TIMEOUT)
    # The user goes back to their own window.
    desktop.xdotool("windowactivate", "--sync", str(desktop.focus_window.id))
    wait_until(lambda: desktop.focused_window() == desktop.focus_window.id, 5.0,
               "the user's window to have the focus")

    second = start_tovik()
    assert second.wait_exit(bound(2.0)) == 0
    wait_until(lambda: desktop.toplevel_of(desktop.focused_window()) ==
               desktop.toplevel_of(shown.id), bound(2.0), f"{CONSOLE_TITLE} to have the focus")


def app_specific_machine_id(machine_id: str, app_id: bytes = b"com.zelkat.tovik") -> str:
    """systemd's sd_id128_get_machine_app_specific(): HMAC-SHA256 keyed with
    the machine id's bytes over the application id, 128 bits, UUID v4."""
    digest = bytearray(hmac.new(bytes.fromhex(machine_id), app_id, hashlib.sha256).digest()[:16])
    digest[6] = (digest[6] & 0x0F) | 0x40
    digest[8] = (digest[8] & 0x3F) | 0x80
    return digest.hex()


def test_machine_id_is_shown_only_as_the_application_specific_id(desktop, start_tovik):
    machine_id = Path("/etc/machine-id").read_text().strip()
    app = start_tovik({"QT_LOGGING_RULES": "tovik.bus.debug=true"})
    line = app.wait_for_line("Machine ID initialized:", STARTUP_TIMEOUT, exact=False)
    assert line.text == f"Machine ID initialized: {app_specific_machine_id(machine_id)}"
    # Not in the start-up lines, nor in the command's answer on the bus.
    assert [text for text in app.lines(None) if machine_id in text] == []
