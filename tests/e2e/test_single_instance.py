"""One running copy per user: later starts hand over and end."""

import os
import resource
import shutil
import socket
import struct
import subprocess
import tempfile
import time
from pathlib import Path

import pytest

from boards import REFRESH_LOG, board, tovik_window_count, wait_started
from desktop import wait_until
from tovikapp import STARTUP_TIMEOUT, bound, tovik_binary


def test_second_start_exits_without_a_window(desktop, start_tovik):
    first = start_tovik({"QT_LOGGING_RULES": REFRESH_LOG})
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
    copies = [start_tovik({"QT_LOGGING_RULES": REFRESH_LOG}, name=f"copy-{i}")
              for i in range(10)]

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


# -- the folder of the lock ----------------------------------------------------

LOCK = "com.zelkat.tovik.lock"


def nobody_uid() -> int:
    import pwd
    return pwd.getpwnam("nobody").pw_uid


@pytest.fixture
def short_tmp():
    # Short: the folder will hold a Unix socket (108-byte path limit).
    root = Path(tempfile.mkdtemp(prefix="tv-"))
    yield root
    shutil.rmtree(root, ignore_errors=True)


@pytest.mark.parametrize("case", ["runtime dir 0755", "tmp folder of another user",
                                  "tmp lock is a link"])
def test_lock_stays_out_of_folders_others_can_reach(desktop, start_tovik, short_tmp, case):
    tmp_path = short_tmp
    tmp = tmp_path / "tmp"
    tmp.mkdir()
    fallback = tmp / f"tovik-{os.getuid()}"
    cache = tmp_path / "cache"
    env = {"TMPDIR": str(tmp), "XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": str(cache)}
    planted = tmp_path / "planted"
    if case == "runtime dir 0755":
        runtime = tmp_path / "runtime"
        runtime.mkdir(mode=0o755)
        os.chmod(runtime, 0o755)
        env["XDG_RUNTIME_DIR"] = str(runtime)
    elif case == "tmp folder of another user":
        if os.getuid() != 0:
            pytest.skip("needs root to give a folder to another user")
        # Set up by another user, open to all: whoever holds its lock would
        # be handed every later copy's arguments and working directory.
        fallback.mkdir()
        os.chmod(fallback, 0o777)
        os.chown(fallback, nobody_uid(), -1)
    else:
        fallback.mkdir(mode=0o700)
        os.chmod(fallback, 0o700)
        (fallback / LOCK).symlink_to(planted)

    app = start_tovik(env)
    wait_started(app, desktop)
    assert app.running()
    if case == "runtime dir 0755":
        # Left as it was, unused; the private folder under TMPDIR instead.
        assert oct(runtime.stat().st_mode & 0o777) == oct(0o755)
        assert not (runtime / LOCK).exists()
        assert (fallback / LOCK).is_file()
        assert any(str(runtime) in line for line in app.lines("stderr"))
    elif case == "tmp folder of another user":
        assert list(fallback.iterdir()) == []
        assert fallback.stat().st_uid == nobody_uid()
        warning = [line for line in app.lines("stderr") if str(fallback) in line]
        assert warning, app.lines("stderr")
        # The guard holds all the same, in the user's own cache folder: a
        # second start hands over and ends instead of running beside it.
        assert not any("single-instance guard off" in line for line in app.lines("stderr"))
        own = cache / f"tovik-{os.getuid()}"
        assert (own / LOCK).is_file()
        assert oct(own.stat().st_mode & 0o777) == oct(0o700)
        second = start_tovik(env, name="second")
        assert second.wait_exit(bound(2.0)) == 0
        assert app.running()
    else:
        assert not planted.exists()
        assert (fallback / LOCK).is_symlink()
        assert any("single-instance lock unavailable" in line for line in app.lines("stderr"))


# -- what other processes send -------------------------------------------------

SOCKET = "com.zelkat.tovik.sock"


def qt_string(text: str) -> bytes:
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def hand_over(arguments: list[str], folder: str = "/") -> bytes:
    """A later copy's message as the running copy reads it."""
    return (struct.pack(">I", len(arguments)) + b"".join(qt_string(a) for a in arguments)
            + qt_string(folder))


def connect_to(path: Path) -> socket.socket:
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    client.connect(str(path))
    return client


def test_a_flood_of_connections_leaves_the_socket_reachable(desktop, start_tovik, profile):
    app = start_tovik()
    wait_started(app, desktop)
    path = profile.runtime / SOCKET
    assert path.is_socket()
    # Few descriptors, as a user's many programs or a flood would leave it.
    resource.prlimit(app.pid, resource.RLIMIT_NOFILE, (128, 128))

    flood = []
    try:
        for _ in range(400):
            try:
                flood.append(connect_to(path))
            except OSError:
                break  # the backlog is full: what the flood can do is done
        time.sleep(bound(1.0))
        assert path.is_socket(), "the running copy's socket went away"
        assert app.running()
        assert any("copies sending at once" in line for line in app.lines("stderr"))
        open_now = len(os.listdir(f"/proc/{app.pid}/fd"))
        assert open_now < 128, open_now
    finally:
        for client in flood:
            client.close()

    # With the flood over, a command reaches it again.
    result = subprocess.run([str(tovik_binary()), "--quit"], env=profile.env(desktop.env()),
                            stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=STARTUP_TIMEOUT)
    assert result.returncode == 0, result.stderr
    assert app.wait_exit(STARTUP_TIMEOUT) == 0


def test_what_a_sender_writes_reaches_stderr_escaped_and_seldom(desktop, start_tovik, profile):
    app = start_tovik()
    wait_started(app, desktop)
    path = profile.runtime / SOCKET
    for i in range(200):
        with connect_to(path) as client:
            client.sendall(hand_over(["tovik", f"--\x1b[2J\x1b]0;owned\x07{i}"]))
            client.settimeout(bound(2.0))
            client.recv(16)  # answered: not taken
    wait_until(lambda: sum("ignored a message" in line for line in app.lines("stderr")) >= 10,
               bound(2.0), "the first warnings")
    time.sleep(0.5)
    errors = app.lines("stderr")
    ignored = [line for line in errors if "ignored a message from another copy" in line]
    assert 1 <= len(ignored) <= 10, ignored
    assert all("\x1b" not in line and "\x07" not in line for line in errors)
    assert "\\x1B[2J\\x1B]0;owned\\x07" in ignored[0], ignored[0]
    assert app.running()
