// The services the application object asks of the library shop: present,
// absent, and the engine's manager of version 15, which has no dispatch
// switch; the project service; the module's embedded window library.
#include <string>

#include "base/abi/IPasserellesExe.h"
#include "gui/application/tests/ExeEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPasserellesExe.h"

namespace {

using kvessai::CExeEssai;
using kvhost::EFormeService;

// Counts the logged shop requests that match both numbers. The tests use it to tell a pointer the
// application object kept from one it asked for again, since both calls return the same address.
int nRequetes(int nProxy, int nComposante) {
    int n = 0;
    for (const auto& r : kvhost::RequetesBoutique()) n += r.nProxy == nProxy && r.nComposante == nComposante;
    return n;
}

class Gates : public CExeEssai {
protected:
    void SetUp() override {
        CExeEssai::SetUp();
        kvhost::SetPasserellesExe(true);
        kvhost::EffaceRequetesBoutique();
        kvhost::NQManagerHote() = {};
        kvhost::VMProjetHote() = {};
        kvhost::MainOLEHote().nRelease = 0;
        kvhost::ConvertisseurHtmlRtfHote().nRelease = 0;
    }
    void TearDown() override {
        // The base fixture ends first, while the gates are still present; they are switched off
        // only afterwards.
        CExeEssai::TearDown();
        kvhost::SetPasserellesExe(false);
    }
};

TEST_F(Gates, WithoutALibraryShopNothingIsAsked) {
    EXPECT_EQ(gpclExe->PIGetMainOLE(), nullptr);
    EXPECT_EQ(gpclExe->piGetConvertisseurHtmlRtf(), nullptr);
    gpclExe->NQDisableDispatchUIMessage(true);
    EXPECT_FALSE(gpclExe->bModeUtilitaire_PocketOuTalmek());
    EXPECT_STREQ(gpclExe->pszGetNomProjet(), L"");
    EXPECT_TRUE(kvhost::RequetesBoutique().empty());
}

TEST_F(Gates, PresentGatesAreKeptAndGivenBackAtTheEnd) {
    gpclExe->GivLibShop(kvhost::Boutique());
    EXPECT_EQ(gpclExe->PIGetMainOLE(), &kvhost::MainOLEHote());
    EXPECT_EQ(gpclExe->PIGetMainOLE(), &kvhost::MainOLEHote());
    EXPECT_EQ(gpclExe->piGetConvertisseurHtmlRtf(), &kvhost::ConvertisseurHtmlRtfHote());
    EXPECT_EQ(gpclExe->piGetConvertisseurHtmlRtf(), &kvhost::ConvertisseurHtmlRtfHote());
    // Two calls to each getter but one logged request: the second call answered from the kept
    // pointer.
    EXPECT_EQ(nRequetes(MAINOLE_PROXY, MAINOLE_COMPOSANTE), 1);
    EXPECT_EQ(nRequetes(CONVERTISSEURHTMLRTF_PROXY, CONVERTISSEURHTMLRTF_COMPOSANTE), 1);
    // Ending the application object gives back one reference per gate, matching the single request
    // rather than the two getter calls.
    OBJ_LibereExe();
    EXPECT_EQ(kvhost::MainOLEHote().nRelease.load(), 1);
    EXPECT_EQ(kvhost::ConvertisseurHtmlRtfHote().nRelease.load(), 1);
}

TEST_F(Gates, AbsentGatesAreAskedAgainUntilTheyCome) {
    kvhost::SetPasserellesExe(false);
    // Unlike the test without a shop, requests do reach the shop here and are logged, but the
    // gates are refused.
    gpclExe->GivLibShop(kvhost::Boutique());
    EXPECT_EQ(gpclExe->PIGetMainOLE(), nullptr);
    EXPECT_EQ(gpclExe->piGetConvertisseurHtmlRtf(), nullptr);
    gpclExe->NQDisableDispatchUIMessage(true);
    EXPECT_EQ(nRequetes(NQMANAGER_PROXY, NQMANAGER_COMPOSANTE), 1);
    EXPECT_STREQ(gpclExe->pszGetNomProjet(), L"");
    EXPECT_FALSE(gpclExe->bMsgBoxPersonalisees());
    kvhost::SetPasserellesExe(true);
    EXPECT_EQ(gpclExe->PIGetMainOLE(), &kvhost::MainOLEHote());
    EXPECT_EQ(gpclExe->piGetConvertisseurHtmlRtf(), &kvhost::ConvertisseurHtmlRtfHote());
    // One refused request plus one granted: a null answer is not remembered.
    EXPECT_EQ(nRequetes(MAINOLE_PROXY, MAINOLE_COMPOSANTE), 2);
}

TEST_F(Gates, TheManagerIsToldOnlyAboveVersion15AndAlwaysGivenBack) {
    gpclExe->GivLibShop(kvhost::Boutique());
    struct Cas {
        int nVersion;
        std::vector<int> attendus;
    };
    for (const Cas& c : {Cas{16, {1, 0}}, Cas{15, {}}}) {
        SCOPED_TRACE(c.nVersion);
        // Starts each pass with an empty dispatch list and a zero release count, so the second
        // case does not inherit the first one's.
        kvhost::NQManagerHote() = {};
        kvhost::NQManagerHote().nVersion = c.nVersion;
        gpclExe->NQDisableDispatchUIMessage(true);
        gpclExe->NQDisableDispatchUIMessage(false);
        EXPECT_EQ(kvhost::NQManagerHote().vDispatch, c.attendus);
        // One release per call, whatever the version: with version 15 the manager is still
        // obtained, left untouched and released, 2 times for 2 calls.
        EXPECT_EQ(kvhost::NQManagerHote().nRelease, 2);
    }
}

TEST_F(Gates, TheProjectServiceGivesTheNameAndTheMessageBoxSettingsOnce) {
    gpclExe->GivLibShop(kvhost::Boutique());
    kvhost::VMProjetHote().sNom = L"Compta";
    kvhost::VMProjetHote().bMsgBox = 1;
    kvhost::VMProjetHote().bMsgBoxMobile = 1;
    // The mobile flag is set to 1 just above, yet version 14 makes the answer false; the version
    // decides, not the flag.
    kvhost::VMProjetHote().nVersion = 14;  // no mobile-style setting yet
    EXPECT_STREQ(gpclExe->pszGetNomProjet(), L"Compta");
    EXPECT_TRUE(gpclExe->bMsgBoxPersonalisees());
    EXPECT_FALSE(gpclExe->bMsgBoxMobilePersonalisees());
    // A fresh reading would now give true, so the false below shows that the first reading was
    // kept.
    kvhost::VMProjetHote().nVersion = 15;
    gpclExe->InitGestionGabaritEnDialoquePerso();  // read once only
    EXPECT_FALSE(gpclExe->bMsgBoxMobilePersonalisees());
    // Two releases for the whole sequence: one for the name, one for the single reading of the
    // settings.
    EXPECT_EQ(kvhost::VMProjetHote().nRelease, 2);
    for (const auto& r : kvhost::RequetesBoutique()) {
        if (r.sNom != L"VMProjet") continue;
        EXPECT_TRUE(r.bVersionnee);
        EXPECT_EQ(r.nProxy, 3);
        EXPECT_EQ(r.nComposante, 0);
        EXPECT_EQ(r.nVersion, 16);
        EXPECT_EQ(r.nCompatSince, 1);
        EXPECT_EQ(r.nModuleAppelant, 1);
    }
    // The edition project's name, when set, comes first.
    gpclExe->SetNomProjetEdition(L"Edition");
    EXPECT_STREQ(gpclExe->pszGetNomProjet(), L"Edition");
}

TEST_F(Gates, TheModuleRunsAsAUtilityWhenComponent1IsAnotherModule) {
    gpclExe->GivLibShop(kvhost::Boutique());
    // Only the address matters: it stands for a module handle that differs from this module's own.
    int nAutre = 0;
    kvhost::SetLibrairieBoutique(1, &nAutre);
    EXPECT_TRUE(gpclExe->bModeUtilitaire_PocketOuTalmek());
    kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
    EXPECT_FALSE(gpclExe->bModeUtilitaire_PocketOuTalmek());
    // SetUp does not reset this entry, so it is cleared here; otherwise it would carry over into
    // later tests.
    kvhost::SetLibrairieBoutique(1, nullptr);
}

TEST_F(Gates, TheEmbeddedWindowLibraryLoadsOnceFromTheGUIThread) {
    EXPECT_FALSE(gpclExe->bChargeKVLOBJ());  // no virtual machine
    gpclExe->LoadVM(&m_vm);
    // Starts as true so that the false checked below can only come from the call. The join comes
    // before the read, so the two threads never touch it together.
    bool bAutreThread = true;
    std::thread([&] { bAutreThread = gpclExe->bChargeKVLOBJ(); }).join();
    EXPECT_FALSE(bAutreThread);
    // Drops what was logged so far, so the count at the end covers only the three calls that
    // follow.
    m_vm.EffaceJournal();
    // Not found: false, and the next call asks again.
    EXPECT_FALSE(gpclExe->bChargeKVLOBJ());
    m_vm.EnregistreBibliothequeRessource(L"RT_KVL", 6812);
    EXPECT_TRUE(gpclExe->bChargeKVLOBJ());
    EXPECT_TRUE(gpclExe->bChargeKVLOBJ());
    int n = 0;
    for (const auto& s : m_vm.Journal()) n += s == "vm:355 pclChargeBibliothequeRessource(RT_KVL,6812)";
    // The failed call and the first successful one each ask the virtual machine; the third finds
    // the library already loaded and asks nothing.
    EXPECT_EQ(n, 2);
}

}  // namespace
