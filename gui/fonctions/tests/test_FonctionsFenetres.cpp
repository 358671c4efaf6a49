// The module object's functions on open windows: closing with a return
// value, repainting, resetting the controls (keep flag), the title, the
// layouts, the data transfers and an internal window's source, over the
// fixture windows opened offscreen and small test windows.
#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/values/Any.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostVM.h"

namespace test_fonctions_fenetres {

using namespace kvchampessai;
using S = CXYString<wchar_t>;

IObjetAPCode* piDe(IObjetAPCodeOBJ* pi) { return static_cast<IObjetAPCode*>(static_cast<void*>(pi)); }

std::wstring sTexte(const CAny& cl) {
    CAny c(cl);
    const wchar_t* psz = nullptr;
    return c.nGetPCWSTR(&psz) == 0 && psz ? psz : L"?";
}

class FonctionsFenetres : public kvfonctionsessai::CFonctionsEssai {
protected:
    void AvantSuppressions() override {
        OBJ_SetObjetCodeEnCours(nullptr);
        for (CFenPrincipale* pcl : m_tabFen)
            if (pcl->bVivant()) pcl->Ferme(&m_clModule);
    }
    void ApresSuppressions() override {
        for (CFenPrincipale* pcl : m_tabFen) pcl->nRelease();
    }
    CFenPrincipale* Ouvre(const wchar_t* pszNom, CFenPrincipale* pclParent = nullptr) {
        CFenPrincipale* pcl = ChargeEtOuvre(pszNom, pclParent, 0);
        if (pcl) m_tabFen.push_back(pcl);
        return pcl;
    }
    // Runs f inside a language call whose arguments are those given (1-based).
    template <class F>
    void DansAppel(const std::vector<std::wstring>& arguments, F f) {
        kvhost::CHostVM vmAppel;
        std::vector<kvhost::PFNHostArgument> tab;
        for (const std::wstring& w : arguments) tab.push_back([w](CAny* p) { p->SetPSTRX(w.c_str()); return 1; });
        vmAppel.SetArguments(7, tab);
        STKLAppel stAppel{&vmAppel, 1, 3, 0, 7, nullptr};
        STKLAppel* pstAvant = m_clModule.ChangeContexteAppel(&stAppel);
        f();
        m_clModule.ChangeContexteAppel(pstAvant);
    }
    std::vector<CFenPrincipale*> m_tabFen;
};

// Ferme(w, v) on a window another window opened: v becomes its return value
// and it closes; a value that cannot be read closes nothing; an unknown
// window raises 10001.
TEST_F(FonctionsFenetres, FermeHandsBackTheValue) {
    CFenPrincipale* pclParent = Ouvre(L"FEN_Essai");
    ASSERT_NE(pclParent, nullptr);
    CFenPrincipale* pclFille = Ouvre(L"FEN_Autre", pclParent);
    ASSERT_NE(pclFille, nullptr);
    int nMarque = 0;
    // The call has only its first argument: nothing closes.
    DansAppel({L"FEN_Autre"}, [&] { m_clModule.Ferme(S(L"FEN_Autre"), &nMarque); });
    EXPECT_TRUE(pclFille->bVivant());
    DansAppel({L"FEN_Autre", L"valeur rendue"}, [&] { m_clModule.Ferme(S(L"FEN_Autre"), &nMarque); });
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_FALSE(pclFille->bVivant());
    EXPECT_EQ(sTexte(pclFille->clGetValeurRenvoyee()), L"valeur rendue");
    EXPECT_TRUE(pclParent->bVivant());

    m_clModule.Ferme(S(L"FEN_Absente"), nullptr);
    EXPECT_EQ(nErreurModule(true), 10001u);
}

// Closed from the code of one of its own cancel buttons, the window records
// it; from a plain button's code, or another window's cancel button, not.
TEST_F(FonctionsFenetres, FermeFromItsCancelButton) {
    CFenPrincipale* pclAutre = Ouvre(L"FEN_Essai");
    ASSERT_NE(pclAutre, nullptr);
    struct SCas {
        int nType;
        bool bMemeFenetre;
        bool bMarquee;
    } cas[] = {{3, true, true}, {0, true, false}, {3, false, false}};
    for (const SCas& c : cas) {
        SCOPED_TRACE(std::to_string(c.nType) + (c.bMemeFenetre ? " same" : " other"));
        CFenPrincipale* pclFen = Ouvre(L"FEN_Autre");
        ASSERT_NE(pclFen, nullptr);
        void* pv = nullptr;
        ASSERT_EQ(CBouton::hResCreateInstance(&pv), 0);
        auto* pclBouton = dynamic_cast<CBouton*>(static_cast<CObjet*>(pv));
        ASSERT_NE(pclBouton, nullptr);
        pclBouton->SetName(L"BTN_Annuler");
        pclBouton->SetTypeBouton(c.nType);
        CFenPrincipale* pclHote = c.bMemeFenetre ? pclFen : pclAutre;
        pclBouton->SetFenetrePrincipale(pclHote);
        pclHote->vAddChampEx(pclBouton, 4);
        pclBouton->nRelease();
        OBJ_SetObjetCodeEnCours(pclBouton);
        m_clModule.Ferme(S(L"FEN_Autre"), nullptr);
        OBJ_SetObjetCodeEnCours(nullptr);
        EXPECT_EQ(nErreurModule(true), 0u);
        EXPECT_FALSE(pclFen->bVivant());
        EXPECT_EQ(pclFen->bFermeeParBouton(), c.bMarquee);
    }
}

// FenRepeint: an empty name does nothing, an unknown one raises 10001, an
// open window is painted at once (MultitacheRepeint calls the same).
TEST_F(FonctionsFenetres, FenRepeint) {
    m_clModule.FenRepeint(S(L""));
    EXPECT_EQ(nErreurModule(true), 0u);
    m_clModule.FenRepeint(S(L"FEN_Absente"));
    EXPECT_EQ(nErreurModule(true), 10001u);

    CFenPrincipale* pclFen = Ouvre(L"FEN_Essai");
    ASSERT_NE(pclFen, nullptr);
    QWidget* pWidget = pclFen->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);
    pWidget->show();
    QCoreApplication::processEvents();
    // Painted while the window's repaint mark is set.
    struct CCompteur : QObject {
        CFenPrincipale* pclFen = nullptr;
        int n = 0;
        int nMarquees = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                ++n;
                if (pclFen->bRepeintEnCours()) ++nMarquees;
            }
            return false;
        }
    } clCompteur;
    clCompteur.pclFen = pclFen;
    pWidget->installEventFilter(&clCompteur);
    m_clModule.FenRepeint(S(L"FEN_Essai"));
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_GE(clCompteur.n, 1);  // synchronously, before any event loop
    EXPECT_EQ(clCompteur.nMarquees, clCompteur.n);
    EXPECT_FALSE(pclFen->bRepeintEnCours());
    pWidget->removeEventFilter(&clCompteur);
}

