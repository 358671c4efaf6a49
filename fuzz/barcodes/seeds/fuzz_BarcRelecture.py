"""Seeds of fuzz_BarcRelecture: height and width (16-bit little-endian,
signed), then pixel values (one byte each, repeated over the picture)."""
import struct


def seeds():
    def picture(h, w, pixels):
        return struct.pack("<hh", h, w) + bytes(pixels)

    return {
        "first_pixel_differs": picture(2, 3, [5, 9, 9, 9, 9, 9]),
        "one_dot": picture(3, 3, [0, 0, 0, 0, 7, 0, 0, 0, 0]),
        "bar_at_column_0": picture(2, 2, [0, 0, 7, 0]),
        "plain": picture(4, 4, [1]),
        "stripes": picture(8, 16, [0, 0, 1, 1, 0, 1]),
        "empty": picture(0, 5, [1]),
        "negative": picture(-1, 5, [1]),
        "too_wide": picture(1, 16385, [1]),
        "too_big": picture(32767, 32767, [1]),
    }
