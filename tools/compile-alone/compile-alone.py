#!/usr/bin/env python3
"""Checks that every source and header of the game compiles on its own.

The unity build glues a dozen files into one translation unit, so a file that forgets an include still builds
there as long as an earlier file of its batch had it; the fuzz build (one file per unit) then breaks. This runs
the compiler with -fsyntax-only over each file with the flags the build gives it (read from the build folder's
compile_commands.json), and over each header wrapped in a one-line unit, so a missing include fails where it
is written. The test suites' precompiled header is left out: a file names what it uses.

  compile-alone.py --build build --changed   files changed since the merge base with main (quick, for `make test`)
  compile-alone.py --build build --all       every file of the build (for the fuzz and sanitizer builds)
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE_SUFFIXES = {".cpp", ".cc", ".c"}
HEADER_SUFFIXES = {".h", ".hpp"}
CHECKED_FOLDERS = ("src", "tests", "fuzz", "bench", "tools")
UNITY_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def strip_output_and_pch(argv, source):
    """The compile line without its output, its input and the precompiled header."""
    out = []
    i = 0
    while i < len(argv):
        a = argv[i]
        nxt = argv[i + 1] if i + 1 < len(argv) else ""
        if a in ("-o", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if a in ("-c", "-MD", "-MMD", "-Winvalid-pch") or a == source:
            i += 1
            continue
        if a == "-include" and "cmake_pch" in nxt:
            i += 2
            continue
        if a == "-Xclang" and nxt in ("-include-pch", "-include") and i + 3 < len(argv) and "cmake_pch" in argv[i + 3]:
            i += 4
            continue
        out.append(a)
        i += 1
    return out


def load_flags(build):
    """Maps each file of the repository the build compiles to (folder, compile line without input)."""
    db = json.loads((build / "compile_commands.json").read_text())
    flags = {}
    for entry in db:
        argv = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        unit = Path(entry["directory"], entry["file"]).resolve()
        base = strip_output_and_pch(argv, entry["file"])
        members = [unit]
        if "Unity" in unit.parts and unit.name.startswith("unity_"):
            members = [Path(m).resolve() for m in UNITY_INCLUDE.findall(unit.read_text())]
        for member in members:
            if ROOT in member.parents:
                flags[member] = (entry["directory"], base)
    return flags


def flags_for_header(header, flags):
    """A header takes the flags of its own source, else of a source in its folder or the nearest above it."""
    for suffix in SOURCE_SUFFIXES:
        if header.with_suffix(suffix) in flags:
            return flags[header.with_suffix(suffix)]
    folder = header.parent
    while folder != ROOT.parent:
        near = sorted(f for f in flags if f.parent == folder)
        if near:
            return flags[near[0]]
        folder = folder.parent
    return None


def git(*args):
    return subprocess.run(["git", "-C", str(ROOT), *args], capture_output=True, text=True)


def tracked_files():
    listed = git("ls-files", "--", *CHECKED_FOLDERS).stdout.split()
    return [ROOT / f for f in listed]


def changed_files():
    """Files changed (committed or not) since this branch left main, plus new files not yet added."""
    for ref in ("origin/main", "main"):
        base = git("merge-base", "HEAD", ref)
        if base.returncode == 0:
            break
    else:
        print("compile-alone: no main branch to compare with; nothing to check")
        return []
    names = git("diff", "--name-only", base.stdout.strip(), "--", *CHECKED_FOLDERS).stdout.split()
    names += git("ls-files", "--others", "--exclude-standard", "--", *CHECKED_FOLDERS).stdout.split()
    return [ROOT / n for n in names]


def check(job):
    path, (directory, base) = job
    if path.suffix in HEADER_SUFFIXES:
        cmd = base + ["-fsyntax-only", "-x", "c++", "-"]
        unit = f'#include "{path}"\n'
    else:
        cmd = base + ["-fsyntax-only", str(path)]
        unit = None
    run = subprocess.run(cmd, cwd=directory, input=unit, capture_output=True, text=True)
    return path, run.returncode, run.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, type=Path, help="build folder with compile_commands.json")
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--all", action="store_true", help="every source and header")
    which.add_argument("--changed", action="store_true", help="files changed since the merge base with main")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    flags = load_flags(args.build.resolve())
    candidates = tracked_files() if args.all else changed_files()
    jobs = []
    for path in sorted(set(p.resolve() for p in candidates)):
        if not path.is_file():
            continue
        if path.suffix in SOURCE_SUFFIXES and path in flags:
            jobs.append((path, flags[path]))
        elif path.suffix in HEADER_SUFFIXES:
            found = flags_for_header(path, flags)
            if found:
                jobs.append((path, found))
    if not jobs:
        print("compile-alone: no changed source or header to check")
        return 0

    failed = []
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, code, err in pool.map(check, jobs):
            if code != 0:
                failed.append(path)
                print(f"--- {path.relative_to(ROOT)} does not compile on its own:\n{err}", file=sys.stderr)
    print(f"compile-alone: {len(jobs) - len(failed)} of {len(jobs)} files compile on their own")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
