#!/usr/bin/env python3
"""The browser build in headless Chromium: served from 127.0.0.1, the page loads the game
data with its progress bar, waits for a click (sound needs one), then shows the title; Space
starts sector 1. Prints the frame rate the page reaches (requestAnimationFrame timing).

Usage: page_test.py BUILD_DIR [SHOTS_DIR]"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

TITLE_COLOUR = "255,200,0"


def fail(message):
    print(f"FAIL (web page): {message}")
    sys.exit(1)


def count_colour(png, colour, fuzz="8%"):
    out = subprocess.run(
        ["convert", png, "-alpha", "off", "-fuzz", fuzz, "-fill", "black", "+opaque", f"rgb({colour})",
         "-fill", "white", "-opaque", f"rgb({colour})", "-colorspace", "gray",
         "-format", "%[fx:round(mean*w*h)]", "info:"], capture_output=True, text=True, check=True)
    return int(out.stdout.strip())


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
        if not browser.wait_for("document.getElementById('status')?.textContent === 'Click to play'", 120):
            fail(f"the page did not get ready to play within 120 s; console: {browser.console[-5:]}")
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
        browser.key(" ", "Space", 32)
        time.sleep(2)
        browser.screenshot(os.path.join(shots, "sector1.png"))
        print(f"web page: screenshots in {shots}")
    finally:
        browser.close()
        server.terminate()
    print("ok")


if __name__ == "__main__":
    main()
