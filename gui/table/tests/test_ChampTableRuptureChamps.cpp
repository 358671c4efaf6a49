// The controls of break headers and footers in an open window (offscreen):
// the single set of break controls follows the row under the mouse and is
// parked far outside the table elsewhere; a click on a footer control of
// another row selects that row and gives the control the focus; the display
// codes of headers and footers run in their order after a row's display
// code (a call log of the host machine), with the row's own footers left
// for the drawing of the view; and breaks added and removed at run time
// keep the shared design layout of the parts.
#include <gtest/gtest.h>

#include <algorithm>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "gui/champ/TientChamp.h"
#include "gui/draw/InfoDessin.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostVM.h"

namespace test_champ_table_rupture_champs {

using kvtableessai::CTableEssai;

// A point of the table's client area in its widget: inside its frame and
// under its titles, where the rows are drawn.
inline QPoint ptWidget(CChampTable* p, int x, int y) {
    tagPOINT st{0, 0};
    p->GetOffsetZoneClient(&st);
    return QPoint(x + st.x, y + st.y);
}

constexpr int PARKING = CChampTable::POSITION_PARKING_RUPTURE;

class RuptureChamps : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(400, 400).pGetFenetre();
        pFenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pFenetre));
    }

    // An edit control at that design place in a break part.
    CSaisie* pclSaisieDans(CRuptureZR& clPartie, const wchar_t* pszNom, int x, int y) {
        auto* p = new CSaisie();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(pszNom);
        kvchampessai::PlaceChamp(p, x, y, 80, 20);
        clPartie.vAddChampEx(p, 0);
        p->nRelease();
        return p;
    }

    // Two edit columns and one break level per driving column given, made
    // by code before the table's window; each break has an edit control in
    // its header (design y 2 inside the header) and in its footer; then
    // the table is created in the window and filled with the rows.
    CTableEssai* pclTable(std::vector<int> tabColRupture, std::initializer_list<const wchar_t*> tabLignes,
                          CTableEssai* pNouvelle = nullptr) {
        CTableEssai* p = pNouvelle ? pNouvelle : new CTableEssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"TABLE_Rupture");
        p->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(p, 10, 10, 360, 360);
        p->SetQWID(0x7C00);
        for (int i = 0; i < 2; ++i) {
            CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
            EXPECT_NE(pcl, nullptr);
            pcl->SetQWID(0x7C10 + static_cast<uint64_t>(i));
        }
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        const int nRangees = static_cast<int>(tabColRupture.size());
        for (int i = 0; i < nRangees; ++i) {
            EXPECT_EQ(p->nAjouteRupture(), i);
            p->SetNumAttributRupture(i, tabColRupture[static_cast<size_t>(i)]);
        }
        // The design layout: the headers of every level, the row, the
        // footers from the innermost out.
        const int hDefaut = p->nHauteurDefautLigne();
        for (int i = 0; i < nRangees; ++i) {
            CBlocRuptureZR* pclBloc = p->pclGetRupture(i);
            pclBloc->clGetHaut().SetQWID(0x7C20 + static_cast<uint64_t>(i));
            pclBloc->clGetBas().SetQWID(0x7C30 + static_cast<uint64_t>(i));
            m_tabHaut.push_back(pclSaisieDans(pclBloc->clGetHaut(), (L"SAI_H" + std::to_wstring(i)).c_str(), 5,
                                              24 * i + 2));
            m_tabBas.push_back(pclSaisieDans(pclBloc->clGetBas(), (L"SAI_B" + std::to_wstring(i)).c_str(), 5,
                                             24 * nRangees + hDefaut + 24 * (nRangees - 1 - i) + 2));
        }
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
        p->__SetActionPossible(3);
        m_pclTable = p;
        return p;
    }

    // The top of the row's block: its first shown header.
    int yBloc(int64_t nLigne) { return m_pclTable->_nGetYBlocRuptureLigne(nLigne); }
    // Inside a break control shown on a row, checked against the table's
    // own row hit test.
    tagPOINT ptDans(int64_t nLigne, CChamp* pclChamp, CRuptureZR& clPartie) {
        const tagPOINT pt{pclChamp->nGetPosXInitialAPI() + 10,
                          yBloc(nLigne) + pclChamp->nGetPosYInitialAPI() -
                              m_pclTable->_nGetDiffYEditionVersNumLigne(nLigne, &clPartie, false) + 5};
        EXPECT_EQ(m_pclTable->nElemFromPos(pt.x, pt.y), nLigne);
        return pt;
    }
    static CInfoEveSouris clSouris(tagPOINT pt) {
        CInfoEveSouris cl;
        cl.m_nX = pt.x;
        cl.m_nY = pt.y;
        return cl;
    }
    void Survole(tagPOINT pt) { m_pclTable->vOnDeplacementSouris(0, clSouris(pt), SCL_CLIENT); }

    // The display code of each part notes its kind, level and the row the
    // table gives it ("H0@2": header of level 0 on row 2).
    void NoteAffichage() {
        for (int i = 0; i < m_pclTable->nGetNbRupture(); ++i)
            for (int bHaut = 0; bHaut < 2; ++bHaut) {
                CBlocRuptureZR* pclBloc = m_pclTable->pclGetRupture(i);
                CRuptureZR& clPartie = bHaut ? pclBloc->clGetHaut() : pclBloc->clGetBas();
                const std::string sNom = (bHaut ? "H" : "B") + std::to_string(i);
                m_vm.EnregistreCodeIdentite(clPartie.qwGetID(), 21, [this, sNom](kvhost::CHostExecutionCode&) {
                    m_vJournal.push_back(sNom + "@" + std::to_string(m_pclTable->nGetLigneForceeAffichage()));
                    return 1;
                });
            }
    }

    CTableEssai* m_pclTable = nullptr;
    std::vector<CSaisie*> m_tabHaut, m_tabBas;
    std::vector<std::string> m_vJournal;
};

