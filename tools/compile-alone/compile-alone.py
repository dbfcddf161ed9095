#!/usr/bin/env python3
"""Checks that every source and header of the game compiles on its own, and that changed files are formatted.

The unity build glues a dozen files into one translation unit, so a file that forgets an include still builds
there as long as an earlier file of its batch had it; the fuzz build (one file per unit) then breaks. This runs
the compiler with -fsyntax-only over each file with the flags the build gives it (read from the build folder's
compile_commands.json), and over each header wrapped in a one-line unit, so a missing include fails where it
is written. A header whose own source includes it first is checked by that source's run, and a source the build
compiles as a unit of its own (the benchmarks, the tools, the fuzz build's every file) is left to the build when
its object is newer than everything it read. The test suites' precompiled header is left out: a file names what
it uses.

Checking every file costs several CPU-seconds a file (over an hour of CPU for the whole tree), and a change to a
header that most files read makes most records stale again, so `make test` gives the check a time budget: the
changed files are always checked whole, and the budget's rest goes to the files that waited longest.

A file that passed is remembered with the headers it read, by their content: it is checked again only when
its text, one of those headers or its compile line changes. The record lies beside the compiler cache
($FORNALIA_COMPILE_ALONE_CACHE, else $XDG_CACHE_HOME or ~/.cache, in fornalia/compile-alone.json) and holds
paths relative to the source tree, so every clone and build folder of the machine shares it; a fresh machine
checks every file once.

  compile-alone.py --build build --all        every file of the build (the fuzz and sanitizer builds)
  compile-alone.py --build build --all --budget 180
                                              the same within about that many seconds (for `make test`): the files
                                              changed since the merge base with main first, then the ones checked
                                              longest ago; what is left is checked first by the next run
  compile-alone.py --build build --changed    files changed since the merge base with main
  compile-alone.py --format-changed           files changed since the merge base with main follow .clang-format
"""
import argparse
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE_SUFFIXES = {".cpp", ".cc", ".c"}
HEADER_SUFFIXES = {".h", ".hpp"}
CHECKED_FOLDERS = ("src", "tests", "fuzz", "bench", "tools")
UNITY_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
FIRST_DIRECTIVE = re.compile(r'^\s*#\s*(\w+)\s*(.*)$', re.M)
# -H lists every header the compiler opens, one a line, dots for the depth.
OPENED_HEADER = re.compile(r"^\.+ (.+)$", re.M)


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
    """Maps each file of the repository the build compiles to (folder, compile line without input), and each
    source the build compiles as a unit of its own, without the precompiled header, to its object file."""
    db = json.loads((build / "compile_commands.json").read_text())
    flags, own_units = {}, {}
    for entry in db:
        argv = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        unit = Path(entry["directory"], entry["file"]).resolve()
        base = strip_output_and_pch(argv, entry["file"])
        members = [unit]
        if "Unity" in unit.parts and unit.name.startswith("unity_"):
            members = [Path(m).resolve() for m in UNITY_INCLUDE.findall(unit.read_text())]
        elif "-o" in argv and not any("cmake_pch" in a for a in argv):
            own_units[unit] = argv[argv.index("-o") + 1]
        for member in members:
            if ROOT in member.parents:
                flags[member] = (entry["directory"], base)
    return flags, own_units


def built_alone(build, own_units):
    """The sources of own_units whose object file is newer than the source and every header it read, by the
    build tool's own record (ninja -t deps): the build compiled each of them on its own, as it is now, with the
    flags the check would use and more; checking them again would prove nothing new."""
    if not own_units or not (build / "build.ninja").is_file() or not shutil.which("ninja"):
        return set()
    run = subprocess.run(["ninja", "-C", str(build), "-t", "deps", *own_units.values()], capture_output=True,
                         text=True)
    if run.returncode != 0:
        return set()
    reads, current = {}, None
    for line in run.stdout.splitlines():
        if line and not line[0].isspace():
            target = line.split(": #deps", 1)[0]
            current = reads.setdefault(target, []) if ": #deps" in line else None
        elif current is not None and line.strip():
            current.append(line.strip())
    mtimes = {}

    def mtime(name):
        if name not in mtimes:
            try:
                mtimes[name] = (build / name).stat().st_mtime_ns
            except OSError:
                mtimes[name] = None
        return mtimes[name]

    done = set()
    for source, target in own_units.items():
        built = mtime(target)
        deps = reads.get(target)
        if built is None or not deps:
            continue
        times = [mtime(name) for name in deps]
        if all(t is not None and t <= built for t in times):
            done.add(source)
    return done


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
    # A copy of the sources without git (or without its history) has nothing to compare with: an empty answer
    # with a failing status, as git itself gives outside a repository.
    try:
        return subprocess.run(["git", "-C", str(ROOT), *args], capture_output=True, text=True)
    except OSError as error:
        return subprocess.CompletedProcess(["git", *args], 1, "", str(error))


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


