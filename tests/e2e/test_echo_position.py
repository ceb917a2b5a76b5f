"""Where the boards show the echo: at the top of each monitor, beside the
pointer as it moves from one monitor to the other, and the wheel's bubble
only on the monitor that `echoMonitors` names, as a key's."""

import pytest

from boards import move_to, start_presenting, write_settings
from echobubble import bubble_region as bottom_region, row_region, shows_bubble, shows_nothing
from tovikapp import bound

# Between the pointer and the bubble beside it, across and down.
GAP = 24

pytestmark = pytest.mark.usefixtures("editor_focused")


def top_region(monitor_x):
    return row_region(monitor_x, 80)


def beside(x, y, left=False):
    """Where the bubble's box lies beside the pointer at x, y: right of and
    below it, or left of it near the monitor's right edge."""
    width, height = 200, 56
    return (x - GAP - width if left else x + GAP), y + GAP, width, height


def hold(desktop, key="a"):
    desktop.xdotool("keydown", key)


def release_and_wait(desktop, screen, regions, key="a"):
    desktop.xdotool("keyup", key)
    for region in regions:
        screen.wait_for(region, shows_nothing, bound(1.5), "the bubble to fade out")


def test_the_top_puts_the_bubble_below_the_top_edge(desktop, start_tovik, profile, screen,
                                                    artefacts):
    write_settings(profile, {"keyboard": {"echoPosition": "top"}})
    start_presenting(start_tovik, desktop)
    monitors = desktop.monitors()
    tops = [top_region(m.x) for m in monitors]
    bottoms = [bottom_region(m.x) for m in monitors]
    hold(desktop)
    try:
        for n, region in enumerate(tops):
            shot = screen.wait_for(region, shows_bubble, bound(1.0), f"the bubble at the top of {n}")
            shot.save(artefacts / f"top-{n}.png")
        for n, region in enumerate(bottoms):
            assert shows_nothing(screen.grab(*region)), f"a bubble at the bottom of monitor {n}"
    finally:
        release_and_wait(desktop, screen, tops)


def test_the_bubble_follows_the_pointer_across_monitors(desktop, start_tovik, profile, screen,
                                                        artefacts):
    write_settings(profile, {"keyboard": {"echoPosition": "pointer"}})
    start_presenting(start_tovik, desktop)
    first, second = desktop.monitors()[:2]
    near_first = (first.x + 600, first.y + 400)
    near_second = (second.x + 1000, second.y + 600)
    at_right_edge = (second.x + second.width - 20, second.y + 300)
    move_to(desktop, *near_first)
    assert shows_nothing(screen.grab(*beside(*near_first))), "a bubble before any key"
    hold(desktop)
    try:
        shot = screen.wait_for(beside(*near_first), shows_bubble, bound(1.0),
                               "the bubble beside the pointer on monitor 0")
        shot.save(artefacts / "beside-0.png")
        # The bubble is by the pointer, not in its place at the bottom.
        assert shows_nothing(screen.grab(*bottom_region(first.x))), "a bubble at the bottom of 0"

        # The key stays held: only the pointer moves, and the bubble with it.
        move_to(desktop, *near_second)
        shot = screen.wait_for(beside(*near_second), shows_bubble, bound(1.0),
                               "the bubble beside the pointer on monitor 1")
        shot.save(artefacts / "beside-1.png")
        screen.wait_for(beside(*near_first), shows_nothing, bound(1.0),
                        "the bubble to leave its first place")
        # The board without the pointer shows it where it always did.
        screen.wait_for(bottom_region(first.x), shows_bubble, bound(1.0),
                        "the bubble at the bottom of monitor 0")
        assert shows_nothing(screen.grab(*bottom_region(second.x))), "a bubble at the bottom of 1"

        # At the monitor's right edge the bubble turns to the pointer's left.
        move_to(desktop, *at_right_edge)
        shot = screen.wait_for(beside(*at_right_edge, left=True), shows_bubble, bound(1.0),
                               "the bubble left of the pointer at the right edge")
        shot.save(artefacts / "beside-edge.png")
    finally:
        release_and_wait(desktop, screen, [beside(*at_right_edge, left=True),
                                           bottom_region(first.x)])


# The wheel's bubble shows on the board under the pointer only.
def test_the_wheel_echo_shows_on_the_pointer_monitor_only(desktop, start_tovik, profile, screen,
                                                          artefacts):
    write_settings(profile, {"keyboard": {"enableWheelEcho": True, "echoMonitors": "pointer"}})
    first, second = desktop.monitors()[:2]
    # Over a user's window on each monitor: on the bare desktop the window
    # manager takes the wheel for switching desktops.
    other = desktop.spawn_window("Reader", second.x + 200, 100, 320, 200, (200, 180, 40))
    try:
        start_presenting(start_tovik, desktop)
        regions = [bottom_region(first.x), bottom_region(second.x)]
        for n, point in ((0, (200, 140)), (1, (second.x + 360, 200))):
            move_to(desktop, *point)
            desktop.xdotool("click", "5")
            shot = screen.wait_for(regions[n], shows_bubble, bound(1.0),
                                   f"the scroll bubble on monitor {n}")
            shot.save(artefacts / f"scroll-{n}.png")
            assert shows_nothing(screen.grab(*regions[1 - n])), \
                f"a scroll bubble on monitor {1 - n} with the pointer on {n}"
            # Shown for 0.6 s after the notch, then faded.
            screen.wait_for(regions[n], shows_nothing, bound(2.0), "the scroll bubble to go")
    finally:
        other.close()
