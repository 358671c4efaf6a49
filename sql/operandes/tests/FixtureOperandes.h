// The operand tests' fixture: the stand-in virtual machine's value routines
// (casts, texts of values) bound as the module binds them, and the module's
// messages for the errors raised.
#pragma once
#include "base/resources/accesdllres.h"
#include "base/testing/AnyVMTestOutils.h"

class CFixtureOperandes : public AnyVMTest {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
};
