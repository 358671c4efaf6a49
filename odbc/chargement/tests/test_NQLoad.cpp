// The loader's fixed fields and its failure without a virtual machine, and
// the driver's messages by language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/resources/RessourceModule.h"
#include "base/resources/accesdllres.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/chargement/NQLoad.h"

namespace {

TEST(NQLoad, DirectoryKeptToItsLimit) {
    CNQLoad cl(nullptr, NQO_MODULE, 1, 2);
    const std::wstring s260(260, L'd'), s300(300, L'e');
    cl.SetDLLPath(s260.c_str());
    EXPECT_EQ(std::wstring(cl.pszGetDLLPath()), s260);
    cl.SetDLLPath(s300.c_str());
    EXPECT_EQ(std::wstring(cl.pszGetDLLPath()), s300.substr(0, 260));
    cl.SetDLLPath(nullptr);
    EXPECT_EQ(std::wstring(cl.pszGetDLLPath()), L"");
}

TEST(NQLoad, WithoutTheVirtualMachineEveryRequestFailsAndNames) {
    const char* psz = std::getenv("TEST_TMPDIR");
    const std::wstring sRepertoire = std::wstring(L"/nulle/part/") + (psz ? L"x" : L"y");
    CNQLoad cl(nullptr, NQO_MODULE, 1, 2);
    cl.SetDLLPath(sRepertoire.c_str());
    for (int i = 0; i < 2; ++i) {
        CXError clErreur(&gstMyModuleInfo401);
        EXPECT_EQ(cl.piGetNQContext(&clErreur), nullptr);
        EXPECT_EQ(cl.piGetNQManager(nullptr), nullptr);
        EXPECT_FALSE(cl.bNQLoaded());
        EXPECT_EQ(clErreur.nGetUserErrorCode(), NQOERR_CHARGEMENT);
        const std::wstring sErreur = cl.pszGetErreurChargement();
        EXPECT_NE(sErreur.find(sRepertoire + L"/kv250vm64.so"), std::wstring::npos);
    }
    // The end without a machine only forgets.
    cl.Term();
}

// Language 12 reads the French block, 10 the Spanish one, any other the
// English one; an unknown number is found in none.
TEST(NQLoad, MessagesByLanguage) {
    auto sPacked = [](uint32_t nLangue) {
        STRessourceModule st;
        st.nNumero = 2588;
        st.nLangue = nLangue;
        EXPECT_TRUE(bGetResAnsi401(&st)) << nLangue;
        return std::string(reinterpret_cast<const char*>(st.pbyDonnees), st.nTaille);
    };
    const std::string sFR = sPacked(12), sES = sPacked(10), sEN = sPacked(9);
    EXPECT_NE(sFR, sES);
    EXPECT_NE(sFR, sEN);
    EXPECT_NE(sES, sEN);
    EXPECT_EQ(sPacked(0), sEN);
    EXPECT_EQ(sPacked(7), sEN);
    STRessourceModule st;
    st.nNumero = 64999;
    st.nLangue = 12;
    EXPECT_FALSE(bGetResAnsi401(&st));
}

}  // namespace
