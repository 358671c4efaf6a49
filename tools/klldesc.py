"""Reading a module's descriptor and language tables back from the loaded
module, for the table checkers (gui/lang/tests, xml/lang/tests): the module
is loaded with ctypes and its memory read at fixed offsets, independently of
the generator that wrote the tables (tools/kllgen.py).

A checker records its failed checks with check() and reports `failures`.
"""
import ctypes
import os
import struct
import sys

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def load(path):
    """The module loaded as a host loads it, its InfoComposante entry typed."""
    lib = ctypes.CDLL(os.path.abspath(path), mode=os.RTLD_LOCAL | os.RTLD_NOW)
    lib.InfoComposante.restype = ctypes.c_int64
    lib.InfoComposante.argtypes = [ctypes.c_uint, ctypes.c_int]
    return lib


def descriptor(info):
    """Accessors (q, i32) of the 200-byte descriptor's 64- and 32-bit fields, by offset."""
    d = info(33, 0)
    if d == 0:
        print('no descriptor')
        sys.exit(1)
    desc = mem(d, 200)
    return (lambda off: struct.unpack_from('<Q', desc, off)[0],
            lambda off: struct.unpack_from('<i', desc, off)[0])


def mem(addr, n):
    return ctypes.string_at(addr, n)


def u8(addr):
    return mem(addr, 1)[0]


def u16(addr):
    return struct.unpack('<H', mem(addr, 2))[0]


def u32(addr):
    return struct.unpack('<I', mem(addr, 4))[0]


def i64(addr):
    return struct.unpack('<q', mem(addr, 8))[0]


def u64(addr):
    return struct.unpack('<Q', mem(addr, 8))[0]


def cstr(addr):
    """A null-terminated 8-bit string."""
    return ctypes.string_at(addr)


def wstr(addr):
    """A null-terminated string of 32-bit characters."""
    out = []
    while True:
        c = u32(addr)
        if c == 0:
            return ''.join(out)
        out.append(chr(c))
        addr += 4
