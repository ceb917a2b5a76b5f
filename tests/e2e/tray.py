"""The system tray of the test desktop, seen from outside: Tovik's icon as
embedded in the tray host, its menu, and choosing an item.

The desktop's tray host is trayer (an XEmbed tray, no D-Bus): Qt embeds the
icon as a small window of Tovik's own inside trayer's panel. Menus are
override-redirect popup windows of Tovik's.
"""

from __future__ import annotations

from Xlib import X

from desktop import VirtualDesktop, WindowInfo, wait_until
from tovikapp import STARTUP_TIMEOUT

# How long a menu may take to open or close: no promise of Tovik's, so generous.
UI_TIMEOUT = 10.0

# The menu's items from the top, as keys reach them once the menu is open
# with no item active. The version item is disabled and never chosen, so the
# bottom items are counted from below.
ITEM_KEYS = {
    "show": ["Down"],
    "refresh_monitors": ["Down", "Down"],
    "pause_echo": ["Down", "Down", "Down"],
    "spotlight": ["Down"] * 4,
    "zoom": ["Down"] * 5,
    "break_timer": ["Down"] * 6,
    "timer_window": ["Down"] * 7,
    "website": ["Down"] * 8,
    "restart": ["Up", "Up"],
    "quit": ["Up"],
}


def _window_class(window) -> tuple[str, ...]:
    try:
        return tuple(window.get_wm_class() or ())
    except Exception:  # the window went away meanwhile
        return ()


def tray_host_running(desktop: VirtualDesktop) -> bool:
    """Whether a tray host owns the system tray selection of screen 0."""
    return bool(desktop.selection_owner("_NET_SYSTEM_TRAY_S0"))


def tray_host_panel(desktop: VirtualDesktop) -> int | None:
    """trayer's panel, the window in which tray icons are embedded."""
    d = desktop.connect()
    try:
        stack = list(d.screen().root.query_tree().children)
        while stack:
            window = stack.pop()
            if _window_class(window) == ("panel", "trayer"):
                return window.id
            try:
                stack.extend(window.query_tree().children)
            except Exception:
                pass
        return None
    finally:
        d.close()


def tray_icons(desktop: VirtualDesktop, program: str = "tovik") -> list[WindowInfo]:
    """The icons of one program embedded in the tray host's panel."""
    panel = tray_host_panel(desktop)
    if panel is None:
        return []
    d = desktop.connect()
    try:
        found, stack = [], [d.create_resource_object("window", panel)]
        while stack:
            window = stack.pop()
            try:
                children = window.query_tree().children
            except Exception:
                continue
            for child in children:
                if _window_class(child)[:1] == (program,):
                    found.append(child.id)
                else:
                    stack.append(child)
    finally:
        d.close()
    return [info for info in map(desktop.window_info, found) if info is not None]


def wait_for_tray_icon(desktop: VirtualDesktop, timeout: float = STARTUP_TIMEOUT) -> WindowInfo:
    def one_viewable():
        icons = [icon for icon in tray_icons(desktop) if icon.viewable]
        assert len(icons) <= 1, f"{len(icons)} Tovik icons in the tray"
        return icons[0] if icons else None
    return wait_until(one_viewable, timeout, "Tovik's icon in the tray")


def open_menus(desktop: VirtualDesktop, program: str = "tovik") -> list[WindowInfo]:
    """Viewable popup menus of the program: its override-redirect top-level
    windows apart from the boards, which are the only others it has."""
    d = desktop.connect()
    try:
        menus = []
        for child in d.screen().root.query_tree().children:
            try:
                attributes = child.get_attributes()
                if attributes.map_state != X.IsViewable or not attributes.override_redirect:
                    continue
                if _window_class(child)[:1] != (program,):
                    continue
                name = child.get_full_property(d.intern_atom("_NET_WM_NAME"),
                                               X.AnyPropertyType)
            except Exception:
                continue
            title = name.value.decode() if name is not None else ""
            if not title.startswith("Motion Board"):
                menus.append(child.id)
    finally:
        d.close()
    return [info for info in map(desktop.window_info, menus) if info is not None]


def click_tray_icon(desktop: VirtualDesktop, button: int = 1) -> WindowInfo:
    """Clicks Tovik's tray icon and waits for its menu; returns the menu.
    The pointer then leaves the menu, so that no item is active and the
    keys of ITEM_KEYS reach the items they name."""
    icon = wait_for_tray_icon(desktop)
    cx, cy = icon.x + icon.width // 2, icon.y + icon.height // 2
    desktop.xdotool("mousemove", str(cx), str(cy), "click", str(button))
    menu = wait_until(lambda: (menus := open_menus(desktop)) and menus[0], UI_TIMEOUT,
                      "the tray menu to open")
    desktop.xdotool("mousemove", str(menu.x - 200), str(menu.y - 200))
    return menu


def choose(desktop: VirtualDesktop, item: str) -> None:
    """Opens the tray menu with a left click and chooses the item by keyboard."""
    click_tray_icon(desktop)
    desktop.xdotool("key", "--delay", "50", *ITEM_KEYS[item], "Return")
    wait_until(lambda: not open_menus(desktop), UI_TIMEOUT, "the tray menu to close")
