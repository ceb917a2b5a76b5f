"""The Debian package as a user gets it: installed with dpkg, the installed
program shows its boards and tray icon when started by its path and from its
menu entry, and removing the package leaves nothing of it in /usr.

Installs into the system, so it runs only as root on a Debian system. The
package is $TOVIK_DEB when set (scripts/test builds it first), otherwise built
here with scripts/package. A machine that already has a tovik package is left
alone (skipped). Dependencies that the installation pulled in are removed again.
"""

from __future__ import annotations

import configparser
import os
import shlex
import shutil
import struct
import subprocess
from dataclasses import dataclass
from pathlib import Path

import pytest

from boards import close_console, move_to, tovik_window_count, wait_ready
from screen import is_white, not_desktop
from tovikapp import REPO, STARTUP_TIMEOUT, TovikApp, bound
from tray import tray_icons, wait_for_tray_icon

PACKAGE = "tovik"
INSTALLED = Path("/usr/bin/tovik")
APP_ID = "com.zelkat.tovik"
DESKTOP_ENTRY = Path(f"/usr/share/applications/{APP_ID}.desktop")
HICOLOR = Path("/usr/share/icons/hicolor")
BUS_INTERFACE = Path("/usr/share/dbus-1/interfaces/com.zelkat.Tovik.xml")
ICON_SIZES = [16, 32, 48, 64, 128, 256, 512]
MONITOR_WIDTH = 1920
# Building the package from scratch is a full Release build.
PACKAGE_BUILD_TIMEOUT = 3600

pytestmark = [
    pytest.mark.skipif(shutil.which("dpkg") is None,
                       reason="dpkg is missing: the package installs only on Debian and its kin"),
    pytest.mark.skipif(os.geteuid() != 0, reason="installing a package needs root"),
]


def run(argv: list[str], timeout: float = 600) -> subprocess.CompletedProcess:
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    return subprocess.run(argv, env=env, capture_output=True, text=True, timeout=timeout)


def package_status(name: str) -> str:
    """dpkg's status of a package ("installed", "config-files", ...); "" when unknown."""
    result = run(["dpkg-query", "-W", "-f=${db:Status-Status}", name])
    return result.stdout.strip() if result.returncode == 0 else ""


def installed_packages() -> set[str]:
    result = run(["dpkg-query", "-W", "-f=${Package}:${Architecture} ${db:Status-Status}\n"])
    return {line.split()[0] for line in result.stdout.splitlines()
            if line.endswith(" installed")}


def install(deb: Path) -> None:
    """dpkg -i; when dependencies are missing, apt fetches them and finishes."""
    if run(["dpkg", "-i", str(deb)]).returncode == 0:
        return
    result = run(["apt-get", "install", "-y", "--no-install-recommends", str(deb.resolve())])
    assert result.returncode == 0, f"apt-get install failed:\n{result.stdout}\n{result.stderr}"


def purge(packages: list[str]) -> None:
    if packages:
        result = run(["dpkg", "--purge", *packages])
        assert result.returncode == 0, f"dpkg --purge failed:\n{result.stdout}\n{result.stderr}"


@dataclass
class Installation:
    deb: Path
    listing: list[str]  # dpkg -L, taken right after installing


@pytest.fixture(scope="module")
def deb() -> Path:
    given = os.environ.get("TOVIK_DEB")
    if given:
        assert Path(given).is_file(), f"TOVIK_DEB={given} is not a file"
        return Path(given)
    result = subprocess.run([str(REPO / "scripts" / "package")], capture_output=True,
                            text=True, timeout=PACKAGE_BUILD_TIMEOUT)
    assert result.returncode == 0, f"scripts/package failed:\n{result.stderr[-4000:]}"
    return Path(result.stdout.strip().splitlines()[-1])


@pytest.fixture(scope="module")
def installed(deb):
    if package_status(PACKAGE) not in ("", "not-installed"):
        pytest.skip("a tovik package is on this machine already; installing this one "
                    "and removing it would change the machine")
    before = installed_packages()
    try:
        install(deb)
        listing = run(["dpkg", "-L", PACKAGE]).stdout.splitlines()
        yield Installation(deb, listing)
    finally:
        if package_status(PACKAGE) not in ("", "not-installed"):
            purge([PACKAGE])
        # Dependencies apt had to fetch go as well: the machine is as it was.
        purge(sorted(installed_packages() - before))


def png_size(path: Path) -> tuple[int, int]:
    header = path.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", header[16:24])


def desktop_entry(path: Path) -> configparser.SectionProxy:
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def exec_argv(entry: configparser.SectionProxy) -> list[str]:
    """The command of a desktop entry's Exec key as a launcher runs it with no
    files: field codes dropped, "%%" as "%"."""
    argv = []
    for word in shlex.split(entry["Exec"]):
        if len(word) == 2 and word[0] == "%" and word[1] != "%":
            continue
        argv.append(word.replace("%%", "%"))
    return argv


