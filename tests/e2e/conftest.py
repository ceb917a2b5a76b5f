"""Fixtures of the end-to-end suite: a private virtual desktop, a private
profile and the real Tovik binary.

Each test's output (Tovik's stdout/stderr, screenshots) goes to
build/e2e/<test name>/ (or $TOVIK_E2E_ARTEFACTS/<test name>/).
"""

from __future__ import annotations

import os
import re
import shutil
import sys
import tempfile
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

from desktop import THREE_MONITORS, TWO_MONITORS, VirtualDesktop  # noqa: E402
from tovikapp import REPO, Profile, TovikApp, tovik_binary  # noqa: E402


@pytest.fixture(scope="session")
def artefacts_root() -> Path:
    root = Path(os.environ.get("TOVIK_E2E_ARTEFACTS", REPO / "build" / "e2e"))
    root.mkdir(parents=True, exist_ok=True)
    return root


@pytest.fixture
def artefacts(request, artefacts_root) -> Path:
    folder = artefacts_root / re.sub(r"[^A-Za-z0-9_.-]+", "_", request.node.name)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


@pytest.fixture(scope="session", autouse=True)
def _binary_exists():
    if not tovik_binary().exists():
        pytest.exit(f"{tovik_binary()} does not exist; build first (scripts/build)", 2)


def _session_desktop(artefacts_root: Path, name: str, monitors):
    workdir = artefacts_root / name
    shutil.rmtree(workdir, ignore_errors=True)
    desktop = VirtualDesktop(monitors, workdir=workdir, focus_window=True)
    desktop.start()
    return desktop


@pytest.fixture(scope="session")
def _two_monitor_desktop(artefacts_root):
    desktop = _session_desktop(artefacts_root, "desktop-2", TWO_MONITORS)
    yield desktop
    desktop.stop()


@pytest.fixture(scope="session")
def _three_monitor_desktop(artefacts_root):
    desktop = _session_desktop(artefacts_root, "desktop-3", THREE_MONITORS)
    yield desktop
    desktop.stop()


def _per_test(desktop: VirtualDesktop):
    desktop.check_alive()
    desktop.reset_monitors()
    yield desktop
    # Tests may change the monitors; the next one starts from the default.
    desktop.reset_monitors()


@pytest.fixture
def desktop(_two_monitor_desktop):
    """The shared two-monitor desktop (1920x1080 at 0,0 and 1920,0)."""
    yield from _per_test(_two_monitor_desktop)


@pytest.fixture
def desktop3(_three_monitor_desktop):
    """A three-monitor desktop (1920x1080 at 0,0, 1920,0 and 3840,0)."""
    yield from _per_test(_three_monitor_desktop)


@pytest.fixture
def profile():
    # Short paths: the runtime folder holds a Unix socket (108-byte limit).
    root = Path(tempfile.mkdtemp(prefix="tovik-"))
    yield Profile(root)
    shutil.rmtree(root, ignore_errors=True)


@pytest.fixture
def start_tovik(desktop, profile, artefacts):
    """Starts Tovik on a desktop (default: the two-monitor one) with a profile
    (default: the test's own). Every copy is stopped at teardown."""
    apps: list[TovikApp] = []

    def start(extra_env: dict | None = None, *, on: VirtualDesktop | None = None,
              user: Profile | None = None, name: str | None = None,
              arguments: tuple[str, ...] = ()) -> TovikApp:
        target = on or desktop
        env = (user or profile).env(target.env(), extra_env)
        app = TovikApp(env, artefacts, name or f"tovik-{len(apps)}", arguments=arguments)
        apps.append(app)
        return app.start()

    yield start
    for app in apps:
        app.stop()


@pytest.fixture
def editor_focused(desktop):
    """The desktop's ordinary window has the focus before and after the test:
    keys reach the input hook promptly only then, and drawing mode or clicks
    take the focus away."""
    desktop.refocus()
    yield
    desktop.refocus()


@pytest.fixture
def screen(desktop, artefacts):
    """Fast reads of screen regions, saved into the test's artefacts."""
    from screen import Screen
    with Screen(desktop, artefacts) as s:
        yield s
