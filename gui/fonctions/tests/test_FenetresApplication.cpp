// The application object's window list and lookups over real windows: the
// fixture windows read from the stand-in virtual machine into CFenPrincipale,
// opened offscreen through the module object's opening helper (no modal
// loop), then found by name, alias, component and edit mode, listed as open
// and as daughters, made active, closed one by one, as daughters or all at
// once, and looked up from another thread while the GUI thread closes them.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IVM.h"
#include "base/strings/NomStandard.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

namespace test_fenetres_application {

// The window's count of references.
int nRefs(CFenPrincipale* pcl) { return pcl->nGetRefFen(); }

class FenetresApplication : public kvfonctionsessai::CFonctionsEssai {
protected:
    void AvantSuppressions() override {
        OBJ_SetObjetCodeEnCours(nullptr);
        if (gpclExe) gpclExe->SetFenActive(nullptr);
        for (CFenPrincipale* pcl : m_tab)
            if (pcl->bVivant()) pcl->Ferme(&m_clModule);
    }
    void ApresSuppressions() override {
        for (CFenPrincipale* pcl : m_tab) pcl->nRelease();
    }
    // A fixture window loaded (full name with alias and options) and opened
    // through the opening helper; the test keeps one reference.
    CFenPrincipale* Ouvre(const wchar_t* pszNomComplet, CFenPrincipale* pclParent = nullptr) {
        CFenPrincipale* pcl = ChargeEtOuvre(pszNomComplet, pclParent,
                                            pclParent ? CFenPrincipale::eOuvreRelatifParent : CFenPrincipale::eOuvreDefaut);
        if (!pcl) return nullptr;
        m_tab.push_back(pcl);
        EXPECT_TRUE(pcl->bVivant());
        return pcl;
    }
    CFenPrincipale* Trouve(const wchar_t* psz) { return gpclExe->pclGetFenetreFromName(psz); }
    std::vector<CFenPrincipale*> Ouvertes(CFenPrincipale* pclSauf = nullptr) {
        std::vector<CFenPrincipale*> tab;
        gpclExe->GetListeFenetreOuverte(tab, pclSauf);
        return tab;
    }
    std::vector<CFenPrincipale*> Filles(CFenPrincipale* pclMere) {
        std::vector<CFenPrincipale*> tab;
        gpclExe->GetListeFenFilles(pclMere, tab);
        return tab;
    }
    static void Supprimees() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::vector<CFenPrincipale*> m_tab;
};

// Opened windows are listed in opening order and found by name (without
// case, the latest of two of the same name), by alias (directly or through
// a dotted name), never in edit mode, and no longer once closed.
TEST_F(FenetresApplication, ListAndLookupsByNameAndAlias) {
    CFenPrincipale* a1 = Ouvre(L"FEN_Essai");
    CFenPrincipale* b = Ouvre(L"FEN_Autre");
    CFenPrincipale* a2 = Ouvre(L"FEN_Essai");
    CFenPrincipale* c = Ouvre(L"COMP_FEN=FEN_Autre");
    ASSERT_TRUE(a1 && b && a2 && c);
    EXPECT_EQ(Ouvertes(), (std::vector<CFenPrincipale*>{a1, b, a2, c}));
    for (CFenPrincipale* pcl : {a1, b, a2, c}) EXPECT_TRUE(gpclExe->bEstFenOuverte(pcl));

    EXPECT_EQ(Trouve(L"fen_essai"), a2) << "the latest of two";
    EXPECT_EQ(Trouve(L"FEN_Autre"), c) << "the aliased window keeps its name";
    EXPECT_EQ(Trouve(L"COMP_FEN"), c);
    EXPECT_EQ(Trouve(L"Comp.Fen"), c) << "a dotted name finds the alias A_B";
    EXPECT_EQ(Trouve(L"FEN_Absente"), nullptr);
    EXPECT_EQ(Trouve(L""), nullptr);
    EXPECT_EQ(Trouve(nullptr), nullptr);
    EXPECT_EQ(gpclExe->vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(L"FEN_ESSAI"), 2),
              static_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(a2)));
    // Without a virtual machine the component lookup is the plain one.
    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"Comp.Fen", nullptr), c);

    // A window in edit mode is passed over.
    a2->SetModeEdition(true);
    EXPECT_EQ(Trouve(L"FEN_Essai"), a1);
    a2->SetModeEdition(false);

    // Closed: out of the list at once, the earlier one found again.
    a2->Ferme(&m_clModule);
    EXPECT_FALSE(a2->bVivant());
    EXPECT_FALSE(gpclExe->bEstFenOuverte(a2));
    EXPECT_EQ(Trouve(L"FEN_Essai"), a1);
    Supprimees();
    EXPECT_EQ(Ouvertes(b), (std::vector<CFenPrincipale*>{a1, c}));
    c->Ferme(&m_clModule);
    EXPECT_EQ(Trouve(L"FEN_Autre"), b);
    EXPECT_EQ(Trouve(L"COMP_FEN"), nullptr);
}

