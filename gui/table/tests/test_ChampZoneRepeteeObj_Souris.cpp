// The looper and the mouse, on an off-screen window: hover leave and enter
// across two controls of one row (each with the hovered row as forced
// value row), the check box of a row that is not current in user action 4,
// an element-width drag that stops at 4 pixels and Escape giving the width
// back, the lasso of a multi-column looper (none with breaks), clicks at
// rows that no longer exist, and a looper released by the leave code of
// one of its controls.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"

namespace essai_zr_souris {

template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

class CZRSouris : public CChampZoneRepeteeObj {
public:
    // Run time.
    bool bModeEdition() override { return false; }
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
    // Event code of the click's selection that deletes every row.
    bool _vbGestionSelectionSurClic(const CInfoEveSouris& cl, int b) override {
        if (bVideSurClic) {
            ListeSupprimeTout();
            return true;
        }
        return CChampZoneRepeteeObj::_vbGestionSelectionSurClic(cl, b);
    }
    bool bVideSurClic = false;
};

// An edit control that logs its hover enter and leave with the looper's
// forced value row at that moment; its leave may release the looper.
class CSaisieSurvol : public CSaisie {
public:
    CSaisieSurvol(std::vector<std::string>* pLog, const char* pszNom) : m_pLog(pLog), m_sNom(pszNom) {}
    void vOnMouseOver() override { Note("enter"); }
    void vOnMouseLeave() override {
        Note("leave");
        if (m_ppLacheZR && *m_ppLacheZR) {
            CChampZoneRepeteeObj* p = *m_ppLacheZR;
            *m_ppLacheZR = nullptr;
            Lache(p);
        }
    }
    void Note(const char* pszQuoi) {
        auto* pZR = dynamic_cast<CChampZoneRepeteeObj*>(pclGetChampParent());
        const long n = pZR ? static_cast<long>(pZR->nGetForceValeurPosition()) : -9;
        m_pLog->push_back(std::string(pszQuoi) + " " + m_sNom + " " + std::to_string(n));
    }
    std::vector<std::string>* m_pLog;
    std::string m_sNom;
    CChampZoneRepeteeObj** m_ppLacheZR = nullptr;
};

// Counts the left presses a widget receives.
class CComptePresse : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) ++n;
        return false;
    }
    int n = 0;
};

// A move without button, sent to the widget as the window system would.
void Deplace(QWidget* pW, QPoint pt) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pt), QPointF(pW->mapToGlobal(pt)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(pW, &e);
}

CInfoEveSouris Souris(int x, int y, int nModifieur = 0) {
    CInfoEveSouris cl;
    cl.m_nX = x;
    cl.m_nY = y;
    cl.m_nModifieur = nModifieur;
    return cl;
}

