"""The drawing sheet has the keyboard: whichever way another window was given
the focus just before (by a client with the server's current time, or through
the window manager), text typed after Alt+` lands on the sheet and Ctrl+S
saves a picture, and the window beneath receives none of those keys until
drawing mode ends. While another program holds the whole keyboard, the sheet
says so in its notice; once that program lets go, what is typed goes to the
sheet."""

import pytest
from Xlib import X, XK, Xatom

from boards import move_to, start_presenting
from desktop import wait_until
from screen import is_light_blue
from test_command_line import run_tovik
from test_whiteboard import (MONITOR_WIDTH, enter_drawing, leave_drawing, shows_toolbar,
                             toolbar_region)
from test_whiteboard_save import new_pictures, write_user_dirs
from test_whiteboard_text import CLICK, text_box_at, text_shown, type_text
from tovikapp import bound

pytestmark = pytest.mark.usefixtures("editor_focused")

# Left of where the short drawing notice (300 px at the top right) reaches:
# only a longer message, such as the keyboard's, widens the notice so far.
WIDE_NOTICE_STRIP = (2 * MONITOR_WIDTH - 24 - 460, 40, 120, 20)
NOT_TAKEN_LINE = "The sheet does not have the keyboard:"


def server_time(d) -> int:
    """The server's current time, as a client learns it: from the event of a
    change it makes itself."""
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                           event_mask=X.PropertyChangeMask)
    atom = d.intern_atom("_TOVIK_TEST_TIME")
    window.change_property(atom, atom, 8, b"now")
    while True:
        event = d.next_event()
        if event.type == X.PropertyNotify and event.window.id == window.id:
            window.destroy()
            return event.time


def focus_by_client(desktop, window: int) -> None:
    d = desktop.connect()
    try:
        target = d.create_resource_object("window", window)
        target.set_input_focus(X.RevertToParent, server_time(d))
        d.sync()
    finally:
        d.close()


def active_window(desktop) -> int:
    d = desktop.connect()
    try:
        prop = d.screen().root.get_full_property(d.intern_atom("_NET_ACTIVE_WINDOW"),
                                                 Xatom.WINDOW)
        return prop.value[0] if prop else 0
    finally:
        d.close()


def activate(desktop, window: int) -> None:
    """Focuses the window through the window manager, which then names it on
    the root window as the active one."""
    desktop.xdotool("windowactivate", "--sync", str(window))
    wait_until(lambda: active_window(desktop) == window, bound(2.0),
               "the window manager to name the window active")


# How the window beneath got the focus last. An application that sets the
# focus on itself again (on a click, or to one of its own widgets) does it
# with the current time and no window manager hears of it.
FOCUSERS = {
    "window manager": activate,
    "client with the server time":
        lambda desktop, w: (activate(desktop, w), focus_by_client(desktop, w)),
    "xdotool windowfocus":
        lambda desktop, w: (activate(desktop, w),
                            desktop.xdotool("windowfocus", "--sync", str(w))),
}


def keycode(desktop, name: str) -> int:
    d = desktop.connect()
    try:
        return d.keysym_to_keycode(XK.string_to_keysym(name))
    finally:
        d.close()


@pytest.mark.parametrize("focuser", list(FOCUSERS))
def test_the_sheet_takes_the_keyboard_from_a_window_focused_just_before(
        focuser, desktop, start_tovik, profile, screen, artefacts):
    pictures = profile.root / "Shots"
    write_user_dirs(profile, pictures)
    app = start_presenting(start_tovik, desktop)
    # An application on the sheet's monitor, away from the text and the tool bar.
    beneath = desktop.spawn_window("Notes beneath", MONITOR_WIDTH + 900, 600, 500, 300,
                                   (90, 160, 90))
    try:
        FOCUSERS[focuser](desktop, beneath.id)
        wait_until(lambda: desktop.focused_window() == beneath.id, bound(2.0),
                   "the window beneath to have the focus")
        move_to(desktop, *CLICK)
        enter_drawing(app, desktop, screen, MONITOR_WIDTH)
        # Alt's release may still reach the window it was pressed in.
        alt = keycode(desktop, "Alt_L")
        typed_from = len(beneath.keys)

        desktop.xdotool("key", "t")
        desktop.xdotool("click", "1")
        type_text(desktop, "Tovik 42")
        shot = screen.wait_for(text_box_at(), text_shown, bound(1.0),
                               "the typed text on the sheet")
        shot.save(artefacts / "1-typed.png")
        desktop.xdotool("key", "Escape")
        desktop.xdotool("key", "ctrl+s")
        new_pictures(pictures / "Tovik", set(), 1)
        assert [k for k in beneath.keys[typed_from:] if k != alt] == [], \
            "keys typed on the sheet reached the window beneath"
        assert not any(NOT_TAKEN_LINE in line for line in app.lines(stream=None))

        # Out of drawing mode the keys are the window's again.
        leave_drawing(app, desktop, screen, MONITOR_WIDTH)
        x = keycode(desktop, "x")
        desktop.xdotool("key", "x")
        wait_until(lambda: x in beneath.keys, bound(2.0), "the window beneath to get a key")
    finally:
        beneath.close()


@pytest.fixture
def keyboard_held(desktop):
    """Another program's active grab of the whole keyboard, as a menu or a
    screen locker holds it; `release()` lets go."""
    d = desktop.connect()
    status = d.screen().root.grab_keyboard(True, X.GrabModeAsync, X.GrabModeAsync,
                                           X.CurrentTime)
    assert status == X.GrabSuccess, status
    d.sync()

    class Holder:
        held = True

        def release(self):
            if self.held:
                d.ungrab_keyboard(X.CurrentTime)
                d.sync()
                self.held = False

    holder = Holder()
    yield holder
    holder.release()
    d.close()


def test_the_sheet_says_so_while_another_program_holds_the_keyboard(
        desktop, start_tovik, profile, screen, artefacts, keyboard_held):
    app = start_presenting(start_tovik, desktop)
    move_to(desktop, *CLICK)
    # Alt+` cannot reach Tovik while the keyboard is held: the command line can.
    mark = app.mark()
    done = run_tovik(profile.env(desktop.env()), "--toggle-drawing")
    assert done.returncode == 0, done.stderr
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    screen.wait_for(toolbar_region(MONITOR_WIDTH), shows_toolbar, bound(1.0), "the tool bar")
    app.wait_for_line(NOT_TAKEN_LINE, bound(3.0), stream="stderr", since=mark, exact=False)
    screen.wait_for(WIDE_NOTICE_STRIP, lambda s: s.count(is_light_blue) > 0, bound(1.0),
                    "the keyboard's notice").save(artefacts / "1-notice.png")
    desktop.screenshot(artefacts / "1-desktop.png")

    # Let go: the sheet has the focus, so what is typed now lands on it.
    keyboard_held.release()
    desktop.xdotool("key", "t")
    desktop.xdotool("click", "1")
    type_text(desktop, "Tovik 42")
    screen.wait_for(text_box_at(), text_shown, bound(1.0), "the typed text on the sheet")
    # Escape finishes the text, and again leaves drawing mode.
    mark = app.mark()
    desktop.xdotool("key", "Escape", "Escape")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
