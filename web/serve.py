#!/usr/bin/env python3
"""Serves a staged site folder (web/stage.py) on one address: its files only, by name, no
listing and nothing below or above it; a file's .br or .gz twin is sent with its
Content-Encoding when the browser accepts it.

    serve.py SITE_DIR HOST PORT
"""
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png",
         ".webmanifest": "application/manifest+json"}


def handler(site):
    names = {n for n in os.listdir(site) if os.path.splitext(n)[1] in TYPES}

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self, body=True):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            name = path.lstrip("/") or "inkfall.html"
            if "/" in name or name not in names:
                self.send_error(404)
                return
            accepted = self.headers.get("Accept-Encoding", "")
            encoding, file = None, os.path.join(site, name)
            for enc, ext in (("br", ".br"), ("gzip", ".gz")):
                if enc in accepted and os.path.exists(file + ext):
                    encoding, file = enc, file + ext
                    break
            with open(file, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES[os.path.splitext(name)[1]])
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if body:
                self.wfile.write(data)

        def do_HEAD(self):
            self.do_GET(body=False)

    return Handler


def main():
    site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    server = http.server.ThreadingHTTPServer((host, port), handler(os.path.abspath(site)))
    print("web: serving %s on http://%s:%d/inkfall.html (Ctrl-C stops)" % (site, host, port))
    server.serve_forever()


if __name__ == "__main__":
    main()
