// Typing into a looper: Tab through a row into the next one, over rows
// where no control takes the focus, past the last row to the next control
// of the window; the order of the codes run on the way (a call log of the
// host's machine); the automatic empty row an edit makes real and an empty
// edit takes away again; a break control's edit written into the forced
// value row; the Right arrow of a rotated multi-column looper; and event
// code closing the window from the row's exit code (the looper and window
// held meanwhile, so the step reads nothing freed).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace essai_zr_saisie {

class CZRSaisieEssai : public CChampZoneRepeteeObj {
public:
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
};

// An edit control without a widget keeps no value of its own: this one
// answers the value it was given.
class CSaisieValeurEssai : public CSaisie {
public:
    void xGetPropriete(int nPropriete, CAny* pclResultat) override {
        if (nPropriete == 1) *pclResultat = m_clValeur;
        else CSaisie::xGetPropriete(nPropriete, pclResultat);
    }
    CAny m_clValeur;
};

template <class T>
void LacheZR(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

CAny TexteZR(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

CAny EntierZR(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

std::wstring sTexteZR(const CAny* p) {
    if (!p) return L"<none>";
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(*p, &clTravail, &nOk);
    return psz ? psz : L"";
}

CSaisie* pclNouvelleSaisieZR(const wchar_t* pszNom, uint64_t nId) {
    auto* pcl = new CSaisie();
    EXPECT_GE(pcl->hResInit(), 0);
    pcl->SetName(pszNom);
    pcl->SetQWID(nId);
    return pcl;
}

int nAttributZR(CChampZoneRepeteeObj* p, CChamp* pcl, int nPropriete) {
    int n = -1;
    p->vpclGetAttributAssocieChamp(pcl, nPropriete, &n);
    return n;
}

using VJournalZR = std::vector<std::string>;

// A window with a looper (template: two edit controls A and B) followed
// by an edit control in tab order; the looper's row codes and the
// template controls' entry and exit codes are noted in the call log.
class ZoneRepeteeSaisie : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(500, 400);
    }

    CZRSaisieEssai* pclZR(int nLignes) {
        auto* p = new CZRSaisieEssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR_Saisie");
        p->SetQWID(0x7B00);
        p->SetSizeInitiale(400, 300);
        p->SetHauteurLigneZR(40);
        kvchampessai::PlaceChamp(p, 10, 10, 400, 300);
        m_pclA = pclNouvelleSaisieZR(L"A", 0x7B01);
        m_pclB = pclNouvelleSaisieZR(L"B", 0x7B02);
        kvchampessai::PlaceChamp(m_pclA, 5, 5, 100, 20);
        kvchampessai::PlaceChamp(m_pclB, 120, 5, 100, 20);
        m_pclA->SetTabOrderDirect(1);
        m_pclB->SetTabOrderDirect(2);
        p->vAddChampEx(m_pclA, 4);
        p->vAddChampEx(m_pclB, 4);
        LacheZR(m_pclA);
        LacheZR(m_pclB);
        p->SetTabOrderDirect(1);
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        m_pclApres = pclNouvelleSaisieZR(L"SAI_Apres", 0x7B10);
        kvchampessai::PlaceChamp(m_pclApres, 10, 330, 100, 20);
        m_pclApres->SetTabOrderDirect(2);
        m_pclFen->vAddChampEx(m_pclApres, 0);
        LacheZR(m_pclApres);
        EXPECT_TRUE(m_pclApres->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (int i = 0; i < nLignes; ++i) p->nTableAjouteVide(1);
        Note(p->qwGetID(), "ZR", 19);
        Note(p->qwGetID(), "ZR", 20);
        Note(p->qwGetID(), "ZR", 17);
        for (auto [pcl, s] : {std::pair<CChamp*, std::string>{m_pclA, "A"}, {m_pclB, "B"}}) {
            Note(pcl->qwGetID(), s, 15);
            Note(pcl->qwGetID(), s, 16);
        }
        m_pclZR = p;
        return p;
    }
    void Note(uint64_t nId, const std::string& sNom, int nEve) {
        const std::string sCle = sNom + ":" + std::to_string(nEve);
        m_vm.EnregistreCodeIdentite(nId, nEve, [this, sCle](kvhost::CHostExecutionCode&) {
            m_vJournal.push_back(sCle);
            auto it = m_actions.find(sCle);
            if (it != m_actions.end()) it->second();
            return 1;
        });
    }
    // Rows whose two controls are hidden: no control takes the focus there.
    void CacheLignes(CZRSaisieEssai* p, std::initializer_list<int> tabLignes) {
        for (CChamp* pcl : {static_cast<CChamp*>(m_pclA), static_cast<CChamp*>(m_pclB)}) {
            const std::wstring sNom = std::wstring(L"VIS_") + pcl->pszGetName();
            ASSERT_NE(p->AjouteAttribut(sNom.c_str()), nullptr);
            const int n = p->nGetAttributFromName(sNom.c_str());
            p->SetChampAssocieAttribut(n, pcl->pszGetName(), 73);
            for (int i = 0; i < p->nGetNbElement(); ++i) p->vSetPropValeurCelluleDirect(n, i, EntierZR(1));
            for (int i : tabLignes) p->vSetPropValeurCelluleDirect(n, i, EntierZR(0));
        }
    }
    void EnSaisieLigne0(CZRSaisieEssai* p) {
        p->ListeSelectNL(0);
        p->DonneFocusElement(0, 0);
        ASSERT_TRUE(p->bPassageEnSaisieZR(m_pclA, 6));
        ASSERT_TRUE(p->vbEnSaisie());
        ASSERT_EQ(p->vpclGetChampFocusZR(), m_pclA);
        m_vJournal.clear();
    }
    void FermeFenetre() {
        auto* pcl = m_pclFen;
        m_pclFen = nullptr;
        pcl->_TermVMFenetre();
        delete pcl->pGetFenetre();
        pcl->nRelease();
    }

    CZRSaisieEssai* m_pclZR = nullptr;
    CSaisie* m_pclA = nullptr;
    CSaisie* m_pclB = nullptr;
    CSaisie* m_pclApres = nullptr;
    VJournalZR m_vJournal;
    std::map<std::string, std::function<void()>> m_actions;
};

}  // namespace essai_zr_saisie

using namespace essai_zr_saisie;

// Tab on the last control of a row goes on in the first control of the
// next row where a control takes the focus (the hidden rows skipped), the
// codes run in order: control exit, row exit, row entry, control entry.
// On the last row it leaves the looper for the window's next control.
TEST_F(ZoneRepeteeSaisie, TabThroughRowsSkipsRowsWithoutFocusAndLeavesAfterTheLast) {
    CZRSaisieEssai* p = pclZR(4);
    CacheLignes(p, {1, 2});
    EXPECT_FALSE(p->_bAucunChampPrendFocus(0));
    EXPECT_TRUE(p->_bAucunChampPrendFocus(1));
    EXPECT_TRUE(p->_bAucunChampPrendFocus(2));
    EXPECT_EQ(p->_nGetNextLigneValidePourSaisie(0), 3);
    EXPECT_EQ(p->_nGetPrevLigneValidePourSaisie(3), 0);
    EnSaisieLigne0(p);
    p->SetChampFocus(m_pclB);

    // Through the template's end, as the window's Tab move reaches it.
    p->rclGetModele().DonneFocusApresLeDernier(1);
    EXPECT_EQ(p->nGetLigneFocus(), 3);
    EXPECT_TRUE(p->vbEnSaisie());
    EXPECT_EQ(p->vpclGetChampFocusZR(), m_pclA);
    EXPECT_EQ(m_vJournal, (VJournalZR{"B:16", "ZR:20", "ZR:19", "A:15"}));

    // Shift+Tab before the first control goes back over the hidden rows to
    // the row's last control.
    m_vJournal.clear();
    p->rclGetModele().DonneFocusAvantLePremier();
    EXPECT_EQ(p->nGetLigneFocus(), 0);
    EXPECT_EQ(p->vpclGetChampFocusZR(), m_pclB);
    EXPECT_EQ(m_vJournal, (VJournalZR{"A:16", "ZR:20", "ZR:19"}));

    // From the last row: out of the looper, to the window's next control.
    p->DonneFocusApresLeDernier(1);
    ASSERT_EQ(p->nGetLigneFocus(), 3);
    m_vJournal.clear();
    p->DonneFocusApresLeDernier(1);
    EXPECT_FALSE(p->vbEnSaisie());
    EXPECT_EQ(p->nGetLigneFocus(), 3);
    EXPECT_EQ(m_pclFen->pclGetChampFocusDirect(), m_pclApres);
    ASSERT_FALSE(m_vJournal.empty());
    EXPECT_EQ(m_vJournal.front(), "A:16");
    EXPECT_NE(std::find(m_vJournal.begin(), m_vJournal.end(), "ZR:20"), m_vJournal.end());
}

// Program entry is refused while the table blocks input.
TEST_F(ZoneRepeteeSaisie, BlockedProgramEntry) {
    CZRSaisieEssai* p = pclZR(3);
    EnSaisieLigne0(p);
    p->SortieDeSaisie(true);
    p->SetNQBloqueEnSaisie(true);
    EXPECT_FALSE(p->bPassageEnSaisieZR(m_pclA, 6));
    EXPECT_FALSE(p->vbEnSaisie());
    p->SetNQBloqueEnSaisie(false);
    EXPECT_TRUE(p->bPassageEnSaisieZR(m_pclA, 6));
    EXPECT_TRUE(p->vbEnSaisie());
}

// An edit in the automatic empty row adds a real row holding the value; an
// edit that leaves that new row empty takes it away again.
TEST_F(ZoneRepeteeSaisie, AutomaticEmptyRowBecomesRealAndGoesWhenEmpty) {
    CZRSaisieEssai* p = pclZR(2);
    p->SetSaisieAuto(true);
    ASSERT_TRUE(p->_vbSaisieAuto());
    const int nA = nAttributZR(p, m_pclA, 1);
    ASSERT_GE(nA, 0);
    EnSaisieLigne0(p);
    p->CChampTable::DonneFocusElement(2, 0);
    ASSERT_EQ(p->nGetLigneFocus(), 2);
    ASSERT_TRUE(p->vbLigneSaisieAuto(2));

    m_pclA->SetValeur(TexteZR(L"x"));
    p->vonModifSaisieByUser(m_pclA);
    EXPECT_EQ(p->nGetNbElement(), 3);
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nA, 2)), L"x");
    EXPECT_EQ(m_vJournal, (VJournalZR{"ZR:17"}));

    // On the new automatic row an empty edit adds nothing that stays.
    p->CChampTable::DonneFocusElement(3, 0);
    ASSERT_TRUE(p->vbLigneSaisieAuto(p->nGetLigneFocus()));
    m_pclA->SetValeur(TexteZR(L""));
    p->vonModifSaisieByUser(m_pclA);
    EXPECT_EQ(p->nGetNbElement(), 3);
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nA, 2)), L"x");

    // A change by code in the automatic row writes nothing.
    m_pclA->SetValeur(TexteZR(L"y"));
    p->vonModifChampZR(m_pclA, 1);
    EXPECT_EQ(p->nGetNbElement(), 3);
}

