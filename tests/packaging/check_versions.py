#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT
"""The project's version is set once, in CMake's project(); every other place that states it must
say the same: the newest entry of the Debian changelog, the releases of each AppStream metainfo
file (which repeat the changelog's history, newest first, with the same dates), what
`orbin32-dio --version` prints and the header of every manual page.

    check_versions.py VERSION SOURCE_DIR ORBIN32_DIO

Prints every difference and exits 1 if there is one."""

import email.utils
import pathlib
import re
import shlex
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# "orbin32 (1.0.0) unstable; urgency=medium" opens an entry,
# " -- Name <address>  Thu, 17 Dec 2026 06:00:00 +0000" closes it.
ENTRY_HEAD = re.compile(r"^\S+ \(([^)\s]+)\) ")
ENTRY_TRAILER = re.compile(r"^ -- .+?  (.+)$")


def changelog_releases(path: pathlib.Path) -> list[tuple[str, str]]:
    """(version, YYYY-MM-DD) of every changelog entry, newest first."""
    releases = []
    version = None
    for line in path.read_text(encoding="utf-8").splitlines():
        head = ENTRY_HEAD.match(line)
        if head:
            version = head.group(1)
            continue
        trailer = ENTRY_TRAILER.match(line)
        if trailer and version is not None:
            day = email.utils.parsedate_to_datetime(trailer.group(1)).date().isoformat()
            releases.append((version, day))
            version = None
    return releases


def metainfo_releases(path: pathlib.Path) -> list[tuple[str, str]]:
    """(version, date) of every release a metainfo file lists, in its order."""
    root = ElementTree.parse(path).getroot()
    return [(release.get("version", ""), release.get("date", ""))
            for release in root.findall("./releases/release")]


def man_page_version(path: pathlib.Path) -> str:
    """The fourth argument of the page's .TH line: "orbin32 VERSION"."""
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith(".TH "):
            fields = shlex.split(line)
            return fields[4] if len(fields) > 4 else ""
    return ""


def tool_version(program: str) -> str:
    result = subprocess.run([program, "--version"], capture_output=True, text=True, timeout=10,
                            check=False)
    return result.stdout


def differences(version: str, source: pathlib.Path, dio: str) -> list[str]:
    found = []
    changelog = changelog_releases(source / "packaging" / "changelog")
    if not changelog:
        found.append("packaging/changelog: no entry")
    elif changelog[0][0] != version:
        found.append(f"packaging/changelog: newest entry {changelog[0][0]}, not {version}")

    metainfo_files = sorted((source / "share" / "metainfo").glob("*.metainfo.xml"))
    if not metainfo_files:
        found.append("share/metainfo: no metainfo file")
    for path in metainfo_files:
        releases = metainfo_releases(path)
        if releases != changelog:
            found.append(f"{path.relative_to(source)}: releases {releases}, "
                         f"the changelog has {changelog}")

    printed = tool_version(dio)
    if printed != f"orbin32-dio {version}\n":
        found.append(f"orbin32-dio --version printed {printed!r}, not 'orbin32-dio {version}'")

    pages = sorted((source / "man").glob("*.1"))
    if not pages:
        found.append("man: no manual page")
    for page in pages:
        header = man_page_version(page)
        if header != f"orbin32 {version}":
            found.append(f"{page.relative_to(source)}: header says {header!r}, not 'orbin32 {version}'")
    return found


def main() -> int:
    version, source, dio = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3]
    found = differences(version, source, dio)
    for difference in found:
        print(f"FAIL: {difference}")
    if found:
        return 1
    print(f"version {version} everywhere: changelog, metainfo releases, orbin32-dio, manual pages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