// A control recording the modes it is reset with.
class CChampRAZ : public CChampEssai {
public:
    std::vector<int> modes;
    bool vbResetValue(int nCause) override {
        modes.push_back(nCause);
        return true;
    }
};

// RAZ: keep flag 0 (or absent) resets in mode 3, any other in mode 2, over
// the current window's controls or a super-control's; without a window
// 10034 at level 2; an object that cannot be reset raises 10144.
TEST_F(FonctionsFenetres, RAZKeepFlags) {
    CFenPrincipaleEssai clFen;
    clFen.SetName(L"FEN_RAZ");
    auto* pcl = new CChampRAZ();
    pcl->bSansWidget = true;
    pcl->SetName(L"SAI");
    clFen.vAddChampEx(pcl, 0);
    clFen.DeclareChamp(pcl, 0);
    auto* pclSC = new CSuperChamp();
    pclSC->SetName(L"SC");
    clFen.vAddChampEx(pclSC, 0);
    auto* pclDansSC = new CChampRAZ();
    pclDansSC->bSansWidget = true;
    pclDansSC->SetName(L"DANS_SC");
    pclSC->vAddChampEx(pclDansSC, 0);
    IObjetAPCodeOBJ* piSC = pclSC->PIGetObjetAPCodeOBJ();
    IObjetAPCodeOBJ* piChamp = pcl->PIGetObjetAPCodeOBJ();

    OBJ_SetObjetCodeEnCours(&clFen);
    struct Cas {
        int bGarde;
        int nMode;
    } cas[] = {{0, 3}, {1, 2}, {5, 2}, {-1, 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bGarde);
        pcl->modes.clear();
        pclDansSC->modes.clear();
        m_clModule.RAZ(c.bGarde);
        EXPECT_EQ(pcl->modes, std::vector<int>{c.nMode});
        // The control inside the super-control is a control of the window
        // too: it is reached (by the window and again by its container).
        ASSERT_FALSE(pclDansSC->modes.empty());
        for (int n : pclDansSC->modes) EXPECT_EQ(n, c.nMode);
        pclDansSC->modes.clear();
        m_clModule.RAZ(piDe(piSC), c.bGarde);
        EXPECT_EQ(pclDansSC->modes, std::vector<int>{c.nMode});
        EXPECT_EQ(nErreurModule(true), 0u);
    }
    // A plain control and a null object are refused.
    m_clModule.RAZ(piDe(piChamp), 0);
    EXPECT_EQ(nErreurModule(true), 10144u);
    m_clModule.RAZ(nullptr, 1);
    EXPECT_EQ(nErreurModule(true), 10144u);

    OBJ_SetObjetCodeEnCours(nullptr);
    m_clModule.RAZ(0);
    ASSERT_NE(m_clModule.pclGetError(), nullptr);
    EXPECT_EQ(static_cast<int>(m_clModule.pclGetError()->eGetErrorLevel()), 2);
    EXPECT_EQ(nErreurModule(true), 10034u);

    piSC->vRelease();
    piChamp->vRelease();
    pclSC->vDelChampEx(pclDansSC, 0);
    pclDansSC->nRelease();
    clFen.vDelChampEx(pclSC, 0);
    pclSC->nRelease();
    clFen.UnDeclareChamp(pcl);
    clFen.vDelChampEx(pcl, 0);
    pcl->nRelease();
}

