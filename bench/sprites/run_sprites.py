#!/usr/bin/env python3
"""The sprite benchmark: the runner game against the bare OpenGL program.

Runs the two programs of bench/sprites/ in turn (alternating, so a change of
the machine's load falls on both) over the sprite counts, for three rounds
and for nearest and linear filtering, off screen on the real GL path
(SDL_VIDEODRIVER=offscreen). Prints per program and count the median
milliseconds per frame over the rounds, the largest count held at 60 frames
a second or faster, the runner's count as a share of the bare program's,
and the runner's frame split (step, draw, present; wall and main-thread
processor time, medians).

  bench/sprites/run_sprites.py [--build DIR] [--rounds R] [--counts 1000,2000,...]
                               [--filters nearest,linear]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

COUNTS = [1000, 2000, 4000, 6000, 8000, 10000, 15000, 20000]
PROGRAMS = [("runner", "bench_sprites_runner"), ("bare GL", "bench_sprites_gl")]
FRAME_60 = 1000.0 / 60.0


def run(build, program, count, filtering, timeout):
    """The program's figures, or None when it gave none within the timeout."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    try:
        out = subprocess.run([os.path.join(build, program), str(count), filtering], env=env, cwd=build,
                             capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        print(f"{program} {count} {filtering}: no end after {timeout} s, left out", file=sys.stderr)
        return None
    for line in out.stdout.splitlines():
        if line.startswith("frames="):
            return {k: v for k, v in (f.split("=") for f in line.split())}
    print(f"{program} {count} {filtering} gave no figures (exit {out.returncode}):\n{out.stderr[-2000:]}",
          file=sys.stderr)
    return None


def split(values, key):
    walls = [float(v[key].split("/")[0]) for v in values]
    cpus = [float(v[key].split("/")[1]) for v in values]
    return f"{statistics.median(walls):6.2f}/{statistics.median(cpus):5.2f}"


def held_at_60(medians):
    held = [n for n, ms in medians.items() if ms <= FRAME_60]
    return max(held) if held else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--counts", default=",".join(map(str, COUNTS)))
    parser.add_argument("--filters", default="nearest,linear")
    parser.add_argument("--timeout", type=int, default=300, help="seconds one run may take")
    args = parser.parse_args()
    counts = [int(c) for c in args.counts.split(",")]
    filters = args.filters.split(",")

    load = os.getloadavg()
    print(f"{os.cpu_count()} processors, load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} at the start")
    results = {}   # (filter, program, count) -> [figures per round]
    for r in range(args.rounds):
        for filtering in filters:
            for count in counts:
                # Alternate which program goes first from round to round.
                order = PROGRAMS if (r + counts.index(count)) % 2 == 0 else PROGRAMS[::-1]
                for name, program in order:
                    figures = run(args.build, program, count, filtering, args.timeout)
                    results.setdefault((filtering, name, count), [])
                    if figures: results[(filtering, name, count)].append(figures)
        print(f"round {r + 1} of {args.rounds} done, load average {os.getloadavg()[0]:.1f}", file=sys.stderr)

    for filtering in filters:
        print(f"\n{filtering} filtering: median ms per frame over {args.rounds} rounds")
        print(f"{'sprites':>8} " + " ".join(f"{name:>9}" for name, _ in PROGRAMS) +
              "   runner: step/cpu  draw/cpu  present/cpu (ms)")
        medians = {name: {} for name, _ in PROGRAMS}
        for count in counts:
            row = f"{count:>8} "
            for name, _ in PROGRAMS:
                runs = results[(filtering, name, count)]
                if not runs:
                    row += f"{'-':>9} "
                    continue
                ms = statistics.median(float(v["ms"]) for v in runs)
                medians[name][count] = ms
                row += f"{ms:>9.2f} "
            runner = results[(filtering, "runner", count)]
            if runner:
                row += f"  {split(runner, 'step')} {split(runner, 'draw')} {split(runner, 'present')}"
            print(row)
        held = {name: held_at_60(medians[name]) for name, _ in PROGRAMS}
        print("largest count at 60 fps or faster: " + ", ".join(f"{n} {held[n]}" for n, _ in PROGRAMS))
        if held["bare GL"]:
            print(f"runner / bare GL: {100.0 * held['runner'] / held['bare GL']:.0f}%")
    load = os.getloadavg()
    print(f"\nload average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} at the end")


if __name__ == "__main__":
    main()
