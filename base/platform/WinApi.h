// Windows-style system calls emulated on Linux, under their Windows names and
// signatures (the GDI records they use are in WinGDI.h).
#pragma once

// a x b / c with a 64-bit product, rounded to the nearest integer (halves
// away from zero). -1 when c is 0 or when the result does not fit in 32 bits,
// as the Windows call answers.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
