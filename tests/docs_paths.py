#!/usr/bin/env python3
"""The file names a design text mentions stay true: every name in backticks that is a path
(it has a "/" or a file ending) exists in the repository. A path is taken from the
repository's root; a bare file name must exist somewhere in it. Prints each name that does
not, as file:line, and fails then; fails too when a text names no path at all, which would
mean this script no longer finds them.

    tests/docs_paths.py <repository root> <markdown file>...
"""
import re
import sys
from pathlib import Path

ENDINGS = (".h", ".cpp", ".sh", ".py", ".md", ".txt", ".cmake", ".js", ".html")
PATHLIKE = re.compile(r"^[A-Za-z0-9_.][A-Za-z0-9_./-]*$")


def is_path(name):
    return PATHLIKE.match(name) and ("/" in name or name.endswith(ENDINGS))


def main():
    root = Path(sys.argv[1]).resolve()
    names_in_tree = {p.name for p in root.rglob("*")
                     if not any(part in (".git", "build") for part in p.relative_to(root).parts)}
    problems = []
    for text in sys.argv[2:]:
        markdown = Path(text)
        mentioned = 0
        for number, line in enumerate(markdown.read_text(encoding="utf-8").splitlines(), 1):
            for name in re.findall(r"`([^`]+)`", line):
                if not is_path(name):
                    continue
                mentioned += 1
                found = (root / name).exists() if "/" in name else name in names_in_tree
                if not found:
                    problems.append(f"{text}:{number}: `{name}` does not exist")
        if mentioned == 0:
            problems.append(f"{text}: names no file at all")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