def first_include(source):
    """The header a source's first preprocessor directive includes, resolved beside the source; None otherwise."""
    try:
        match = FIRST_DIRECTIVE.search(source.read_text(errors="replace"))
    except OSError:
        return None
    if not match or match.group(1) != "include":
        return None
    quoted = re.match(r'"([^"]+)"', match.group(2))
    if not quoted:
        return None
    # As the compiler looks: beside the source, then the include folders of the build.
    for folder in (source.parent, ROOT / "tests", ROOT / "src", ROOT):
        candidate = (folder / quoted.group(1)).resolve()
        if candidate.is_file():
            return candidate
    return None


def covered_by_own_source(header, flags):
    """Whether the header's own source includes it before anything else, so that checking the source checks it."""
    for suffix in SOURCE_SUFFIXES:
        source = header.with_suffix(suffix)
        if source in flags and first_include(source) == header:
            return True
    return False


def cache_file():
    explicit = os.environ.get("FORNALIA_COMPILE_ALONE_CACHE")
    if explicit:
        return Path(explicit)
    base = os.environ.get("XDG_CACHE_HOME") or str(Path.home() / ".cache")
    return Path(base) / "fornalia" / "compile-alone.json"


def tree_relative(name):
    """A path or text with the source tree's own place taken out, so that records match across clones."""
    return str(name).replace(str(ROOT), "<tree>")


class Stamps:
    """What a file read looks like now: our own files by their content, outside ones (system headers) by size and
    time, as they change only with a package."""

    def __init__(self):
        self.known = {}

    def __call__(self, name):
        if name not in self.known:
            path = Path(name)
            try:
                if ROOT in path.parents:
                    self.known[name] = hashlib.sha1(path.read_bytes()).hexdigest()
                else:
                    info = path.stat()
                    self.known[name] = f"{info.st_size}:{info.st_mtime_ns}"
            except OSError:
                self.known[name] = "missing"
        return self.known[name]


def flags_key(directory, base):
    return hashlib.sha1(tree_relative(json.dumps([directory, base])).encode()).hexdigest()


def check(job):
    path, (directory, base) = job
    if path.suffix in HEADER_SUFFIXES:
        cmd = base + ["-fsyntax-only", "-H", "-x", "c++", "-"]
        unit = f'#include "{path}"\n'
    else:
        cmd = base + ["-fsyntax-only", "-H", str(path)]
        unit = None
    run = subprocess.run(cmd, cwd=directory, input=unit, capture_output=True, text=True)
    opened = [str(Path(directory, name).resolve()) for name in OPENED_HEADER.findall(run.stderr)]
    messages = OPENED_HEADER.sub("", run.stderr)
    # -H ends with a list of headers that could take include guards: not ours to report.
    messages = messages.split("Multiple include guards may be useful for:")[0].strip()
    return path, (directory, base), run.returncode, messages, opened


def load_cache():
    try:
        return json.loads(cache_file().read_text())
    except (OSError, ValueError):
        return {}


def save_cache(passed, failed):
    """Adds what passed now to the record (as another run may have written it meanwhile) and drops what failed."""
    record = load_cache()
    record.update(passed)
    for name in failed:
        record.pop(name, None)
    target = cache_file()
    try:
        target.parent.mkdir(parents=True, exist_ok=True)
        temporary = target.with_name(f"{target.name}.{os.getpid()}.tmp")
        temporary.write_text(json.dumps(record))
        os.replace(temporary, target)
    except OSError as error:
        print(f"compile-alone: could not keep the record of passed files ({error})", file=sys.stderr)


