// The fixture of the PDF417 tests, shared by the files that hold them
// (test_CodePDF417.cpp, test_CodePDF417Fils.cpp): one class, so that their
// tests make one suite.
#pragma once
#include "barcodes/matrix/tests/FixtureMatrix.h"

class PDF417 : public matrixessai::CTestMatrix {};
