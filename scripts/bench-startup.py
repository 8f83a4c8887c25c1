#!/usr/bin/env python3
"""Times the window program's start: launch to the end of its first frame, step by step,
and launch to exit. Runs `ghostline --frames 1` (the splash scene, one frame, quit) under a
private Xvfb, each binary given in turn, RUNS rounds interleaved so that the machine's
load falls on all of them alike, and prints per binary the median (min-max) in ms of every
start-up mark the program prints (see src/app/StartupClock.h) and of launch to exit.

Usage: scripts/bench-startup.py [--runs 10] [--cpus 10,11] BINARY [BINARY...]
  (default binary: build/release/src/app/ghostline)
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MARK = re.compile(r"^ghostline: start-up (\S+) ([0-9.]+)$")


def start_xvfb():
    if not shutil.which("Xvfb"):
        sys.exit("bench-startup: Xvfb is missing (Debian package xvfb)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number.isdigit():
        server.kill()
        sys.exit("bench-startup: Xvfb did not start")
    return server, ":" + number


def run_once(binary, display, cpus):
    """One start: the marks (step -> ms since launch) and launch to exit in ms."""
    profile = tempfile.mkdtemp(prefix="ghostline-startup-")
    try:
        command = [binary, "--profile", profile, "--frames", "1"]
        if cpus:
            command = ["taskset", "-c", cpus] + command
        env = dict(os.environ, DISPLAY=display)
        env.pop("SDL_AUDIODRIVER", None)  # the audio a player gets, found or not
        launch = time.time_ns()
        env["GHOSTLINE_LAUNCH_NS"] = str(launch)
        done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        end = time.time_ns()
        if done.returncode != 0:
            sys.exit(f"bench-startup: {binary} failed ({done.returncode}):\n{done.stderr}")
        marks = {}
        for line in done.stderr.splitlines():
            m = MARK.match(line)
            if m:
                marks[m.group(1)] = float(m.group(2))
        marks["exit"] = (end - launch) / 1e6
        return marks
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--cpus", default="", help="taskset core list for the game (e.g. 10,11)")
    parser.add_argument("binaries", nargs="*")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    binaries = args.binaries or [os.path.join(root, "build/release/src/app/ghostline")]
    for b in binaries:
        if not os.access(b, os.X_OK):
            sys.exit(f"bench-startup: {b} is not an executable (build it: cmake --build build/release --target ghostline)")
    if args.runs < 1:
        sys.exit("bench-startup: --runs must be at least 1")
    if args.cpus and not shutil.which("taskset"):
        sys.exit("bench-startup: taskset (util-linux) is missing")

    server, display = start_xvfb()
    try:
        results = {b: [] for b in binaries}
        for b in binaries:  # one start each first: page cache and shader cache warm
            run_once(b, display, args.cpus)
        for _ in range(args.runs):
            for b in binaries:
                results[b].append(run_once(b, display, args.cpus))
    finally:
        server.kill()
        server.wait()

    for b in binaries:
        runs = results[b]
        steps = list(runs[0].keys())
        print(f"{b} ({len(runs)} runs, ms: median (min-max))")
        if "first-frame" not in steps:
            print("  (no start-up marks: a build without them; only the exit figure)")
        print(f"  {'mark':12s} {'since launch':>22s} {'the step before it':>22s}")
        previous = None
        for step in steps:
            values = [r[step] for r in runs if step in r]
            line = f"  {step:12s} {statistics.median(values):9.1f} ({min(values):5.1f}-{max(values):5.1f})"
            if previous:
                spans = [r[step] - r[previous] for r in runs if step in r and previous in r]
                line += f" {statistics.median(spans):9.1f} ({min(spans):5.1f}-{max(spans):5.1f})"
            print(line)
            previous = step


if __name__ == "__main__":
    main()
