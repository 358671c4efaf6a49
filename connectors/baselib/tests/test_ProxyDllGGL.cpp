// The module loader as the connectors module carries it: user error 600002
// and the tag "KVGGL" in its reports, the given directory or the
// executable's only (never the current directory), the generation check
// and the two initialisation entry points.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/component/ProxyDll.h"
#include "base/platform/PolitiqueModule.h"
#include "connectors/baselib/PolitiqueGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/testing/ServicesEssaiGGL.h"

namespace fs = std::filesystem;

namespace {

// Loads small libraries built for these tests through CProxyDll, under the connectors module's
// policy, and checks the path found, the error reported and what stays held. The libraries append
// a line to a journal file at each start and stop, so Journal() shows which entry points ran and
// in what order. Each CProxyDll gets Vide before its first bLoad, and its owner calls Unload even
// after a failed load that left a library held.
class ProxyDllGGL : public ::testing::Test {
protected:
    void SetUp() override {
        m_stAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(GGL_stGetPolitique());
        // The process number keeps test programs running side by side out of each other's journal;
        // the remove below clears what an earlier process with the same number left.
        m_sJournal = fs::temp_directory_path() / ("kvggl_journal_" + std::to_string(getpid()));
        fs::remove(m_sJournal);
        // Set before any load, because the libraries look the variable up at each note and write
        // nothing without it.
        setenv("KVGGL_TEST_JOURNAL", m_sJournal.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KVGGL_TEST_JOURNAL");
        fs::remove(m_sJournal);
        // The policy is shared by the whole process, so the next test would inherit this one if it
        // were not put back.
        KV_InstallePolitiqueModule(m_stAvant);
    }
    // A journal that was never created gives an empty string, which is how a test proves that no
    // library was started or stopped.
    std::string Journal() const {
        std::ifstream in(m_sJournal);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Widens byte by byte, so it holds for ASCII paths only.
    static std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    // The message may be null, and a std::wstring must not be built from a null pointer.
    static std::wstring Debug(const CXError& e) { return e.pszGetDebugMessage() ? e.pszGetDebugMessage() : L""; }
    STPolitiqueModule m_stAvant;
    std::string m_sJournal;
};

TEST_F(ProxyDllGGL, DirectoryWithOrWithoutSlash) {
    const std::wstring sRep = W(KVGGL_TEST_DLL_DIR);
    for (const std::wstring& s : {sRep, sRep + L"/"}) {
        CProxyDll p;
        p.Vide();
        _CXErrorModule60 e;
        wchar_t szChemin[CProxyDll::TAILLE_CHEMIN] = {};
        ASSERT_TRUE(p.bLoad(L"kvggl_test_simple.so", &e, s.c_str(), szChemin));
        // Both spellings of the directory end in the same path, with a single slash before the
        // file name.
        EXPECT_EQ(std::wstring(szChemin), sRep + L"/kvggl_test_simple.so");
        EXPECT_FALSE(e.bEstErreur());
        EXPECT_NE(p.pfnQueryProxy(), nullptr);
        EXPECT_EQ(p.pfnCommandeComposante(), nullptr);  // not exported: left null
        p.Unload();
        EXPECT_EQ(p.hGetLibrairie(), nullptr);
        EXPECT_EQ(p.pfnQueryProxy(), nullptr);
        p.Unload();  // nothing held: nothing happens
    }
    // Two passes of one start and one stop each: the second Unload of a pass adds no line.
    EXPECT_EQ(Journal(), "bExternalInitLibrary\nExternalTermLibrary\nbExternalInitLibrary\nExternalTermLibrary\n");
}

TEST_F(ProxyDllGGL, AnotherLibraryReplacesTheOneHeld) {
    const std::wstring sRep = W(KVGGL_TEST_DLL_DIR);
    CProxyDll p;
    p.Vide();
    ASSERT_TRUE(p.bLoad(L"kvggl_test_simple.so", nullptr, sRep.c_str(), nullptr));
    // Kept for the comparison only; the next load closes this handle.
    void* hPremiere = p.hGetLibrairie();
    // Another one: the first is stopped and closed before the second is held.
    ASSERT_TRUE(p.bLoad(L"kvggl_test_initlib.so", nullptr, sRep.c_str(), nullptr));
    EXPECT_NE(p.hGetLibrairie(), hPremiere);
    const std::string sChemin = std::string(KVGGL_TEST_DLL_DIR) + "/kvggl_test_simple.so";
    // RTLD_NOLOAD returns a handle only if the library is still in the process, so null shows it
    // was really closed and not just forgotten by the proxy.
    EXPECT_EQ(dlopen(sChemin.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    p.Unload();
    EXPECT_EQ(Journal(), "bExternalInitLibrary\nExternalTermLibrary\nbInitLibrary\nTermLibrary\n");
}

TEST_F(ProxyDllGGL, MissingFile) {
    // With a directory: only that place, one failure.
    {
        CProxyDll p;
        p.Vide();
        _CXErrorModule60 e;
        EXPECT_FALSE(p.bLoad(L"absente.so", &e, W(KVGGL_TEST_DLL_DIR).c_str(), nullptr));
        EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_CHARGEMENT_DLL);
        // No sub-error means that a single place was tried; a second attempt elsewhere would show
        // here.
        EXPECT_EQ(e.nGetNbSubError(), 0);
        EXPECT_NE(std::wcsstr(e.pszGetUserMessage(), (W(KVGGL_TEST_DLL_DIR) + L"/absente.so").c_str()), nullptr)
            << e.pszGetUserMessage();
        EXPECT_NE(Debug(e).find(L"DLL qui provoque le chargement : KVGGL"), std::wstring::npos);
        ASSERT_NE(e.pszGetSystemErrorMessage(), nullptr);
        EXPECT_EQ(p.hGetLibrairie(), nullptr);
    }
    // Without one: the executable's directory, one failure too.
    {
        CProxyDll p;
        p.Vide();
        _CXErrorModule60 e;
        EXPECT_FALSE(p.bLoad(L"absente.so", &e, nullptr, nullptr));
        EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_CHARGEMENT_DLL);
        EXPECT_EQ(e.nGetNbSubError(), 0);
        // On Linux this link leads to the running program, which gives the directory the loader is
        // expected to name.
        const std::wstring sExe = W((fs::read_symlink("/proc/self/exe").parent_path() / "absente.so").string());
        EXPECT_NE(std::wcsstr(e.pszGetUserMessage(), sExe.c_str()), nullptr) << e.pszGetUserMessage();
    }
    // No error object: false, nothing written.
    CProxyDll p;
    p.Vide();
    EXPECT_FALSE(p.bLoad(L"absente.so", nullptr, nullptr, nullptr));
}

TEST_F(ProxyDllGGL, LibraryInTheCurrentDirectoryIsNotLoaded) {
    const fs::path sDossier = fs::temp_directory_path() / ("kvggl_courant_" + std::to_string(getpid()));
    fs::create_directories(sDossier);
    fs::copy_file(fs::path(KVGGL_TEST_DLL_DIR) / "kvggl_test_simple.so", sDossier / "kvggl_plantee.so",
                  fs::copy_options::overwrite_existing);
    const fs::path sAvant = fs::current_path();
    // The current directory belongs to the process, so it is changed for this one load and
    // restored before any check; the result waits in b until then.
    fs::current_path(sDossier);
    CProxyDll p;
    p.Vide();
    _CXErrorModule60 e;
    const bool b = p.bLoad(L"kvggl_plantee.so", &e, nullptr, nullptr);
    fs::current_path(sAvant);
    EXPECT_FALSE(b);
    EXPECT_EQ(p.hGetLibrairie(), nullptr);
    EXPECT_EQ(e.nGetNbSubError(), 0);
    EXPECT_EQ(std::wcsstr(e.pszGetUserMessage(), W(sDossier.string()).c_str()), nullptr) << e.pszGetUserMessage();
    // The copied library notes its start when loaded, so an empty journal confirms it never ran.
    EXPECT_EQ(Journal(), "");
    fs::remove_all(sDossier);
}

TEST_F(ProxyDllGGL, OtherGenerationIsNotInitialised) {
    const std::wstring sRep = W(KVGGL_TEST_DLL_DIR);
    for (bool bRepertoire : {true, false}) {
        CProxyDll p;
        p.Vide();
        // The first load fails on the version but leaves the library held, which is the state the
        // second pass needs.
        if (!bRepertoire) ASSERT_FALSE(p.bLoad(L"kvggl_test_v24.so", nullptr, sRep.c_str(), nullptr));
        _CXErrorModule60 e;
        // Without a directory the library already held is checked again.
        EXPECT_FALSE(p.bLoad(L"kvggl_test_v24.so", &e, bRepertoire ? sRep.c_str() : nullptr, nullptr));
        EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_CHARGEMENT_DLL);
        const std::wstring sDebug = Debug(e);
        int nLignes = 0;
        for (const wchar_t* psz : {L"Version incompatible", L"DLL qui provoque le chargement : KVGGL",
                                   L"DLL a charger : kvggl_test_v24.so", L"DLL chargee : ", L"Chemin des DLL : "})
            nLignes += sDebug.find(psz) != std::wstring::npos;
        // Each fragment found counts one: all five when a directory is given, four when the held
        // library is checked again.
        EXPECT_EQ(nLignes, bRepertoire ? 5 : 4) << sDebug;
        EXPECT_NE(p.hGetLibrairie(), nullptr);  // the owner unloads it
        p.Unload();
    }
    // One stop for each pass and no start: Unload calls the stop entry point even though the
    // version check kept the library from being initialised.
    EXPECT_EQ(Journal(), "ExternalTermLibrary\nExternalTermLibrary\n");
}

TEST_F(ProxyDllGGL, InitialisationEntryPoints) {
    // bInitLibrary in place of the counted start.
    {
        CProxyDll p;
        p.Vide();
        _CXErrorModule60 e;
        // This library exports bInitLibrary and TermLibrary only, so the loader has to fall back
        // on that pair for both the start and the stop.
        ASSERT_TRUE(p.bLoad(L"kvggl_test_initlib.so", &e, W(KVGGL_TEST_DLL_DIR).c_str(), nullptr));
        p.Unload();
        EXPECT_EQ(Journal(), "bInitLibrary\nTermLibrary\n");
    }
    // Neither (nor CheckVersion, which a library may lack): false, no
    // message, the library held until the owner unloads it.
    CProxyDll p;
    p.Vide();
    _CXErrorModule60 e;
    wchar_t szChemin[CProxyDll::TAILLE_CHEMIN] = {};
    EXPECT_FALSE(p.bLoad(L"kvggl_test_conv.so", &e, W(KVGGL_TEST_DLL_DIR).c_str(), szChemin));
    EXPECT_FALSE(e.bEstErreur());
    // The path is written although the load answers false, so a filled buffer is no sign of
    // success.
    EXPECT_EQ(std::wstring(szChemin), W(KVGGL_TEST_DLL_DIR) + L"/kvggl_test_conv.so");
    EXPECT_NE(p.hGetLibrairie(), nullptr);
    EXPECT_EQ(p.pfnQueryProxy(), nullptr);
    p.Unload();
    EXPECT_EQ(p.hGetLibrairie(), nullptr);
}

}  // namespace
