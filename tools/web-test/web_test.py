#!/usr/bin/env python3
"""make web-test: the page of `make web` in headless Chromium, played by touch like a person.

Serves the page on 127.0.0.1, accepts the consent, skips the tutorial, plays a whole round by touch
(draw, drag a card within the hand, discard, knock or pass), reloads mid-turn and checks the same turn
is back, and saves screenshots at 1280x720 and at a phone's 390x844. Prints the figures: transferred
size (gzip), load to first drawn table, CPU and frames at rest.
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROUND_END_STATES = {"HandDisclosure", "RoundResult", "GameResult"}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def transferred_size(site):
    """What the page costs to fetch, each file gzip-compressed as a web server would send it."""
    sizes = {}
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        sizes[name] = (len(data), len(gzip.compress(data, 6)))
    return sizes


class Game:
    """The page seen and touched as a player would, with the probe telling where things are."""

    def __init__(self, page, out, width, height):
        self.page = page
        self.out = out
        self.size = (width, height)
        self.shots = []

    def open(self, url):
        width, height = self.size
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                       mobile=height > width)
        self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.page.call("Page.navigate", url=url)

    def probe(self):
        """The probe's view, its rectangles moved from the canvas's pixels to the page's."""
        found = self.page.evaluate(
            "(() => { if (typeof Module === 'undefined' || !Module._gin_test_probe || !Module.ginStartedAt) return null;"
            " const p = Module._gin_test_probe(); const t = Module.UTF8ToString(p); Module._free(p);"
            " const box = Module.canvas.getBoundingClientRect(); return [t, box.left, box.top]; })()")
        if not found:
            return {}
        seen = json.loads(found[0])
        left, top = found[1], found[2]
        def move(rect):
            if rect:
                rect["x"] += left
                rect["y"] += top
        for item in seen.get("buttons", []) + seen.get("hand", []):
            move(item.get("rect"))
        move(seen.get("stock"))
        move(seen.get("discard"))
        return seen

    def wait(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            seen = self.probe()
            if seen and condition(seen):
                return seen
            time.sleep(0.1)
        self.shot("failure")
        raise AssertionError(f"{self.size[0]}x{self.size[1]}: timed out after {timeout} s waiting for {what}")

    def settled_button(self, timeout, *texts):
        """A button that has stopped moving (popups slide and scale in)."""
        last = None
        def still(seen):
            nonlocal last
            button = self.button(seen, *texts)
            rect = button["rect"] if button else None
            same = rect is not None and rect == last
            last = rect
            return same
        seen = self.wait(still, timeout, "the button " + " or ".join(texts))
        return self.button(seen, *texts)

    def button(self, seen, *texts):
        for button in seen.get("buttons", []):
            if button["text"] in texts and button["interactable"] and button["rect"]:
                return button
        return None

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [{"x": x, "y": y, "id": 1}]
        self.page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, rect):
        x, y = centre(rect)
        self.touch("touchStart", x, y)
        time.sleep(0.05)
        self.touch("touchEnd")

    def key(self, key, code, keycode):
        for kind in ("keyDown", "keyUp"):
            self.page.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode,
                           nativeVirtualKeyCode=keycode)

    def drag(self, start, end, steps=12):
        (x0, y0), (x1, y1) = start, end
        self.touch("touchStart", x0, y0)
        for i in range(1, steps + 1):
            time.sleep(0.02)
            self.touch("touchMove", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
        time.sleep(0.05)
        self.touch("touchEnd")

    def shot(self, name):
        data = self.page.call("Page.captureScreenshot", format="png")["data"]
        path = os.path.join(self.out, f"web-{self.size[0]}x{self.size[1]}-{name}.png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        self.shots.append(path)
        return path

    def stored_game(self):
        """The saved game as the browser's storage holds it, once every copy into IndexedDB is done."""
        return self.page.evaluate(
            "(async () => { while (ginSyncing) await new Promise(r => setTimeout(r, 20));"
            " const db = await new Promise((ok, no) => { const r = indexedDB.open('/data'); r.onsuccess = () => ok(r.result); r.onerror = no; });"
            " const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');"
            " const entry = await new Promise(ok => { const r = store.get('/data/preferences.json'); r.onsuccess = () => ok(r.result); });"
            " db.close(); if (!entry || !entry.contents) return null;"
            " const values = JSON.parse(new TextDecoder().decode(entry.contents)).values;"
            " return values.GameSaveKey ? values.GameSaveKey.v : null; })()")


def same_turn(before, after):
    """Whether two stored games are the same turn: equal but for what a resume itself records."""
    if before is None or after is None:
        return False, "no stored game"
    a, b = json.loads(before), json.loads(after)
    differing = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
    return not differing, ", ".join(differing)


def centre(rect):
    return rect["x"] + rect["w"] / 2, rect["y"] + rect["h"] / 2


def player_to_move(seen):
    return seen.get("state") == "WaitForPlayer" and not seen.get("busy")


def inside(rect, width, height):
    x, y = centre(rect)
    return 0 <= x <= width and 0 <= y <= height


def play_round(game):
    """Plays by touch until the round ends; at the first drawn card the page is reloaded (mid-turn) and
    turned upright and back, and a card is dragged within the hand."""
    checks = []
    turns = 0
    dragged = passed = knocked = reloaded = reloaded_at_start = keyed = False
    deadline = time.monotonic() + 420
    while time.monotonic() < deadline:
        seen = game.wait(lambda s: player_to_move(s) or s.get("state") in ROUND_END_STATES, 120,
                         "the player's turn or the round's end")
        if seen.get("state") in ROUND_END_STATES:
            break
        hand = seen.get("hand", [])
        if len(hand) == 10 and dragged and not reloaded_at_start:
            # A reload at the start of a turn, before the draw, comes back to the same turn as well.
            before = game.stored_game()
            game.page.call("Page.reload", ignoreCache=False)
            time.sleep(0.5)
            after_seen = game.wait(player_to_move, 60, "the resumed turn after the second reload")
            same, differing = same_turn(before, game.stored_game())
            if not same:
                print(f"web-test: after the reload at a turn's start the stored game differs in: {differing}")
            checks.append(("reload at a turn's start resumes the same turn",
                           same and sorted(c["card"] for c in hand) == sorted(c["card"] for c in after_seen["hand"])))
            reloaded_at_start = True
            continue
        if len(hand) == 10 and dragged and not keyed:
            # Where there is a keyboard it plays too: S draws from the stock.
            game.key("s", "KeyS", 83)
            drawn = game.wait(lambda s: len(s.get("hand", [])) == 11 or s.get("state") != "WaitForPlayer", 30,
                              "the card drawn by the keyboard")
            keyed = True
            checks.append(("the keyboard draws from the stock", len(drawn.get("hand", [])) == 11))
            continue
        if len(hand) == 10:
            pass_button = game.button(seen, "Pass")
            if pass_button:
                pass_button = game.settled_button(10, "Pass")
            if pass_button and not passed:
                game.tap(pass_button["rect"])
                passed = True
            else:
                game.tap(seen["stock"])
            game.wait(lambda s: len(s.get("hand", [])) == 11 and player_to_move(s)
                      or s.get("state") != "WaitForPlayer", 30, "the drawn card in hand")
            continue
        if not reloaded:
            before = game.stored_game()
            cards_before = [c["card"] for c in hand]
            game.shot("before-reload")
            game.page.call("Page.reload", ignoreCache=False)
            time.sleep(0.5)
            after_seen = game.wait(player_to_move, 60, "the resumed turn after the reload")
            after = game.stored_game()
            cards_after = [c["card"] for c in after_seen.get("hand", [])]
            game.shot("after-reload")
            same, differing = same_turn(before, after)
            if not same:
                print(f"web-test: after the reload mid-turn the stored game differs in: {differing}")
            if sorted(cards_before) != sorted(cards_after):
                print(f"web-test: the hand before the reload mid-turn {cards_before}, after it {cards_after}")
            checks.append(("reload mid-turn resumes the same turn (stored game and hand)",
                           same and sorted(cards_before) == sorted(cards_after)))
            checks.append(("no consent again after the reload", game.button(after_seen, "Accept") is None))
            reloaded = True
            checks += turn_phone_upright(game)
            continue
        turns += 1
        knock = game.button(seen, "Knock", "Gin", "Big Gin")
        if knock and dragged:
            game.tap(knock["rect"])
            knocked = True
            game.wait(lambda s: s.get("state") != "WaitForPlayer" or len(s.get("hand", [])) == 10
                      or not s.get("busy"), 30, "the knock")
            continue
        if not dragged:
            # A card dragged within the hand: the first one dropped where the third one is.
            game.drag(centre(hand[0]["rect"]), centre(hand[2]["rect"]))
            game.wait(lambda s: player_to_move(s), 10, "the card dropped in the hand")
            dragged = True
            seen = game.probe()
            hand = seen.get("hand", [])
        # Discard the last card by tapping it (a second tap confirms where the game asks for one).
        target = hand[-1]["rect"]
        game.tap(target)
        time.sleep(0.4)
        if len(game.probe().get("hand", [])) == 11:
            game.tap(target)
        game.wait(lambda s: len(s.get("hand", [])) == 10 or s.get("state") != "WaitForPlayer", 30, "the discard")
    else:
        raise AssertionError("the round did not end in time")
    checks.append(("a card was dragged within the hand", dragged))
    checks.append(("the upcard was passed or the player knocked", passed or knocked))
    checks.append(("the round was played to its end", True))
    checks.append(("the page was reloaded mid-turn", reloaded))
    return checks, turns


def turn_phone_upright(game):
    """The viewport turned into a phone held upright and back: the page follows both resizes."""
    width, height = 390, 844
    game.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=True)
    seen = game.wait(lambda s: s.get("hand") and all(inside(c["rect"], width, height) for c in s["hand"])
                     and s["hand"][-1]["rect"]["x"] + s["hand"][-1]["rect"]["w"] <= width, 10,
                     "the table fitted to the phone")
    time.sleep(0.5)
    path = os.path.join(game.out, f"web-{width}x{height}-table.png")
    with open(path, "wb") as f:
        f.write(base64.b64decode(game.page.call("Page.captureScreenshot", format="png")["data"]))
    game.shots.append(path)
    narrowest = min(c["rect"]["w"] for c in seen["hand"])
    game.page.call("Emulation.setDeviceMetricsOverride", width=game.size[0], height=game.size[1], deviceScaleFactor=1,
                   mobile=False)
    game.wait(lambda s: s.get("hand") and s["hand"][0]["rect"]["w"] > narrowest * 1.5, 10, "the table back at full size")
    time.sleep(0.5)
    return [("the phone held upright shows every card of the hand", True)]


LONG_TASKS = """window.ginLongTasks = [];
new PerformanceObserver(list => list.getEntries().forEach(e => ginLongTasks.push([e.startTime, e.duration])))
  .observe({ type: 'longtask', buffered: true });"""

REFUSE_STORAGE = """Object.defineProperty(window, 'indexedDB', { get: () => ({ open: () => {
  throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } }) });"""


def storage_refused(browser, url, out, shots):
    page = browser.new_page()
    page.call("Page.enable")
    page.call("Page.addScriptToEvaluateOnNewDocument", source=REFUSE_STORAGE)
    game = Game(page, out, 1280, 720)
    game.open(url)
    seen = game.wait(lambda s: s.get("notice"), 30, "the notice that the game cannot be saved")
    time.sleep(0.5)
    game.shot("storage-refused")
    shots += game.shots
    print(f"web-test: storage refused: \"{seen['notice']}\"")
    page.close()
    return [("a refused storage is told to the player", bool(seen.get("notice")))]


def privacy_link_opens_a_tab(game):
    """A tap on the consent's privacy link asks the browser for a new tab (window.open is watched, not
    followed: the policy's address is outside this machine)."""
    links = json.loads(game.page.evaluate(
        "(() => { const p = Module._gin_test_links(); const t = Module.UTF8ToString(p); Module._free(p); return t; })()"))
    privacy = next((url for url in links if "privacy" in url.lower()), None)
    if not privacy:
        print(f"web-test: no privacy link among {list(links)}")
        return False
    box = game.page.evaluate("(() => { const b = Module.canvas.getBoundingClientRect(); return [b.left, b.top]; })()")
    game.page.evaluate("window.ginOpened = []; window.open = (url, target) => { ginOpened.push([url, target]); return {}; }; 1")
    point = links[privacy]
    game.tap({"x": point["x"] + box[0] - 1, "y": point["y"] + box[1] - 1, "w": 2, "h": 2})
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        opened = game.page.evaluate("ginOpened")
        if opened:
            print(f"web-test: the privacy link opened {opened[0][0]} in {opened[0][1]}")
            return opened[0] == [privacy, "_blank"]
        time.sleep(0.1)
    return False


def at_rest(game, seconds=3.0, patience=30.0):
    """CPU time the page's main thread used and the frames drawn in a quiet stretch while the table
    waits for the player (a tip that shows after a while animates, then the table rests again)."""
    game.page.call("Performance.enable")
    def metrics():
        values = {m["name"]: m["value"] for m in game.page.call("Performance.getMetrics")["metrics"]}
        return values.get("TaskDuration", 0.0), game.probe().get("frames", 0)
    deadline = time.monotonic() + patience
    while True:
        task0, frames0 = metrics()
        start = time.monotonic()
        time.sleep(seconds)
        task1, frames1 = metrics()
        elapsed = time.monotonic() - start
        if frames1 == frames0 or time.monotonic() > deadline:
            return (task1 - task0) / elapsed, frames1 - frames0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default="build/web")
    parser.add_argument("--out", default="build/web-test")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        if not os.path.exists(os.path.join(args.site, name)):
            raise SystemExit(f"web-test: {args.site}/{name} is missing (make web)")

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_port}/index.html"
    browser = cdp.Browser(cdp.find_chromium())
    checks = []
    figures = {}
    try:
        page = browser.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        # Tasks over 50 ms stall the frames and the touches: the longest after the first table is a figure.
        page.call("Page.addScriptToEvaluateOnNewDocument", source=LONG_TASKS)
        game = Game(page, args.out, 1280, 720)
        game.open(url)
        accept = game.settled_button(60, "Accept")
        figures["load_to_first_table_s"] = page.evaluate(
            "Module.ginFirstFrameAt ? Module.ginFirstFrameAt / 1000 : null")
        game.shot("consent")
        checks.append(("the privacy policy opens in a new tab", privacy_link_opens_a_tab(game)))
        game.tap(accept["rect"])
        game.wait(lambda s: not game.button(s, "Accept"), 10, "the consent accepted")
        game.tap(game.settled_button(30, "I know how to play")["rect"])
        seen = game.wait(player_to_move, 60, "the first turn")
        game.shot("table")
        audio = seen.get("audio", {})
        context = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        print(f"web-test: audio after the first touches: context {context}, device {audio.get('device')}, "
              f"{audio.get('played')} sounds played, {audio.get('tracks')} music tracks made")
        checks.append(("sound plays through the browser's audio after the first touch",
                       context == "running" and audio.get("device") and audio.get("played", 0) > 0))
        figures["longest_task_after_first_table_ms"] = page.evaluate(
            "Math.max(0, ...ginLongTasks.filter(t => t[0] > Module.ginFirstFrameAt).map(t => t[1]))")
        cpu, frames = at_rest(game)
        figures["cpu_at_rest"] = cpu
        figures["frames_at_rest_3s"] = frames
        checks.append(("no frames drawn at rest", frames == 0))
        round_checks, turns = play_round(game)
        checks += round_checks
        figures["turns"] = turns
        time.sleep(1.5)
        game.shot("round-end")

        # The round's end comes back after a reload as well.
        page.call("Page.reload", ignoreCache=False)
        time.sleep(0.5)
        game.wait(lambda s: s.get("state") in ROUND_END_STATES or player_to_move(s), 60, "the page after the round")
        time.sleep(2.0)
        game.shot("round-end-reloaded")
        # A browser that refuses its storage: the game plays on and tells the player, as a full disk does.
        checks += storage_refused(browser, url, args.out, game.shots)
        errors = [e for e in page.events if e["method"] == "Runtime.exceptionThrown"]
        checks.append(("no uncaught errors in the page", not errors))
        for e in errors[:3]:
            print("page error:", e["params"]["exceptionDetails"].get("exception", {}).get("description", "")[:400])
    finally:
        browser.close()
        server.shutdown()

    sizes = transferred_size(args.site)
    total_gzip = sum(g for _, g in sizes.values())
    figures["transferred_gzip_mb"] = total_gzip / 1e6
    checks.append(("transferred size (gzip) at most 8 MB", total_gzip <= 8e6))
    if figures.get("load_to_first_table_s") is not None:
        checks.append(("load to the first drawn table within 3 s", figures["load_to_first_table_s"] <= 3.0))
    for name, (raw, packed) in sizes.items():
        print(f"web-test: {name}: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzip")
    for path in game.shots:
        print(f"web-test: screenshot {path}")
    print("web-test: figures " + " ".join(f"{k}={v:.3f}" if isinstance(v, float) else f"{k}={v}"
                                           for k, v in figures.items()))
    failed = [name for name, ok in checks if not ok]
    for name, ok in checks:
        print(f"web-test: {'ok  ' if ok else 'FAIL'} {name}")
    print(f"{len(checks) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
