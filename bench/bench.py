#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the program against a bare Qt window on a private Xvfb.

Start-up: in alternating order, each start with a fresh home, the time from
exec to the first window's MapNotify and the peak resident memory 300 ms
later. Readings: in one process, readings by click and Back; resident memory
after each, the growth per reading over readings 10-40, and processor and
wall time from the click to the reading window's MapNotify.

Prints a table and exits 1 when a goal is missed. Run through bench/run.sh.
"""

import argparse
import os
import queue
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

MAIN_CLIENT = (438, 316)      # 6570 x 4740 twips
READING_CLIENT = (576, 377)   # 8640 x 5655 twips


def twips(v):
    return v / 15.0


class Xvfb:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.display = ":" + f.readline().strip()

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def fresh_env(display, root):
    home = tempfile.mkdtemp(dir=root)
    runtime = os.path.join(home, "run")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_"))}
    env.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime)
    env.pop("BROWSER", None)
    return env


def timed_start(timer, exe, env):
    out = subprocess.run([timer, "start", "--", exe], env=env, capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise RuntimeError(f"{exe} did not map a window: {out.stderr.strip()}")
    fields = dict(part.split("=") for part in out.stdout.split())
    return float(fields["map_ms"]), int(fields["hwm_kb"]) / 1024.0


def cpu_seconds(pid):
    """Processor time of every thread of the process, from the scheduler's nanosecond counts."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


class MapWatch:
    """Top-level windows mapped on the display, as (window, width, height, time)."""

    def __init__(self, timer, env):
        self.proc = subprocess.Popen([timer, "watch"], env=env, stdout=subprocess.PIPE, text=True)
        if self.proc.stdout.readline().strip() != "ready":
            raise RuntimeError("map-timer watch did not start")
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            _, win, w, h, t = line.split()
            self.events.put((win, int(w), int(h), float(t)))

    def wait(self, client, timeout=20):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError(f"no window with a {client[0]} x {client[1]} client area was mapped")
            win, w, h, t = self.events.get(timeout=left)
            # The menu bar sits above the client area, inside the window.
            if w == client[0] and 10 <= h - client[1] <= 40:
                return win, h - client[1], t

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def window_origin(win, env):
    out = subprocess.run(["xwininfo", "-id", win], env=env, capture_output=True, text=True, check=True).stdout
    values = {}
    for line in out.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X:", "Absolute upper-left Y:"):
            if line.startswith(key):
                values[key] = int(line.split(":")[1])
    return values["Absolute upper-left X:"], values["Absolute upper-left Y:"]


def click(env, x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(round(x)), str(round(y)), "click", "1"], env=env, check=True)


def readings(timer, exe, display, root, count):
    env = fresh_env(display, root)
    watch = MapWatch(timer, env)
    proc = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        main, main_menu, _ = watch.wait(MAIN_CLIENT)
        mx, my = window_origin(main, env)
        # The centre of the picture to click, and of the reading window's Back button.
        proceed = (mx + twips(20 + 2063 + 2445 / 2), my + main_menu + twips(600 + 915 + 1725 / 2))
        time.sleep(0.5)
        rss, cpu, wall = [], [], []
        for _ in range(count):
            cpu0 = cpu_seconds(proc.pid)
            t0 = time.monotonic()
            click(env, *proceed)
            reading, reading_menu, mapped = watch.wait(READING_CLIENT)
            cpu.append(cpu_seconds(proc.pid) - cpu0)
            wall.append(mapped - t0)
            rx, ry = window_origin(reading, env)
            time.sleep(0.2)
            click(env, rx + twips(6240 + 1140 / 2), ry + reading_menu + twips(4680 + 280 + 465 / 2))
            watch.wait(MAIN_CLIENT)
            time.sleep(0.2)
            rss.append(rss_kb(proc.pid))
        return rss, cpu, wall
    finally:
        proc.kill()
        proc.wait()
        watch.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--timer", required=True)
    parser.add_argument("--pairs", type=int, default=16)
    parser.add_argument("--readings", type=int, default=40)
    args = parser.parse_args()

    xvfb = Xvfb()
    root = tempfile.mkdtemp(prefix="vx-bench-")
    try:
        prog_map, bare_map, prog_rss, bare_rss = [], [], [], []
        for i in range(args.pairs):
            order = [("program", args.program), ("bare", args.bare)]
            if i % 2:
                order.reverse()
            for name, exe in order:
                ms, mib = timed_start(args.timer, exe, fresh_env(xvfb.display, root))
                (prog_map if name == "program" else bare_map).append(ms)
                (prog_rss if name == "program" else bare_rss).append(mib)
        rss, cpu, wall = readings(args.timer, args.program, xvfb.display, root, args.readings)
    finally:
        xvfb.stop()
        shutil.rmtree(root, ignore_errors=True)

    med = statistics.median
    map_ratio = med(p / b for p, b in zip(prog_map, bare_map))
    rss_ratio = med(p / b for p, b in zip(prog_rss, bare_rss))
    first, last = min(10, len(rss)) - 1, len(rss) - 1
    growth_kb = (rss[last] - rss[first]) / max(1, last - first)
    rows = [
        ("exec -> main window mapped (ms)", f"{med(prog_map):.1f}", f"{med(bare_map):.1f}", f"{map_ratio:.3f}",
         "ratio <= 1.10", map_ratio <= 1.10),
        ("peak RSS 300 ms after the map (MiB)", f"{med(prog_rss):.1f}", f"{med(bare_rss):.1f}", f"{rss_ratio:.3f}",
         "ratio <= 1.05", rss_ratio <= 1.05),
        (f"RSS growth per reading, readings {first + 1}-{last + 1} (KB)", f"{growth_kb:.1f}", "-", "-", "<= 40",
         growth_kb <= 40),
        ("CPU click -> reading window (s, median / max)", f"{med(cpu):.3f} / {max(cpu):.3f}", "-", "-", "<= 0.03",
         max(cpu) <= 0.03),
        ("click -> reading window (s, min / max)", f"{min(wall):.3f} / {max(wall):.3f}", "-", "-", "3.0 - 3.1",
         3.0 <= min(wall) and max(wall) <= 3.1),
    ]
    print(f"{args.pairs} start-up pairs, {args.readings} readings")
    print(f"| figure | program | bare window | median paired ratio | goal | met |")
    print(f"|---|---|---|---|---|---|")
    for name, p, b, r, goal, ok in rows:
        print(f"| {name} | {p} | {b} | {r} | {goal} | {'yes' if ok else 'NO'} |")
    print(f"RSS after readings 1, 10, 20, 30, 40 (KiB): "
          + ", ".join(str(rss[i]) for i in (0, 9, 19, 29, 39) if i < len(rss)))
    return 0 if all(row[-1] for row in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
