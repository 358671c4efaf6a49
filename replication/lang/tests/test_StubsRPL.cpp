// The calling stubs called directly, as the virtual machine calls them: a
// frame slot without an address is not read (the member is not called), a
// call record out of the table still raises "not available", and the
// values reach the component object.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/lang/StubsRPL.h"
#include "replication/lang/TablesRPL.h"

extern "C" {
int KLL_HGereReplication_0(STKLAppel*, IKLLibrary*, void**);
int KLL_HRplPasse_0(STKLAppel*, IKLLibrary*, void**);
int KLL_HRplPasse_1(STKLAppel*, IKLLibrary*, void**);
}

namespace {

using StubsRPL = CFixtureServicesHote;

TEST_F(StubsRPL, SlotsWithoutAddressAreNotRead) {
    CComposanteRPL c;
    STKLAppel appel{};
    void* pp[1] = {nullptr};
    EXPECT_EQ(KLL_HGereReplication_0(&appel, &c, pp), 0);
    EXPECT_EQ(c.nGetMode(), RPL_MODE_AUCUN) << "the member was called without its argument";
    EXPECT_EQ(KLL_HGereReplication_0(&appel, &c, nullptr), 0);
    EXPECT_EQ(KLL_HGereReplication_0(&appel, nullptr, pp), 0);
    int n = 1;
    pp[0] = &n;
    EXPECT_EQ(KLL_HGereReplication_0(nullptr, &c, pp), 0);
    EXPECT_EQ(c.nGetMode(), 1);
}

TEST_F(StubsRPL, PasswordStubsSetAndEmpty) {
    CComposanteRPL c;
    const wchar_t* psz = L"abc";
    void* pp[1] = {&psz};
    EXPECT_EQ(KLL_HRplPasse_1(nullptr, &c, pp), 0);
    EXPECT_EQ(std::wstring(c.sGetMotDePasse().pszGet()), L"abc");
    // A null text is the empty password.
    psz = nullptr;
    EXPECT_EQ(KLL_HRplPasse_1(nullptr, &c, pp), 0);
    EXPECT_EQ(std::wstring(c.sGetMotDePasse().pszGet()), L"");
    c.HRplPasse(L"x");
    EXPECT_EQ(KLL_HRplPasse_0(nullptr, &c, nullptr), 0);
    EXPECT_EQ(std::wstring(c.sGetMotDePasse().pszGet()), L"");
}

TEST_F(StubsRPL, NotAvailableRaisesItsErrorWhateverTheRecord) {
    CComposanteRPL c;
    for (uint32_t nIndice : {0u, 19u, 20u, 0xFFFFFFFFu}) {
        STKLAppel appel{};
        appel.nIndice = nIndice;
        EXPECT_EQ(KLL_RPL_NonDisponible(&appel, &c, nullptr), 0);
        EXPECT_EQ(c.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(RPLERR_NON_DISPONIBLE)) << nIndice;
        c.RAZError();
    }
    EXPECT_EQ(KLL_RPL_NonDisponible(nullptr, &c, nullptr), 0);
    EXPECT_EQ(c.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(RPLERR_NON_DISPONIBLE));
    EXPECT_EQ(KLL_RPL_NonDisponible(nullptr, nullptr, nullptr), 0);
    // The tables count what the descriptor announces.
    EXPECT_EQ(gstTablesRPL18.nNbFonction, 20);
    EXPECT_EQ(gstTablesRPL18.nNbSyntaxe, 37);
    EXPECT_EQ(gstTablesRPL18.nNbCallback, 3);
    EXPECT_EQ(gstTablesRPL18.nNbConstante, 33);
    EXPECT_EQ(gstTablesRPL18.nNbVariable, 8);
}

}  // namespace
