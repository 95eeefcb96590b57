"""Headless Chromium driven over its DevTools protocol: what the page's test,
its benchmark and its screenshot share.

Everything lives in a folder the caller owns, and the port is picked by the
system at run time, so several runs can go on side by side.
"""

import json
import os
import pathlib
import subprocess
import time

import websocket

FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run",
    "--hide-scrollbars", "--window-size=800,600", "--remote-debugging-port=0",
]


class DevToolsError(RuntimeError):
    pass


class Browser:
    """One headless Chromium with a fresh profile in `folder`, and one page."""

    def __init__(self, folder, timeout=30):
        self.folder = pathlib.Path(folder)
        self.timeout = timeout
        self._profile = self.folder / "profile"
        self._profile.mkdir(parents=True)
        self._log = open(self.folder / "chromium.log", "wb")
        self._process = subprocess.Popen(
            ["chromium", *FLAGS, f"--user-data-dir={self._profile}", "about:blank"],
            stdout=self._log, stderr=subprocess.STDOUT)
        self._next_id = 0
        self._events = []
        try:
            self._socket = websocket.create_connection(
                self._browser_address(), timeout=timeout, suppress_origin=True)
            target = self.send("Target.createTarget", url="about:blank")["targetId"]
            self._session = self.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        except BaseException:
            self.close()
            raise

    def _browser_address(self):
        # Chromium writes the port it was given by the system into the profile.
        port_file = self._profile / "DevToolsActivePort"
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise DevToolsError(f"chromium ended with {self._process.returncode}: {self.log()}")
            lines = port_file.read_text().split("\n") if port_file.exists() else []
            if len(lines) >= 2 and lines[1]:
                return f"ws://127.0.0.1:{lines[0]}{lines[1]}"
            time.sleep(0.05)
        raise DevToolsError(f"chromium did not open its DevTools port: {self.log()}")

    def log(self):
        self._log.flush()
        return (self.folder / "chromium.log").read_text(errors="replace")[-2000:]

    def close(self):
        if getattr(self, "_socket", None):
            self._socket.close()
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _receive(self):
        message = json.loads(self._socket.recv())
        if "id" not in message:
            self._events.append(message)
        return message

    def send(self, method, session=None, **params):
        """A command to the browser, or with `session` to the page; its result."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._socket.send(json.dumps(message))
        while True:
            reply = self._receive()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise DevToolsError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def page(self, method, **params):
        return self.send(method, session=self._session, **params)

    def wait_event(self, method, matches=lambda params: True):
        """The first event `method` whose parameters match, seen or to come."""
        deadline = time.monotonic() + self.timeout
        while True:
            for event in self._events:
                if event["method"] == method and matches(event.get("params", {})):
                    self._events.remove(event)
                    return event["params"]
            if time.monotonic() > deadline:
                raise DevToolsError(f"no {method} within {self.timeout} s")
            self._receive()

    def evaluate(self, expression):
        reply = self.page("Runtime.evaluate", expression=expression, returnByValue=True,
                          awaitPromise=True)
        if "exceptionDetails" in reply:
            raise DevToolsError(f"{expression}: {reply['exceptionDetails']}")
        return reply["result"].get("value")

    def wait_for(self, expression, timeout=None):
        """Polls a script expression until it is truthy; its value."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise DevToolsError(f"still false after {timeout or self.timeout} s: {expression}")
            time.sleep(0.02)

    def open(self, url):
        """Loads the page and waits until its field is playable."""
        self.page("Page.enable")
        self._events.clear()
        self.page("Page.navigate", url=url)
        # Only the new document's load event: the old one may still be there.
        self.wait_event("Page.loadEventFired")
        state = self.wait_for("document.body.dataset.state")
        if state != "playable":
            raise DevToolsError(f"the page did not start: {self.evaluate('document.body.innerText')}")

    # Input goes through the browser's own input path, as a user's would.

    def mouse(self, kind, x, y, pressed=True, click_count=1):
        self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=1 if pressed else 0, clickCount=click_count)

    def click(self, x, y, click_count=1):
        self.mouse("mousePressed", x, y, click_count=click_count)
        self.mouse("mouseReleased", x, y, pressed=False, click_count=click_count)

    KEYS = {
        "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
        "Home": 36, "End": 35, "PageUp": 33, "PageDown": 34,
        "Tab": 9, "Enter": 13, " ": 32,
    }
    CODES = {" ": "Space"}
    TEXTS = {" ": " ", "Enter": "\r"}
    MODIFIERS = {"alt": 1, "ctrl": 2, "shift": 8}

    def key(self, name, *modifiers):
        """Presses and releases a key by its DOM name, with modifiers by name."""
        mask = sum(self.MODIFIERS[m] for m in modifiers)
        common = dict(key=name, code=self.CODES.get(name, name),
                      windowsVirtualKeyCode=self.KEYS[name], modifiers=mask)
        text = self.TEXTS.get(name) if not mask else None
        if text:
            self.page("Input.dispatchKeyEvent", type="keyDown", text=text, **common)
        else:
            self.page("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        self.page("Input.dispatchKeyEvent", type="keyUp", **common)
