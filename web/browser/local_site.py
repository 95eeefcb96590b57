#!/usr/bin/python3
"""Serves the page's folder on 127.0.0.1, with the types a browser wants.

As a program: local_site.py FOLDER [PORT] serves until interrupted; port 0,
the default, lets the system pick a free one.
"""

import functools
import gzip
import http.server
import io
import pathlib
import sys
import threading


# Text and WebAssembly go out gzip-compressed, as real servers send them.
_COMPRESSED = {".html", ".css", ".js", ".wasm", ".svg", ".webmanifest", ".json", ".ico", ".txt"}


class _Handler(http.server.SimpleHTTPRequestHandler):
    # Kept-alive connections, as any real server keeps them.
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript; charset=utf-8",
                      ".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
                      ".svg": "image/svg+xml; charset=utf-8", ".txt": "text/plain; charset=utf-8",
                      ".webmanifest": "application/manifest+json; charset=utf-8"}
    # The two headers that make the page cross-origin isolated, which the
    # search's threads need; everything the page loads is its own.
    isolated = True
    _packed = {}  # (path, mtime) -> gzip bytes, shared by all requests

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        # The files keep their names from build to build, so a browser asks
        # each time whether its copy is still current; the page's service
        # worker keeps its own for offline use.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir() and self.path.split("?")[0].endswith("/"):
            path = path / "index.html"
        if (not path.is_file() or path.suffix not in _COMPRESSED
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        stat = path.stat()
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-gz"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        key = (str(path), stat.st_mtime_ns)
        if key not in self._packed:
            self._packed[key] = gzip.compress(path.read_bytes(), 6)
        body = self._packed[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, *args):
        pass


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a kept-alive connection is no fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Site:
    """A folder served from a thread, for as long as the `with` lasts;
    cross-origin isolated unless `isolated` is false."""

    def __init__(self, folder, port=0, isolated=True):
        handler = type("Handler", (_Handler,), {"isolated": isolated})
        handler = functools.partial(handler, directory=str(folder))
        self._server = _Server(("127.0.0.1", port), handler)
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