// Event code closing the window from the row's exit code: the Tab step
// ends quietly (the looper and the window held meanwhile, nothing freed is
// read: ASan would tell).
TEST_F(ZoneRepeteeSaisie, WindowClosedByTheRowExitCode) {
    CZRSaisieEssai* p = pclZR(3);
    EnSaisieLigne0(p);
    p->SetChampFocus(m_pclB);
    m_actions = {{"ZR:20", [this] { FermeFenetre(); }}};
    p->DonneFocusApresLeDernier(1);
    EXPECT_EQ(m_pclFen, nullptr);
    EXPECT_EQ(m_vJournal, (VJournalZR{"B:16", "ZR:20"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The same from event 17 of a user edit.
TEST_F(ZoneRepeteeSaisie, WindowClosedByTheModificationCode) {
    CZRSaisieEssai* p = pclZR(2);
    EnSaisieLigne0(p);
    m_actions = {{"ZR:17", [this] { FermeFenetre(); }}};
    m_pclA->SetValeur(TexteZR(L"z"));
    p->vonModifSaisieByUser(m_pclA);
    EXPECT_EQ(m_pclFen, nullptr);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Without a window

namespace essai_zr_saisie {
struct CZRSeule {
    CZRSeule() {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZRSaisieEssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR");
    }
    ~CZRSeule() { LacheZR(p); }
    CZRSaisieEssai* p;
};
}  // namespace essai_zr_saisie

// A break control's edit goes into the forced value row when one is set,
// into the current row otherwise; a template control's into the current
// row whatever the forced row.
TEST(ZoneRepeteeSaisieSeule, BreakControlEditsGoIntoTheForcedRow) {
    CZRSeule z;
    CZRSaisieEssai* p = z.p;
    auto* pclModele = new CSaisieValeurEssai();
    ASSERT_GE(pclModele->hResInit(), 0);
    pclModele->SetName(L"M");
    p->vAddChampEx(pclModele, 4);
    LacheZR(pclModele);
    auto* pclRupture = new CSaisieValeurEssai();
    ASSERT_GE(pclRupture->hResInit(), 0);
    pclRupture->SetName(L"R");
    p->pclAjouteRupture()->clGetHaut().vAddChampEx(pclRupture, 0);
    ASSERT_TRUE(pclRupture->bDansRupture(CChamp::RUP_TOUS, nullptr));
    // The values' attributes, made before the rows as the window's creation
    // makes them.
    ASSERT_NE(p->AjouteAttribut(L"ATT_M"), nullptr);
    p->SetChampAssocieAttribut(0, L"M", 1);
    ASSERT_NE(p->AjouteAttribut(L"ATT_R"), nullptr);
    p->SetChampAssocieAttribut(1, L"R", 1);
    for (int i = 0; i < 3; ++i) p->nTableAjouteVide(1);
    p->DonneFocusElement(0, 0);
    ASSERT_EQ(p->nGetLigneFocus(), 0);

    p->vSetForceValeurPosition(2);
    pclRupture->m_clValeur = TexteZR(L"r2");
    p->vonModifChampZR(pclRupture, 1);
    const int nR = nAttributZR(p, pclRupture, 1);
    ASSERT_GE(nR, 0);
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nR, 2)), L"r2");
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nR, 0)), L"");
    pclModele->m_clValeur = TexteZR(L"m0");
    p->vonModifChampZR(pclModele, 1);
    const int nM = nAttributZR(p, pclModele, 1);
    ASSERT_GE(nM, 0);
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nM, 0)), L"m0");
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nM, 2)), L"");

    p->vSetForceValeurPosition(-1);
    pclRupture->m_clValeur = TexteZR(L"r0");
    p->vonModifChampZR(pclRupture, 1);
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nR, 0)), L"r0");
    EXPECT_EQ(sTexteZR(p->vpclGetCellValueConst(nR, 2)), L"r2");
    // A control that is not the looper's writes nothing.
    CSaisie* pclAutre = pclNouvelleSaisieZR(L"X", 0);
    p->vonModifChampZR(pclAutre, 1);
    EXPECT_EQ(nAttributZR(p, pclAutre, 1), -1);
    LacheZR(pclAutre);
    LacheZR(pclRupture);
}

