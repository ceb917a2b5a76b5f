"""The measuring end of bench/latency.py: XTest input in, XDamage reports
of one window out, timed on one X connection of its own."""

from __future__ import annotations

import random
import select
import time
from dataclasses import dataclass, field

from Xlib import X, XK
from Xlib.ext import damage, xtest

# A window counts as at rest after this long without damage: longer than any
# animation frame interval, so an effect still running is never taken for rest.
QUIET_S = 0.15
# An effect that never settles (or a window that repaints all the time) gives
# up waiting for rest after this long; such events are counted as unsettled.
SETTLE_CAP_S = 5.0
# No damage this long after an injection: the event is counted as missed.
MISS_S = 1.0
# Damage counted with nobody touching anything: a window that repaints on its
# own would pass such repaints off as fast reactions.
IDLE_S = 3.0


class CannotMeasure(RuntimeError):
    pass


@dataclass
class Series:
    """Latencies of one kind of event for one program, in milliseconds."""

    samples: list[float] = field(default_factory=list)
    missed: int = 0
    unsettled: int = 0

    def percentile(self, p: float) -> float:
        ordered = sorted(self.samples)
        # Nearest rank: the smallest sample with at least p % at or below it.
        rank = max(1, -(-len(ordered) * p // 100))
        return ordered[int(rank) - 1]


class DamageProbe:
    """A connection of its own that injects input with XTest and hears the
    XDamage reports of one window (and, read and dropped, the keys of the
    presenter's window)."""

    def __init__(self, desktop, window: int):
        self.d = desktop.connect()
        for name in (damage.extname, xtest.extname):
            if not self.d.has_extension(name):
                self.d.close()
                raise CannotMeasure(f"the X server lacks the {name} extension")
        self.d.damage_query_version()
        self.window = self.d.create_resource_object("window", window)
        self.damage = self.window.damage_create(damage.DamageReportRawRectangles)
        self.root = self.d.screen().root
        self.notify = self.d.extension_event.DamageNotify
        self.d.sync()

    def read_keys_of(self, window: int) -> None:
        """Reads the keys typed into `window`, as the application that owns a
        focused window does. The X server hands a listen-only input hook (the
        RECORD extension, which both programs use) what it has gathered only
        when it writes to some client; with nobody reading the keys, a key
        would wait for an unrelated request of another client."""
        self.d.create_resource_object("window", window).change_attributes(
            event_mask=X.KeyPressMask | X.KeyReleaseMask)
        self.d.sync()

    def close(self) -> None:
        try:
            self.d.damage_destroy(self.damage)
            self.d.sync()
        finally:
            self.d.close()

    def _reports(self) -> int:
        """Damage reports of the window among what has arrived so far."""
        count = 0
        while self.d.pending_events():
            event = self.d.next_event()
            if event.type & 0x7f == self.notify and event.damage == self.damage:
                count += 1
        return count

    def _wait_readable(self, timeout: float) -> bool:
        readable, _, _ = select.select([self.d.fileno()], [], [], max(0.0, timeout))
        return bool(readable)

    def idle_reports(self, seconds: float) -> int:
        """Damage reports of the window while nobody touches anything."""
        self._reports()
        count = 0
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            if self._wait_readable(left):
                count += self._reports()
        return count

    def settle(self, not_before: float) -> bool:
        """Waits until `not_before` (monotonic) and until the window has had no
        damage for QUIET_S; False when it did not come to rest in time."""
        give_up = time.monotonic() + SETTLE_CAP_S
        quiet_since = time.monotonic()
        while True:
            if self._reports():
                quiet_since = time.monotonic()
            now = time.monotonic()
            if now >= not_before and now - quiet_since >= QUIET_S:
                return True
            if now >= give_up:
                return False
            wake = max(not_before, quiet_since + QUIET_S)
            self._wait_readable(min(wake, give_up) - now)

    def time_to_damage(self, inject) -> float | None:
        """Milliseconds from the flushed injection to the first damage report
        of the window, or None when none came within MISS_S."""
        self._reports()
        inject()
        self.d.flush()
        start = time.perf_counter()
        deadline = start + MISS_S
        while True:
            # A report may already wait in the queue (read along with a reply).
            arrived = time.perf_counter()
            if self._reports():
                return (arrived - start) * 1000
            left = deadline - time.perf_counter()
            if left <= 0 or not self._wait_readable(left):
                return None
            arrived = time.perf_counter()
            if self._reports():
                return (arrived - start) * 1000

    # -- input ----------------------------------------------------------------

    def move(self, x: int, y: int) -> None:
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y, root=self.root)
        self.d.sync()

    def button(self, event_type: int, number: int = 1) -> None:
        xtest.fake_input(self.d, event_type, number)

    def key(self, event_type: int, keycode: int) -> None:
        xtest.fake_input(self.d, event_type, keycode)

    def keycode(self, keysym_name: str) -> int:
        code = self.d.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        if not code:
            raise CannotMeasure(f"no keycode for {keysym_name}")
        return code


def run_series(probe: DamageProbe, count: int, gap_s: float, press, release,
               prepare=lambda: None) -> Series:
    """`count` events: each waits for rest (and gap_s since the previous
    one), prepares (moves the pointer), presses, times the first damage,
    then releases."""
    series = Series()
    previous = 0.0
    for _ in range(count):
        if not probe.settle(previous + gap_s):
            series.unsettled += 1
        prepare()
        previous = time.monotonic()
        latency = probe.time_to_damage(press)
        release()
        probe.d.flush()
        if latency is None:
            series.missed += 1
        else:
            series.samples.append(latency)
    return series


def click_series(probe: DamageProbe, area: tuple[int, int, int, int], count: int,
                 gap_s: float) -> Series:
    """Left clicks at points that vary a little inside `area` (x, y, w, h)."""
    x, y, w, h = area
    points = random.Random(7)
    margin = 20

    def prepare():
        probe.move(points.randint(x + margin, x + w - margin),
                   points.randint(y + margin, y + h - margin))

    return run_series(probe, count, gap_s, lambda: probe.button(X.ButtonPress),
                      lambda: probe.button(X.ButtonRelease), prepare)


def key_series(probe: DamageProbe, count: int, gap_s: float) -> Series:
    code = probe.keycode("a")
    return run_series(probe, count, gap_s, lambda: probe.key(X.KeyPress, code),
                      lambda: probe.key(X.KeyRelease, code))


# Long enough for an echo that fades in over half a second to be whole.
SHOWN_S = 0.6


def shown_key_series(probe: DamageProbe, count: int, gap_s: float) -> Series:
    """Presses of "a" while Shift is held and its echo shows in full: how
    long a visible echo takes to change (a bubble that fades in from nothing
    shows its first pixels a frame after the press)."""
    shift, code = probe.keycode("Shift_L"), probe.keycode("a")

    def prepare():
        probe.key(X.KeyPress, shift)
        probe.d.flush()
        probe.settle(time.monotonic() + SHOWN_S)

    def release():
        probe.key(X.KeyRelease, code)
        probe.key(X.KeyRelease, shift)

    return run_series(probe, count, gap_s, lambda: probe.key(X.KeyPress, code), release,
                      prepare)
