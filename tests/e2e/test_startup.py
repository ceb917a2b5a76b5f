"""Starting without a usable display."""

import os

import pytest

from tovikapp import TovikApp


@pytest.mark.parametrize("display", [":99999", None], ids=["unreachable", "unset"])
def test_no_display_exits_with_status_1(profile, artefacts, display):
    base = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    if display is not None:
        base["DISPLAY"] = display
    app = TovikApp(profile.env(base), artefacts).start()
    assert app.wait_exit(10.0) == 1
    errors = app.lines("stderr")
    assert errors, "no error line"
    assert errors[0].startswith("Error running application: "), errors
    assert len(errors[0]) > len("Error running application: ")
    assert app.lines("stdout") == []