using Journal = std::vector<std::string>;

}  // namespace test_champ_table_rupture_champs

using namespace test_champ_table_rupture_champs;

// The break controls are made once, as children of the table's widget, and
// wait parked; hovering a header control of row 1 then of row 3 moves the
// same widget there and loads the row's value of the control's attribute;
// hovering the cells of a row (no break control) parks them again.
TEST_F(RuptureChamps, LesChampsSuiventLaLigneSousLaSourisEtSeGarent) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2", L"c\t3", L"d\t4"});
    CSaisie* pclHaut = m_tabHaut[0];
    QWidget* pWidget = pclHaut->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pWidget->parentWidget(), p->pGetFenetre());
    EXPECT_EQ(pWidget->pos(), QPoint(PARKING, PARKING));
    EXPECT_EQ(m_tabBas[0]->pGetFenetre()->pos(), QPoint(PARKING, PARKING));

    // The header control's value per row.
    int nAttribut = -1;
    ASSERT_NE(p->vpclCreeAttributPourChamp(pclHaut, 1, &nAttribut), nullptr);
    for (long r = 0; r < 4; ++r)
        p->vSetPropValeurCellule(nAttribut, r, kvvaleursessai::Texte((L"titre" + std::to_wstring(r)).c_str()));

    CRuptureZR& clHaut = p->pclGetRupture(0)->clGetHaut();
    for (int64_t r : {1, 3}) {
        Survole(ptDans(r, pclHaut, clHaut));
        EXPECT_EQ(p->nGetLignePlacementRupture(), r);
        EXPECT_EQ(p->pclGetPartiePlacementRupture(), &clHaut);
        EXPECT_EQ(pWidget->pos(), ptWidget(p, 5, yBloc(r) + 2)) << r;
        EXPECT_EQ(pclHaut->pGetFenetre(), pWidget);
        CAny clValeur;
        pclHaut->GetValeur(&clValeur);
        EXPECT_EQ(kvvaleursessai::sTexte(clValeur), L"titre" + std::to_wstring(r));
    }
    // The row's own cells: no break control there.
    tagRECT rc{};
    p->GetRectAffichage(2, &rc, 0x40);
    Survole(tagPOINT{30, (rc.top + rc.bottom) / 2});
    EXPECT_EQ(pWidget->pos(), QPoint(PARKING, PARKING));
    EXPECT_EQ(p->nGetLignePlacementRupture(), -1);
    // The header above the control is still a break part, yet no control.
    Survole(tagPOINT{300, yBloc(1) + 3});
    EXPECT_EQ(pWidget->pos(), QPoint(PARKING, PARKING));
}

// Two levels, row 1 opening only the inner group and closing both: each
// part's control, hovered, stands inside its own part on that row (the
// design layout holds the missing outer header).
TEST_F(RuptureChamps, ChaquePartieSurUneLigneOuUnHautManque) {
    CTableEssai* p = pclTable({0, 1}, {L"a\tx", L"a\ty"});
    struct STCas {
        CSaisie* pcl;
        CRuptureZR* pclPartie;
    };
    CBlocRuptureZR* pcl0 = p->pclGetRupture(0);
    CBlocRuptureZR* pcl1 = p->pclGetRupture(1);
    for (const STCas& c : {STCas{m_tabHaut[1], &pcl1->clGetHaut()}, STCas{m_tabBas[1], &pcl1->clGetBas()},
                           STCas{m_tabBas[0], &pcl0->clGetBas()}}) {
        tagRECT rcPartie{};
        const tagPOINT pt = ptDans(1, c.pcl, *c.pclPartie);
        ASSERT_EQ(p->_pclGetPartieRuptureSousPoint(1, pt, &rcPartie, nullptr), c.pclPartie);
        Survole(pt);
        EXPECT_EQ(p->pclGetPartiePlacementRupture(), c.pclPartie);
        EXPECT_EQ(c.pcl->pGetFenetre()->pos(), ptWidget(p, 5, rcPartie.top + 2));
    }
    // The outer header is not on row 1: its control stays parked.
    EXPECT_EQ(m_tabHaut[0]->pGetFenetre()->pos(), QPoint(PARKING, PARKING));
}

