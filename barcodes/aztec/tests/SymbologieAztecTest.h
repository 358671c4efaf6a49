// The fixture of the Aztec symbology's tests, shared by the files that hold
// them (test_CodeAztecCode.cpp, test_CodeAztecCodeFils.cpp): one class, so
// that their tests make one suite.
#pragma once
#include "barcodes/testing/PeintureEssai.h"

// The Aztec symbology on a recording painter and on off-screen raster
// painters saved as PNG.
class SymbologieAztec : public barcessai::CTestPeinture {};
