// The value of one hexadecimal digit of a wide text: ASCII digits and
// letters of either case, and their full-width forms.
#pragma once

// 0-15 for "0"-"9", "A"-"F", "a"-"f" and U+FF10-U+FF19, U+FF21-U+FF26,
// U+FF41-U+FF46; -1 for any other character.
int CharHexaToInt(wchar_t c);