// A click on the footer control of row 2 while row 0 is current selects
// row 2 and gives the control the focus; the controls stand on row 2.
TEST_F(RuptureChamps, UnClicDansUnBasDeRuptureDonneLeFocusASonChamp) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2", L"c\t3", L"d\t4"});
    p->ListeSelectNL(0);
    p->DonneFocusElement(0, 0);
    ASSERT_EQ(p->nGetLigneFocus(), 0);
    CSaisie* pclBas = m_tabBas[0];
    CRuptureZR& clBas = p->pclGetRupture(0)->clGetBas();
    const tagPOINT pt = ptDans(2, pclBas, clBas);
    p->OnDebutClicTable(clSouris(pt), SCL_CLIENT);
    EXPECT_EQ(p->nGetLigneFocus(), 2);
    EXPECT_EQ(QApplication::focusWidget(), pclBas->vpclGetWidgetPourTabulation());
    EXPECT_TRUE(pclBas->bIHaveFocus());
    EXPECT_EQ(p->nGetLignePlacementRupture(), 2);
    tagRECT rcPartie{};
    ASSERT_EQ(p->_pclGetPartieRuptureSousPoint(2, pt, &rcPartie, nullptr), &clBas);
    EXPECT_EQ(pclBas->pGetFenetre()->pos(), ptWidget(p, 5, rcPartie.top + 2));
}

// Focus leaving the break controls placed on row 2: on from a header goes
// to the row's first column, back from a footer to its last column.
TEST_F(RuptureChamps, LeFocusQuitteUnePartieVersLesColonnesDeSaLigne) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2", L"c\t3"});
    CRuptureZR& clHaut = p->pclGetRupture(0)->clGetHaut();
    CRuptureZR& clBas = p->pclGetRupture(0)->clGetBas();
    Survole(ptDans(2, m_tabHaut[0], clHaut));
    ASSERT_EQ(p->nGetLignePlacementRupture(), 2);
    p->vDonneFocusSuivantRupture(&clHaut, 1, true);
    EXPECT_EQ(p->nGetLigneFocus(), 2);
    EXPECT_TRUE(p->vbEnSaisie());
    EXPECT_EQ(p->nGetNumColFocus(), 0);
    p->SortieDeSaisie(true);
    Survole(ptDans(1, m_tabBas[0], clBas));
    ASSERT_EQ(p->nGetLignePlacementRupture(), 1);
    p->vDonneFocusPrecedentRupture(&clBas, 1);
    EXPECT_EQ(p->nGetLigneFocus(), 1);
    EXPECT_TRUE(p->vbEnSaisie());
    EXPECT_EQ(p->nGetNumColFocus(), 1);
}

// Two levels (C0 outer, C1 inner): displaying a row runs the footers shown
// at the row before (innermost first), then the headers shown at the row
// (outermost first), each with the table's current row forced to its row,
// and leaves the row's own footers for the drawing of the view, which runs
// them once.
TEST_F(RuptureChamps, OrdreDesCodesDAffichageDesHautsEtBasDeRupture) {
    CTableEssai* p = pclTable({0, 1}, {L"a\tx", L"a\tx", L"a\ty", L"b\ty"});
    NoteAffichage();
    const struct {
        int64_t nLigne;
        Journal attendu;
    } tab[] = {
        {0, {"H0@0", "H1@0"}},
        {1, {}},
        {2, {"B1@1", "H1@2"}},
        {3, {"B1@2", "B0@2", "H0@3", "H1@3"}},
    };
    for (const auto& c : tab) {
        m_vJournal.clear();
        ASSERT_TRUE(p->_vbExecutePCodeAffichage(c.nLigne, 0));
        EXPECT_EQ(m_vJournal, c.attendu) << c.nLigne;
        EXPECT_EQ(p->nGetLigneDemandeBasRupture(), c.nLigne);
        EXPECT_EQ(p->nGetLigneForceeAffichage(), -1);
    }
    EXPECT_TRUE(p->bGetPCodeBasDeRuptureExecuted(1));
    EXPECT_TRUE(p->bGetPCodeBasDeRuptureExecuted(2));
    EXPECT_FALSE(p->bGetPCodeBasDeRuptureExecuted(3));
    // The view has drawn: the last row's footers, once.
    m_vJournal.clear();
    EXPECT_TRUE(p->bExecutePCodeAffichageBasRupture());
    EXPECT_EQ(m_vJournal, (Journal{"B1@3", "B0@3"}));
    EXPECT_TRUE(p->bGetPCodeBasDeRuptureExecuted(3));
    EXPECT_EQ(p->nGetLigneDemandeBasRupture(), -1);
    m_vJournal.clear();
    EXPECT_TRUE(p->bExecutePCodeAffichageBasRupture());
    p->SetExecutePCodeAffichageBasRuptureAt(3);
    EXPECT_TRUE(p->bExecutePCodeAffichageBasRupture());
    EXPECT_EQ(m_vJournal, Journal{});
    // Out-of-range rows are neither read nor marked.
    p->SetPCodeBasDeRuptureExecuted(99, true);
    EXPECT_FALSE(p->bGetPCodeBasDeRuptureExecuted(99));
    EXPECT_FALSE(p->bGetPCodeBasDeRuptureExecuted(-1));
    p->SetExecutePCodeAffichageBasRuptureAt(99);
    EXPECT_TRUE(p->bExecutePCodeAffichageBasRupture());
}