class ZoneRepeteeSouris : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
        ASSERT_TRUE(m_clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        p = new CZRSouris();
        ASSERT_GE(p->hResInit(), 0);
        p->SetName(L"ZR");
        m_pclA = Saisie("A", 10, 5);
        m_pclB = Saisie("B", 110, 5);
        m_pclCase = new CInterrupteur();
        ASSERT_GE(m_pclCase->hResInit(), 0);
        m_pclCase->SetName(L"C");
        p->vAddChampEx(m_pclCase, 4);
        Lache(m_pclCase);
        kvchampessai::PlaceChamp(m_pclCase, 210, 5, 40, 20);
    }
    void TearDown() override {
        if (p) {
            p->vTermSurOnDestroy();
            Lache(p);
        }
        p = nullptr;
        QCoreApplication::processEvents();
        CFixturePeintre::TearDown();
    }
    CSaisieSurvol* Saisie(const char* pszNom, int x, int y) {
        auto* pcl = new CSaisieSurvol(&m_tabLog, pszNom);
        EXPECT_GE(pcl->hResInit(), 0);
        const std::wstring sNom(pszNom, pszNom + std::char_traits<char>::length(pszNom));
        pcl->SetName(sNom.c_str());
        p->vAddChampEx(pcl, 4);
        Lache(pcl);
        kvchampessai::PlaceChamp(pcl, x, y, 80, 20);
        return pcl;
    }
    // On screen, nLignes rows, nColonnes columns of elements.
    void Ecran(int nLignes, int nColonnes = 1) {
        p->SetSizeInitiale(400, 300);
        p->SetHauteurLigneZR(40);
        if (nColonnes > 1) {
            p->SetModeAncrageColonne(2);
            p->SetLargeurColonneInitiale(150);
        }
        ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_clFen.pGetFenetre()), 1, nullptr, nullptr));
        p->pGetFenetre()->show();
        // Hover needs the moves without a button.
        p->pGetFenetre()->setMouseTracking(true);
        if (nColonnes > 1) p->SetNbColonneZR(nColonnes);
        for (int i = 0; i < nLignes; ++i) p->nTableAjouteVide(1);
        // A template control placed after creation keeps its place.
        kvchampessai::PlaceChamp(m_pclA, 10, 5, 80, 20);
        kvchampessai::PlaceChamp(m_pclB, 110, 5, 80, 20);
        kvchampessai::PlaceChamp(m_pclCase, 210, 5, 40, 20);
    }
    // A client point of a row, at (dx, dy) from its top left corner.
    QPoint Point(long nLigne, int dx, int dy) {
        tagRECT rc{};
        p->GetRectAffichage(nLigne, &rc, 0);
        return QPoint(rc.left + dx, rc.top + dy);
    }
    tagRECT Rect(long nLigne) {
        tagRECT rc{};
        p->GetRectAffichage(nLigne, &rc, 0);
        return rc;
    }

    kvchampessai::CFenPrincipaleEssai m_clFen;
    CZRSouris* p = nullptr;
    CSaisieSurvol* m_pclA = nullptr;
    CSaisieSurvol* m_pclB = nullptr;
    CInterrupteur* m_pclCase = nullptr;
    std::vector<std::string> m_tabLog;
};

// The hit test finds the control of a row under a point, with the point
// relative to the control; nothing outside the rows.
TEST_F(ZoneRepeteeSouris, ControlUnderThePoint) {
    Ecran(3);
    const QPoint pt = Point(1, 15, 8);
    int nGenre = -1;
    tagPOINT ptChamp{};
    EXPECT_EQ(p->pclGetChampZRFromPos(pt.x(), pt.y(), &nGenre, &ptChamp, 2), m_pclA);
    EXPECT_EQ(nGenre, 0);
    tagRECT rcClient{};
    m_pclA->GetRectClientOrigClientParent(&rcClient);
    EXPECT_EQ(ptChamp.x, 15 - rcClient.left);
    EXPECT_EQ(ptChamp.y, 8 - rcClient.top);
    EXPECT_EQ(p->pclGetChampZRFromPos(Point(2, 120, 10).x(), Point(2, 120, 10).y()), m_pclB);
    EXPECT_EQ(p->pclGetChampZRFromPos(Point(1, 100, 35).x(), Point(1, 100, 35).y(), &nGenre, &ptChamp, 2), nullptr);
    EXPECT_EQ(ptChamp.x, -1);
    EXPECT_EQ(p->pclGetChampZRFromPos(-5, 10), nullptr);
    EXPECT_EQ(p->nElemFromPos(-1, 10), -1);
    EXPECT_EQ(p->nElemFromPos(10, p->nGetHauteurZoneClient()), -1);
}

// From A to B in the same row: A's leave then B's enter, each reading the
// row as the forced value row, which is cleared afterwards; leaving the
// looper sends B's leave.
TEST_F(ZoneRepeteeSouris, HoverLeaveThenEnterAcrossTwoControls) {
    Ecran(3);
    QWidget* pW = p->pGetFenetre();
    Deplace(pW, Point(1, 20, 10));
    Deplace(pW, Point(1, 130, 10));
    EXPECT_EQ(m_tabLog, (std::vector<std::string>{"enter A 1", "leave A 1", "enter B 1"}));
    EXPECT_EQ(p->nGetForceValeurPosition(), -1);
    EXPECT_EQ(p->pclGetChampSurvolZR(), m_pclB);
    EXPECT_EQ(p->nGetLigneSurvolZR(), 1);
    // The same control of the next row: a leave and an enter again.
    Deplace(pW, Point(2, 130, 10));
    p->vOnMouseLeave();
    EXPECT_EQ(m_tabLog, (std::vector<std::string>{"enter A 1", "leave A 1", "enter B 1", "leave B 1", "enter B 2",
                                                  "leave B 2"}));
    EXPECT_EQ(p->pclGetChampSurvolZR(), nullptr);
    EXPECT_EQ(p->nGetForceValeurPosition(), -1);
}

