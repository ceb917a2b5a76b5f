"""The settings file written at the first start, and the global drawing
shortcut that toggles the board under the pointer at its release."""

import json

from Xlib import X

from boards import REFRESH_LOG, wait_started
from tovikapp import STARTUP_TIMEOUT, bound

# The bus log, with the key names of the desktop hook's events.
BUS_DEBUG = {"QT_LOGGING_RULES": "tovik.bus.debug=true", "TOVIK_LOG_KEYS": "1"}
GRAVE_KEYCODE = 49  # the key left of 1, US layout


def locale_env(lang: str) -> dict:
    # An empty LC_ALL or LC_MESSAGES counts as unset: LANG decides.
    return {"LANG": lang, "LC_ALL": "", "LC_MESSAGES": ""}


def settings_file(profile):
    return profile.data / "com.zelkat.tovik" / "settings.bin"


def ready(app, desktop):
    """Started, and the settings page's start-up chain has run to its end."""
    wait_started(app, desktop)
    app.wait_for_line("Machine ID initialized:", STARTUP_TIMEOUT, exact=False)


EXPECTED_FIRST_FILE = """{
  "settings": {
    "theme": "auto",
    "autoStart": false,
    "minimizeToTray": true,
    "language": "de-DE",
    "mouse": {
      "enableClickEffect": true,
      "clickEffectType": "ripple",
      "scale": 1,
      "speed": 1,
      "pointerHighlight": "off",
      "highlightColor": "rgba(255,220,0,0.45)",
      "highlightRadius": 28,
      "spotlightShortcut": ""
    },
    "keyboard": {
      "enableKeyboardEcho": true,
      "enableClickEcho": true,
      "preview": false,
      "scale": 1,
      "fgColor": "rgba(190,255,255,1.0)",
      "bgColor": "rgba(0,0,0,0.5)",
      "offsetX": 0,
      "offsetY": 0,
      "echoStyle": "held",
      "historySeconds": 2.5,
      "labelStyle": "names",
      "onlyShortcuts": false,
      "enableWheelEcho": false,
      "pauseEchoShortcut": "",
      "excludedApps": [
        "keepassxc",
        "1password",
        "bitwarden",
        "enpass",
        "pinentry",
        "pinentry-gtk-2",
        "pinentry-qt",
        "gcr-prompter",
        "polkit-gnome-authentication-agent-1",
        "polkit-kde-authentication-agent-1",
        "polkit-mate-authentication-agent-1",
        "lxpolkit",
        "ssh-askpass",
        "SshAskpass",
        "gnome-ssh-askpass",
        "ksshaskpass",
        "seahorse-ssh-askpass"
      ],
      "echoMonitors": "all",
      "echoPosition": "bottom"
    },
    "drawing": {
      "toggleShortcut": "Alt+`",
      "zoomShortcut": "Ctrl+Alt+Z",
      "zoomFactor": 2,
      "timerShortcut": "",
      "timerMinutes": 10
    }
  }
}"""


def test_first_start_stores_the_system_language_and_later_starts_keep_it(
        desktop, start_tovik, profile):
    first = start_tovik(locale_env("de_DE.UTF-8"))
    ready(first, desktop)
    assert "Detected system locale: de_DE" in first.lines()
    assert settings_file(profile).read_text().strip() == EXPECTED_FIRST_FILE
    first.stop()

    second = start_tovik(locale_env("fr_FR.UTF-8"))
    ready(second, desktop)
    assert not any(line.startswith("Detected system locale") for line in second.lines())
    stored = json.loads(settings_file(profile).read_text())
    assert stored["settings"]["language"] == "de-DE"


def test_shortcut_toggles_the_board_under_the_pointer_at_release(desktop, start_tovik):
    app = start_tovik(BUS_DEBUG)
    ready(app, desktop)
    desktop.xdotool("mousemove", "2500", "300")

    mark = app.mark()
    desktop.xdotool("keydown", "alt", "keydown", "grave")
    app.wait_for_line('event key-press -> all: {"key":"BackQuote"}', bound(2.0), since=mark)
    # Held down: nothing toggles yet.
    app.wait_for_line('event shortcut-event -> console: {"shortcut":"Alt+`","state":"Pressed"}',
                      bound(2.0), since=mark)
    assert "切换绘图模式" not in app.lines(since=mark)

    desktop.xdotool("keyup", "grave", "keyup", "alt")
    app.wait_for_line("Toggling window: motion-board-1", bound(2.0), since=mark)
    app.wait_for_line("event toggle-cursor-events -> motion-board-1: null", bound(2.0), since=mark)
    lines = app.lines(since=mark)
    assert lines.count("切换绘图模式") == 1
    assert "Mouse position: (2500, 300)" in lines
    assert "Mouse is on monitor 1" in lines
    assert lines.index('event shortcut-event -> console: {"shortcut":"Alt+`","state":"Released"}') \
        < lines.index("切换绘图模式")
    toggles = [line for line in lines if line.startswith("event toggle-cursor-events")]
    assert toggles == ["event toggle-cursor-events -> motion-board-1: null"]


def test_shortcut_held_by_another_client_is_refused_and_the_app_runs_on(desktop, start_tovik):
    other = desktop.connect()
    try:
        other.screen().root.grab_key(GRAVE_KEYCODE, X.Mod1Mask, True,
                                     X.GrabModeAsync, X.GrabModeAsync)
        other.sync()

        app = start_tovik({"QT_LOGGING_RULES": REFRESH_LOG})
        ready(app, desktop)
        refusal = app.wait_for_line("Failed to initialize shortcut:", bound(2.0),
                                    stream="stderr", exact=False)
        assert "another application" in refusal.text
        mark = app.mark()
        app.wait_for_line("Motion boards refresh completed", bound(2.0), since=mark)
        assert app.running()
    finally:
        other.close()