// The drawing of the view runs the footer code still due for the last row
// once the paint is over, and only once.
TEST_F(RuptureChamps, LeDessinDeLaVueLanceLesBasDusALaDerniereLigne) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2"});
    NoteAffichage();
    for (int64_t r = 0; r < 2; ++r) ASSERT_TRUE(p->_vbExecutePCodeAffichage(r, 0));
    ASSERT_EQ(p->nGetLigneDemandeBasRupture(), 1);
    m_vJournal.clear();
    p->pGetFenetre()->repaint();
    QCoreApplication::processEvents();
    p->pGetFenetre()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(m_vJournal.begin(), m_vJournal.end(), std::string("B0@1")), 1);
    EXPECT_TRUE(p->bGetPCodeBasDeRuptureExecuted(1));
    EXPECT_EQ(p->nGetLigneDemandeBasRupture(), -1);
}

// A footer's code that closes the window stops the run: false, and the row
// is not marked as done.
TEST_F(RuptureChamps, UnCodeDeBasQuiFermeLaFenetreArreteLaSuite) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2"});
    m_vm.EnregistreCodeIdentite(p->pclGetRupture(0)->clGetBas().qwGetID(), 21, [this](kvhost::CHostExecutionCode&) {
        m_vJournal.push_back("B0");
        m_pclFen->Ferme(nullptr);
        return 1;
    });
    ASSERT_TRUE(p->_vbExecutePCodeAffichage(0, 0));
    ASSERT_EQ(p->nGetLigneDemandeBasRupture(), 0);
    CTientChamp clTient(p);
    EXPECT_FALSE(p->bExecutePCodeAffichageBasRupture());
    EXPECT_EQ(m_vJournal, Journal{"B0"});
    EXPECT_FALSE(p->bGetPCodeBasDeRuptureExecuted(0));
}

namespace {

// A table whose client area starts below a title band, scrolled by hand.
class CTableDecalee : public CTableEssai {
public:
    void ForceZoneClient(int x, int y) { m_nDecalageClientX = x, m_nDecalageClientY = y; }
    void ForceDefilementH(int n) { m_nDecalageH = n; }
};

}  // namespace

// A row showing its break header: the row's rectangle is already its own
// cells, and a cell of that row lies in it, not one header lower.
TEST_F(RuptureChamps, LaCelluleDUneLigneAvecHautDeRuptureEstDansSaLigne) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2", L"b\t3"});
    for (int64_t r : {1, 2}) {
        tagRECT rcLigne{}, rcCell{};
        p->GetRectAffichage(static_cast<long>(r), &rcLigne, 0x40);
        p->GetRectAffichageCell(r, 0, &rcCell);
        EXPECT_EQ(rcCell.top, rcLigne.top) << r;
        EXPECT_EQ(rcCell.bottom, rcLigne.bottom) << r;
        // The row's cell answers the hit test at its middle.
        EXPECT_EQ(p->nElemFromPos(rcCell.left + 2, (rcCell.top + rcCell.bottom) / 2), r);
    }
    // Row 1 opens a group: its header lies above its cells.
    tagRECT rc1{};
    p->GetRectAffichage(1, &rc1, 0x40);
    EXPECT_EQ(rc1.top - yBloc(1), p->nGetHauteurHautDeRupture(0));
}

