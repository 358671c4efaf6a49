// The controllers of the list box, the table, the looper and the combo box
// in an open window (offscreen): wheel turns and presses through the
// controls' widgets, scroll codes and column resizes through the
// controllers. The models are the list classes with small overrides that
// journal what the controllers hand them.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <string>
#include <tuple>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/Ascenseur.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/TouchScroller.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ListeFenetreOuverteEssai.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/listes/ControleurChampCombo_QT.h"
#include "gui/listes/ControleurChampListe_QT.h"
#include "gui/table/ControleurChampTable_QT.h"
#include "gui/table/ControleurChampZR_QT.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/style/StyleListe.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_controleurs_listes {

using namespace kvchampessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A list that counts the clicks it is handed.
template <class TBase>
class CAvecClics : public TBase {
public:
    void onClicGauche(const CInfoEveSouris&) override { ++nClics; }
    int nClics = 0;
};
using CListeEssai = CAvecClics<CChampListe>;

// A table of three columns whose column resize sets its content width.
class CTableEssai : public CAvecClics<CChampTable> {
public:
    // The user's resize reduced to the width change it makes: the dragged
    // edge's position taken as the new width.
    void OnResizeColTableFromUser(int nPos, int nCol) override { ColonneChangeLargeur(nCol, nPos); }
    void UpdateGeometryAscenceurH() override { _UpdateGeometryAscenceurH(1); }
};

// A looper whose rows each have a control (the same one here); a press
// selects the row under the mouse, as the looper's row handling does.
class CZREssai : public CChampZoneRepeteeObj {
public:
    // Rows of 20 pixels and their separator line.
    CZREssai() { SetHauteurLigneZR(nConvertAPIVersKV(20)); }
    void onDebutClicGaucheZR(const CInfoEveSouris& cl, ESystemeCoordonneesListe) override {
        ListeSelect(nElemFromPos(cl.m_nX, cl.m_nY));
    }
    void onFinClicGaucheZR(const CInfoEveSouris&) override { ++nFins; }
    CChamp* pclGetChampZRFromPos(int, int) override { return pclChampLigne; }
    CChamp* pclChampLigne = nullptr;
    int nFins = 0;
};

// Counts the left releases a widget receives, with their points.
class CCompteRelache : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) vPoints.push_back(m->pos());
        }
        return false;
    }
    std::vector<QPoint> vPoints;
};

