"""One running copy per user: later starts hand over and end."""

from boards import board, tovik_window_count, wait_started
from desktop import wait_until
from tovikapp import STARTUP_TIMEOUT, bound


def test_second_start_exits_without_a_window(desktop, start_tovik):
    first = start_tovik()
    wait_started(first, desktop)
    before = tovik_window_count(desktop)
    assert before == 3  # the console and two boards

    second = start_tovik()
    assert second.wait_exit(bound(2.0)) == 0
    assert second.lines() == []
    assert tovik_window_count(desktop) == before
    # The running copy goes on: its next pass still sees its own two boards.
    mark = first.mark()
    first.wait_for_line("Found 2 monitors and 2 existing windows", bound(2.0), since=mark)
    assert first.running()


def test_simultaneous_starts_leave_one_copy(desktop, start_tovik):
    copies = [start_tovik(name=f"copy-{i}") for i in range(10)]

    def nine_ended():
        return sum(not app.running() for app in copies) >= 9
    wait_until(nine_ended, STARTUP_TIMEOUT, "nine of ten copies to end", interval=0.1)

    ended = [app for app in copies if not app.running()]
    survivors = [app for app in copies if app.running()]
    assert [app.wait_exit(5.0) for app in ended] == [0] * len(ended)
    assert len(survivors) == 1
    survivor = survivors[0]
    wait_started(survivor, desktop)
    # A refresh pass later: still one copy and one set of windows.
    mark = survivor.mark()
    survivor.wait_for_line("Motion boards refresh completed", bound(2.0), since=mark)
    assert sum(app.running() for app in copies) == 1
    assert tovik_window_count(desktop) == 3
    for app in ended:
        assert not any(line.startswith("Creating window") for line in app.lines())


def test_killed_copy_does_not_block_the_next(desktop, start_tovik, profile):
    first = start_tovik()
    wait_started(first, desktop)
    first.kill()
    assert first.wait_exit(5.0) == -9
    wait_until(lambda: tovik_window_count(desktop) == 0, 5.0, "the killed copy's windows to go")
    # What the killed copy left behind in its runtime folder.
    leftovers = sorted(p.name for p in profile.runtime.iterdir())
    assert any(name.endswith(".sock") for name in leftovers), leftovers

    second = start_tovik()
    wait_started(second, desktop)
    assert second.running()

    # The new copy really is the running one: a further start hands over to it.
    third = start_tovik()
    assert third.wait_exit(bound(2.0)) == 0
    assert third.lines() == []
    assert second.running()
    assert board(desktop, 0) is not None