// With a title band above the client area and the columns scrolled, the
// break controls stand where their part is drawn: the client origin in the
// table's widget plus the row's place, moved left by the scroll.
TEST_F(RuptureChamps, LesChampsPlacesSuiventLesTitresEtLeDefilementHorizontal) {
    auto* pNouvelle = new CTableDecalee();
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2", L"c\t3"}, pNouvelle);
    constexpr int TITRE = 20, DEFILEMENT = 3;
    pNouvelle->ForceZoneClient(0, TITRE);
    pNouvelle->ForceDefilementH(DEFILEMENT);
    ASSERT_FALSE(p->bModeFixeeAGaucheActif());
    CSaisie* pclHaut = m_tabHaut[0];
    CRuptureZR& clHaut = p->pclGetRupture(0)->clGetHaut();
    // A point of the control as drawn (client coordinates).
    const tagPOINT pt{5 + 10 - DEFILEMENT, yBloc(1) + 2 + 5};
    int nNiveau = -1;
    EXPECT_EQ(p->_pclGetChampRuptureFromPos(1, pt, &nNiveau), pclHaut);
    EXPECT_EQ(nNiveau, 0);
    Survole(pt);
    ASSERT_EQ(p->nGetLignePlacementRupture(), 1);
    EXPECT_EQ(p->pclGetPartiePlacementRupture(), &clHaut);
    EXPECT_EQ(pclHaut->pGetFenetre()->pos(), QPoint(5 - DEFILEMENT, TITRE + yBloc(1) + 2));
    // Left of the scrolled part's control: the part, no control.
    EXPECT_EQ(p->_pclGetChampRuptureFromPos(1, tagPOINT{5 - DEFILEMENT - 1, pt.y}, &nNiveau), nullptr);
    // Parking stays far outside whatever the offsets.
    Survole(tagPOINT{300, pt.y});
    EXPECT_EQ(pclHaut->pGetFenetre()->pos(), QPoint(PARKING, PARKING));
}

// A pinned header over a scrolled table: the mouse on it places the
// header's controls in the pinned rectangle, for the group's first row;
// scrolling after a click brings a row's block to the top.
TEST_F(RuptureChamps, UnHautEpingleRecoitLesChampsDansSonRectangle) {
    std::vector<std::wstring> tabTextes;
    for (int i = 0; i < 24; ++i) tabTextes.push_back((i < 6 ? L"a\t" : L"b\t") + std::to_wstring(i));
    CTableEssai* p = pclTable({0}, {});
    for (const std::wstring& s : tabTextes) p->xnTableAjoute_55(s.c_str(), 0x80);
    CRuptureZR& clHaut = p->pclGetRupture(0)->clGetHaut();
    clHaut.SetHautToujoursVisible(true);
    p->UpdateGeometry(0, 0);
    p->AscenceurVaposAbsoluePixel(30, 0);
    ASSERT_LT(yBloc(0), 0);
    tagRECT rcEpingle{};
    ASSERT_TRUE(p->_bGetRectHautRuptureToujourVisible(&rcEpingle));
    ASSERT_EQ(rcEpingle.top, 0);
    CSaisie* pclHaut = m_tabHaut[0];
    const tagPOINT pt{15, rcEpingle.top + 2 + 5};
    int64_t nLigne = -1;
    EXPECT_EQ(p->_pclGetPartieRuptureSousPoint(p->nElemFromPos(pt.x, pt.y), pt, nullptr, nullptr, &nLigne), &clHaut);
    EXPECT_EQ(nLigne, 0);
    Survole(pt);
    EXPECT_EQ(p->nGetLignePlacementRupture(), 0);
    EXPECT_EQ(pclHaut->pGetFenetre()->pos(), ptWidget(p, 5, rcEpingle.top + 2));
    // The second group's row brought to the top by the scroll of a click.
    p->_ScrollApresClicRupture(6, 0);
    EXPECT_EQ(yBloc(6), 0);
}

