#!/usr/bin/env python3
# Start-to-settled: starts markwell with a file named on the command line and measures the wall
# time from the start to the last moment the process's processor time grew, once it has stayed
# idle for two seconds (the splash, the main window, the document read, loaded and shown).
# Two builds take turns, so that a busy machine weighs on both alike.
#
#   benchmarks/markwell/settled.py BEFORE_BINARY AFTER_BINARY FILE [RUNS]
import os
import subprocess
import sys
import tempfile
import time


def settle(binary, path, home, idle=2.0):
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'))
    start = time.monotonic()
    p = subprocess.Popen([binary, path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last_cpu, last_change = -1, start
    try:
        while True:
            try:
                with open(f'/proc/{p.pid}/stat') as f:
                    fields = f.read().rsplit(')', 1)[1].split()
            except FileNotFoundError:
                break
            cpu = int(fields[11]) + int(fields[12])
            now = time.monotonic()
            if cpu != last_cpu:
                last_cpu, last_change = cpu, now
            elif now - last_change > idle and now - start > 1.0:
                break
            time.sleep(0.002)
    finally:
        p.kill()
        p.wait()
    return last_change - start


def main():
    before, after, path = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    times = {'before': [], 'after': []}
    with tempfile.TemporaryDirectory() as home:
        for _ in range(runs):
            for name, binary in (('before', before), ('after', after)):
                times[name].append(settle(binary, path, home))
    for name, v in times.items():
        v.sort()
        print(f'{name}: settled after {v[len(v) // 2] * 1000:.0f} ms (median of {len(v)}: '
              + ', '.join(f'{x * 1000:.0f}' for x in v) + ')')


if __name__ == '__main__':
    main()
