#!/usr/bin/env python3
# The processor time and peak memory of whole `touchline match` processes, for two or more
# binaries side by side: seeds 1-20, three rounds, the binaries in a fresh random order for each
# seed, so that a busy machine weighs on all of them alike. Prints each binary's median over the
# seeds of its best time, the median of the per-seed ratios against the first binary, and the
# median peak memory.
#   bench/match-cpu.py OLD_TOUCHLINE NEW_TOUCHLINE [...]
import os
import random
import statistics
import subprocess
import sys

binaries = sys.argv[1:]
if len(binaries) < 2:
    sys.exit("usage: bench/match-cpu.py OLD_TOUCHLINE NEW_TOUCHLINE [...]")
seeds = range(1, 21)
cpu = {b: {} for b in binaries}
memory = {b: [] for b in binaries}
for _ in range(3):
    for seed in seeds:
        order = list(binaries)
        random.shuffle(order)
        for b in order:
            p = subprocess.Popen([b, "match", "--seed", str(seed), "--json"], stdout=subprocess.DEVNULL)
            _, _, usage = os.wait4(p.pid, 0)
            cpu[b].setdefault(seed, []).append(usage.ru_utime + usage.ru_stime)
            memory[b].append(usage.ru_maxrss / 1024)
first = binaries[0]
for b in binaries:
    best = [min(times) for times in cpu[b].values()]
    print(f"{b}: median CPU {1000 * statistics.median(best):.1f} ms, peak memory {statistics.median(memory[b]):.2f} MiB")
for b in binaries[1:]:
    ratios = [min(cpu[b][s]) / min(cpu[first][s]) for s in seeds]
    print(f"{b} against {first}: x{statistics.median(ratios):.3f}")