// A control made by code in a footer joins the break controls: a child of
// the table's widget, parked, then placed with its part's controls.
TEST_F(RuptureChamps, UnChampCreeParCodeDansUnePartieEstGareEtPlace) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2"});
    CRuptureZR& clBas = p->pclGetRupture(0)->clGetBas();
    CSaisie* pclBas = m_tabBas[0];
    auto* pclNouveau = new CSaisie();
    ASSERT_GE(pclNouveau->hResInit(), 0);
    pclNouveau->SetName(L"SAI_NOUVEAU");
    kvchampessai::PlaceChamp(pclNouveau, 120, pclBas->nGetPosYInitialAPI(), 60, 20);
    clBas.vAddChampEx(pclNouveau, 0);
    pclNouveau->nRelease();
    ASSERT_TRUE(pclNouveau->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    p->_vPlaceChampRuptureCreeExec(pclNouveau);
    QWidget* pWidget = pclNouveau->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pWidget->parentWidget(), p->pGetFenetre());
    EXPECT_EQ(pWidget->pos(), QPoint(PARKING, PARKING));
    // Hovering the footer's first control places the new one beside it.
    Survole(ptDans(1, pclBas, clBas));
    ASSERT_EQ(p->pclGetPartiePlacementRupture(), &clBas);
    EXPECT_EQ(pWidget->pos().y(), pclBas->pGetFenetre()->pos().y());
    EXPECT_EQ(pWidget->pos().x(), ptWidget(p, 120, 0).x());
    // Made while the part stands on a row: placed there at once.
    auto* pclAutre = new CSaisie();
    ASSERT_GE(pclAutre->hResInit(), 0);
    pclAutre->SetName(L"SAI_AUTRE");
    kvchampessai::PlaceChamp(pclAutre, 200, pclBas->nGetPosYInitialAPI(), 60, 20);
    clBas.vAddChampEx(pclAutre, 0);
    pclAutre->nRelease();
    ASSERT_TRUE(pclAutre->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    p->_vPlaceChampRuptureCreeExec(pclAutre);
    EXPECT_EQ(pclAutre->pGetFenetre()->parentWidget(), p->pGetFenetre());
    EXPECT_EQ(pclAutre->pGetFenetre()->pos(), QPoint(ptWidget(p, 200, 0).x(), pclBas->pGetFenetre()->pos().y()));
    // A control outside every break is left alone.
    p->_vPlaceChampRuptureCreeExec(nullptr);
}

// The break controls anchored in width follow the break width: one grows
// with it, one moves with it, on the row they stand on and parked alike.
TEST_F(RuptureChamps, LesChampsAncresEnLargeurSuiventLaLargeurDesRuptures) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2"});
    CRuptureZR& clHaut = p->pclGetRupture(0)->clGetHaut();
    CSaisie* pclLarge = m_tabHaut[0];
    CSaisie* pclDroite = m_tabBas[0];
    pclLarge->SetFlagAutoResize(CChamp::ANCRAGE_LARGEUR);
    pclLarge->SetTauxAncrage(0, 1000, 0, 0);
    pclDroite->SetFlagAutoResize(CChamp::ANCRAGE_X);
    pclDroite->SetTauxAncrage(1000, 0, 0, 0);
    ASSERT_TRUE(p->_bChampDansRuptureAncreEnLargeurExiste());
    const int nLargeurAvant = pclLarge->nGetLargeur();
    const int nClientAvant = p->nGetLargeurZoneClient();
    Survole(ptDans(1, pclLarge, clHaut));
    ASSERT_EQ(p->nGetLignePlacementRupture(), 1);
    p->SetSize(p->nGetLargeur() + 40, p->nGetHauteur());
    const int d = p->nGetLargeurZoneClient() - nClientAvant;
    ASSERT_GT(d, 0);
    p->_vOnLargeurElementChanged(d);
    EXPECT_EQ(pclLarge->nGetLargeur(), nLargeurAvant + d);
    EXPECT_EQ(pclLarge->pGetFenetre()->width(), nLargeurAvant + d);
    // Still on row 1; the footer's control stays parked.
    EXPECT_EQ(pclLarge->pGetFenetre()->pos(), ptWidget(p, 5, yBloc(1) + 2));
    EXPECT_EQ(pclDroite->pGetFenetre()->pos(), QPoint(PARKING, PARKING));
    // Placed, the moved control stands right by the growth.
    CRuptureZR& clBas = p->pclGetRupture(0)->clGetBas();
    tagRECT rcPartie{};
    const tagPOINT pt{5 + d + 10, ptDans(1, pclDroite, clBas).y};
    ASSERT_EQ(p->_pclGetPartieRuptureSousPoint(1, pt, &rcPartie, nullptr), &clBas);
    Survole(pt);
    ASSERT_EQ(p->pclGetPartiePlacementRupture(), &clBas);
    EXPECT_EQ(pclDroite->pGetFenetre()->pos(), ptWidget(p, 5 + d, rcPartie.top + 2));
    // Twice the same width: from the reference, not added again.
    p->_vOnLargeurElementChanged(0);
    EXPECT_EQ(pclLarge->nGetLargeur(), nLargeurAvant + d);
    EXPECT_EQ(pclDroite->pGetFenetre()->pos(), ptWidget(p, 5 + d, rcPartie.top + 2));
}

