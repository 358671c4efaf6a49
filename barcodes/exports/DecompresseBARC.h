// Unpacking of a text packed by the module's resource packer, for the flat
// export nStringDeCompress (and its fuzz target).
#pragma once
#include <cstdint>

// Unpacks nEntree bytes into pOut, which holds *pnTaille bytes: 0 when done
// (*pnTaille the text's length), 2 when the text was cut at the capacity
// (terminated; *pnTaille the whole length), 4 for a malformed input or bad
// arguments (a null output or length, a capacity not above 0, a negative count).
int BARC_nStringDeCompress(char* pOut, int* pnTaille, const uint8_t* pbyEntree, int nEntree);