// The interface lookup and the active window each hold one reference of a
// real window while they have it, and give it back; a closed window leaves
// the active place, and once its dialog is gone only the test's reference
// remains.
TEST_F(FenetresApplication, ReferencesOfInterfaceAndActiveWindow) {
    CFenPrincipale* a = Ouvre(L"FEN_Essai");
    CFenPrincipale* b = Ouvre(L"FEN_Autre");
    ASSERT_TRUE(a && b);
    gpclExe->SetFenActive(nullptr);
    const int nA = nRefs(a), nB = nRefs(b);

    IObjetAPCodeOBJ* pi = gpclExe->pIGetFenetreFromName(L"FEN_Essai");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), static_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(a)));
    EXPECT_GT(nRefs(a), nA);
    pi->vRelease();
    EXPECT_EQ(nRefs(a), nA) << "no reference left behind";
    EXPECT_EQ(gpclExe->pIGetFenetreFromName(L"FEN_Absente"), nullptr);

    gpclExe->SetFenActive(a);
    EXPECT_EQ(nRefs(a), nA + 1);
    gpclExe->SetFenActive(b);
    EXPECT_EQ(nRefs(a), nA);
    EXPECT_EQ(nRefs(b), nB + 1);
    pi = gpclExe->piGetFenActive();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), static_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(b)));
    pi->vRelease();
    EXPECT_EQ(nRefs(b), nB + 1);
    // The objects' hooks refuse a dead window as the active one.
    a->Ferme(&m_clModule);
    EXPECT_FALSE(CObjetAPCodeOBJ::s_Environnement().bSetFenActive(a));
    EXPECT_EQ(gpclExe->pclGetFenActive(), b);

    // The active window closed: the place is empty, every reference back.
    b->Ferme(&m_clModule);
    EXPECT_EQ(gpclExe->pclGetFenActive(), nullptr);
    EXPECT_EQ(gpclExe->piGetFenActive(), nullptr);
    Supprimees();
    EXPECT_EQ(nRefs(a), 1);
    EXPECT_EQ(nRefs(b), 1);
}

// Daughters opened with a parent are listed as its daughters; the popups
// among them close first, then the others; closing everything reaches each
// remaining window through its dialog.
TEST_F(FenetresApplication, DaughtersAndClosingEverything) {
    CFenPrincipale* mere = Ouvre(L"FEN_Essai");
    ASSERT_NE(mere, nullptr);
    CFenPrincipale* fille = Ouvre(L"FEN_Autre", mere);
    CFenPrincipale* popup = Ouvre(L"FEN_Autre", mere);
    CFenPrincipale* autre = Ouvre(L"FEN_Autre");
    ASSERT_TRUE(fille && popup && autre);
    popup->SetPopup(true);
    EXPECT_EQ(fille->pclGetFenParente(), mere);
    EXPECT_EQ(Filles(mere), (std::vector<CFenPrincipale*>{fille, popup}));
    EXPECT_TRUE(Filles(autre).empty());

    gpclExe->FermeToutesLesFillesPopupDe(mere);
    EXPECT_FALSE(popup->bVivant());
    EXPECT_TRUE(fille->bVivant());
    EXPECT_EQ(Filles(mere), std::vector<CFenPrincipale*>{fille});
    gpclExe->FermeToutesLesFillesDe(mere);
    EXPECT_FALSE(fille->bVivant());
    EXPECT_TRUE(Filles(mere).empty());
    EXPECT_TRUE(mere->bVivant());
    EXPECT_FALSE(gpclExe->bFenEnFermetureExiste());
    EXPECT_FALSE(gpclExe->bFenEnOuvertureExiste());
    Supprimees();

    // A new daughter, then everything closes.
    CFenPrincipale* fille2 = Ouvre(L"FEN_Autre", mere);
    ASSERT_NE(fille2, nullptr);
    EXPECT_EQ(Ouvertes(), (std::vector<CFenPrincipale*>{mere, autre, fille2}));
    gpclExe->FermeTout();
    EXPECT_FALSE(gpclExe->bFermeToutEnCours());
    for (CFenPrincipale* pcl : {mere, autre, fille2}) EXPECT_FALSE(pcl->bVivant());
    EXPECT_TRUE(Ouvertes().empty());
    Supprimees();
    for (CFenPrincipale* pcl : m_tab) EXPECT_EQ(nRefs(pcl), 1);
}