// A part's controls drawn as images at their design place moved by the
// origin, while their widgets stay parked.
TEST_F(RuptureChamps, LesChampsDUnePartieSeDessinentCommeDesImages) {
    CTableEssai* p = pclTable({0}, {L"a\t1", L"b\t2"});
    CRuptureZR& clHaut = p->pclGetRupture(0)->clGetHaut();
    CSaisie* pclHaut = m_tabHaut[0];
    ASSERT_EQ(pclHaut->pGetFenetre()->pos(), QPoint(PARKING, PARKING));
    constexpr QRgb FOND = 0xFF123456u;
    QImage clImage(200, 100, QImage::Format_ARGB32);
    clImage.fill(FOND);
    {
        CInfoDessin clDessin(&clImage);
        p->_vDessineLesChampsRupture(clDessin, &clHaut, tagPOINT{10, 30});
        // Not a part of this table: nothing.
        p->_vDessineLesChampsRupture(clDessin, nullptr, tagPOINT{0, 0});
    }
    // The control's place (design 5, 2; 80 x 20) from the origin.
    int nDessines = 0;
    for (int y = 32; y < 52; ++y)
        for (int x = 15; x < 95; ++x) nDessines += clImage.pixel(x, y) != FOND;
    EXPECT_GT(nDessines, 0);
    for (const QPoint& pt : {QPoint(14, 40), QPoint(96, 40), QPoint(50, 31), QPoint(50, 53), QPoint(5, 5)})
        EXPECT_EQ(clImage.pixel(pt), FOND) << pt.x() << "," << pt.y();
    EXPECT_EQ(pclHaut->pGetFenetre()->pos(), QPoint(PARKING, PARKING));
}