// The leave code of a control releases the looper: the move still ends on
// a live looper (held meanwhile), which goes afterwards.
TEST_F(ZoneRepeteeSouris, LooperReleasedByLeaveCode) {
    Ecran(3);
    QWidget* pW = p->pGetFenetre();
    Deplace(pW, Point(0, 20, 10));
    CChampZoneRepeteeObj* pclZR = p;
    m_pclA->m_ppLacheZR = &pclZR;
    const QPoint ptB = Point(0, 130, 10);
    p = nullptr;  // the leave code lets the looper go
    pclZR->vOnDeplacementSouris(0, Souris(ptB.x(), ptB.y()), SCL_CLIENT);
    EXPECT_EQ(pclZR, nullptr);
    QCoreApplication::processEvents();
}

// User action 4: a click on the check box of a row that is not current
// selects and enters that row and gives the check box the click at once.
TEST_F(ZoneRepeteeSouris, CheckBoxOfARowNotCurrentInMode4) {
    p->SetActionPossible(2);  // the language's 2: input with multi-selection
    Ecran(3);
    ASSERT_EQ(p->eActionUser(), 4);
    ASSERT_NE(m_pclCase->pGetFenetre(), nullptr);
    CComptePresse clCompte;
    m_pclCase->pGetFenetre()->installEventFilter(&clCompte);
    const QPoint pt = Point(1, 215, 10);
    ASSERT_EQ(p->pclGetChampZRFromPos(pt.x(), pt.y()), m_pclCase);
    QTest::mouseClick(p->pGetFenetre(), Qt::LeftButton, Qt::NoModifier, pt);
    EXPECT_EQ(p->nGetLigneFocus(), 1);
    EXPECT_TRUE(p->bIsSelected(1));
    EXPECT_TRUE(p->vbEnSaisie());
    EXPECT_EQ(clCompte.n, 1);
    m_pclCase->pGetFenetre()->removeEventFilter(&clCompte);
}

// An element-width drag in a multi-column looper: the element never goes
// below 4 pixels; Escape gives it back its width and ends the drag.
TEST_F(ZoneRepeteeSouris, WidthDragMinimumAndEscape) {
    p->SetUserRedimLargeurElement(true);
    Ecran(4, 2);
    ASSERT_TRUE(p->bMultiColonneZR());
    ASSERT_TRUE(p->bFAARedimLargeurElemZR());
    const tagRECT rc = Rect(0);
    const int nAvant = p->_nGetLargeurCelluleRZ(0, 0);
    const int x = rc.right, y = rc.top + 10;
    p->vOnDeplacementSouris(0, Souris(x, y), SCL_CLIENT);
    EXPECT_EQ(p->nGetEtatAction(), CChampZoneRepeteeObj::ETAT_SURVOL_BORD_ELEM_ZR);
    p->onDebutClicGaucheZR(Souris(x, y), SCL_CLIENT);
    ASSERT_EQ(p->nGetEtatAction(), CChampZoneRepeteeObj::ETAT_REDIM_ELEM_ZR);
    p->vOnDeplacementSouris(1, Souris(x + 30, y), SCL_CLIENT);
    EXPECT_EQ(p->_nGetLargeurCelluleRZ(0, 0), nAvant + 30);
    p->vOnDeplacementSouris(1, Souris(x - 1000, y), SCL_CLIENT);
    EXPECT_EQ(p->_nGetLargeurCelluleRZ(0, 0), CChampZoneRepeteeObj::LARGEUR_MIN_ELEM_ZR);
    CInfoEveClavier clEchap;
    clEchap.m_nCharCode = 27;
    EXPECT_TRUE(p->GereKeyDownAvantAncetre(clEchap));
    EXPECT_EQ(p->_nGetLargeurCelluleRZ(0, 0), nAvant);
    EXPECT_EQ(p->nGetEtatAction(), 0);
    // A drag whose looper is emptied meanwhile ends quietly (the element
    // now has a width of its own: its edge is measured again).
    const int x2 = Rect(0).right;
    p->vOnDeplacementSouris(0, Souris(x2, y), SCL_CLIENT);
    ASSERT_EQ(p->nGetEtatAction(), CChampZoneRepeteeObj::ETAT_SURVOL_BORD_ELEM_ZR) << x << " " << x2;
    p->onDebutClicGaucheZR(Souris(x2, y), SCL_CLIENT);
    ASSERT_EQ(p->nGetEtatAction(), CChampZoneRepeteeObj::ETAT_REDIM_ELEM_ZR);
    p->ListeSupprimeTout();
    p->vOnDeplacementSouris(1, Souris(x - 10, y), SCL_CLIENT);
    EXPECT_EQ(p->nGetEtatAction(), 0);
    p->onFinClicGaucheZR(Souris(x - 10, y));
}