// In a rotated multi-column looper the arrows turn: Right moves one
// multi-row down (the same column of the next one), Left one up; Alt
// with the arrows that turn into Left and Right only scrolls across.
TEST(ZoneRepeteeSaisieSeule, ArrowsOfARotatedMultiColumnLooper) {
    CZRSeule z;
    CZRSaisieEssai* p = z.p;
    for (int i = 0; i < 12; ++i) p->nTableAjouteVide(1);
    p->SetModeRotation90(true);
    p->SetNbColonneZR(3);
    ASSERT_EQ(p->nGetNbColonneListe(), 3);
    ASSERT_TRUE(p->vbModeRotation90());
    p->DonneFocusElement(1, 0);
    CInfoEveClavier clTouche;
    clTouche.m_nCharCode = 39;  // Right
    p->vOnKeyDownMVC(clTouche);
    EXPECT_EQ(p->nGetLigneFocus(), 4);
    clTouche.m_nCharCode = 37;  // Left
    p->vOnKeyDownMVC(clTouche);
    EXPECT_EQ(p->nGetLigneFocus(), 1);
    // Alt with the arrow that turns into Right only scrolls across.
    clTouche.m_nCharCode = 40;
    clTouche.m_nModifieur = MODIFIEUR_ALT;
    p->vOnKeyDownMVC(clTouche);
    EXPECT_EQ(p->nGetLigneFocus(), 1);
}
