#!/usr/bin/env python3
"""Writes tri_lignes.txt beside this script: 10,000 random lines and, after
them, their keys in the order python's sorted() gives them.

The key is the line without its surrounding spaces (sort option 1 of the
list: ignore surrounding spaces, then code-point order). Lines are ASCII
letters, digits and inner spaces, with 0 to 2 spaces around.

Format: the count, then the lines (each between '[' and ']'), then the
sorted keys (each between '[' and ']')."""
import os
import random

N = 10000


def main():
    rnd = random.Random(20261220)
    alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789  "
    lines = []
    for _ in range(N):
        core = "".join(rnd.choice(alphabet) for _ in range(rnd.randint(1, 12))).strip() or "x"
        lines.append(" " * rnd.randint(0, 2) + core + " " * rnd.randint(0, 2))
    keys = sorted(line.strip(" ") for line in lines)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tri_lignes.txt")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write(f"{N}\n")
        for line in lines:
            f.write(f"[{line}]\n")
        for key in keys:
            f.write(f"[{key}]\n")


if __name__ == "__main__":
    main()