// TitreEnCours: nothing without a current window; character 4 first gives
// the rest as the title; other texts go through the Titre property.
TEST_F(FonctionsFenetres, TitreEnCours) {
    m_clModule.TitreEnCours(L"Ignore");
    EXPECT_EQ(nErreurModule(true), 0u);
    CFenPrincipale* pclFen = Ouvre(L"FEN_Essai");
    ASSERT_NE(pclFen, nullptr);
    OBJ_SetObjetCodeEnCours(pclFen);
    m_clModule.TitreEnCours(L"Nouveau titre");
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_STREQ(pclFen->pszGetTitreDonne(), L"Nouveau titre");
    EXPECT_EQ(pclFen->pGetFenetre()->windowTitle().toStdWString(), L"Nouveau titre");
    m_clModule.TitreEnCours(L"\x04" L"Brut");
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_STREQ(pclFen->pszGetTitreDonne(), L"Brut");
    m_clModule.TitreEnCours(nullptr);
    EXPECT_EQ(nErreurModule(true), 0u);
}

// Layouts: none gives 10665 (and 0); with two, the current one answers
// 1-based, the current layout again changes nothing, 9 raises 10666, 2
// switches; a control that is neither a window nor an internal window
// raises 10142; the call's own window is the target without an argument.
TEST_F(FonctionsFenetres, Layouts) {
    CFenPrincipale* pclFen = Ouvre(L"FEN_Essai");
    ASSERT_NE(pclFen, nullptr);
    EXPECT_EQ(m_clModule.FenAgencementEnCours(pclFen), 0);
    EXPECT_EQ(nErreurModule(true), 10665u);
    m_clModule.FenChangeAgencement(pclFen, 1);
    EXPECT_EQ(nErreurModule(true), 10665u);
    // Outside window code: no target, 0 and no error.
    EXPECT_EQ(m_clModule.FenAgencementEnCours(), 0);
    EXPECT_EQ(nErreurModule(true), 0u);

    CTableAgencement* pclTable = pclFen->piGetTableAgencementFen();
    pclTable->_pclAjouteAgencement()->SetTailleClient(300, 200);
    pclTable->_pclAjouteAgencement()->SetTailleClient(600, 400);
    ASSERT_TRUE(pclFen->bPossedeAgencements());
    const int nCourant = pclFen->nGetAgencementCourant();
    EXPECT_EQ(m_clModule.FenAgencementEnCours(pclFen), nCourant + 1);
    EXPECT_EQ(nErreurModule(true), 0u);

    struct Cas {
        int n;
        unsigned nErreur;
        int nCourantApres;  // 0-based
    } cas[] = {
        {nCourant + 1, 0, nCourant}, {9, 10666, nCourant}, {3, 10666, nCourant}, {2, 0, 1}, {2, 0, 1}, {1, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.n);
        m_clModule.FenChangeAgencement(pclFen, c.n);
        EXPECT_EQ(nErreurModule(true), c.nErreur);
        EXPECT_EQ(pclFen->nGetAgencementCourant(), c.nCourantApres);
    }

    // The window of the running code.
    OBJ_SetObjetCodeEnCours(pclFen);
    m_clModule.FenChangeAgencement(2);
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_EQ(m_clModule.FenAgencementEnCours(), 2);
    m_clModule.FenChangeAgencement(9);
    EXPECT_EQ(nErreurModule(true), 10666u);
    OBJ_SetObjetCodeEnCours(nullptr);

    CChampEssai clChamp(2);
    clChamp.SetName(L"SAI");
    EXPECT_EQ(m_clModule.FenAgencementEnCours(&clChamp), 0);
    EXPECT_EQ(nErreurModule(true), 10142u);
    m_clModule.FenChangeAgencement(&clChamp, 1);
    EXPECT_EQ(nErreurModule(true), 10142u);
}

