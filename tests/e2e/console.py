"""The settings window ("控制台") as a user meets it: found and shown, a tab
of its vertical bar clicked, and the page's messages read from its
"Notice (<severity>): <message>" console lines instead of from the screen."""

from __future__ import annotations

import re
from dataclasses import dataclass

from boards import CONSOLE_TITLE, console
from desktop import VirtualDesktop, WindowInfo, wait_until
from settingstabs import TAB_HEIGHT, TAB_WIDTH, tab_centre, wait_geometry
from tovikapp import STARTUP_TIMEOUT, bound

NOTICE = re.compile(r"^Notice \((success|info|warning|error)\): (.*)$")

# Colours of the page.
PRIMARY = (0x19, 0x76, 0xd2)
PANEL_AREA = (0xee, 0xee, 0xee)
WHITE = (0xff, 0xff, 0xff)


@dataclass
class Notice:
    severity: str
    message: str


def shown_console(desktop: VirtualDesktop) -> WindowInfo:
    """The settings window once it is viewable (it opens at start)."""
    return wait_until(lambda: (info := console(desktop)) and info.viewable and info,
                      STARTUP_TIMEOUT, f"{CONSOLE_TITLE} to be shown")


def console_shown(desktop: VirtualDesktop) -> bool:
    """Mapped and not hidden or minimised, as a pager sees it."""
    ids = desktop.find_windows(f"^{CONSOLE_TITLE}$", only_visible=True)
    if len(ids) != 1:
        return False
    state = desktop.window_property(ids[0], "_NET_WM_STATE")
    return "_NET_WM_STATE_HIDDEN" not in state


def put_console_away(desktop: VirtualDesktop, how: str, timeout: float) -> WindowInfo:
    """Waits for the settings window to open, then closes ("closed") or
    minimises ("minimised") it as the user does and gives the focus back to
    the user's window; returns the window as it was shown."""
    shown = shown_console(desktop)
    if how == "closed":
        desktop.close_window(shown.id)
    else:
        desktop.xdotool("windowminimize", "--sync", str(shown.id))
    wait_until(lambda: not console_shown(desktop), timeout, f"the console to be {how}")
    desktop.refocus()  # the user is back in their own window
    return shown


def wait_settled_panel(app, control: str) -> dict:
    """The control geometry of the panel shown once the start-up chain has run
    and the page has rebuilt its texts in the stored language (which must
    differ from the page's first language, Chinese)."""
    chain_end = app.wait_for_line("Machine ID initialized:", STARTUP_TIMEOUT, exact=False)
    since = next(i for i, line in enumerate(app.records(stream=None)) if line is chain_end)
    return wait_geometry(app, control, since)


def click_tab(desktop: VirtualDesktop, window: WindowInfo, n: int) -> None:
    """Clicks the middle of tab n (1 to 5) of the bar at the window's left edge."""
    x, y = tab_centre(n)
    desktop.xdotool("mousemove", "--window", str(window.id), str(x), str(y), "click", "1")


def tab_marker(window: WindowInfo, n: int) -> tuple[int, int]:
    """Screen point on the selected-tab marker at the bar's right edge, for tab n."""
    return window.x + TAB_WIDTH - 1, window.y + TAB_HEIGHT * (n - 1) + TAB_HEIGHT // 2


def notices(app, since: int = 0) -> list[Notice]:
    found = []
    for text in app.lines(since=since):
        if match := NOTICE.match(text):
            found.append(Notice(match.group(1), match.group(2)))
    return found


def wait_notice(app, since: int, severity: str, message: str) -> Notice:
    """The message area's next message after `since`; it must be the one expected."""
    line = app.wait_for_line("Notice (", bound(3.0), since=since, exact=False)
    notice = notices(app, since)[0]
    assert (notice.severity, notice.message) == (severity, message), \
        f"message area showed {notice} (line {line.text!r})"
    return notice
