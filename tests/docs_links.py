#!/usr/bin/env python3
"""Every relative link of the README and the manual leads somewhere: the file (or folder)
it names exists, and a #section names a heading of that Markdown file, as the code host
turns headings into anchors. Prints each link that does not, as file:line, and fails then.

    tests/docs_links.py [repository root]
"""
import re
import sys
from pathlib import Path

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def anchors(path):
    """The anchors of a Markdown file's headings: lower case, punctuation dropped, spaces
    made hyphens, a repeated heading numbered from -1."""
    seen = {}
    found = set()
    for _, line in prose_lines(path.read_text(encoding="utf-8")):
        heading = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not heading:
            continue
        slug = re.sub(r"[^\w\- ]", "", heading.group(1).strip().lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        found.add(slug if count == 0 else f"{slug}-{count}")
    return found


def broken_links(markdown, root):
    problems = []
    for number, line in prose_lines(markdown.read_text(encoding="utf-8")):
        # Inline code is no link, even when it looks like one.
        for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):   # https:, mailto:
                continue
            name, _, section = target.partition("#")
            linked = (markdown.parent / name).resolve() if name else markdown.resolve()
            where = f"{markdown.relative_to(root)}:{number}: {target}"
            if not linked.exists():
                problems.append(f"{where}: no such file")
            elif section and linked.suffix == ".md" and section not in anchors(linked):
                problems.append(f"{where}: {linked.name} has no heading #{section}")
    return problems


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent).resolve()
    files = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    problems = [p for markdown in files for p in broken_links(markdown, root)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
