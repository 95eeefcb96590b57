#!/usr/bin/python3
"""Serves the page's folder on 127.0.0.1, with the types a browser wants.

As a program: local_site.py FOLDER [PORT] serves until interrupted; port 0,
the default, lets the system pick a free one.
"""

import functools
import http.server
import sys
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    # Kept-alive connections, as any real server keeps them.
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    # The two headers that make the page cross-origin isolated, which the
    # search's threads need; everything the page loads is its own.
    isolated = True

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, *args):
        pass


class Site:
    """A folder served from a thread, for as long as the `with` lasts;
    cross-origin isolated unless `isolated` is false."""

    def __init__(self, folder, port=0, isolated=True):
        handler = type("Handler", (_Handler,), {"isolated": isolated})
        handler = functools.partial(handler, directory=str(folder))
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self._server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: local_site.py FOLDER [PORT]", file=sys.stderr)
        return 2
    with Site(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0) as site:
        print(f"Brammelot: {site.url}  (Ctrl+C ends)", flush=True)
        try:
            threading.Event().wait()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