class ControleursListes : public kvlistesessai::CFenetreAfficheeEssai {
protected:
    // A list control of class T at (10, 10), 100 x 100, without frames,
    // rows of 20 pixels, n rows, in the window with its widget made.
    template <class T>
    T* Liste(int nLignes, int nLargeur = 100, int nHauteur = 100) {
        auto* pcl = new T;
        EXPECT_GE(pcl->hResInit(), 0);
        CStyleListe* pclStyle = pcl->pclGetStyleListe();
        pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
        pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
        pclStyle->clGetStyleLigne().SetHauteurLigne(pcl->nConvertAPIVersKVKM(20));
        for (int i = 0; i < nLignes; ++i) pcl->xnListeAjoute(CTString((L"ligne " + std::to_wstring(i)).c_str()));
        Ajoute(pcl, nLargeur, nHauteur);
        return pcl;
    }
    void Ajoute(CChamp* pcl, int nLargeur, int nHauteur) {
        PlaceChamp(pcl, 10, 10, nLargeur, nHauteur);
        pcl->SetQWID(0x200 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    }
    static void Molette(QWidget* p, int nDelta) {
        QWheelEvent e(QPointF(20, 20), QPointF(p->mapToGlobal(QPoint(20, 20))), QPoint(), QPoint(0, nDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(p, &e);
    }
    static CControleurBase_OBJ* Controleur(CChamp* pcl) { return pclGetControleur_OBJ(pcl->pclGetControleur()); }

    int m_nChamps = 0;
};

// One notch away from the user moves three rows up, one toward the user
// three rows down; two notches six.
TEST_F(ControleursListes, MoletteTroisLignesParCran) {
    struct Cas {
        int nDelta;
        long nAttendu;
    };
    for (const Cas& c : {Cas{120, 7}, Cas{-120, 13}, Cas{240, 4}, Cas{-240, 16}}) {
        SCOPED_TRACE(c.nDelta);
        CListeEssai* pcl = Liste<CListeEssai>(50);
        ASSERT_NE(dynamic_cast<CControleurChampListe_QT*>(pcl->pclGetControleur()), nullptr);
        pcl->SetPosPremierVisible(10);
        Molette(pcl->pGetWidget(), c.nDelta);
        EXPECT_EQ(pcl->nGetPosPremierVisible(), c.nAttendu);
    }
}

// A wheel turn on an empty list does nothing and is consumed.
TEST_F(ControleursListes, MoletteSurListeVideConsommee) {
    CListeEssai* pcl = Liste<CListeEssai>(0);
    CInfoEveMolette cl;
    cl.m_pclSource = pcl->pGetWidget();
    cl.m_nCrans = -1;
    cl.m_nLignes = -3;
    EXPECT_EQ(Controleur(pcl)->veQuandMouvementMolette(cl), 0);
    EXPECT_EQ(pcl->nGetPosPremierVisible(), 0);
}

// Horizontal scroll codes, on a text narrower and wider than the list
// (100 pixels): code 7 on a narrow text clamps to 0.
TEST_F(ControleursListes, CodesDeDefilementHorizontal) {
    struct Cas {
        const char* pszNom;
        int nLargeurTexte;
        int nDepart;
        int nCode;
        int nAttendu;
    };
    const Cas tabCas[] = {
        {"7 texte etroit", 40, 0, 7, 0},   {"7 texte large", 300, 0, 7, 200}, {"0 ligne gauche", 300, 50, 0, 40},
        {"1 ligne droite", 300, 50, 1, 60}, {"3 page droite", 300, 50, 3, 150}, {"2 page gauche", 300, 50, 2, 0},
        {"6 debut", 300, 50, 6, 0},        {"9 rien", 300, 50, 9, 50},
    };
    CListeEssai* pcl = Liste<CListeEssai>(3);
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        pcl->SetLargeurContenu(300);
        pcl->SetDecalageHorizontal(c.nDepart);
        pcl->SetLargeurContenu(c.nLargeurTexte);
        EXPECT_EQ(pclGetControleur_QT(pcl->pclGetControleur())->veQuandScrollHorizontal(c.nCode), 0);
        EXPECT_EQ(pcl->nGetDecalageHorizontal(), c.nAttendu);
    }
}

// A press on the list's own vertical scroll bar starts no selection; a
// press on a row does.
TEST_F(ControleursListes, PressionSurAscenseurNeSelectionnePas) {
    CListeEssai* pcl = Liste<CListeEssai>(50);
    pcl->_ShowAscenceurV(1);
    CAscenseur* pclBarre = pcl->pclGetAscenseurV();
    ASSERT_NE(pclBarre, nullptr);
    QWidget* pBarre = pclBarre->pGetWidget();
    ASSERT_NE(pBarre, nullptr);
    ASSERT_EQ(pBarre->parentWidget(), pcl->pGetWidget());
    const QPoint ptBarre = pBarre->geometry().center();

    QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, ptBarre);
    QTest::mouseRelease(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, ptBarre);
    EXPECT_EQ(pcl->nClics, 0);
    QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(pcl->nClics, 1);
    EXPECT_FALSE(static_cast<CControleurChampListe_QT*>(pcl->pclGetControleur())->bDansClic());
}

// The size grip of a drop-down list: at the bottom-right corner, or just
// under the middle when the list is lower than twice the grip.
TEST_F(ControleursListes, PlaceDeLaPoigneeDeRedimensionnement) {
    int x = 0, y = 0;
    CControleurChampListe_QT::sPositionSizeGrip(200, 100, 16, 16, &x, &y);
    EXPECT_EQ(x, 184);
    EXPECT_EQ(y, 84);
    CControleurChampListe_QT::sPositionSizeGrip(200, 20, 16, 16, &x, &y);
    EXPECT_EQ(y, 11);
}

// A column resized so that the horizontal bar becomes needed takes the
// bar's height off the table's client height; back to narrow, gives it
// back. A column out of range changes nothing.
TEST_F(ControleursListes, RedimensionColonneAvecAscenseurH) {
    CTableEssai* pcl = Liste<CTableEssai>(3);
    auto* pclCtrl = dynamic_cast<CControleurChampTable_QT*>(pcl->pclGetControleur());
    ASSERT_NE(pclCtrl, nullptr);
    for (const wchar_t* psz : {L"C0", L"C1", L"C2"}) ASSERT_NE(pcl->ColonneAjoute(psz, 2), nullptr);
    for (int i = 0; i < 3; ++i) pcl->ColonneChangeLargeur(i, 30);
    pcl->_UpdateGeometryAscenceurH(1);
    ASSERT_FALSE(pcl->vbAscenceurHNeeded());
    const int nAvant = pcl->nGetHauteurClientTable();

    EXPECT_EQ(pclCtrl->eOnKVResizeColTable(500, 3), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pcl->pclGetColonneByCreateOrder(i)->nGetLargeurColAPI(), 30) << i;
    pclCtrl->eOnKVResizeColTable(500, 1);
    ASSERT_NE(pcl->pclGetAscenseurH(), nullptr);
    const int nBarre = pcl->vnGetHauteurAscenceurH();
    EXPECT_GT(nBarre, 0);
    EXPECT_EQ(pcl->nGetHauteurClientTable(), nAvant - nBarre);
    pclCtrl->eOnKVResizeColTable(30, 1);
    EXPECT_EQ(pcl->nGetHauteurClientTable(), nAvant);
}

// In a looper, a click on a row that was not selected still reaches the
// row's control (its button) as a release at the same screen point; on a
// selected row the control had the press itself and gets nothing more.
TEST_F(ControleursListes, ClicSurLigneNonSelectionneeAtteintLeControle) {
    CZREssai* pcl = Liste<CZREssai>(4, 200, 100);
    auto* pclBouton = new CChampEssai;
    PlaceChamp(pclBouton, 220, 30, 60, 20);
    pclBouton->SetQWID(0x300);
    m_pclFen->vAddChampEx(pclBouton, 0);
    pclBouton->nRelease();
    ASSERT_TRUE(pclBouton->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    pcl->pclChampLigne = pclBouton;
    CCompteRelache clCompte;
    pclBouton->pGetWidget()->installEventFilter(&clCompte);

    QWidget* pZR = pcl->pGetWidget();
    // Row 1 of the client area (below the looper's caption).
    tagRECT rcClient{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rcClient);
    const QPoint ptLigne1(rcClient.left + 20, rcClient.top + 30);
    ASSERT_NE(dynamic_cast<CControleurChampZR_QT*>(pcl->pclGetControleur()), nullptr);
    EXPECT_EQ(pcl->nElemFromPos(20, 30), 1);
    QTest::mousePress(pZR, Qt::LeftButton, Qt::NoModifier, ptLigne1);
    EXPECT_TRUE(pcl->bIsSelected(1));
    QTest::mouseRelease(pZR, Qt::LeftButton, Qt::NoModifier, ptLigne1);
    ASSERT_EQ(clCompte.vPoints.size(), 1u);
    EXPECT_EQ(pclBouton->pGetWidget()->mapToGlobal(clCompte.vPoints[0]), pZR->mapToGlobal(ptLigne1));
    EXPECT_EQ(pcl->nFins, 1);

    QTest::mousePress(pZR, Qt::LeftButton, Qt::NoModifier, ptLigne1);
    QTest::mouseRelease(pZR, Qt::LeftButton, Qt::NoModifier, ptLigne1);
    EXPECT_EQ(clCompte.vPoints.size(), 1u);
    EXPECT_EQ(pcl->nFins, 2);
}

// The combo box: the wheel toward the user selects the next row and runs
// the selection code; at the last row it does nothing; away from the user
// it selects the previous row.
class ControleurCombo : public ControleursListes {
protected:
    CChampCombo* Combo() {
        auto* pcl = new CChampCombo;
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetLignes({L"un", L"deux", L"trois"});
        Ajoute(pcl, 120, 24);
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), CControleurChampCombo_QT::EVE_SELECTION,
                                    [this, pcl](kvhost::CHostExecutionCode&) {
                                        m_vSelections.push_back(pcl->nComboSelect());
                                        if (m_bDetruit) delete pcl->pGetWidget();
                                        return 1;
                                    });
        return pcl;
    }
    std::vector<int> m_vSelections;
    bool m_bDetruit = false;
};

