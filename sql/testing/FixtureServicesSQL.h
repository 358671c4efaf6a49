// The host's locale service and string allocator as the module's, and the
// module's messages, for the SQL module's area tests; every buffer given
// back by the end of each test.
#pragma once
#include "base/resources/accesdllres.h"
#include "host/tests/partage/FixtureServicesHote.h"

class CFixtureServicesSQL : public CFixtureServicesHote {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
};
