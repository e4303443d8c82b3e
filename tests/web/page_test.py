#!/usr/bin/env python3
"""The browser build in headless Chromium: served from 127.0.0.1, the page loads the game
data with its progress bar, waits for a click (sound needs one), then shows the title; Space
starts sector 1. The player's settings (M mutes) and the editor's save (F9, F4 clears the
world, F11 saves it) are kept in the browser's storage: after a reload the page's files hold
them again. The page's downloads: the editor's world file only once its changes are saved,
and the replay of the game so far, which plays back identically in the same wasm under node.
Data sets from zips made here, chosen through the file picker: one with a path out of its
folder is refused whole; one without a data set, and one whose tile graphics list is
missing, show what the game itself says; a data set made on Windows (backslashes, its own
letter case) starts the game on it; then back to the shipped game. Prints the frame rate
the page reaches (requestAnimationFrame timing).

Usage: page_test.py BUILD_DIR [SHOTS_DIR]"""
import os
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

TITLE_COLOUR = "255,200,0"
REQUEST_COLOUR = "255,255,0"
HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "..", "demo")
SETTINGS = "/home/web_user/.config/orbix/orbix.conf"
EDITOR_WORLD = "/game/DEV/FDEVWORLD.dll"


def fail(message):
    print(f"FAIL (web page): {message}")
    sys.exit(1)


def count_colour(png, colour, fuzz="8%"):
    out = subprocess.run(
        ["convert", png, "-alpha", "off", "-fuzz", fuzz, "-fill", "black", "+opaque", f"rgb({colour})",
         "-fill", "white", "-opaque", f"rgb({colour})", "-colorspace", "gray",
         "-format", "%[fx:round(mean*w*h)]", "info:"], capture_output=True, text=True, check=True)
    return int(out.stdout.strip())


def differing_pixels(first, second):
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "4%", first, second, "null:"],
                         capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))


def frame_rate(browser):
    """The frames a second the page shows over three seconds (requestAnimationFrame)."""
    return browser.evaluate("""new Promise(done => {
        let frames = 0; const start = performance.now();
        function tick(now) { frames++; if (now - start < 3000) requestAnimationFrame(tick);
                             else done(frames * 1000 / (now - start)); }
        requestAnimationFrame(tick); })""", await_promise=True)


def page_file(browser, path):
    """The file's text in the page's files, None when there is none."""
    return browser.evaluate(f"""(() => {{ const FS = Module.FS;
        return FS.analyzePath({path!r}).exists ? FS.readFile({path!r}, {{encoding: "utf8"}}) : null; }})()""")


def wait_stored(browser, path, holds, what):
    """Waits until the file at `path` holds what `holds` accepts and the page has written its
    kept folders to the browser's storage; returns the file's text."""
    for _ in range(60):
        text = page_file(browser, path)
        if text is not None and holds(text) and not browser.evaluate("Module.storingFiles"):
            return text
        time.sleep(0.5)
    fail(f"{what}: {path} holds {page_file(browser, path)!r}; console: {browser.console[-5:]}")


def wait_ready(browser, also=""):
    if not browser.wait_for(also + "document.getElementById('status')?.textContent === 'Click to play'", 120):
        fail(f"the page did not get ready to play within 120 s; console: {browser.console[-5:]}")


def wait_download(folder, name_start, what):
    """The path of the finished download whose name starts with `name_start`."""
    for _ in range(100):
        done = [n for n in os.listdir(folder) if n.startswith(name_start) and not n.endswith(".crdownload")]
        if done:
            return os.path.join(folder, done[0])
        time.sleep(0.1)
    fail(f"{what}: nothing was downloaded to {folder} ({os.listdir(folder)})")


def page_note(browser):
    return browser.evaluate("document.getElementById('note').textContent")


def make_zip(path, entries):
    """A zip as Windows' tools make them: backslashes, DOS as the system that made it."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 5, 1, 12, 0, 0))
            info.create_system = 0
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return path


def with_record(text, key, value):
    """A keyed-record file's text with the record `key` set to `value`."""
    lines = text.split("\r\n")
    lines[lines.index(key) + 2] = value
    return "\r\n".join(lines)


def demo_entries(top, change=None):
    """The shipped game as (Windows name, bytes) under the folder `top`, its folders in lower
    case though its configuration names them in upper case; `change` may replace a file's
    bytes (by its path in demo/)."""
    entries = []
    for folder, dirs, files in os.walk(DEMO):
        dirs[:] = [d for d in dirs if d not in ("make", "__pycache__")]
        for name in sorted(files):
            if name.endswith(".md") or name == "COPYRIGHT.txt":
                continue
            relative = os.path.relpath(os.path.join(folder, name), DEMO)
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            if change:
                data = change(relative, data)
            parts = relative.split(os.sep)
            entries.append(("\\".join([top] + [p.lower() for p in parts[:-1]] + parts[-1:]), data))
    return entries


