#!/usr/bin/env python3
"""No two files of a batched target define the same file-local name.

The libraries and the unit tests compile in batches of files (CMakeLists.txt): the files of
a batch become one translation unit, where a name each of two files keeps to itself is one
name defined twice. Which files share a batch changes as files come and go, so the rule is
kept per target: a name a .cpp file keeps to itself is defined by no other file of its target
on any system the target is built for. The files CMakeLists.txt compiles alone are left out.

A name a file keeps to itself, at namespace scope: a static function or variable; anything in
an anonymous namespace; a const or constexpr variable (neither inline nor extern); a class,
struct, union, enum (with the values of a plain enum) or type alias defined in the .cpp file;
a macro the file defines (and does not undefine). A type alias declared alike in two files is no clash: C++ lets an
alias be declared again as the same type. universal-ctags reads the files.

Prints each clash as "name: file:line, file:line (target)" and fails when there is one.

    tests/unity_names.py [source tree]
"""
import json
import os
import re
import subprocess
import sys
from collections import defaultdict

# Names that clash today and are known to be harmless, with why; empty when there are none.
ALLOWED = {
    # gtest prints a test's parameter through the PrintTo beside its type; each file's takes
    # its own type, so in one batch they are overloads of which each call finds its own.
    "PrintTo": "gtest's printer of a parameter type",
}

CTAGS_KINDS = "cdefgstuv"  # class macro enumerator function enum struct typedef union variable
TYPE_KINDS = {"class", "struct", "union", "enum", "typedef"}
# static or const first, then the type, then the name and its value or size: no "(" before it.
UNDEF = re.compile(r"\s*#\s*undef\s+(\w+)")
COLUMN_ZERO_VARIABLE = re.compile(r"(?:static|constexpr|const)\b[^=;({/]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{|;)")


def cpp_files(root, folder):
    found = []
    for directory, _, names in os.walk(os.path.join(root, folder)):
        found += [os.path.relpath(os.path.join(directory, n), root) for n in names if n.endswith(".cpp")]
    return sorted(found)


def compiled_alone(root):
    """The files CMakeLists.txt keeps out of the batches."""
    alone = set()
    for cmake in ("CMakeLists.txt", "tests/CMakeLists.txt"):
        path = os.path.join(root, cmake)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as cmake_file:
            text = cmake_file.read()
        for call in re.finditer(r"set_source_files_properties\s*\(([^)]*)\)", text):
            if "SKIP_UNITY_BUILD_INCLUSION" in call.group(1):
                base = os.path.dirname(cmake)
                alone |= {os.path.normpath(os.path.join(base, f)) for f in re.findall(r"\S+\.cpp", call.group(1))}
    return alone


def side_filter(files, left_out):
    return [f for f in files if not re.search(r"_(%s)\.cpp$" % left_out, f)]


def targets(root):
    """(target, system) -> its batched files, as CMakeLists.txt and tests/CMakeLists.txt list them."""
    runtime = cpp_files(root, "src/runtime")
    engine = [f for d in sorted(os.listdir(os.path.join(root, "src")))
              if d != "runtime" and os.path.isdir(os.path.join(root, "src", d))
              for f in cpp_files(root, os.path.join("src", d))]
    tests = [f for f in cpp_files(root, "tests") if f.endswith("_test.cpp")] + cpp_files(root, "tests/support")
    browser_runtime = side_filter(runtime, "windows|x11|fontconfig")
    # In the browser a _browser side stands in for the POSIX side of the same concern.
    browser_runtime = [f for f in browser_runtime
                       if not (f.endswith("_posix.cpp") and f[:-len("_posix.cpp")] + "_browser.cpp" in runtime)]
    sets = {
        ("zora_runtime", "Linux"): side_filter(runtime, "windows|browser"),
        ("zora_runtime", "Windows"): side_filter(runtime, "posix|x11|fontconfig|browser"),
        ("zora_runtime", "the browser"): browser_runtime,
        ("zora_engine", "Linux and Windows"): side_filter(engine, "browser"),
        ("zora_engine", "the browser"): side_filter(engine, "native"),
        ("orbix_tests", "Linux"): side_filter(tests, "windows"),
        ("orbix_tests", "Windows"): side_filter(tests, "posix"),
    }
    alone = compiled_alone(root)
    return {key: [f for f in files if f not in alone] for key, files in sets.items()}


