#!/usr/bin/env python3
"""Puts the page's files (and nothing else of the build folder) into a site folder: the game,
its content package, the manifest and icons, the service worker named after a hash of them, and
each file precompressed as .gz and .br for servers that send them as they are.

    stage.py BUILD_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

FILES = ["inkfall.html", "inkfall.js", "inkfall.wasm", "inkfall.data", "manifest.webmanifest",
         "icon.svg", "icon-192.png", "icon-512.png"]
WEB = os.path.dirname(os.path.abspath(__file__))


def main():
    build, site = sys.argv[1], sys.argv[2]
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    digest = hashlib.sha256()
    for name in FILES:
        shutil.copyfile(os.path.join(build, name), os.path.join(site, name))
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:16]
    with open(os.path.join(WEB, "sw.js")) as f:
        worker = f.read().replace("@VERSION@", version).replace("@FILES@", json.dumps(FILES))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)
    brotli = shutil.which("brotli")
    total = {"raw": 0, "gz": 0, "br": 0}
    for name in FILES + ["sw.js"]:
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)
        sizes = {"raw": len(data), "gz": os.path.getsize(path + ".gz"),
                 "br": os.path.getsize(path + ".br") if brotli else 0}
        for k in total:
            total[k] += sizes[k]
        print("web:   %-22s %9d bytes, gzip %9d, brotli %9d" % (name, sizes["raw"], sizes["gz"], sizes["br"]))
    print("web:   %-22s %9d bytes, gzip %9d, brotli %9d (build %s)" % ("all", total["raw"], total["gz"], total["br"], version))


if __name__ == "__main__":
    main()
