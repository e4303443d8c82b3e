#!/usr/bin/env python3
"""The browser build in headless Chromium: served from 127.0.0.1, the page loads the game
data with its progress bar, waits for a click (sound needs one), then shows the title; Space
starts sector 1. The player's settings (M mutes) and the editor's save (F9, F4 clears the
world, F11 saves it) are kept in the browser's storage: after a reload the page's files hold
them again. Prints the frame rate the page reaches (requestAnimationFrame timing).

Usage: page_test.py BUILD_DIR [SHOTS_DIR]"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

TITLE_COLOUR = "255,200,0"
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
        fps = browser.evaluate("""new Promise(done => {
            let frames = 0; const start = performance.now();
            function tick(now) { frames++; if (now - start < 3000) requestAnimationFrame(tick);
                                 else done(frames * 1000 / (now - start)); }
            requestAnimationFrame(tick); })""", await_promise=True)
        print(f"web page: {fps:.1f} frames a second (requestAnimationFrame) on the title")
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

        browser.key("m", "KeyM", 77)
        settings = wait_stored(browser, SETTINGS, lambda text: "mute = true" in text.splitlines(),
                               "M did not write the muted sound to the settings")
        browser.key("F9", "F9", 120)
        time.sleep(1)
        browser.screenshot(os.path.join(shots, "editor.png"))
        browser.key("F4", "F4", 115)
        browser.key("F11", "F11", 122)
        world = wait_stored(browser, EDITOR_WORLD, lambda text: text != shipped_world,
                            "F4 and F11 in the editor did not save a cleared world")
        browser.screenshot(os.path.join(shots, "editor-saved.png"))
        print(f"web page: M muted and the editor saved ({len(world)} bytes, the data set's "
              f"{len(shipped_world)})")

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
        time.sleep(3)
        browser.screenshot(os.path.join(shots, "reloaded.png"))
        print(f"web page: screenshots in {shots}")
    finally:
        browser.close()
        server.terminate()
    print("ok")


if __name__ == "__main__":
    main()
