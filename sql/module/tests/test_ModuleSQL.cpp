// The SQL module's module-wide state and small services: the counted
// initialisation, the services by proxy number called through their raw
// slots, the compatibility answer, the error table and the message tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/abi/ISQLManager.h"
#include "base/errors/XError.h"
#include "base/resources/RessourceModule.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "sql/module/ErreurSQL.h"
#include "base/strings/kldstr.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "sql/module/ModuleSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/module/SectionCritique.h"

namespace {

template <typename R = void, typename... A>
R AppelSlotSQL(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

bool bModulePret() { return DLLRES_bEstInitialise() && SectionCritique_pVerrou() != nullptr; }

TEST(ModuleSQL, CountedInitialisationAndTermination) {
    ASSERT_EQ(gnNbInit, 0);
    ASSERT_FALSE(bModulePret());
    EXPECT_EQ(SQL_bExternalInitLibrary(), 1);
    std::recursive_mutex* pVerrou = SectionCritique_pVerrou();
    EXPECT_TRUE(bModulePret());
    EXPECT_EQ(SQL_bExternalInitLibrary(), 1);
    EXPECT_EQ(SectionCritique_pVerrou(), pVerrou);  // the second one creates nothing
    ASSERT_EQ(CBaseExecutionDLL::s_bInitialiseMoiMeme(nullptr), 1);
    ASSERT_NE(CBaseExecutionDLL::s_pclGet(), nullptr);

    SQL_ExternalTermLibrary();  // 2 -> 1: still usable
    EXPECT_EQ(gnNbInit, 1);
    EXPECT_TRUE(bModulePret());
    EXPECT_NE(CBaseExecutionDLL::s_pclGet(), nullptr);

    SQL_ExternalTermLibrary();  // 1 -> 0: torn down, the execution object too
    EXPECT_EQ(gnNbInit, 0);
    EXPECT_FALSE(bModulePret());
    EXPECT_EQ(CBaseExecutionDLL::s_pclGet(), nullptr);

    // An unmatched termination goes negative and tears nothing down again:
    // what another party set up in between stays.
    DLLRES_bInit(nullptr, 0);
    SQL_ExternalTermLibrary();
    EXPECT_EQ(gnNbInit, -1);
    EXPECT_TRUE(DLLRES_bEstInitialise());
    DLLRES_Term();

    // From a negative count the next initialisation sets up again.
    EXPECT_EQ(SQL_bExternalInitLibrary(), 1);
    EXPECT_EQ(gnNbInit, 0);
    EXPECT_TRUE(bModulePret());
    SQL_bExternalInitLibrary();
    SQL_ExternalTermLibrary();
    EXPECT_EQ(gnNbInit, 0);
    EXPECT_FALSE(bModulePret());
}

TEST(ModuleSQL, ProxyNumbersOutsideTheServicesAreNull) {
    for (int n : {60, 0, 1, 5, 6, 7, 29, 33, -1, 1000}) EXPECT_EQ(SQL_pQueryProxy(n), nullptr) << n;
}

TEST(ModuleSQL, FilterManagerSlots) {
    void* pi = SQL_pQueryProxy(31);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(AppelSlotSQL<int>(pi, 0), 1);   // version
    EXPECT_EQ(AppelSlotSQL<int>(pi, 1), 1);   // compatible since
    EXPECT_EQ(AppelSlotSQL<int>(pi, 2), 28);  // module
    AppelSlotSQL(pi, 3);                      // the three empty slots
    AppelSlotSQL(pi, 4);
    AppelSlotSQL(pi, 5);
    EXPECT_EQ(AppelSlotSQL<int>(pi, SQLMGR_SLOT_ADDREF), 1);
    EXPECT_EQ(AppelSlotSQL<int>(pi, SQLMGR_SLOT_ADDREF), 1);  // counts nothing
    EXPECT_EQ(AppelSlotSQL<void*>(pi, SQLMGR_SLOT_QUERYPROXY, 31), nullptr);
    EXPECT_EQ(AppelSlotSQL<int>(pi, SQLMGR_SLOT_NVERSION), 1);
    // This binary holds the module's entry alone: without the filter area's
    // makers the manager hands out nothing.
    EXPECT_EQ(AppelSlotSQL<void*>(pi, SQLFILTERMGR_SLOT_NEWFILTER_ACCES, nullptr, nullptr), nullptr);
    EXPECT_EQ(AppelSlotSQL<void*>(pi, SQLFILTERMGR_SLOT_NEWFILTER), nullptr);
    EXPECT_EQ(AppelSlotSQL<void*>(pi, SQLFILTERMGR_SLOT_NEWPARSERINFO), nullptr);
    AppelSlotSQL(pi, SQLMGR_SLOT_RELEASE);  // the first release deletes (the sanitizer build checks)
}

TEST(ModuleSQL, SqlManagerSlotsKeepTheFirstUtilityInterface) {
    void* pi = SQL_pQueryProxy(32);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(AppelSlotSQL<int>(pi, 0), 2);
    EXPECT_EQ(AppelSlotSQL<int>(pi, 1), 1);
    EXPECT_EQ(AppelSlotSQL<int>(pi, 2), 28);
    EXPECT_EQ(AppelSlotSQL<int>(pi, SQLMGR_SLOT_ADDREF), 1);
    EXPECT_EQ(AppelSlotSQL<void*>(pi, SQLMGR_SLOT_QUERYPROXY, 1), nullptr);
    EXPECT_EQ(AppelSlotSQL<int>(pi, SQLMGR_SLOT_NVERSION), 1);

    INQUtil* const piPremier = reinterpret_cast<INQUtil*>(uintptr_t{0x1000});
    INQUtil* const piSecond = reinterpret_cast<INQUtil*>(uintptr_t{0x2000});
    ASSERT_EQ(CSQLManager::ms_piNQUtil, nullptr);
    AppelSlotSQL(pi, SQLMGR_SLOT_SETNQUTIL, piPremier);
    AppelSlotSQL(pi, SQLMGR_SLOT_SETNQUTIL, piSecond);
    EXPECT_EQ(CSQLManager::ms_piNQUtil, piPremier);
    // Module-wide: another manager sees it and cannot change it either.
    void* pi2 = SQL_pQueryProxy(32);
    AppelSlotSQL(pi2, SQLMGR_SLOT_SETNQUTIL, nullptr);
    EXPECT_EQ(CSQLManager::ms_piNQUtil, piPremier);
    AppelSlotSQL(pi2, SQLMGR_SLOT_RELEASE);
    CSQLManager::ms_piNQUtil = nullptr;

    // No maker of pass-through filters in this binary.
    EXPECT_EQ(AppelSlotSQL<void*>(pi, SQLMGR_SLOT_NEWPARSERINFO), nullptr);
    AppelSlotSQL(pi, SQLMGR_SLOT_SETEXCEPTIONINSTANCE, pi);
    AppelSlotSQL(pi, SQLMGR_SLOT_RELEASE);
}

TEST(ModuleSQL, DLLCompatibleByKind) {
    constexpr unsigned kIntact = 0xDEAD;
    struct Cas { unsigned nGenre, nVersion; int bAttendu; unsigned nMinimum; } cas[] = {
        {7, 74, 1, 74}, {7, 73, 0, 74}, {7, 0, 0, 74},
        {49, 38, 1, 38}, {49, 37, 0, 38}, {15, 100, 1, 38}, {101, 38, 1, 38}, {76, 37, 0, 38},
        {8, 99, 0, kIntact}, {0, 99, 0, kIntact}, {36, 99, 0, kIntact}, {102, 99, 0, kIntact},
    };
    for (const Cas& c : cas) {
        unsigned nMinimum = kIntact;
        EXPECT_EQ(SQL_bDLLCompatible(c.nGenre, c.nVersion, &nMinimum), c.bAttendu) << c.nGenre << " " << c.nVersion;
        EXPECT_EQ(nMinimum, c.nMinimum) << c.nGenre;
    }
    // Every kind of the second group.
    for (unsigned k : {15u, 16u, 17u, 32u, 33u, 34u, 35u, 38u, 39u, 47u, 49u, 50u, 57u, 74u, 76u, 101u}) {
        unsigned nMinimum = 0;
        EXPECT_EQ(SQL_bDLLCompatible(k, 38, &nMinimum), 1) << k;
        EXPECT_EQ(nMinimum, 38u) << k;
    }
}

std::wstring sMessage(unsigned nNumero, int nLangue) {
    CTString s;
    if (!DLLRES_bLoadString(&gstMyModuleInfo28, nNumero, &s, nLangue)) return L"<absent>";
    return s.pszGet();
}

TEST(ModuleSQL, MessageLanguageByCode) {
    STRessourceModule r;
    r.nNumero = 2396;
    r.nLangue = 12;
    ASSERT_TRUE(bGetResAnsi28(&r));
    EXPECT_NE(r.pbyDonnees, nullptr);
    r = {};
    r.nNumero = 4242;  // no such message
    r.nLangue = 12;
    EXPECT_FALSE(bGetResAnsi28(&r));
    EXPECT_EQ(r.pbyDonnees, nullptr);

    const std::wstring fr = sMessage(2396, 12), en = sMessage(2396, 9), es = sMessage(2396, 10);
    EXPECT_NE(fr.find(L"format inconnu"), std::wstring::npos) << std::string(fr.begin(), fr.end());
    EXPECT_NE(es.find(L"desconocido"), std::wstring::npos);
    // Any language but 10 and 12 reads the English table.
    EXPECT_NE(en.find(L"does not know"), std::wstring::npos);
    for (int nLangue : {1, 4, 7, 11, 13, 99}) EXPECT_EQ(sMessage(2396, nLangue), en) << nLangue;
}

TEST(ModuleSQL, ErrorTableIsSearchedByCode) {
    DLLRES_bInit(nullptr, 0);
    CXError e8(&gstMyModuleInfo28, SQLERR_TABLE_SELECTION);
    CXError e18(&gstMyModuleInfo28, SQLERR_INTERNE);
    EXPECT_EQ(e8.nGetUserErrorCode(), 28000008u);
    EXPECT_EQ(e18.nGetUserErrorCode(), 28000018u);
    ASSERT_NE(e8.pszGetUserMessage(), nullptr);
    ASSERT_NE(e18.pszGetUserMessage(), nullptr);
    // Both codes take resource 3358.
    EXPECT_STREQ(e8.pszGetUserMessage(), e18.pszGetUserMessage());
    EXPECT_EQ(e8.pszGetUserMessage(), sMessage(3358, CInformationModule::s_nGetLangueFramework()));

    // Codes of the table, wherever they stand, give their own message with
    // the arguments; the module's name and version go with them.
    struct Cas { unsigned nCode, nMessage; } cas[] = {
        {56000001, 2392}, {28000002, 2394}, {28000001, 2393}, {28000026, 9998}, {84000004, 9526},
        {112000002, 8366}, {28000028, 10001},
    };
    for (const Cas& c : cas) {
        CXError e(&gstMyModuleInfo28, c.nCode, L"A", L"B", 1, 2, 3, 4, 5);
        ASSERT_NE(e.pszGetUserMessage(), nullptr) << c.nCode;
        CTString attendu;
        DLLRES_bFormatMessage(&gstMyModuleInfo28, c.nMessage, &attendu, L"A", L"B", 1, 2, 3, 4, 5);
        EXPECT_STREQ(e.pszGetUserMessage(), attendu.pszGet()) << c.nCode;
    }
    _CXErrorModule28 m(SQLERR_JSON_VIDE, L"JSON_VALUE");
    EXPECT_EQ(m.nGetOwnerModule(), 28u);
    EXPECT_STREQ(m.pszGetModName(), L"kv250sql64.so");
    EXPECT_STREQ(m.pszGetModVersion(), L"25.0.480.1");
    EXPECT_NE(std::wstring(m.pszGetUserMessage()).find(L"JSON_VALUE"), std::wstring::npos);
    DLLRES_Term();
}

TEST(ModuleSQL, ErrorTableHoldsTheModulesEntries) {
    const STErrorDef* p = gstMyModuleInfo28.pstErrorDef;
    ASSERT_GE(gstMyModuleInfo28.nNbErrorDef, 37);
    EXPECT_EQ(gstMyModuleInfo28.nModule, 28u);
    // Table order and kind words of the module's 37.
    EXPECT_EQ(p[0].nCode, 56000001u);
    EXPECT_EQ(p[36].nCode, 28000028u);
    int nAvertissements = 0;
    for (int i = 0; i < 37; ++i) {
        EXPECT_EQ(p[i].nDetailId, 0u);
        if (p[i].nCode / 1000000 == 84) {
            EXPECT_EQ(p[i].nNiveau, p[i].nCode == 84000001u ? 65538u : 65537u);
            ++nAvertissements;
        } else {
            EXPECT_EQ(p[i].nNiveau, 3u) << p[i].nCode;
        }
    }
    EXPECT_EQ(nAvertissements, 4);
}

}  // namespace
