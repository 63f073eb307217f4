#!/usr/bin/env python3
"""Runs every generator of tools/generated.json into the folder its shipped files live in, in
the list's order (the first-visit replay reads the level solutions written before it).

    tools/regenerate.py [--build DIR]    DIR holds the built tools (default: build/test)
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--build", default=os.path.join(ROOT, "build", "test"),
                      help="build folder holding tools/inkfall_synth (default: build/test)")
    opt = args.parse_args()
    with open(os.path.join(ROOT, "tools", "generated.json")) as f:
        generators = json.load(f)["generators"]
    fills = {"{inkfall_synth}": os.path.join(os.path.abspath(opt.build), "tools", "inkfall_synth")}
    for gen in generators:
        fills["{out}"] = gen["into"]
        cmd = []
        for arg in gen["run"]:
            for key, value in fills.items():
                arg = arg.replace(key, value)
            cmd.append(arg)
        print("==", " ".join(cmd))
        if subprocess.run(cmd, cwd=ROOT).returncode != 0:
            sys.exit("regenerate: %s failed" % cmd[0])


if __name__ == "__main__":
    main()
