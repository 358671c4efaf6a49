// End to end: the driver loads the test module as the virtual machine does
// and calls its language functions through their stubs.
#include <gtest/gtest.h>

#include "ModuleHost.h"

using namespace kvhost;

TEST(ModuleHost, LoadsDescribesAndCalls) {
    std::string err;
    auto m = CModule::Charge(KV_TESTMOD_PATH, err);
    ASSERT_TRUE(m) << err;
    ASSERT_NE(m->Descripteur(), nullptr);
    EXPECT_EQ(m->Descripteur()->nModule, 99);
    CHostResultat r;
    ASSERT_TRUE(m->bAppelle("Addition", {"40", "2"}, r, err)) << err;
    EXPECT_EQ(r.nCode, 8);
    EXPECT_EQ(r.nEntier, 42);
    ASSERT_TRUE(m->bAppelle("Echo", {"Bonjour, \xC3\xA9\x63ole"}, r, err)) << err;
    EXPECT_EQ(r.sTexte, L"Bonjour, \u00E9cole");
}