def check_formatting():
    """Runs clang-format over the changed sources and headers; 0 when all of them follow .clang-format."""
    files = [p for p in changed_files() if p.is_file() and p.suffix in SOURCE_SUFFIXES | HEADER_SUFFIXES]
    if not files:
        print("format: no changed source or header to check")
        return 0
    formatter = shutil.which("clang-format")
    if not formatter:
        print("format: clang-format is missing (make deps installs it)", file=sys.stderr)
        return 1
    run = subprocess.run([formatter, "--dry-run", "--Werror", *map(str, files)], capture_output=True, text=True)
    if run.returncode != 0:
        wrong = sorted({line.split(":")[0] for line in run.stderr.splitlines() if ": error:" in line})
        for name in wrong:
            print(f"--- {Path(name).resolve().relative_to(ROOT)} does not follow .clang-format", file=sys.stderr)
        print("format: run clang-format -i on the files above", file=sys.stderr)
        return 1
    print(f"format: {len(files)} changed files follow .clang-format")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, help="build folder with compile_commands.json")
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--all", action="store_true", help="every source and header")
    which.add_argument("--changed", action="store_true", help="files changed since the merge base with main")
    which.add_argument("--format-changed", action="store_true", help="changed files follow .clang-format")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--budget", type=float, default=0,
                        help="with --all: seconds after which no unchanged file is started (0: no limit)")
    args = parser.parse_args()
    if args.format_changed:
        return check_formatting()
    if not args.build:
        parser.error("--build is needed to compile")

    flags, own_units = load_flags(args.build.resolve())
    compiled = built_alone(args.build.resolve(), own_units)
    candidates = tracked_files() if args.all else changed_files()
    jobs = []
    for path in sorted(set(p.resolve() for p in candidates)):
        if not path.is_file() or path in compiled:
            continue
        if path.suffix in SOURCE_SUFFIXES and path in flags:
            jobs.append((path, flags[path]))
        elif path.suffix in HEADER_SUFFIXES and not covered_by_own_source(path, flags):
            found = flags_for_header(path, flags)
            if found:
                jobs.append((path, found))
    if not jobs:
        print("compile-alone: no source or header to check")
        return 0

    # A file that passed before is checked again only when its compile line or something it read has changed.
    cache = load_cache()
    stamp = Stamps()
    remembered, to_check = 0, []
    for path, found in jobs:
        entry = cache.get(tree_relative(path))
        if (entry and entry["flags"] == flags_key(*found) and
                all(stamp(n.replace("<tree>", str(ROOT))) == s for n, s in entry["read"].items())):
            remembered += 1
        else:
            to_check.append((path, found))

    # Under a budget the changed files go first and are always checked; then the files that waited longest (never
    # checked, or stale since their last pass) until the time is up.
    must = set(p.resolve() for p in changed_files()) if args.all and args.budget > 0 else set()
    to_check.sort(key=lambda job: (job[0] not in must, cache.get(tree_relative(job[0]), {}).get("at", 0),
                                   str(job[0])))
    deadline = time.monotonic() + args.budget if args.budget > 0 else None

    def check_in_time(job):
        if deadline is not None and job[0] not in must and time.monotonic() > deadline:
            return job[0], job[1], None, "", []
        return check(job)

    failed, passed, waiting = [], {}, 0
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, found, code, err, opened in pool.map(check_in_time, to_check):
            if code is None:
                waiting += 1
                continue
            if code != 0:
                failed.append(path)
                print(f"--- {path.relative_to(ROOT)} does not compile on its own:\n{err}", file=sys.stderr)
            else:
                read = {tree_relative(path): stamp(str(path))}
                read.update((tree_relative(name), stamp(name)) for name in opened)
                passed[tree_relative(path)] = {"flags": flags_key(*found), "read": read, "at": time.time()}
    save_cache(passed, [tree_relative(path) for path in failed])
    print(f"compile-alone: {len(jobs) - len(failed) - waiting} of {len(jobs)} files compile on their own "
          f"({remembered} unchanged since they last passed; {len(compiled)} more the build compiled on their own)")
    if waiting:
        print(f"compile-alone: {waiting} files not reached within {args.budget:.0f} s; the next run checks them first")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
