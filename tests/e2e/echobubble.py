"""What the echo bubble looks like on the test desktop, and where it sits
in its place at the bottom of a monitor."""

from screen import near, not_desktop

MONITOR_WIDTH, MONITOR_HEIGHT = 1920, 1080

# The bubble: half-transparent black on the desktop blue, and its light cyan text.
bubble_background = near((16, 48, 80), 14)


def bubble_text(rgb):
    r, g, b = rgb
    return r >= 150 and g >= 220 and b >= 220


def shows_bubble(shot):
    return shot.count(bubble_background) >= 2000 and shot.count(bubble_text) >= 50


def shows_nothing(shot):
    return shot.count(not_desktop) == 0


def row_region(monitor_x, top):
    # The bubble is centred 32 px left of the monitor's centre.
    cx = monitor_x + MONITOR_WIDTH // 2 - 32
    return cx - 150, top, 301, 70


def bubble_region(monitor_x):
    # Above the bottom centre: the row's bottom is 80 px up.
    return row_region(monitor_x, MONITOR_HEIGHT - 80 - 70)
