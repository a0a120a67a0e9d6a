#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT
"""What the AppStream validator cannot see from one metainfo file: that the desktop entry it
launches is the project's (packaging/ID.desktop), starting the program the metainfo says it
provides, and that each screenshot it names lies in docs/ at the size it states.

    check_metainfo.py SOURCE_DIR

Prints every fault and exits 1 if there is one."""

import pathlib
import struct
import sys
import urllib.parse
import xml.etree.ElementTree as ElementTree

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(path: pathlib.Path) -> tuple[int, int] | None:
    """Width and height from the PNG header, or None for a file that is no PNG."""
    with path.open("rb") as image:
        head = image.read(24)
    if len(head) < 24 or not head.startswith(PNG_SIGNATURE) or head[12:16] != b"IHDR":
        return None
    width, height = struct.unpack(">II", head[16:24])
    return width, height


def desktop_entry(path: pathlib.Path) -> dict[str, str]:
    """The keys of the [Desktop Entry] group."""
    entry: dict[str, str] = {}
    group = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip()
        elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            entry[key.strip()] = value.strip()
    return entry


def launch_faults(root: ElementTree.Element, source: pathlib.Path, name: str) -> list[str]:
    faults = []
    desktop_id = root.findtext("./launchable[@type='desktop-id']", default="")
    component_id = root.findtext("./id", default="")
    if desktop_id != f"{component_id}.desktop":
        faults.append(f"{name}: launches {desktop_id!r}, not the desktop entry of its id {component_id!r}")
    desktop = source / "packaging" / desktop_id
    if not desktop_id or not desktop.is_file():
        return faults + [f"{name}: no desktop entry packaging/{desktop_id}"]
    command = desktop_entry(desktop).get("Exec", "").split(" ")[0]
    binaries = [binary.text for binary in root.findall("./provides/binary")]
    if command not in binaries:
        faults.append(f"{name}: packaging/{desktop_id} starts {command!r}, the metainfo provides {binaries}")
    return faults


def screenshot_faults(root: ElementTree.Element, source: pathlib.Path, name: str) -> list[str]:
    faults = []
    images = root.findall("./screenshots/screenshot/image")
    if not images:
        faults.append(f"{name}: no screenshot")
    for image in images:
        url = (image.text or "").strip()
        file = source / "docs" / pathlib.PurePosixPath(urllib.parse.urlparse(url).path).name
        if not file.is_file():
            faults.append(f"{name}: screenshot {url} is not in docs/")
            continue
        stated = (int(image.get("width", "0")), int(image.get("height", "0")))
        actual = png_size(file)
        if actual != stated:
            faults.append(f"{name}: {file.relative_to(source)} is {actual}, the metainfo says {stated}")
    return faults


def main() -> int:
    source = pathlib.Path(sys.argv[1])
    files = sorted((source / "share" / "metainfo").glob("*.metainfo.xml"))
    faults = [] if files else ["share/metainfo: no metainfo file"]
    for path in files:
        root = ElementTree.parse(path).getroot()
        name = str(path.relative_to(source))
        faults += launch_faults(root, source, name) + screenshot_faults(root, source, name)
    for fault in faults:
        print(f"FAIL: {fault}")
    if faults:
        return 1
    print(f"{len(files)} metainfo files: desktop entries, programs and screenshots agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
