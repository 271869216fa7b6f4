#!/usr/bin/env python3
"""Whole-process figures of the bubble program (headless, offscreen drawing).

  start    cold start to the cover's first frame: `bubble --headless --frames 1`
           (with --draw-every-frame where the program has it, so that the
           frame is drawn) run N times in fresh processes, timed from the fork to the exit;
           the median, the lowest and the highest; once for a first run (an
           empty data folder each time) and once for a returning player (a
           store the first run wrote). The disk syncs of one start of each kind
           are counted with strace (fsync, fdatasync, msync, sync, syncfs,
           sync_file_range).
  memory   peak memory of the cover (120 frames) and of a 600-frame board run,
           every frame drawn
           (`--scene testQiu --level 58`, the densest level): the peak
           resident set (getrusage) and the peak private memory, that is the
           private pages of every mapping but the shared libraries' files
           (sampled from /proc/PID/smaps every 5 ms, so a peak shorter than
           that can be missed).

  python3 bench/process_bench.py [start|memory|all] [--bubble build/bubble] [--runs 9]

The machine may be shared: take the medians, and compare figures of one run.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import tempfile
import time

SYNC_CALLS = "fsync,fdatasync,msync,sync,syncfs,sync_file_range"
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")


def run_timed(cmd):
    t0 = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV, check=True)
    return time.perf_counter() - t0


def count_syncs(cmd):
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as out:
        subprocess.run(["strace", "-f", "-qq", "-c", "-o", out.name, "-e", "trace=" + SYNC_CALLS] + cmd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV, check=True)
        total = 0
        for line in out.read().splitlines():
            parts = line.split()
            # "% time  seconds  usecs/call  calls  [errors]  syscall"
            if len(parts) >= 5 and parts[-1] in SYNC_CALLS.split(","):
                total += int(parts[3])
        return total


def drawing(bubble):
    """Flags that make a headless run draw every frame (newer programs draw
    only the frames a screenshot reads unless told otherwise)."""
    out = subprocess.run([bubble, "--help"], capture_output=True, text=True, env=ENV).stdout
    return ["--draw-every-frame"] if "--draw-every-frame" in out else []


def start(bubble, runs):
    base = [bubble, "--headless", "--frames", "1"] + drawing(bubble)
    for kind in ("first run", "returning"):
        times = []
        keep = tempfile.mkdtemp(prefix="bubble-start-")
        try:
            if kind == "returning":
                subprocess.run(base + ["--data-dir", keep], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=ENV, check=True)
            for _ in range(runs):
                if kind == "first run":
                    shutil.rmtree(keep)
                    os.mkdir(keep)
                times.append(run_timed(base + ["--data-dir", keep]))
            if kind == "first run":
                shutil.rmtree(keep)
                os.mkdir(keep)
            syncs = count_syncs(base + ["--data-dir", keep]) if shutil.which("strace") else -1
        finally:
            shutil.rmtree(keep, ignore_errors=True)
        print("start to the cover's first frame, %-9s: median %.3f s (min %.3f, max %.3f, %d runs), "
              "disk syncs %d" % (kind, statistics.median(times), min(times), max(times), runs, syncs))


def private_kib(pid):
    total, lib = 0, False
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                first = line.split(None, 1)[0]
                if "-" in first and not first.endswith(":"):
                    fields = line.split()
                    path = fields[5] if len(fields) > 5 else ""
                    lib = ".so" in os.path.basename(path)
                elif not lib and first in ("Private_Clean:", "Private_Dirty:"):
                    total += int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
        return None
    return total


def peak(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    data = tempfile.mkdtemp(prefix="bubble-mem-")
    try:
        proc = subprocess.Popen(cmd + ["--data-dir", data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=ENV)
        most = 0
        while proc.poll() is None:
            kib = private_kib(proc.pid)
            if kib is not None:
                most = max(most, kib)
            time.sleep(0.005)
        rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    finally:
        shutil.rmtree(data, ignore_errors=True)
    # ru_maxrss of the children is the largest of any child so far.
    return max(rss, before) / 1024.0, most / 1024.0


def memory(bubble, runs):
    draw = drawing(bubble)
    cases = [("cover, 120 frames", [bubble, "--headless", "--frames", "120"] + draw),
             ("board level 58, 600 frames",
              [bubble, "--headless", "--frames", "600", "--scene", "testQiu", "--level", "58"] + draw)]
    for name, cmd in cases:
        # Each case in a fresh Python child, so the peak resident set is that case's own.
        rss, priv = [], []
        for _ in range(max(1, runs // 3)):
            out = subprocess.run(["python3", __file__, "_peak", "--"] + cmd, capture_output=True, text=True,
                                 check=True).stdout.split()
            rss.append(float(out[0]))
            priv.append(float(out[1]))
        print("peak memory, %-27s: resident %.1f MiB, private %.1f MiB (medians of %d runs)" %
              (name, statistics.median(rss), statistics.median(priv), len(rss)))


def main():
    import sys
    if len(sys.argv) > 2 and sys.argv[1] == "_peak":
        rss, priv = peak(sys.argv[3:])
        print("%.2f %.2f" % (rss, priv))
        return
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("what", nargs="?", default="all", choices=["start", "memory", "all"])
    ap.add_argument("--bubble", default=os.path.join(here, "..", "build", "bubble"))
    ap.add_argument("--runs", type=int, default=9)
    args = ap.parse_args()
    if args.what in ("start", "all"):
        start(args.bubble, args.runs)
    if args.what in ("memory", "all"):
        memory(args.bubble, args.runs)


if __name__ == "__main__":
    main()
