"""Text on the drawing sheet: T picks the text tool, a click places the
caret, what is typed shows in red where it was typed (digits and letters go
into the text rather than picking tools), Escape finishes it and Ctrl+Z takes
it away; the drawing shortcut still works while typing and keeps the text;
and clearing the sheet (Alt+Q, Enter) is undone by Ctrl+Z, which brings back
a stroke and a text, and redone by Ctrl+Y."""

import pytest

from boards import move_to, start_presenting
from screen import around, is_red, is_white
from test_whiteboard import (MONITOR_WIDTH, START, along, draw_stroke, enter_drawing,
                             leave_drawing, line_shown, sheet_empty, stroke_box)
from tovikapp import bound

pytestmark = pytest.mark.usefixtures("editor_focused")

# Below the stroke of test_whiteboard and left of the dialogs in the middle.
CLICK = (MONITOR_WIDTH + 300, 750)
# The default medium width sets text 32 px high: its first line is centred on
# the click and starts there.
TEXT_BOX = (CLICK[0] - 6, CLICK[1] - 30, 260, 60)


def text_box_at(dx=0):
    x, y, w, h = TEXT_BOX
    return x + dx, y, w, h


def red_columns(shot):
    """The x offsets within the shot that hold red."""
    return sorted({x - shot.x for x, _ in shot.where(is_red)})


def text_shown(shot):
    # Glyphs, not a caret: red spread over the width of all eight characters
    # (some 130 px), starting at the click.
    columns = red_columns(shot)
    return (shot.count(is_red) >= 300 and len(columns) >= 60
            and columns[0] <= 12 and columns[-1] >= 110)


def type_text(desktop, text):
    desktop.xdotool("type", "--delay", "30", text)


def test_typed_text_shows_where_it_was_typed_and_undoes(desktop, start_tovik, screen, artefacts):
    app = start_presenting(start_tovik, desktop)
    move_to(desktop, *CLICK)
    enter_drawing(app, desktop, screen, MONITOR_WIDTH)
    box = text_box_at()
    assert sheet_empty(screen.grab(*box))

    desktop.xdotool("key", "t")
    desktop.xdotool("click", "1")
    # Outside a text "4" and "2" would pick the line and the highlighter.
    type_text(desktop, "Tovik 42")
    typed = screen.wait_for(box, text_shown, bound(1.0), "the typed text in red")
    typed.save(artefacts / "1-typing.png")
    desktop.xdotool("key", "Escape")
    # Finished, the caret goes and the glyphs stay.
    done = screen.wait_for(box, lambda s: text_shown(s) and s.differences(typed) >= 20,
                           bound(1.0), "the finished text without its caret")
    done.save(artefacts / "2-finished.png")
    desktop.screenshot(artefacts / "2-finished-desktop.png")
    # Only there: nothing red on the same place of the other board, nor below.
    assert sheet_empty(screen.grab(*text_box_at(-MONITOR_WIDTH)))
    assert sheet_empty(screen.grab(CLICK[0] - 40, CLICK[1] + 40, 400, 200))

    desktop.xdotool("key", "ctrl+z")
    screen.wait_for(box, sheet_empty, bound(1.0), "the text to go on undo").save(
        artefacts / "3-undone.png")
    desktop.xdotool("key", "ctrl+y")
    screen.wait_for(box, text_shown, bound(1.0), "the text to come back on redo")

    # The digits went into the text and picked nothing: the text tool is still
    # on, so a drag draws no line but starts a text where it began.
    draw_stroke(desktop)
    type_text(desktop, "ok")
    desktop.xdotool("key", "Escape")
    near_start = (START[0] - 6, START[1] - 30, 60, 60)
    screen.wait_for(near_start, lambda s: s.count(is_red) >= 100, bound(1.0),
                    "a text where the drag began")
    shot = screen.grab(*stroke_box())
    shot.save(artefacts / "4-drag.png")
    assert not any(is_red(shot.rgb(*along(t))) for t in (0.4, 0.6, 0.8, 1.0)), \
        "the drag drew a line"


def test_clear_then_undo_restores_a_stroke_and_a_text(desktop, start_tovik, screen, artefacts):
    app = start_presenting(start_tovik, desktop)
    move_to(desktop, *START)
    enter_drawing(app, desktop, screen, MONITOR_WIDTH)
    stroke, text = stroke_box(), text_box_at()

    draw_stroke(desktop)
    screen.wait_for(stroke, line_shown, bound(1.0), "the stroke")
    desktop.xdotool("key", "t")
    move_to(desktop, *CLICK)
    desktop.xdotool("click", "1")
    type_text(desktop, "Clear me")
    screen.wait_for(text, text_shown, bound(1.0), "the text")
    # The drawing shortcut still works while a text is typed; the text stays.
    leave_drawing(app, desktop, screen, MONITOR_WIDTH)
    screen.wait_for(text, sheet_empty, bound(1.0), "the text to be hidden")
    enter_drawing(app, desktop, screen, MONITOR_WIDTH)
    screen.wait_for(text, text_shown, bound(1.0), "the text back with drawing mode")

    centre = around(MONITOR_WIDTH + MONITOR_WIDTH // 2, 540, 40)
    desktop.xdotool("key", "alt+q")
    screen.wait_for(centre, lambda s: s.count(is_white) >= 3000, bound(1.0),
                    "the question before clearing")
    desktop.xdotool("key", "Return")
    screen.wait_for(stroke, sheet_empty, bound(1.0), "the stroke to be cleared")
    screen.wait_for(text, sheet_empty, bound(1.0), "the text to be cleared").save(
        artefacts / "1-cleared.png")

    desktop.xdotool("key", "ctrl+z")
    screen.wait_for(stroke, line_shown, bound(1.0), "the stroke back on undo").save(
        artefacts / "2-stroke-back.png")
    screen.wait_for(text, text_shown, bound(1.0), "the text back on undo").save(
        artefacts / "2-text-back.png")

    desktop.xdotool("key", "ctrl+y")
    screen.wait_for(stroke, sheet_empty, bound(1.0), "the stroke cleared again on redo")
    screen.wait_for(text, sheet_empty, bound(1.0), "the text cleared again on redo")