// The component lookup over windows whose code contexts the stand-in made:
// a window whose context runs component A's code is found from A's machine
// and from the project with the "A." prefix; the project's own window from
// the project.
TEST_F(FenetresApplication, LookupWithinComponents) {
    kvhost::CHostVM vmA("a");
    kvhost::CHostVM::CComposant compA;
    vmA.SetComposant(&compA);
    m_vm.SetComposantDeNom(L"COMPA", &compA);

    CFenPrincipale* projet = Ouvre(L"FEN_Essai");
    CFenPrincipale* dansA = Ouvre(L"FEN_Essai");
    ASSERT_TRUE(projet && dansA);
    ASSERT_NE(dansA->piGetVM(), nullptr);
    ASSERT_NE(dansA->piGetVM(), projet->piGetVM());
    // The second window's context runs component A's code.
    auto* pContexteA = static_cast<kvhost::CHostVM*>(dansA->piGetVM());
    pContexteA->SetComposant(&compA);
    compA.vms = {&vmA, pContexteA};
    gpclExe->SetFenActive(nullptr);

    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"FEN_Essai", &m_vm), projet);
    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"FEN_Essai", &vmA), dansA);
    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"FEN_Essai", pContexteA), dansA);
    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"COMPA.FEN_Essai", &m_vm), dansA);
    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"FEN_Autre", &vmA), nullptr);
    EXPECT_EQ(Trouve(L"FEN_Essai"), dansA) << "the plain lookup: the latest";
    // The active window is tried first, when it qualifies.
    gpclExe->SetFenActive(projet);
    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"FEN_Essai", &vmA), dansA);
    gpclExe->SetFenActive(nullptr);
    IObjetAPCodeOBJ* pi = gpclExe->pIGetFenetreFromNameAndComponent(L"FEN_Essai", &m_vm);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), static_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(projet)));
    pi->vRelease();
    // Component A's window closed: the dotted name, then the plain name.
    dansA->Ferme(&m_clModule);
    EXPECT_EQ(gpclExe->pclGetFenetreFromNameAndComponent(L"COMPA.FEN_Essai", &m_vm), projet);
}

// Another thread holds the interface it looked up while the GUI thread
// closes the window, deletes its dialog and drops the test's reference:
// the window stays readable until that thread releases it.
TEST_F(FenetresApplication, InterfaceFromAnotherThreadOutlivesTheClosing) {
    CFenPrincipale* pcl = Ouvre(L"FEN_Essai");
    ASSERT_NE(pcl, nullptr);
    std::atomic<int> nEtape{0};
    std::wstring sNomLu;
    std::thread t([&] {
        IObjetAPCodeOBJ* pi = gpclExe->pIGetFenetreFromName(L"FEN_Essai");
        nEtape = pi ? 1 : -1;
        if (!pi) return;
        while (nEtape != 2) std::this_thread::yield();
        const wchar_t* psz = pi->vpclGetObjetAPCodeOBJ()->pszGetName();
        sNomLu = psz ? psz : L"";
        pi->vRelease();
    });
    while (nEtape == 0) std::this_thread::yield();
    ASSERT_EQ(nEtape, 1);
    pcl->Ferme(&m_clModule);
    Supprimees();
    m_tab.clear();
    pcl->nRelease();
    nEtape = 2;
    t.join();
    EXPECT_EQ(sNomLu, L"FEN_Essai");
    EXPECT_EQ(Trouve(L"FEN_Essai"), nullptr);
}

}  // namespace test_fenetres_application