// Data transfers name an open window (10001 otherwise); ChampVersSource
// outside code and ChangeFenetreSource on what is not an internal window.
TEST_F(FonctionsFenetres, DataTransferAndSourceErrors) {
    struct Cas {
        const wchar_t* pszFenetre;
        unsigned nErreur;
    } cas[] = {{L"FEN_Absente", 10001}, {L"FEN_Essai", 0}};
    CFenPrincipale* pclFen = Ouvre(L"FEN_Essai");
    ASSERT_NE(pclFen, nullptr);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFenetre);
        m_clModule.EcranVersFichier(S(c.pszFenetre), nullptr);
        EXPECT_EQ(nErreurModule(true), c.nErreur);
        m_clModule.FichierVersEcran(S(c.pszFenetre), L"");
        EXPECT_EQ(nErreurModule(true), c.nErreur);
        m_clModule.SourceVersEcran(S(c.pszFenetre), nullptr);
        EXPECT_EQ(nErreurModule(true), c.nErreur);
    }
    m_clModule.ChampVersSource(nullptr);
    EXPECT_EQ(nErreurModule(true), 0u);

    CFenPrincipaleEssai clFen;
    auto* pcl = new CChampEssai(2);
    pcl->bSansWidget = true;
    pcl->SetName(L"SAI");
    clFen.vAddChampEx(pcl, 0);
    IObjetAPCodeOBJ* pi = pcl->PIGetObjetAPCodeOBJ();
    m_clModule.ChangeFenetreSource(piDe(pi), L"FEN_Autre");
    EXPECT_EQ(nErreurModule(true), 10142u);
    m_clModule.ChangeFenetreSource(nullptr, L"FEN_Autre");
    EXPECT_EQ(nErreurModule(true), 10142u);
    pi->vRelease();
    clFen.vDelChampEx(pcl, 0);
    pcl->nRelease();
}

// An internal-window control: in source mode it cannot show another
// window (10142); as a destination without layouts the layout functions
// name it and raise 10665; RAZ resets its own controls.
TEST_F(FonctionsFenetres, InternalWindowTargets) {
    CFenPrincipaleEssai clFen;
    auto* pclFI = new CChampFenetreInterne();
    pclFI->SetName(L"FI");
    clFen.vAddChampEx(pclFI, 0);
    auto* pclDansFI = new CChampRAZ();
    pclDansFI->bSansWidget = true;
    pclDansFI->SetName(L"DANS_FI");
    pclFI->vAddChampEx(pclDansFI, 0);
    IObjetAPCodeOBJ* pi = pclFI->PIGetObjetAPCodeOBJ();

    EXPECT_EQ(m_clModule.FenAgencementEnCours(pclFI), 0);
    EXPECT_EQ(nErreurModule(true), 10665u);
    m_clModule.FenChangeAgencement(pclFI, 2);
    EXPECT_EQ(nErreurModule(true), 10665u);

    m_clModule.RAZ(piDe(pi), 1);
    EXPECT_EQ(nErreurModule(true), 0u);
    ASSERT_FALSE(pclDansFI->modes.empty());
    for (int n : pclDansFI->modes) EXPECT_EQ(n, 2);

    pclFI->SetModeSource(true);
    m_clModule.ChangeFenetreSource(piDe(pi), L"FEN_Autre");
    EXPECT_EQ(nErreurModule(true), 10142u);

    pi->vRelease();
    pclFI->vDelChampEx(pclDansFI, 0);
    pclDansFI->nRelease();
    clFen.vDelChampEx(pclFI, 0);
    pclFI->nRelease();
}

}  // namespace test_fonctions_fenetres