TEST_F(ControleurCombo, MoletteSelectionneEtLanceLeCode) {
    CChampCombo* pcl = Combo();
    ASSERT_NE(dynamic_cast<CControleurChampCombo_QT*>(pcl->pclGetControleur()), nullptr);
    pcl->ComboSelect(1);
    Molette(pcl->pGetWidget(), -120);
    EXPECT_EQ(pcl->nComboSelect(), 2);
    EXPECT_EQ(m_vSelections, std::vector<int>{2});
    Molette(pcl->pGetWidget(), -120);
    EXPECT_EQ(pcl->nComboSelect(), 2);
    EXPECT_EQ(m_vSelections, std::vector<int>{2});
    Molette(pcl->pGetWidget(), 120);
    EXPECT_EQ(pcl->nComboSelect(), 1);
    EXPECT_EQ(m_vSelections, (std::vector<int>{2, 1}));
}

// The selection code destroys the combo's widget: the wheel handling stops
// there (no use of the freed widget; checked under the address sanitizer).
TEST_F(ControleurCombo, CodeDeSelectionQuiDetruitLeCombo) {
    CChampCombo* pcl = Combo();
    pcl->ComboSelect(0);
    m_bDetruit = true;
    Molette(pcl->pGetWidget(), -120);
    EXPECT_EQ(m_vSelections, std::vector<int>{1});
    EXPECT_FALSE(pcl->bVivant());
}