def kept_to_itself(tag, enum_scopes):
    """Whether the ctags tag names something its file keeps to itself, at namespace scope."""
    kind, name = tag["kind"], tag["name"]
    scope, scope_kind = tag.get("scope", ""), tag.get("scopeKind", "namespace")
    properties = tag.get("properties", "").split(",")
    if kind == "macro":
        return True
    if kind == "enumerator":
        # A plain enum's values belong to the scope around it; an enum class keeps its own.
        return scope_kind == "enum" and scope in enum_scopes
    if scope_kind != "namespace":
        return False  # a member, or something inside a function
    if kind == "function" and re.fullmatch(r"[A-Z][A-Z0-9_]*", name):
        return False  # a macro's use, such as TEST(Suite, Name)
    if kind in TYPE_KINDS or "__anon" in scope or "static" in properties:
        return True
    if kind == "variable" and "inline" not in properties:
        declaration = tag.get("pattern", "").split(name)[0]
        return re.search(r"\b(const|constexpr)\b", declaration) is not None and "extern" not in declaration
    return False


def local_names(root, files):
    """file -> {(name, line, how an alias reads)} of the names each file keeps to itself."""
    command = ["ctags", "--output-format=json", "--language-force=C++", "--kinds-C++=" + CTAGS_KINDS,
               "--fields=+nKZSe", "--fields-C++=+{properties}", "--extras=+F", "-o", "-", "-L", "-"]
    out = subprocess.run(command, cwd=root, input="\n".join(files), capture_output=True, encoding="utf-8",
                         errors="replace", check=True)
    tags = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    # The plain enums at namespace scope, whose values are names of that scope.
    enum_scopes = {(t["scope"] + "::" if t.get("scope") else "") + t["name"]
                   for t in tags if t["kind"] == "enum" and "scopedenum" not in t.get("properties", "")
                   and t.get("scopeKind", "namespace") == "namespace"}
    names = defaultdict(set)
    for tag in tags:
        if kept_to_itself(tag, enum_scopes):
            # How an alias reads tells two declarations of one alias from two aliases.
            alike = tag["pattern"] if tag["kind"] == "typedef" else None
            names[tag["path"]].add((tag["name"], tag["line"], alike))
    # ctags loses a variable whose value starts with a braced temporary ("constexpr int64_t
    # kHalf = int64_t{1} << 31;" names nothing). Namespaces do not indent here, so a static
    # or constant variable whose definition starts a line is at namespace scope.
    for f in files:
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as source:
            lines = source.read().splitlines()
        # A macro undefined after its use stays in its file.
        undefined = {m.group(1) for m in map(UNDEF.match, lines) if m}
        names[f] = {n for n in names[f] if n[0] not in undefined}
        for number, line in enumerate(lines, 1):
            found = COLUMN_ZERO_VARIABLE.match(line)
            if found and found.group(1) not in ("struct", "class", "union", "enum") and \
                    not line.rstrip().endswith("\\") and not re.search(r"\b(extern|inline)\b", line):
                names[f].add((found.group(1), number, None))
    return names


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    try:
        subprocess.run(["ctags", "--version"], capture_output=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        print("universal-ctags is not installed (scripts/install-deps.sh --tests installs it)")
        return 1
    sets = targets(root)
    names = local_names(root, sorted({f for files in sets.values() for f in files}))
    clashes = {}
    for (target, system), files in sets.items():
        where = defaultdict(dict)
        readings = defaultdict(set)
        for f in files:
            for name, line, alike in names.get(f, ()):
                where[name].setdefault(f, line)
                readings[name].add(alike)
        for name, places in where.items():
            same_alias = len(readings[name]) == 1 and None not in readings[name]
            if len(places) > 1 and name not in ALLOWED and not same_alias:
                key = (name, tuple(sorted(places.items())), target)
                clashes.setdefault(key, []).append(system)
    for (name, places, target), systems in sorted(clashes.items()):
        print("%s: %s (%s, batched on %s)" % (name, ", ".join("%s:%d" % p for p in places), target,
                                              " and ".join(systems)))
    if clashes:
        print("a name a file keeps to itself must be unique in its target: rename one of them")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