namespace {

// A table outside any window that acts as at run time (not as in the
// editor), with three columns and three breaks made by code, an edit
// control in each header and footer at its place in the design layout.
class CTableExec : public CTableEssai {
public:
    bool bModeEdition() override { return false; }
};
using PTableExec = std::unique_ptr<CTableExec, kvtableessai::LacheTable>;

struct STTroisRuptures {
    PTableExec p;
    std::vector<CSaisie*> tabHaut, tabBas;
    std::vector<int> tabYHaut() const {
        std::vector<int> tab;
        for (CSaisie* pcl : tabHaut) tab.push_back(pcl->nGetPosYInitialAPI());
        return tab;
    }
    std::vector<int> tabYBas() const {
        std::vector<int> tab;
        for (CSaisie* pcl : tabBas) tab.push_back(pcl->nGetPosYInitialAPI());
        return tab;
    }
};

STTroisRuptures stTroisRuptures(int nHauteurHaut1) {
    CComposanteOBJ::s_pclGetApplicationQT();
    STTroisRuptures st;
    st.p.reset(new CTableExec());
    EXPECT_GE(st.p->hResInit(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_NE(st.p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(st.p->nAjouteRupture(), i);
        CBlocRuptureZR* pclBloc = st.p->pclGetRupture(i);
        for (int bHaut = 1; bHaut >= 0; --bHaut) {
            auto* pcl = new CSaisie();
            EXPECT_GE(pcl->hResInit(), 0);
            pcl->SetName(((bHaut ? L"SAI_H" : L"SAI_B") + std::to_wstring(i)).c_str());
            kvchampessai::PlaceChamp(pcl, 5, bHaut ? 100 + 10 * i : 200 + 10 * i, 80, 20);
            (bHaut ? pclBloc->clGetHaut() : pclBloc->clGetBas()).vAddChampEx(pcl, 0);
            pcl->nRelease();
            (bHaut ? st.tabHaut : st.tabBas).push_back(pcl);
        }
    }
    st.p->pclGetRupture(1)->clGetHaut().SetHauteurAPI(nHauteurHaut1);
    return st;
}

}  // namespace

// Removing level 1 of three: the deeper header's controls and every
// footer's move up by the removed header's height, the outer footers also
// by the removed footer's; the levels close up.
TEST(RuptureChampsExec, SupprimerLeNiveau1DeTroisRemonteLesPartiesEnDessous) {
    STTroisRuptures st = stTroisRuptures(30);
    CBlocRuptureZR* pclProfond = st.p->pclGetRupture(2);
    CSaisie* pclHaut2 = st.tabHaut[2];
    CSaisie* pclBas0 = st.tabBas[0];
    CSaisie* pclBas2 = st.tabBas[2];
    st.p->SupprimeRupture(1);
    ASSERT_EQ(st.p->nGetNbRupture(), 2);
    EXPECT_EQ(st.p->pclGetRupture(1), pclProfond);
    EXPECT_EQ(pclProfond->clGetHaut().nGetIndiceRupture(), 1);
    EXPECT_EQ(pclProfond->clGetBas().nGetIndiceRupture(), 1);
    EXPECT_EQ(st.tabHaut[0]->nGetPosYInitialAPI(), 100);
    EXPECT_EQ(pclHaut2->nGetPosYInitialAPI(), 120 - 30);
    EXPECT_EQ(pclBas2->nGetPosYInitialAPI(), 220 - 30);
    EXPECT_EQ(pclBas0->nGetPosYInitialAPI(), 200 - 30 - CRuptureZR::HAUTEUR_DEFAUT);
    // Bad levels change nothing.
    st.p->SupprimeRupture(2);
    st.p->SupprimeRupture(-1);
    EXPECT_EQ(st.p->nGetNbRupture(), 2);
}

// A break added by code, as the language's function does it: at the end,
// then its column, its parts present, and the parts below pushed down by
// its header and footer.
TEST(RuptureChampsExec, AjouterUneRuptureParCodeRepousseLesPartiesEnDessous) {
    STTroisRuptures st = stTroisRuptures(24);
    const int n = st.p->nAjouteRupture();
    ASSERT_EQ(n, 3);
    st.p->SetNumAttributRupture(n, 2);
    st.p->SetRuptureCreeExecVrai(n);
    st.p->SetHautDeRupture(n, true);
    st.p->SetBasDeRupture(n, true);
    st.p->onAjoutRuptureExec(n);
    // Level 3 is not below the 3 columns: neither its column nor the
    // created-by-code mark is kept.
    EXPECT_EQ(st.p->nGetNumAttributRupture(n), -1);
    EXPECT_FALSE(st.p->bGetRuptureCreeExec(n));
    // Every footer lies below the new header and is outer to the new
    // innermost footer.
    EXPECT_EQ(st.tabYHaut(), (std::vector<int>{100, 110, 120}));
    EXPECT_EQ(st.tabYBas(), (std::vector<int>{248, 258, 268}));
    // Inserting at a level beyond the count appends; a negative one too.
    EXPECT_EQ(st.p->nInsereRupture(99), 4);
    EXPECT_EQ(st.p->nInsereRupture(-5), 5);
    EXPECT_EQ(st.p->nInsereRupture(0), 0);
    EXPECT_EQ(st.p->pclGetRupture(1)->clGetHaut().nGetIndiceRupture(), 1);
    // Level 1 is below the 3 columns: kept.
    st.p->SetNumAttributRupture(1, 2);
    st.p->SetRuptureCreeExecVrai(1);
    EXPECT_EQ(st.p->nGetNumAttributRupture(1), 2);
    EXPECT_TRUE(st.p->bGetRuptureCreeExec(1));
}

// Detaching gives the block (and the list's reference) to the caller;
// attaching takes a reference and puts it back; a bad level or block does
// nothing; swapping exchanges two levels.
TEST(RuptureChampsExec, DetacherAttacherEchanger) {
    STTroisRuptures st = stTroisRuptures(24);
    CBlocRuptureZR* pcl0 = st.p->pclGetRupture(0);
    CBlocRuptureZR* pcl2 = st.p->pclGetRupture(2);
    EXPECT_EQ(st.p->piDetacheRupture(3), nullptr);
    EXPECT_EQ(st.p->piDetacheRupture(-1), nullptr);
    void* pi = st.p->piDetacheRupture(0);
    ASSERT_EQ(pi, pcl0);
    EXPECT_EQ(st.p->nGetNbRupture(), 2);
    EXPECT_EQ(pcl2->clGetHaut().nGetIndiceRupture(), 1);
    EXPECT_EQ(st.p->nAttacheRupture(nullptr, 0), -1);
    EXPECT_EQ(st.p->nAttacheRupture(pi, 7), 2);
    // Held by the list and by us.
    pcl0->nRelease();
    EXPECT_EQ(st.p->nAttacheRupture(pi, 0), -1);
    EXPECT_EQ(st.p->pclGetRupture(2), pcl0);
    st.p->EchangeRupture(2, 1);
    EXPECT_EQ(st.p->pclGetRupture(1), pcl0);
    EXPECT_EQ(pcl0->clGetBas().nGetIndiceRupture(), 1);
    st.p->EchangeRupture(1, 9);
    EXPECT_EQ(st.p->pclGetRupture(1), pcl0);
    // The controls found by name through the breaks, headers first.
    EXPECT_EQ(st.p->pclGetChampFromNameDansRuptures(L"SAI_B0"), st.tabBas[0]);
    EXPECT_EQ(st.p->pclGetChampFromNameDansRuptures(L"SAI_H2"), st.tabHaut[2]);
    EXPECT_EQ(st.p->pclGetChampFromNameDansRuptures(L"SAI_Z"), nullptr);
    bool bHaut = true;
    EXPECT_EQ(st.p->nGetNumeroRuptureChamp(st.tabBas[0], &bHaut), 1);
    EXPECT_FALSE(bHaut);
    EXPECT_EQ(st.p->nGetNumeroRuptureChamp(nullptr, &bHaut), -1);
    st.p->SupprimeTouteRuptureExec();
    EXPECT_EQ(st.p->nGetNbRupture(), 0);
}
