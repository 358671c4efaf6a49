// The module's identity: its error table and messages, its proxy records,
// and the module loader with the module's load error and tag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/component/ProxyDll.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "transactions/module/ErreurModule14.h"
#include "transactions/module/ModuleTRS.h"

namespace fs = std::filesystem;

namespace {

TEST(ModuleTRS, ErrorTableAndItsMessages) {
    ASSERT_EQ(gstMyModuleInfo14.nNbErrorDef, 15);
    EXPECT_EQ(gstMyModuleInfo14.nModule, 14u);
    EXPECT_STREQ(gstMyModuleInfo14.pszNomModule, L"kv250trs64.so");
    EXPECT_STREQ(gstMyModuleInfo14.pszVersion, L"25.0.215.0");
    for (int i = 0; i < 15; ++i) {
        const STErrorDef& e = gstMyModuleInfo14.pstErrorDef[i];
        // The table must follow the numbers without a gap: i = 10 has to be 140011, the one entry
        // of level 2. A new error changes the count here and in the table's static_assert.
        EXPECT_EQ(e.nCode, 140001u + i);
        EXPECT_EQ(e.nNiveau, e.nCode == TRSERR_BLOCAGE_ANNULATION ? 2u : 3u) << e.nCode;
        // Every message the table names is there, in the three languages.
        for (uint32_t nLangue : {12u, 9u, 10u}) {
            STRessourceModule st;
            st.nNumero = e.nMessage;
            st.nLangue = nLangue;
            EXPECT_TRUE(bGetResAnsi14(&st)) << e.nMessage << " " << nLangue;
        }
    }
}

// One number asked in three languages must give separate data, so a lookup that fell back to a
// single language would be caught. An unknown number answers false and leaves the data pointer
// null.
TEST(ModuleTRS, MessageLookupByLanguage) {
    STRessourceModule fr, en, es, absent;
    fr.nNumero = en.nNumero = es.nNumero = 2510;
    fr.nLangue = 12;
    en.nLangue = 9;
    es.nLangue = 10;
    ASSERT_TRUE(bGetResAnsi14(&fr));
    ASSERT_TRUE(bGetResAnsi14(&en));
    ASSERT_TRUE(bGetResAnsi14(&es));
    EXPECT_NE(fr.pbyDonnees, en.pbyDonnees);
    EXPECT_NE(fr.pbyDonnees, es.pbyDonnees);
    absent.nNumero = 9999;
    absent.nLangue = 12;
    EXPECT_FALSE(bGetResAnsi14(&absent));
    EXPECT_EQ(absent.pbyDonnees, nullptr);
    // Single-form messages (a formatted message with forms would take a
    // count first); the base library's messages are there too.
    struct {
        uint32_t n;
        int nUtilisation;
    } cas[] = {{7152, 0}, {2436, 0}, {28248, 0}, {28555, 0}};
    for (const auto& c : cas) {
        STRessourceModule st;
        st.nNumero = c.n;
        st.nLangue = 12;
        ASSERT_TRUE(bGetResAnsi14(&st)) << c.n;
        EXPECT_EQ(st.nUtilisation, c.nUtilisation) << c.n;
    }
}

// Reads the records back through the integer addresses, without their structs, so a change of
// layout shows as well as a change of value.
TEST(ModuleTRS, ProxyRecords) {
    uint64_t nExport = 0, nImport = 0;
    uint16_t nNbExport = 0, nNbImport = 0;
    EXPECT_EQ(TRS_nDeclareProxy(&nExport, &nNbExport, &nImport, &nNbImport), 0);
    ASSERT_EQ(nNbExport, 1);
    ASSERT_EQ(nNbImport, 1);
    const auto* pe = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(nExport));
    EXPECT_EQ(pe[0], 141u);
    EXPECT_EQ(pe[1], 4u);
    EXPECT_EQ(pe[2], 4u);
    const auto* pi = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(nImport));
    // Little-endian and packed: 7 and 72 take four bytes each, 94 and 118 two each, 12 in all.
    const uint8_t attendu[12] = {7, 0, 0, 0, 72, 0, 0, 0, 94, 0, 118, 0};
    EXPECT_EQ(std::memcmp(pi, attendu, 12), 0);
}

// ---- The module loader ----

