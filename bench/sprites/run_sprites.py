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
                               [--filters nearest,linear] [--gl-paths window,surface,surface+flip]
                               [--also NAME=PATH ...]

--gl-paths adds the bare program's application-surface variants (see
Sprites_GL.cpp): "surface" draws the sprites into a texture and that by one
quad into the window, "surface+flip" as the runner's frame does, through a
back buffer flipped into the window; their rows end with the waits of the
draw that samples the surface, of the flip and of the fence. --also adds another runner binary (an
older build, say) run in the same alternation, for before/after tables.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

COUNTS = [1000, 2000, 4000, 6000, 8000, 10000, 15000, 20000]
PROGRAMS = [("runner", "bench_sprites_runner", []), ("bare GL", "bench_sprites_gl", [])]
FRAME_60 = 1000.0 / 60.0


def run(build, program, extra, count, filtering, timeout):
    """The program's figures, or None when it gave none within the timeout."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    try:
        out = subprocess.run([os.path.join(build, program), str(count), filtering] + extra, env=env, cwd=build,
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
    parser.add_argument("--gl-paths", default="window", help="bare program paths: window,surface,surface+flip")
    parser.add_argument("--also", action="append", default=[], help="NAME=PATH of another runner binary")
    args = parser.parse_args()
    programs = [PROGRAMS[0]]
    for also in args.also:
        name, path = also.split("=", 1)
        programs.append((name, os.path.abspath(path), []))
    for gl_path in args.gl_paths.split(","):
        name = "bare GL" if gl_path == "window" else f"GL {gl_path}"
        programs.append((name, "bench_sprites_gl", [] if gl_path == "window" else [gl_path]))
    counts = [int(c) for c in args.counts.split(",")]
    filters = args.filters.split(",")

    load = os.getloadavg()
    print(f"{os.cpu_count()} processors, load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} at the start")
    results = {}   # (filter, program, count) -> [figures per round]
    for r in range(args.rounds):
        for filtering in filters:
            for count in counts:
                # Alternate which program goes first from round to round.
                order = programs if (r + counts.index(count)) % 2 == 0 else programs[::-1]
                for name, program, extra in order:
                    figures = run(args.build, program, extra, count, filtering, args.timeout)
                    results.setdefault((filtering, name, count), [])
                    if figures: results[(filtering, name, count)].append(figures)
        print(f"round {r + 1} of {args.rounds} done, load average {os.getloadavg()[0]:.1f}", file=sys.stderr)

    for filtering in filters:
        print(f"\n{filtering} filtering: median ms per frame over {args.rounds} rounds")
        print(f"{'sprites':>8} " + " ".join(f"{name:>{max(9, len(name))}}" for name, _, _ in programs) +
              "   runners: step/cpu  draw/cpu  present/cpu (ms)")
        medians = {name: {} for name, _, _ in programs}
        for count in counts:
            row = f"{count:>8} "
            for name, _, _ in programs:
                runs = results[(filtering, name, count)]
                width = max(9, len(name))
                if not runs:
                    row += f"{'-':>{width}} "
                    continue
                ms = statistics.median(float(v["ms"]) for v in runs)
                medians[name][count] = ms
                row += f"{ms:>{width}.2f} "
            for name, _, _ in programs:
                runs = results[(filtering, name, count)]
                if runs and "draw" in runs[0]:
                    row += f"  {name}: {split(runs, 'step')} {split(runs, 'draw')} {split(runs, 'present')}"
                elif runs and "sample" in runs[0] and name != "bare GL":
                    waits = "/".join(f"{statistics.median(float(v[k]) for v in runs):.2f}"
                                     for k in ("sample", "flip", "fence"))
                    row += f"  {name} waits sample/flip/fence: {waits}"
            print(row)
        held = {name: held_at_60(medians[name]) for name, _, _ in programs}
        print("largest count at 60 fps or faster: " + ", ".join(f"{n} {held[n]}" for n, _, _ in programs))
        if held.get("bare GL"):
            print(f"runner / bare GL: {100.0 * held['runner'] / held['bare GL']:.0f}%")
    load = os.getloadavg()
    print(f"\nload average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} at the end")


if __name__ == "__main__":
    main()