// A press on an enabled combo opens its drop-down list; on a greyed one
// it does not.
TEST_F(ControleurCombo, PressionOuvreLaListe) {
    CChampCombo* pcl = Combo();
    QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(pcl->bComboOuverte());
    pcl->SetComboOuverte(0);
    pcl->SetState(CFenCommun::FEN_GRISE);
    QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(pcl->bComboOuverte());
}

// A combo whose drop-down list the user may resize: at initialisation the
// controller builds the list's widget as a popup child of the combo's, not
// shown, with a size grip. The
// list's keys go to the combo; closing the list marks the combo closed.
class CComboAvecListe : public CChampCombo {
public:
    CComboAvecListe() : m_pclListe(new CListeEssai) { m_pclListe->hResInit(); }
    ~CComboAvecListe() override {
        m_pclListe->vDestruitChampSystemeGenerique();
        m_pclListe->nRelease();
    }
    CChampListe* pclGetListeCombo() override { return m_pclListe; }
    bool vbListeRedimensionnableParUser() override { return true; }
    void OnKeyDownMVC_Cb(const CInfoEveClavier& cl) override { vTouches.push_back(cl.m_nCharCode); }

    CListeEssai* m_pclListe;
    std::vector<int> vTouches;
};

TEST_F(ControleursListes, ComboConstruitSaListeDeroulante) {
    auto* pcl = new CComboAvecListe;
    EXPECT_GE(pcl->hResInit(), 0);
    Ajoute(pcl, 120, 24);
    CChampListe* pclListe = pcl->m_pclListe;
    QWidget* pListe = pclListe->pGetWidget();
    ASSERT_NE(pListe, nullptr);
    EXPECT_TRUE(pListe->isWindow());
    EXPECT_EQ(pListe->parentWidget(), pcl->pGetWidget());
    EXPECT_FALSE(pListe->isVisible());
    EXPECT_TRUE(pclListe->bEstDDCombo(nullptr));
    auto* pclCtrl = dynamic_cast<CControleurChampListe_QT*>(pclListe->pclGetControleur());
    ASSERT_NE(pclCtrl, nullptr);
    ASSERT_NE(pclCtrl->pclGetSizeGrip(), nullptr);
    EXPECT_EQ(pclCtrl->pclGetSizeGrip()->parentWidget(), pListe);

    CInfoEveClavier clTouche;
    clTouche.m_nCharCode = 40;
    EXPECT_EQ(pclCtrl->veQuandPresseBoutonClavier(clTouche), 0);
    EXPECT_EQ(pcl->vTouches, std::vector<int>{40});
    pcl->SetComboOuverte(1);
    EXPECT_EQ(pclCtrl->veQuandFermeture(CInfoEvenement()), 1);
    EXPECT_FALSE(pcl->bComboOuverte());
}