def choose_zip(browser, zip_path, reloads=True):
    """Chooses the zip in the page's file picker; waits for the page to start again on it."""
    if reloads:
        browser.evaluate("window.beforeReload = true")
    browser.choose_file("#open-zip", zip_path)
    if reloads:
        wait_ready(browser, "!window.beforeReload && ")


def serve(directory):
    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "-b", "127.0.0.1", "-d", directory, "0"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline()   # "Serving HTTP on 127.0.0.1 port N (...)"
    return server, int(line.split(" port ")[1].split()[0])


def main():
    build = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="orbix-web-shots.")
    os.makedirs(shots, exist_ok=True)
    server, port = serve(build)
    work = tempfile.mkdtemp(prefix="orbix-web-work.")
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    browser = Browser()
    try:
        browser.call("Page.navigate", url=f"http://127.0.0.1:{port}/orbix.html")
        wait_ready(browser)
        print("web page: the data loaded; the page asks for a click")
        browser.click(640, 400)
        title = os.path.join(shots, "title.png")
        found = 0
        for _ in range(120):
            time.sleep(0.5)
            browser.screenshot(title)
            found = count_colour(title, TITLE_COLOUR)
            if found >= 300:
                break
        if found < 300:
            fail(f"no title text after the click ({found} title-coloured pixels, see {title}); "
                 f"console: {browser.console[-5:]}")
        print(f"web page: the title shows ({found} title-coloured pixels)")
        print(f"web page: {frame_rate(browser):.1f} frames a second (requestAnimationFrame) "
              "on the title")
        shipped_world = page_file(browser, EDITOR_WORLD)
        if shipped_world is None:
            fail(f"the data set's {EDITOR_WORLD} is not in the page's files")

        browser.key(" ", "Space", 32)
        sector = os.path.join(shots, "sector1.png")
        for _ in range(40):
            time.sleep(0.5)
            browser.screenshot(sector)
            if count_colour(sector, TITLE_COLOUR) < found // 4:
                break
        left = count_colour(sector, TITLE_COLOUR)
        if left >= found // 4:
            fail(f"Space did not leave the title ({left} title-coloured pixels, see {sector})")
        time.sleep(1)
        later = os.path.join(shots, "sector1-later.png")
        browser.screenshot(later)
        moved = differing_pixels(sector, later)
        if moved < 500:
            fail(f"sector 1 stands still: {moved} pixels changed in a second ({sector}, {later})")
        print(f"web page: Space starts sector 1 ({left} title-coloured pixels left, "
              f"{moved} pixels changed in a second)")
        print(f"web page: {frame_rate(browser):.1f} frames a second (requestAnimationFrame) "
              "in sector 1")

        browser.key("m", "KeyM", 77)
        settings = wait_stored(browser, SETTINGS, lambda text: "mute = true" in text.splitlines(),
                               "M did not write the muted sound to the settings")
        browser.key("F9", "F9", 120)
        time.sleep(1)
        browser.screenshot(os.path.join(shots, "editor.png"))
        browser.key("F4", "F4", 115)
        # Cleared and not saved yet: the file would not be the level being edited.
        browser.allow_downloads(downloads)
        browser.click_element("#download-world")
        if "not saved yet" not in page_note(browser) or os.listdir(downloads):
            fail(f"the world file was offered with the editor's changes unsaved: {page_note(browser)!r}, "
                 f"{os.listdir(downloads)}")
        browser.key("F11", "F11", 122)
        world = wait_stored(browser, EDITOR_WORLD, lambda text: text != shipped_world,
                            "F4 and F11 in the editor did not save a cleared world")
        browser.screenshot(os.path.join(shots, "editor-saved.png"))
        print(f"web page: M muted and the editor saved ({len(world)} bytes, the data set's "
              f"{len(shipped_world)})")

        browser.click_element("#download-world")
        world_file = wait_download(downloads, "FDEVWORLD", "the world file")
        with open(world_file, "rb") as f:
            if f.read() != world.encode():
                fail(f"the downloaded {world_file} is not the world file the editor saved")
        browser.click_element("#download-replay")
        replay = wait_download(downloads, "orbix-", "the replay")
        verified = subprocess.run(
            ["node", os.path.join(HERE, "run_in_node.js"), build, "--put", f"{replay}=/replay", "--",
             "--replay", "/replay", "--verify", "/game"], capture_output=True, text=True)
        if verified.returncode != 0 or "replay identical" not in verified.stdout:
            fail(f"the replay recorded in the page does not play back (exit {verified.returncode}): "
                 f"{verified.stdout} {verified.stderr}")
        print(f"web page: downloaded the world file as saved and the replay, which plays back: "
              f"{verified.stdout.strip()}")

        # The page before the reload says it is ready too: only the new one lacks this mark.
        browser.evaluate("window.beforeReload = true")
        browser.call("Page.reload")
        wait_ready(browser, "!window.beforeReload && ")
        if page_file(browser, SETTINGS) != settings:
            fail(f"the settings did not outlive a reload: {page_file(browser, SETTINGS)!r}")
        if page_file(browser, EDITOR_WORLD) != world:
            fail("the editor's save did not outlive a reload")
        if page_file(browser, "/game/DEV/DEVWORLD.dll") is None:
            fail("the data set's DEV/DEVWORLD.dll, never saved over, is gone after a reload")
        print("web page: after a reload the settings and the editor's save are back")
        browser.click(640, 400)
        time.sleep(1)
        browser.screenshot(os.path.join(shots, "reloaded.png"))

        # A zip with a name that leaves its folder: refused whole, nothing written, the game
        # goes on.
        browser.evaluate("window.stayed = true")
        choose_zip(browser, make_zip(os.path.join(work, "hostile.zip"), [
            ("Game\\_DATA\\ini.txt", b"root"), ("Game\\..\\..\\evil.txt", b"evil")]), reloads=False)
        if not browser.wait_for("document.getElementById('note').textContent.includes('cannot be opened')", 20):
            fail(f"the zip with a way out of its folder was not refused: {page_note(browser)!r}")
        left = browser.evaluate("""[window.stayed === true, running, Module.FS.readdir('/sets').length,
            Module.FS.analyzePath('/evil.txt').exists || Module.FS.analyzePath('/sets/evil.txt').exists]""")
        if "outside the data set's folder" not in page_note(browser) or left != [True, True, 2, False]:
            fail(f"the hostile zip: {page_note(browser)!r}; stayed, running, /sets entries, evil.txt: {left}")
        print(f"web page: a zip leading out of its folder is refused: {page_note(browser)}")

        # Made on Windows: backslashes, the folders in lower case though the configuration
        # names them in upper case, the data set in a folder of the zip. Opened while the
        # game runs: it ends, and the page starts again on the new data set.
        choose_zip(browser, make_zip(os.path.join(work, "Windows Game.zip"), demo_entries("MyGame")))
        played = browser.evaluate("playedFolder()")
        if played != "/sets/Windows Game" or browser.evaluate("document.getElementById('shipped').hidden"):
            fail(f"the page does not play the zip's data set: {played}")
        browser.click(640, 400)
        shot = os.path.join(shots, "zip-title.png")
        for _ in range(60):
            time.sleep(0.5)
            browser.screenshot(shot)
            if count_colour(shot, TITLE_COLOUR) >= 300:
                break
        else:
            fail(f"no title on the zip's data set (see {shot}); the game said: {browser.evaluate('said')}")
        if page_file(browser, f"{played}/COPYRIGHT.txt") is None or page_file(browser, f"{played}/gfx/sky.png") is None:
            fail(f"the game did not start in {played}: {browser.evaluate(f'Module.FS.readdir({played!r})')}")
        print(f"web page: the zip made on Windows plays from {played} ({count_colour(shot, TITLE_COLOUR)} "
              f"title-coloured pixels)")

        # No data set in the zip: the game's own message, never a blank page.
        choose_zip(browser, make_zip(os.path.join(work, "pictures.zip"), [("pictures\\a.txt", b"not a game")]))
        browser.click(640, 400)
        if not browser.wait_for("document.getElementById('said').textContent.includes('no data set')", 30):
            fail(f"no message for a zip without a data set: {browser.evaluate('said')}")
        browser.screenshot(os.path.join(shots, "zip-no-data-set.png"))
        message = next(line for line in browser.evaluate("said") if "no data set" in line)
        print(f"web page: a zip without a data set shows the game's words: {message}")

        # The tile graphics list missing: the game's data request screen.
        def no_graphics_list(path, data):
            return with_record(data.decode(), "TILEFILE", "LATER\\gfxlist.txt").encode() \
                if path == os.path.join("_DATA", "map.txt") else data
        config_only = [e for e in demo_entries("Broken", no_graphics_list) if "\\_data\\" in e[0]]
        choose_zip(browser, make_zip(os.path.join(work, "broken.zip"), config_only))
        browser.click(640, 400)
        shot = os.path.join(shots, "zip-data-request.png")
        for _ in range(60):
            time.sleep(0.5)
            browser.screenshot(shot)
            if count_colour(shot, REQUEST_COLOUR) >= 300:
                break
        else:
            fail(f"no data request for a data set without its graphics list (see {shot}); "
                 f"the game said: {browser.evaluate('said')}")
        print(f"web page: a data set without its graphics list shows the data request "
              f"({count_colour(shot, REQUEST_COLOUR)} yellow pixels)")

        browser.evaluate("window.beforeReload = true")
        browser.click_element("#shipped")
        wait_ready(browser, "!window.beforeReload && ")
        if browser.evaluate("[playedFolder(), Module.FS.readdir('/sets').length]") != ["/game", 2]:
            fail("back to the shipped game, the page does not play it")
        print("web page: back to the shipped game")
        print(f"web page: screenshots in {shots}")
    finally:
        browser.close()
        server.terminate()
        subprocess.run(["rm", "-rf", work])
    print("ok")


if __name__ == "__main__":
    main()
