#!/usr/bin/python3
"""Next occurrences of random five-field cron schedules, worked out by croniter.

Usage: cron_suivant.py SEED NB_SCHEDULES NB_STARTS [--bench N]
Prints one line per case: minutes|hours|days|months|weekdays|start|next,
times as "Y M D h m" (start at second 0). The next time is the first at or
after the start, asked of croniter from one second before it.
With --bench N, prints instead the rate of N get_next calls (per second)
over the same schedules, each from the previous answer.
"""
import random
import sys
import time
from datetime import datetime, timedelta

from croniter import croniter


def champ(r, lo, hi, etoile_pas=True):
    """A field: "*", or a list of values, ranges and stepped ranges."""
    if r.random() < 0.3:
        return "*"
    if etoile_pas and r.random() < 0.2:
        return "*/%d" % r.randint(2, max(2, (hi - lo) // 2))
    items = []
    for _ in range(r.randint(1, 3)):
        k = r.random()
        a = r.randint(lo, hi)
        if k < 0.5:
            items.append(str(a))
        else:
            a = r.randint(lo, hi - 1)
            b = r.randint(a + 1, hi)
            if k < 0.8:
                items.append("%d-%d" % (a, b))
            else:
                items.append("%d-%d/%d" % (a, b, r.randint(2, 5)))
    return ",".join(items)


def schedules(r, n):
    out = []
    while len(out) < n:
        # Days of the month never take "*/n": a stepped star counts from 0 here.
        s = (champ(r, 0, 59), champ(r, 0, 23), champ(r, 1, 31, False), champ(r, 1, 12), champ(r, 0, 6))
        out.append(s)
    return out


def texte(d):
    return "%d %d %d %d %d" % (d.year, d.month, d.day, d.hour, d.minute)


def main():
    seed, nb, nd = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    r = random.Random(seed)
    sch = schedules(r, nb)
    if len(sys.argv) > 5 and sys.argv[4] == "--bench":
        total = int(sys.argv[5])
        par = total // len(sch)
        debut = datetime(2026, 12, 20, 12, 0)
        t0 = time.perf_counter()
        for s in sch:
            it = croniter(" ".join(s), debut)
            for _ in range(par):
                it.get_next(datetime)
        dt = time.perf_counter() - t0
        print("%.1f" % (par * len(sch) / dt))
        return
    for s in sch:
        for _ in range(nd):
            d = datetime(1901, 1, 1) + timedelta(minutes=r.randint(0, 194 * 365 * 24 * 60))
            try:
                n = croniter(" ".join(s), d - timedelta(seconds=1)).get_next(datetime)
            except Exception:
                continue
            print("|".join(s) + "|" + texte(d) + "|" + texte(n))


main()