// A click on empty space below the last element of a multi-column
// looper starts a lasso that selects the elements it covers; with breaks
// no lasso starts.
TEST_F(ZoneRepeteeSouris, LassoWithAndWithoutBreaks) {
    p->SetActionPossible(2);
    Ecran(3, 2);
    ASSERT_TRUE(p->bMultiSelection());
    const tagRECT rc2 = Rect(2);
    const int xVide = rc2.right + 10, yVide = rc2.top + 10;  // the empty cell after element 2
    ASSERT_EQ(p->nElemFromPos(xVide, yVide), -1);
    p->onDebutClicGaucheZR(Souris(xVide, yVide), SCL_CLIENT);
    EXPECT_TRUE(p->bLassoActifZR());
    const QPoint pt0 = Point(0, 20, 10);
    p->vOnDeplacementSouris(1, Souris(pt0.x(), pt0.y()), SCL_CLIENT);
    SCOPED_TRACE(testing::Message() << "lasso " << p->rcGetRectLasso().left << "," << p->rcGetRectLasso().top << " "
                                    << p->rcGetRectLasso().right << "," << p->rcGetRectLasso().bottom << " sel "
                                    << p->nGetNbSelection() << " user " << p->bSelectionUserAutorisee());
    EXPECT_TRUE(p->bIsSelected(0) || p->bIsSelected(1));
    EXPECT_TRUE(p->bIsSelected(2) || p->bIsSelected(1));
    p->onFinClicGaucheZR(Souris(pt0.x(), pt0.y()));
    EXPECT_FALSE(p->bLassoActifZR());

    p->pclAjouteRupture();
    ASSERT_TRUE(p->bMultiColonneZRAvecRuputure());
    p->onDebutClicGaucheZR(Souris(xVide, yVide + 200), SCL_CLIENT);
    EXPECT_FALSE(p->bLassoActifZR());
}

// Clicks at rows that no longer exist end quietly, the current row as it
// was; so does a click whose selection code deletes every row.
TEST_F(ZoneRepeteeSouris, ClicksAtRowsThatNoLongerExist) {
    Ecran(3);
    p->DonneFocusElement(1, 0);
    ASSERT_EQ(p->nGetLigneFocus(), 1);
    EXPECT_EQ(p->_bGestionClicSurZR(7, nullptr, Souris(10, 10)), 0);
    EXPECT_EQ(p->_bGestionClicSurZR(-5, m_pclA, Souris(10, 10)), 0);
    EXPECT_EQ(p->nGetLigneFocus(), 1);
    EXPECT_FALSE(p->bSelectionLigneSurClicChamp(9, true, m_pclA));
    EXPECT_EQ(p->nGetLigneFocus(), 1);

    p->bVideSurClic = true;
    const QPoint pt = Point(2, 20, 10);
    EXPECT_EQ(p->_bGestionClicSurZR(2, m_pclA, Souris(pt.x(), pt.y())), 0);
    EXPECT_EQ(p->nGetNbElement(), 0);
    p->onDebutClicGaucheZR(Souris(pt.x(), pt.y()), SCL_CLIENT);
    p->onFinClicGaucheZR(Souris(pt.x(), pt.y()));
    EXPECT_FALSE(p->vbEnSaisie());
}

}  // namespace essai_zr_souris