class ProxyDllTest : public ::testing::Test {
protected:
    // The process number keeps parallel runs apart. The file is removed first because the test
    // libraries append to it, and the variable must be set before a load, since they read it at
    // each call.
    void SetUp() override {
        m_sJournal = fs::temp_directory_path() / ("kvtrs_journal_" + std::to_string(getpid()));
        fs::remove(m_sJournal);
        setenv("KVTRS_TEST_JOURNAL", m_sJournal.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KVTRS_TEST_JOURNAL");
        fs::remove(m_sJournal);
    }
    // A file that was not created reads as an empty string, which is how a test sees that no
    // library function was noted.
    std::string Journal() const {
        std::ifstream in(m_sJournal);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Widens character by character, so it is right for ASCII paths only.
    static std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    std::string m_sJournal;
};

TEST_F(ProxyDllTest, DirectoryWithOrWithoutSlashOpensTheSameFileAndUnloadClears) {
    const std::wstring sRep = W(KVTRS_TEST_DLL_DIR);
    wchar_t szAvec[CProxyDll::TAILLE_CHEMIN] = {}, szSans[CProxyDll::TAILLE_CHEMIN] = {};
    CProxyDll p;
    p.Vide();
    _CXErrorModule14 e;
    ASSERT_TRUE(p.bLoad(L"kvtrs_test_initlib.so", &e, sRep.c_str(), szSans)) << e.pszGetUserMessage();
    EXPECT_NE(p.hGetLibrairie(), nullptr);
    EXPECT_NE(p.pfnQueryProxy(), nullptr);
    // The test library exports no DeclareProxy: the load succeeds all the same and the pointer
    // stays null.
    EXPECT_EQ(p.pfnDeclareProxy(), nullptr);
    p.Unload();
    ASSERT_TRUE(p.bLoad(L"kvtrs_test_initlib.so", &e, (sRep + L"/").c_str(), szAvec));
    // A directory given with its slash must not get a second one: both loads report the same path.
    EXPECT_STREQ(szAvec, szSans);
    EXPECT_EQ(std::wstring(szSans), sRep + L"/kvtrs_test_initlib.so");
    EXPECT_FALSE(e.bEstErreur());
    p.Unload();
    EXPECT_EQ(p.hGetLibrairie(), nullptr);
    EXPECT_EQ(p.pfnQueryProxy(), nullptr);
    p.Unload();  // nothing held: nothing happens
    // Two loads and two effective unloads give two pairs; the third Unload adds no line. The names
    // show that the loader used bInitLibrary and TermLibrary, the pair this library has instead of
    // the counted one.
    EXPECT_EQ(Journal(), "bInitLibrary\nTermLibrary\nbInitLibrary\nTermLibrary\n");
}

// A failed open gives one error without sub-errors: the system message names the file, and the
// debug message names the module that asked, by its tag TRS_TAG.
TEST_F(ProxyDllTest, MissingFileInTheGivenDirectoryIsOneFailure) {
    CProxyDll p;
    p.Vide();
    _CXErrorModule14 e;
    EXPECT_FALSE(p.bLoad(L"absente.so", &e, W(KVTRS_TEST_DLL_DIR).c_str(), nullptr));
    EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_CHARGEMENT);
    EXPECT_EQ(e.nGetNbSubError(), 0);
    ASSERT_NE(e.pszGetSystemErrorMessage(), nullptr);
    EXPECT_NE(std::wcsstr(e.pszGetSystemErrorMessage(), L"absente.so"), nullptr);
    ASSERT_NE(e.pszGetDebugMessage(), nullptr);
    EXPECT_NE(std::wcsstr(e.pszGetDebugMessage(), L"DLL qui provoque le chargement : KVTRS"), nullptr);
    EXPECT_EQ(p.hGetLibrairie(), nullptr);
}

TEST_F(ProxyDllTest, WithoutDirectoryTheCurrentDirectoryIsNoLongerTried) {
    // A library planted in the current directory only: the executable's
    // directory is the one place tried without a directory.
    const fs::path sDossier = fs::temp_directory_path() / ("kvtrs_courant_" + std::to_string(getpid()));
    fs::create_directories(sDossier);
    // The copy gets a name of its own, so a successful load could only come from the planted file.
    fs::copy_file(fs::path(KVTRS_TEST_DLL_DIR) / "kvtrs_test_initlib.so", sDossier / "kvtrs_copie.so",
                  fs::copy_options::overwrite_existing);
    const fs::path sAvant = fs::current_path();
    fs::current_path(sDossier);
    CProxyDll p;
    p.Vide();
    _CXErrorModule14 e;
    wchar_t szChemin[CProxyDll::TAILLE_CHEMIN] = {};
    const bool b = p.bLoad(L"kvtrs_copie.so", &e, nullptr, szChemin);
    // Restored before the checks: a failing ASSERT leaves the test at once and would otherwise
    // keep later tests in this directory.
    fs::current_path(sAvant);
    EXPECT_FALSE(b);
    EXPECT_EQ(p.hGetLibrairie(), nullptr);
    // The path buffer is filled on success only; after a failure it is still empty.
    EXPECT_EQ(szChemin[0], L'\0');
    // One failure only: the open in the executable's directory.
    EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_CHARGEMENT);
    EXPECT_EQ(e.nGetNbSubError(), 0);
    ASSERT_NE(e.pszGetSystemErrorMessage(), nullptr);
    // On Linux /proc/self/exe links to the running program; the message must hold the full path
    // tried beside it.
    const std::wstring sEssaye = W((fs::read_symlink("/proc/self/exe").parent_path() / "kvtrs_copie.so").string());
    EXPECT_NE(std::wcsstr(e.pszGetSystemErrorMessage(), sEssaye.c_str()), nullptr) << e.pszGetSystemErrorMessage();
    EXPECT_EQ(Journal(), "");  // never initialised
    p.Unload();
    fs::remove_all(sDossier);
}