def command(env: dict, option: str) -> None:
    """Hands `option` to the running copy through the installed program."""
    done = subprocess.run([str(INSTALLED), option], env=env, timeout=STARTUP_TIMEOUT,
                          capture_output=True, text=True)
    assert (done.returncode, done.stderr) == (0, ""), (option, done)


def toggle_drawing(app, env: dict, screen, region, shown: bool) -> None:
    mark = app.mark()
    command(env, "--toggle-drawing")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    if shown:
        screen.wait_for(region, lambda s: s.count(is_white) >= 1000, bound(1.0), "the tool bar")
    else:
        screen.wait_for(region, lambda s: s.count(not_desktop) == 0, bound(1.0),
                        "the tool bar to go")


def run_installed(binary: Path, desktop, profile, artefacts, name: str, screen=None) -> None:
    """Starts the installed program, sees its boards and tray icon, drives the
    drawing sheet from the command line when given a screen, quits it with
    --quit."""
    env = profile.env(desktop.env())
    app = TovikApp(env, artefacts, name, binary=binary).start()
    try:
        wait_ready(app, desktop)
        wait_for_tray_icon(desktop)
        assert Path(os.readlink(f"/proc/{app.pid}/exe")) == INSTALLED
        if screen is not None:
            # The sheet opens on the monitor under the pointer: the second one.
            close_console(desktop)
            move_to(desktop, MONITOR_WIDTH + 700, 600)
            toolbar = (MONITOR_WIDTH + MONITOR_WIDTH // 2 - 150, 20, 300, 20)
            toggle_drawing(app, env, screen, toolbar, shown=True)
            toggle_drawing(app, env, screen, toolbar, shown=False)
        command(env, "--quit")
        assert app.wait_exit(STARTUP_TIMEOUT) == 0
        assert app.lines("stderr") == []
        assert tovik_window_count(desktop) == 0
        assert tray_icons(desktop) == []
    finally:
        app.stop()


def test_package_puts_its_files_under_usr(installed):
    listing = installed.listing
    assert [path for path in listing if path != "/." and not path.startswith("/usr")] == []
    expected = [
        str(INSTALLED),
        str(DESKTOP_ENTRY),
        f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
        f"{HICOLOR}/scalable/apps/{APP_ID}.svg",
        "/usr/share/man/man1/tovik.1.gz",
        "/usr/share/doc/tovik/copyright",
        "/usr/share/doc/tovik/changelog.gz",
        "/usr/share/doc/tovik/OFL.txt",
        str(BUS_INTERFACE),
    ] + [f"{HICOLOR}/{size}x{size}/apps/{APP_ID}.png" for size in ICON_SIZES]
    assert [path for path in expected if path not in listing or not Path(path).is_file()] == []
    for size in ICON_SIZES:
        assert png_size(HICOLOR / f"{size}x{size}/apps/{APP_ID}.png") == (size, size)
    assert os.access(INSTALLED, os.X_OK)
    # The interface file the program answers introspection with.
    assert BUS_INTERFACE.read_bytes() == (REPO / "packaging/dbus/com.zelkat.Tovik.xml").read_bytes()
    # The menu entry's icon is the one installed.
    assert desktop_entry(DESKTOP_ENTRY)["Icon"] == APP_ID
    # Library dependencies come from the binary; the plugin and fonts by name.
    depends = run(["dpkg-deb", "-f", str(installed.deb), "Depends"]).stdout
    for needed in ("libqt6widgets6", "qt6-qpa-plugins", "fonts-noto-cjk"):
        assert needed in depends, depends
    recommends = run(["dpkg-deb", "-f", str(installed.deb), "Recommends"]).stdout
    assert "fonts-firacode" in recommends, recommends


def test_installed_program_shows_boards_and_tray(installed, desktop, profile, artefacts, screen):
    run_installed(INSTALLED, desktop, profile, artefacts, "installed", screen)


def test_menu_entry_starts_the_installed_program(installed, desktop, profile, artefacts):
    argv = exec_argv(desktop_entry(DESKTOP_ENTRY))
    program = shutil.which(argv[0], path=desktop.env()["PATH"])
    assert program and Path(program).resolve() == INSTALLED, (argv, program)
    assert argv[1:] == [], f"the menu entry passes arguments: {argv}"
    run_installed(Path(program), desktop, profile, artefacts, "menu-entry")


def test_removal_leaves_nothing_in_usr(installed):
    paths = [Path(p) for p in installed.listing if p.startswith("/usr")]
    files = [p for p in paths if p.is_file() or p.is_symlink()]
    folders = [p for p in paths if p.is_dir() and not p.is_symlink()]
    assert str(INSTALLED) in map(str, files)

    result = run(["dpkg", "--purge", PACKAGE])
    assert result.returncode == 0, result.stderr
    assert package_status(PACKAGE) in ("", "not-installed")
    assert [str(p) for p in files if p.exists() or p.is_symlink()] == []
    # A folder may stay only while another package still owns it.
    assert [str(p) for p in folders
            if p.exists() and run(["dpkg-query", "-S", str(p)]).returncode != 0] == []
