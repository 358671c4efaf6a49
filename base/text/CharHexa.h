// The value of one hexadecimal digit of a wide text: ASCII digits and
// letters of either case, and their full-width forms.
#pragma once

// 0-15 for "0"-"9", "A"-"F", "a"-"f" and U+FF10-U+FF19, U+FF21-U+FF26,
// U+FF41-U+FF46; -1 for any other character.
int CharHexaToInt(wchar_t c);

// 0-15 for the ASCII digits "0"-"9", "A"-"F", "a"-"f" only (a byte or a
// wide character); -1 for any other. For texts whose syntax is ASCII
// (JSON escapes, URLs, hexadecimal literals and binary values).
constexpr int nChiffreHexaAscii(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}
constexpr int nChiffreHexaAscii(char c) {
    return nChiffreHexaAscii(static_cast<wchar_t>(static_cast<unsigned char>(c)));
}