// A library answering CheckVersion 24 is refused before its initialisation, yet stays held. The
// second pass uses this: a first load with a directory leaves it in p, and the load under test
// then runs without one.
TEST_F(ProxyDllTest, OtherGenerationIsNotInitialised) {
    for (bool bRepertoire : {true, false}) {
        CProxyDll p;
        p.Vide();
        _CXErrorModule14 e;
        const std::wstring sRep = W(KVTRS_TEST_DLL_DIR);
        if (!bRepertoire) {
            // Held already: no file is opened and no directory named.
            ASSERT_TRUE(p.bLoad(L"kvtrs_test_v24.so", nullptr, sRep.c_str(), nullptr) == false);
            e.RAZ();
        }
        EXPECT_FALSE(p.bLoad(L"kvtrs_test_v24.so", &e, bRepertoire ? sRep.c_str() : nullptr, nullptr));
        EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_CHARGEMENT);
        ASSERT_NE(e.pszGetDebugMessage(), nullptr);
        const std::wstring sDebug = e.pszGetDebugMessage();
        for (const wchar_t* psz : {L"Version incompatible", L"DLL qui provoque le chargement : KVTRS",
                                   L"DLL a charger : kvtrs_test_v24.so", L"DLL chargee : "})
            EXPECT_NE(sDebug.find(psz), std::wstring::npos) << psz;
        // The directory line appears only when a directory was passed; the four texts above are
        // expected in both passes.
        EXPECT_EQ(sDebug.find(L"Chemin des DLL : ") != std::wstring::npos, bRepertoire);
        EXPECT_NE(p.hGetLibrairie(), nullptr);  // the owner unloads it
        // One Unload for each pass, though the second pass calls bLoad twice, hence two lines in
        // the journal.
        p.Unload();
    }
    // Never initialised; terminated by the unloads.
    EXPECT_EQ(Journal(), "ExternalTermLibrary\nExternalTermLibrary\n");
}

// A refusal by the library itself shows only in bLoad's answer: the error object stays empty, so a
// caller that tests the error alone would miss it.
TEST_F(ProxyDllTest, RefusedInitialisationLeavesNoMessage) {
    CProxyDll p;
    p.Vide();
    _CXErrorModule14 e;
    EXPECT_FALSE(p.bLoad(L"kvtrs_test_refus.so", &e, W(KVTRS_TEST_DLL_DIR).c_str(), nullptr));
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_EQ(p.pfnQueryProxy(), nullptr);  // not bound
    // The library is still held after its refusal, and unloading it calls ExternalTermLibrary even
    // though the initialisation answered 0.
    p.Unload();
    EXPECT_EQ(Journal(), "bExternalInitLibrary\nExternalTermLibrary\n");
}

}  // namespace
