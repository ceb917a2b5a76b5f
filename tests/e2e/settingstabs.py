"""Driving the settings window's tabs as a user: a click on a tab of the
vertical bar, then the page's "Control geometry:" debug line (enabled by
CONSOLE_DEBUG) for where the panel's named controls are on the screen."""

from __future__ import annotations

import json

from boards import console
from desktop import VirtualDesktop, wait_until
from tovikapp import STARTUP_TIMEOUT, bound

# The console's debug lines on. (A language is best chosen with a stored
# setting: a LANG naming a locale the system lacks leaves the process in the
# C locale, whose window titles xdotool cannot match.)
CONSOLE_DEBUG = {"QT_LOGGING_RULES": "tovik.console.debug=true"}
TAB_WIDTH, TAB_HEIGHT = 96, 72


def tab_centre(n: int) -> tuple[int, int]:
    """Client coordinates of the middle of tab n (1 to 5)."""
    return TAB_WIDTH // 2, TAB_HEIGHT * (n - 1) + TAB_HEIGHT // 2


def wait_geometry(app, control: str, since: int) -> dict:
    """The first geometry line after `since` that names `control`: global
    [x, y, width, height] by object name."""
    def find():
        for text in app.lines(since=since):
            if text.startswith("Control geometry:") and f'"{control}"' in text:
                return json.loads(text.partition(":")[2])
        return None
    return wait_until(find, bound(3.0), f"the geometry of {control}")


def open_tab(app, desktop: VirtualDesktop, n: int, control: str) -> dict:
    """Clicks tab n of the shown settings window and waits until the panel
    has placed `control`; gives the panel's geometry line."""
    window = wait_until(lambda: (info := console(desktop)) and info.viewable and info,
                        STARTUP_TIMEOUT, "the settings window")
    mark = app.mark()
    desktop.xdotool("mousemove", "--window", str(window.id), *map(str, tab_centre(n)),
                    "click", "1")
    return wait_geometry(app, control, mark)


def centre(geometry: dict, control: str) -> tuple[int, int]:
    x, y, width, height = geometry[control]
    return x + width // 2, y + height // 2


def click(desktop: VirtualDesktop, point: tuple[int, int]) -> None:
    desktop.xdotool("mousemove", str(point[0]), str(point[1]), "click", "1")
