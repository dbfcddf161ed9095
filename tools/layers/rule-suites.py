#!/usr/bin/env python3
"""Names the test suites of the rules: the folders of tests/ whose code includes no scene.

A suite's files, and the test headers they include in turn (tests/support, another suite's fixture), are
followed include by include; a suite that reaches no header of a scene folder of src/ (anything outside engine,
platform, core and game) tests rules only. The build links such a suite against the rules library alone, so
a scene header that creeps into a rules test, or into a rule, stops its link.

  rule-suites.py SOURCE_DIR    prints "suite NAME" for each rules suite, "scenes NAME FILE -> HEADER ..." for
                               every other suite with the first chain of includes that reaches a scene header
                               (its files relative to tests/, the headers as written), then "read FILE" for
                               every file the answer rests on (the build reconfigures when one of them changes)
"""
import re
import sys
from pathlib import Path

RULE_FOLDERS = {"engine", "platform", "core", "game"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main():
    root = Path(sys.argv[1]).resolve()
    src, tests = root / "src", root / "tests"
    # The suites' include path: the including file's folder, then tests/, src/ and the source root.
    search = [tests, src, root]
    scene_of = {}  # file -> the includes that lead from it to a scene header, or None

    def resolve(header, including):
        for base in [including.parent] + search:
            candidate = (base / header).resolve()
            if candidate.is_file():
                return candidate
        return None

    def scene_chain(path, visiting):
        if path in scene_of:
            return scene_of[path]
        if path in visiting:
            return None
        visiting.add(path)
        found = None
        for header in INCLUDE.findall(path.read_text(errors="replace")):
            target = resolve(header, path)
            if target is None:
                continue
            if src in target.parents:
                if target.relative_to(src).parts[0] not in RULE_FOLDERS:
                    found = [header]
            elif tests in target.parents:
                further = scene_chain(target, visiting)
                if further:
                    found = [header] + further
            if found:
                break
        visiting.discard(path)
        scene_of[path] = found
        return found

    def test_files_reached(path, read):
        if path in read:
            return
        read.add(path)
        for header in INCLUDE.findall(path.read_text(errors="replace")):
            target = resolve(header, path)
            if target is not None and tests in target.parents:
                test_files_reached(target, read)

    read = set()
    for suite in sorted(p for p in tests.iterdir() if p.is_dir() and p.name != "support"):
        files = sorted(f.resolve() for f in suite.rglob("*") if f.suffix in (".cpp", ".h"))
        if not any(f.suffix == ".cpp" for f in files):
            continue
        chains = ((f, scene_chain(f, set())) for f in files)
        reached = next(((f, chain) for f, chain in chains if chain), None)
        if reached is None:
            print(f"suite {suite.name}")
            for f in files:
                test_files_reached(f, read)
        else:
            f, chain = reached
            print(f"scenes {suite.name} " + " -> ".join([str(f.relative_to(tests))] + chain))
            # Once that chain is cut, the suite may link the rules alone.
            test_files_reached(f, read)
    for f in sorted(read):
        print(f"read {f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