// A list box keeps the keys it takes (its moves, what is typed) and passes
// on the others, Enter and Escape for the window's buttons.
TEST_F(ControleursListes, ListeGardeSesTouchesEtPasseLesAutres) {
    auto* pcl = new CListeEssai;
    EXPECT_GE(pcl->hResInit(), 0);
    Ajoute(pcl, 120, 80);
    auto* pclCtrl = dynamic_cast<CControleurChampListe_QT*>(pcl->pclGetControleur());
    ASSERT_NE(pclCtrl, nullptr);
    struct Cas {
        int nCode;
        const char* pszTexte;
        int nReponse;
    } acas[] = {{40, "", 1}, {33, "", 1}, {36, "", 1}, {'B', "b", 1}, {13, "\r", 0}, {27, "\x1b", 0}, {9, "\t", 0},
                {112, "", 0}};
    for (const Cas& c : acas) {
        QKeyEvent e(QEvent::KeyPress, c.nCode == 'B' ? Qt::Key_B : c.nCode == 13 ? Qt::Key_Return : Qt::Key_unknown,
                    Qt::NoModifier, QString::fromLatin1(c.pszTexte));
        CInfoEveClavier clTouche;
        clTouche.m_nCharCode = c.nCode;
        clTouche.m_pclEvenementNatif = &e;
        EXPECT_EQ(pclCtrl->veQuandPresseBoutonClavier(clTouche), c.nReponse) << c.nCode;
    }
}

// A list control of class TBase scrolled by finger: it is its own
// scrollable and counts what the controller hands it.
template <class TBase>
class CAuDoigt : public TBase, public IScrollable {
public:
    bool vbScrollAuDoigtActif() override { return true; }
    bool _vbGestionSelectionSurClic(const CInfoEveSouris&, int) override { return ++nClics, true; }
    void onClicGauche(const CInfoEveSouris&) override { ++nClicsClassiques; }
    bool vbScrollHAllowed() override { return false; }
    double vdGetFacteurScrollH() override { return 1; }
    bool vbScrollH(const STInfoScroll&) override { return true; }
    bool vbScrollVAllowed() override { return true; }
    double vdGetFacteurScrollV() override { return 1; }
    bool vbScrollV(const STInfoScroll& st) override { return nPas += st.nPasY, true; }
    bool vbScrollHV(const STInfoScroll& st) override { return vbScrollV(st); }
    bool vbAvecGestureBalayage(IDestBalayage**) override { return false; }
    bool vbAvecGesturePullToRefresh(IPullToRefreshGestureHandler**) override { return false; }
    int nClics = 0, nClicsClassiques = 0, nPas = 0;
};
class CTableAuDoigt : public CAuDoigt<CChampTable> {
public:
    void OnLButtonUpScrollDoigt(const CInfoEveSouris&) override { ++nClics; }
};
class CZRAuDoigt : public CAuDoigt<CChampZoneRepeteeObj> {
public:
    int _bGestionClicSurZR(long, CChamp*, const CInfoEveSouris&) override { return ++nClics, 1; }
};

// With finger scrolling the list, the table and the looper hand the press,
// the moves and the release to the scroller: a tap (3 pixels or less) is a
// click at the release, a drag scrolls and clicks nothing.
TEST_F(ControleursListes, DefilementAuDoigt) {
    const auto Geste = [](CChamp* pcl, int nDeplacement) {
        QWidget* p = pcl->pGetWidget();
        QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, QPoint(30, 80));
        QMouseEvent e(QEvent::MouseMove, QPointF(30, 80 - nDeplacement), p->mapToGlobal(QPoint(30, 80 - nDeplacement)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p, &e);
        QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, QPoint(30, 80 - nDeplacement));
    };
    struct Cas {
        int nDeplacement;
        int nClics;
        int nPas;
    };
    for (const Cas& c : {Cas{0, 1, 0}, Cas{3, 1, 3}, Cas{40, 0, 40}}) {
        SCOPED_TRACE(c.nDeplacement);
        auto* pclListe = Liste<CAuDoigt<CChampListe>>(50);
        auto* pclTable = Liste<CTableAuDoigt>(50);
        auto* pclZR = Liste<CZRAuDoigt>(50);
        Geste(pclListe, c.nDeplacement);
        Geste(pclTable, c.nDeplacement);
        Geste(pclZR, c.nDeplacement);
        for (auto [nClics, nClassiques, nPas] : {std::tuple{pclListe->nClics, pclListe->nClicsClassiques, pclListe->nPas},
                                                 std::tuple{pclTable->nClics, pclTable->nClicsClassiques, pclTable->nPas},
                                                 std::tuple{pclZR->nClics, pclZR->nClicsClassiques, pclZR->nPas}}) {
            EXPECT_EQ(nClics, c.nClics);
            EXPECT_EQ(nClassiques, 0);
            EXPECT_EQ(nPas, c.nPas);
        }
        EXPECT_EQ(pclTable->nGetEtatAction(), 0);  // no header action left under way
    }
}

}  // namespace test_controleurs_listes
