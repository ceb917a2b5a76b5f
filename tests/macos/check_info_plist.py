#!/usr/bin/env python3
"""Reads back the macOS bundle's Info.plist and checks what Finder, Launch
Services and the privacy prompts take from it against the application's own
constants (src/core/AppConfig.h) and the project version, which is also the
version the program shows (its constant is generated from it).

usage: check_info_plist.py <Info.plist> <source root> <project version> <deployment target>
"""
import plistlib
import re
import sys
from pathlib import Path


def app_config(root):
    text = (root / "src/core/AppConfig.h").read_text(encoding="utf-8")
    return dict(re.findall(r'inline const QString (k\w+) = QStringLiteral\("([^"]*)"\)', text))


def problems(plist, root, project_version, deployment_target):
    config = app_config(root)
    found = []

    def expect(key, wanted):
        if plist.get(key) != wanted:
            found.append(f"{key} is {plist.get(key)!r}, expected {wanted!r}")

    expect("CFBundleIdentifier", config["kIdentifier"])
    expect("CFBundleName", config["kProductName"])
    expect("CFBundleShortVersionString", project_version)
    expect("CFBundleVersion", project_version)
    expect("CFBundlePackageType", "APPL")
    expect("LSUIElement", True)  # a menu-bar accessory: no Dock icon, no menu bar
    expect("NSHighResolutionCapable", True)

    if not plist.get("CFBundleExecutable"):
        found.append("CFBundleExecutable is empty")
    icon = root / "assets/icons" / str(plist.get("CFBundleIconFile", ""))
    if not icon.is_file() or icon.read_bytes()[:4] != b"icns":
        found.append(f"CFBundleIconFile does not name an .icns in assets/icons: {icon.name!r}")
    if not re.fullmatch(r"\d+\.\d+(\.\d+)?", str(plist.get("LSMinimumSystemVersion", ""))):
        found.append(f"LSMinimumSystemVersion is {plist.get('LSMinimumSystemVersion')!r}")
    # The system the binary is built for, "14" written "14.0".
    wanted = deployment_target if "." in deployment_target else deployment_target + ".0"
    expect("LSMinimumSystemVersion", wanted)
    for key in ("NSAccessibilityUsageDescription", "NSInputMonitoringUsageDescription"):
        if len(str(plist.get(key, "")).split()) < 5:
            found.append(f"{key} does not say why in words")
    for key, value in plist.items():
        if isinstance(value, str) and re.search(r"@\w+@|\$\{", value):
            found.append(f"{key} keeps a template placeholder: {value!r}")
    return found


def main():
    path, root, project_version = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    deployment_target = sys.argv[4]
    with path.open("rb") as file:
        plist = plistlib.load(file)
    found = problems(plist, root, project_version, deployment_target)
    for problem in found:
        print(f"{path}: {problem}", file=sys.stderr)
    if not found:
        print(f"{path}: {len(plist)} keys as expected")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
