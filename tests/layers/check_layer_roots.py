#!/usr/bin/env python3
"""Checks that each layer's library sees only the folders it may include.

Compiles one-line sources (-fsyntax-only) with the very command the build
gives a source of each layer (read from compile_commands.json), from a folder
outside src/: a permitted include must compile, a wrong one must stop at
"file not found".
  check_layer_roots.py <build folder>
"""

import concurrent.futures
import json
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

CORE, PLATFORM, APP = "tovik_layer_core", "tovik_layer_platform", "tovik_layer_app"
SHARED, SETTINGS, OVERLAY = ("tovik_layer_pages_shared", "tovik_layer_pages_settings",
                             "tovik_layer_pages_overlay")

# (layer, include, found): one header of each folder, written both ways.
ROWS = [
    (CORE, '"core/Result.h"', True),
    (CORE, '<core/Result.h>', True),
    (CORE, '"core/AppConfig.h"', True),  # the generated core/AppVersion.h
    (CORE, '"platform/Services.h"', False),
    (CORE, '"pages/shared/Settings.h"', False),
    (CORE, '"app/PngEncoder.h"', False),
    (CORE, '<app/PngEncoder.h>', False),
    (PLATFORM, '"core/Result.h"', True),
    (PLATFORM, '"platform/Services.h"', True),
    (PLATFORM, '<platform/Services.h>', True),
    (PLATFORM, '"pages/shared/Settings.h"', False),
    (PLATFORM, '"app/PngEncoder.h"', False),
    (PLATFORM, '<app/PngEncoder.h>', False),
    # Found: ".." climbs out of the linked folder. scripts/check-layers
    # refuses it (tests/layers/fixtures).
    (PLATFORM, '"platform/../app/PngEncoder.h"', True),
    (SHARED, '"core/Result.h"', True),
    (SHARED, '"pages/shared/Settings.h"', True),
    (SHARED, '"platform/Services.h"', False),
    (SHARED, '"pages/settings/EchoPause.h"', False),
    (SHARED, '"pages/overlay/Notice.h"', False),
    (SHARED, '<app/PngEncoder.h>', False),
    (SETTINGS, '"core/Result.h"', True),
    (SETTINGS, '"pages/shared/Settings.h"', True),
    (SETTINGS, '"pages/settings/EchoPause.h"', True),
    (SETTINGS, '"pages/overlay/Notice.h"', False),
    (SETTINGS, '<pages/overlay/Notice.h>', False),
    (SETTINGS, '"platform/Services.h"', False),
    (SETTINGS, '"app/PngEncoder.h"', False),
    (OVERLAY, '"pages/shared/Settings.h"', True),
    (OVERLAY, '"pages/overlay/Notice.h"', True),
    (OVERLAY, '"pages/settings/EchoPause.h"', False),
    (OVERLAY, '"platform/Services.h"', False),
    (OVERLAY, '<app/PngEncoder.h>', False),
    (APP, '"app/PngEncoder.h"', True),
    (APP, '"platform/Services.h"', True),
    (APP, '"pages/settings/EchoPause.h"', True),
    (APP, '"pages/overlay/Notice.h"', True),
]


def layer_commands(build):
    """One compile command of each layer, as a list of words."""
    commands = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
        match = re.search(r"CMakeFiles/([^/]+)\.dir/", " ".join(words))
        if match and match.group(1) not in commands:
            commands[match.group(1)] = (entry["directory"], entry["file"], words)
    return commands


def syntax_command(words, source, fixture):
    command, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MT", "-MF"):
            skip = True
        elif word not in ("-c", "-MD"):
            command.append(fixture if word == source else word)
    return command + ["-fsyntax-only"]


def check(number, row, commands, scratch):
    layer, include, found = row
    directory, source, words = commands[layer]
    fixture = scratch / f"include{number}.cpp"
    fixture.write_text(f"#include {include}\n")
    run = subprocess.run(syntax_command(words, source, str(fixture)), cwd=directory,
                         capture_output=True, text=True)
    path = include[1:-1]
    missing = f"'{path}' file not found" in run.stderr or f"{path}: No such file" in run.stderr
    if found and run.returncode != 0:
        return f"{layer}: #include {include} should compile\n{run.stderr}"
    if not found and not (run.returncode != 0 and missing):
        return f"{layer}: #include {include} should not be found\n{run.stderr}"
    return None


def main():
    build = pathlib.Path(sys.argv[1])
    commands = layer_commands(build)
    absent = sorted({layer for layer, _, _ in ROWS} - commands.keys())
    if absent:
        print(f"check_layer_roots: no compile command for {', '.join(absent)}")
        return 1
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        runs = [pool.submit(check, number, row, commands, pathlib.Path(scratch))
                for number, row in enumerate(ROWS)]
        failures = [run.result() for run in runs if run.result()]
    for failure in failures:
        print(failure)
    print(f"check_layer_roots: {len(ROWS)} includes, {len(failures)} wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
