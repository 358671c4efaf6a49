// The fixture of the counted-string tests, shared by the files that hold
// them (test_kldstr.cpp, test_kldstrFils.cpp): one class, so that its tests
// make one suite.
#pragma once
#include "base/testing/TestSupport.h"

// Every test runs against the host's allocator and locale and must give
// back every buffer it allocated.
class KldstrTest : public CFixtureServices {};
