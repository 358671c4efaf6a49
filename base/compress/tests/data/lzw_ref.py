#!/usr/bin/python3
"""Reference encoder of the packed-block LZW format, kept deliberately plain.

Usage: lzw_ref.py INPUT OUTPUT
Writes the packed block (method 4, or the stored method 0 when packing does
not pay) of INPUT into OUTPUT, and prints on stdout how many times the
dictionary was restarted because a slot chain was full ("collisions=") and
because the full dictionary stopped paying ("full=").
"""
import struct
import sys


def pack(data):
    n = len(data)
    stored = b"\x00" + struct.pack("<I", n) + data
    if n <= 19:
        return stored, 0, 0
    slots = [0] * 131072
    dico = [0] * 65536
    out = bytearray(11)
    st = {"width": 9, "next": 258, "acc": 0, "bits": 0, "nin": 0.0,
          "nout": 0.0, "best": 0.0, "collisions": 0, "full": 0}

    def write(code):
        st["acc"] |= code << st["bits"]
        st["bits"] += st["width"]
        while st["bits"] >= 8:
            out.append(st["acc"] & 0xFF)
            st["acc"] >>= 8
            st["bits"] -= 8
            st["nout"] += 1

    def restart():
        for i in range(len(slots)):
            slots[i] = 0
        st["next"] = 258
        st["width"] = 9
        st["best"] = 0.0

    def probes(key):
        h = (((key & 0xFF) << 9) + 2 * (key >> 16) + 1) & 0x1FFFF
        yield h
        for k in range(10):
            h = ((h + 1019 + k) & 0xFFFF) * 2
            yield h

    def search(key):
        for h in probes(key):
            c = slots[h]
            if c == 0:
                return 0
            if dico[c] == key:
                return c
        return 0

    def insert(key):
        if st["next"] == 65536:
            saving = 1.0 - st["nout"] / st["nin"]
            if saving > st["best"]:
                st["best"] = saving
            elif st["best"] > max(0.2, 1.0 - st["best"]) + saving:
                write(0)
                restart()
                st["full"] += 1
            return
        for h in probes(key):
            if slots[h] == 0:
                slots[h] = st["next"]
                dico[st["next"]] = key
                st["next"] += 1
                if st["width"] <= 15 and st["next"] > (1 << st["width"]):
                    st["width"] += 1
                return
        if st["width"] <= 15 and st["next"] == (1 << st["width"]):
            st["width"] += 1
        write(0)
        restart()
        st["collisions"] += 1

    pos = 0
    while pos < n:
        if len(out) >= n + 3:
            return stored, st["collisions"], st["full"]
        cur = data[pos] + 1
        pos += 1
        st["nin"] += 1
        while pos < n:
            c = search((cur << 16) | data[pos])
            if c == 0:
                break
            cur = c
            pos += 1
            st["nin"] += 1
        write(cur)
        insert((cur << 16) | (data[pos] if pos < n else 0x0F))
    if len(out) >= n + 3:
        return stored, st["collisions"], st["full"]
    write(257)
    if st["bits"] > 0:
        out.append(st["acc"] & 0xFF)
    out[0:11] = b"\x04" + struct.pack("<II", len(out) - 11, n) + b"\x00\x00"
    return bytes(out), st["collisions"], st["full"]


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        block, collisions, full = pack(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(block)
    print("collisions=%d full=%d" % (collisions, full))
