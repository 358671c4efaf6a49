// The looper's support window on screen: over the current row in input,
// parked otherwise (over row 0 in the editor), parked during a vertical
// scroll by one row and back over the row after it; and the routes of a
// template control's repaint requests to the looper's areas, the requests
// the looper does not route included.
#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QWidget>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/Cadre.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"

namespace essai_zr_support {

struct STRepeint {
    tagRECT rc;
    bool bRect;
    unsigned nFlags;
};

// A looper that records what it repaints (client rectangles, or the whole
// control) and whose edit mode and input state the test sets.
class CZRSupport : public CChampZoneRepeteeObj {
public:
    void ForceEnSaisie(bool b) { m_bEnSaisie = b; }
    bool bModeEdition() override { return m_bEdition; }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        m_tab.push_back(STRepeint{prc ? *prc : tagRECT{0, 0, 0, 0}, prc != nullptr, nFlags});
        CChampZoneRepeteeObj::Invalidate(prc, nFlags);
    }
    bool m_bEdition = false;
    std::vector<STRepeint> m_tab;
};

// The positions a widget is moved to, in order.
class CSuiviDeplacement : public QObject {
public:
    bool eventFilter(QObject* pObjet, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Move) m_tab.push_back(static_cast<QWidget*>(pObjet)->pos());
        return false;
    }
    std::vector<QPoint> m_tab;
};

template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

bool bEgal(const tagRECT& a, const tagRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr int kNB_LIGNES = 12;
constexpr tagRECT kCADRE_SAI{10, 5, 110, 25};

class ZoneRepeteeSupport : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
        p = new CZRSupport();
        ASSERT_GE(p->hResInit(), 0);
        p->SetName(L"ZR");
        ASSERT_TRUE(m_clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        pclSaisie = new CSaisie();
        ASSERT_GE(pclSaisie->hResInit(), 0);
        pclSaisie->SetName(L"SAI");
        kvchampessai::PlaceChamp(pclSaisie, kCADRE_SAI.left, kCADRE_SAI.top, kCADRE_SAI.right - kCADRE_SAI.left,
                                 kCADRE_SAI.bottom - kCADRE_SAI.top);
        p->vAddChampEx(pclSaisie, 4);
        Lache(pclSaisie);
        p->SetSizeInitiale(300, 200);
        p->SetHauteurLigneZR(40);
        ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_clFen.pGetFenetre()), 1, nullptr, nullptr));
        for (int i = 0; i < kNB_LIGNES; ++i) p->nTableAjouteVide(1);
        LignesOpaques(true);
        m_clFen.pGetFenetre()->resize(400, 300);
        m_clFen.pGetFenetre()->show();
        pclSupport = p->pclGetFenSupportAt(0);
        ASSERT_NE(pclSupport, nullptr);
        ASSERT_TRUE(pclSupport->bVivant());
        ASSERT_TRUE(pclSaisie->bVivant());
        // A row's step: its height and the line between rows.
        tagRECT rc0{0, 0, 0, 0}, rc1{0, 0, 0, 0};
        p->GetRectAffichageSansRupture(0, &rc0);
        p->GetRectAffichageSansRupture(1, &rc1);
        nHauteur = rc1.top - rc0.top;
        ASSERT_GE(nHauteur, p->nHauteurDefautLigne(0));
    }
    void TearDown() override {
        if (p) {
            p->vTermSurOnDestroy();
            Lache(p);
        }
        CFixturePeintre::TearDown();
    }
    void LignesOpaques(bool b) {
        auto* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyleListe());
        ASSERT_NE(pclStyle, nullptr);
        const CCouleur cl(b ? 0xFFFFFFu : 0xFFFFFFFFu);
        pclStyle->clGetLibellePair().SetCouleurFond(cl);
        pclStyle->clGetLibelleImpair().SetCouleurFond(cl);
    }
    // Where the support window stands over a row, in the looper's widget.
    QPoint ptSurLigne(int64_t nLigne) {
        tagRECT rc{0, 0, 0, 0};
        p->GetRectAffichageSansRupture(nLigne, &rc);
        const tagRECT rcW = p->_rcClientVersWidget(rc);
        return QPoint(rcW.left, rcW.top);
    }
    QPoint ptSupport() { return pclSupport->pGetFenetre()->pos(); }
    static QPoint ptParque() {
        return QPoint(CChampZoneRepeteeObj::POSITION_SUPPORT_PARQUE, CChampZoneRepeteeObj::POSITION_SUPPORT_PARQUE);
    }

    kvchampessai::CFenPrincipaleEssai m_clFen;
    CZRSupport* p = nullptr;
    CSaisie* pclSaisie = nullptr;
    CFenSupportChampZR* pclSupport = nullptr;
    int nHauteur = 0;
};

// ---------------------------------------------------------------------------
// Placing and parking

// In input the support window stands over the current row; scrolling by
// one row parks it while the rows move (opaque rows: pixels moved) and puts
// it back over the row, one row higher; with rows that let the window show
// through the looper is repainted whole and the window is not parked. A
// horizontal scroll parks it and brings it back too. A current row
// scrolled out of sight leaves the window parked.
TEST_F(ZoneRepeteeSupport, PlacementAfterScrollingByOneRow) {
    struct Cas {
        bool bOpaque;
        bool bParqueePendant;
        bool bRepeintTout;
    };
    for (const Cas& c : {Cas{true, true, false}, Cas{false, false, true}}) {
        SCOPED_TRACE(c.bOpaque);
        LignesOpaques(c.bOpaque);
        p->AscenceurVaposAbsoluePixel(0, 0);
        p->SetLigneFocus(2);
        p->ForceEnSaisie(true);
        p->_vMAjColonneEnSaisieInternal(false);
        EXPECT_EQ(p->nGetLigneSupport(), 2);
        const QPoint ptAvant = ptSurLigne(2);
        EXPECT_EQ(ptSupport(), ptAvant);
        EXPECT_EQ(p->_bScrollVSupporteApiScrollWindow(), c.bOpaque);

        CSuiviDeplacement clSuivi;
        pclSupport->pGetFenetre()->installEventFilter(&clSuivi);
        p->m_tab.clear();
        p->AscenceurVaposAbsoluePixel(nHauteur, 0);
        pclSupport->pGetFenetre()->removeEventFilter(&clSuivi);
        EXPECT_EQ(p->nGetPosPremierVisible(), 1);
        EXPECT_EQ(p->nGetLigneSupport(), 2);
        EXPECT_EQ(ptSupport(), ptSurLigne(2));
        EXPECT_EQ(ptSupport().y(), ptAvant.y() - nHauteur);
        EXPECT_EQ(ptSupport().x(), ptAvant.x());
        bool bParquee = false;
        for (const QPoint& pt : clSuivi.m_tab) bParquee |= pt == ptParque();
        EXPECT_EQ(bParquee, c.bParqueePendant);
        bool bTout = false;
        for (const STRepeint& st : p->m_tab) bTout |= !st.bRect;
        EXPECT_EQ(bTout, c.bRepeintTout);
    }

    // Horizontally: parked, then over the row again.
    CSuiviDeplacement clSuivi;
    pclSupport->pGetFenetre()->installEventFilter(&clSuivi);
    p->ScrollHorizontal(-8, 0);
    pclSupport->pGetFenetre()->removeEventFilter(&clSuivi);
    ASSERT_FALSE(clSuivi.m_tab.empty());
    EXPECT_EQ(clSuivi.m_tab.front(), ptParque());
    EXPECT_EQ(ptSupport(), ptSurLigne(2));

    // The current row above the first one shown: parked.
    p->SetLigneFocus(0);
    p->_vMAjColonneEnSaisieInternal(false);
    EXPECT_EQ(p->nGetLigneSupport(), -1);
    EXPECT_EQ(ptSupport(), ptParque());
    // Out of input the window stays parked whatever the scrolling.
    p->SetLigneFocus(3);
    p->ForceEnSaisie(false);
    p->AscenceurVaposAbsoluePixel(0, 0);
    EXPECT_EQ(p->nGetLigneSupport(), -1);
    EXPECT_EQ(ptSupport(), ptParque());
}

// Parking: out of sight at run time, over row 0 in the editor (its first
// cell when the looper has no rows); the row under the window is none
// either way. Rows the looper does not have park the window too.
TEST_F(ZoneRepeteeSupport, ParkingInEditMode) {
    p->_DeplaceChampZRSurElement(3);
    EXPECT_EQ(p->nGetLigneSupport(), 3);
    EXPECT_EQ(ptSupport(), ptSurLigne(3));

    p->m_bEdition = true;
    p->_DeplaceChampZRAuLoin();
    EXPECT_EQ(p->nGetLigneSupport(), -1);
    EXPECT_EQ(ptSupport(), ptSurLigne(0));
    // Not in input, in the editor: the input refresh parks it over row 0.
    p->_DeplaceChampZRSurElement(3);
    p->_vMAjColonneEnSaisieInternal(true);
    EXPECT_EQ(ptSupport(), ptSurLigne(0));
    EXPECT_EQ(p->nGetLigneSupport(), -1);

    p->m_bEdition = false;
    p->_DeplaceChampZRAuLoin();
    EXPECT_EQ(p->nGetLigneSupport(), -1);
    EXPECT_EQ(ptSupport(), ptParque());

    for (int64_t nLigne : {int64_t{-5}, int64_t{kNB_LIGNES}, int64_t{1} << 40}) {
        SCOPED_TRACE(nLigne);
        p->_DeplaceChampZRSurElement(2);
        p->_DeplaceChampZRSurElement(nLigne);
        EXPECT_EQ(p->nGetLigneSupport(), -1);
        EXPECT_EQ(ptSupport(), ptParque());
    }

    // No rows, in the editor: the first cell's place.
    p->m_bEdition = true;
    p->ListeSupprimeTout();
    p->_DeplaceChampZRAuLoin();
    const tagRECT rcW = p->_rcClientVersWidget(tagRECT{0, 0, 0, 0});
    EXPECT_EQ(ptSupport(), QPoint(rcW.left, rcW.top));
}

// Placing over a row shows a template widget left hidden while its control
// is visible, and hides one whose control is not.
TEST_F(ZoneRepeteeSupport, PlacingMatchesWidgetsToTheirControls) {
    QWidget* pWidget = pclSaisie->pGetWidget();
    ASSERT_NE(pWidget, nullptr);
    pWidget->hide();
    p->_DeplaceChampZRSurElement(1);
    EXPECT_FALSE(pWidget->isHidden());
    pclSaisie->SetVisible(0, nullptr, nullptr);
    pWidget->show();
    p->_DeplaceChampZRSurElement(1);
    EXPECT_TRUE(pWidget->isHidden());
}

// ---------------------------------------------------------------------------
// Repaint requests of a template control

// The routes: a plain request repaints the control's frame in every row
// shown (cut to a given rectangle, taken relative to the control); 0x400
// repaints the whole looper; already routed requests (0x1000, as the break
// controls' repaints carry), the ignored flags and a hidden widget repaint
// nothing. A value change of a control whose value is bound to an attribute
// (0x20) repaints nothing: the attribute's change repaints the row; once
// the binding is gone the same request is routed.
TEST_F(ZoneRepeteeSupport, RoutedAndUnroutedRepaintFlags) {
    std::vector<tagRECT> tabLignes;
    for (int64_t l = 0; l < kNB_LIGNES; ++l) {
        tagRECT rc{0, 0, 0, 0};
        p->GetRectAffichageSansRupture(l, &rc);
        if (rc.right > rc.left && rc.bottom > rc.top) tabLignes.push_back(rc);
    }
    ASSERT_GE(tabLignes.size(), 4u);
    ASSERT_LT(tabLignes.size(), static_cast<size_t>(kNB_LIGNES));
    auto rcDans = [](const tagRECT& rcLigne, const tagRECT& rc) {
        return tagRECT{rcLigne.left + rc.left, rcLigne.top + rc.top, rcLigne.left + rc.right, rcLigne.top + rc.bottom};
    };

    struct Cas {
        const char* pszNom;
        unsigned nFlags;
        const tagRECT* prc;
        int eAttendu;  // 0 nothing, 1 the frame in every row, 2 the cut frame, 3 everything
    };
    const tagRECT rcPartiel{2, 3, 50, 400};
    const Cas tabCas[] = {
        {"plain", 0, nullptr, 1},
        {"given rectangle", 0, &rcPartiel, 2},
        {"value bound to an attribute", 0x20, nullptr, 0},
        {"already routed", 0x1000, nullptr, 0},
        {"already routed, everything", 0x1000 | 0x400, nullptr, 0},
        {"ignored 0x800", 0x800, nullptr, 0},
        {"ignored 0x100", 0x100, nullptr, 0},
        {"ignored 0x80", 0x80, nullptr, 0},
        {"ignored 0x8", 0x8, nullptr, 0},
        {"everything", 0x400, nullptr, 3},
        {"current row, plain selection band", 0x4, nullptr, 0},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        p->m_tab.clear();
        p->vonInvalidateChamp(pclSaisie, c.prc, c.nFlags);
        switch (c.eAttendu) {
            case 0:
                EXPECT_TRUE(p->m_tab.empty());
                break;
            case 1:
            case 2: {
                const tagRECT rcCadre = c.eAttendu == 1 ? tagRECT{0, 0, 100, 20} : tagRECT{2, 3, 50, 20};
                const tagRECT rcCellule{kCADRE_SAI.left + rcCadre.left, kCADRE_SAI.top + rcCadre.top,
                                        kCADRE_SAI.left + rcCadre.right, kCADRE_SAI.top + rcCadre.bottom};
                ASSERT_EQ(p->m_tab.size(), tabLignes.size());
                for (size_t i = 0; i < tabLignes.size(); ++i) {
                    EXPECT_TRUE(p->m_tab[i].bRect);
                    EXPECT_TRUE(bEgal(p->m_tab[i].rc, rcDans(tabLignes[i], rcCellule))) << i;
                    EXPECT_EQ(p->m_tab[i].nFlags, c.nFlags);
                }
                break;
            }
            case 3:
                ASSERT_EQ(p->m_tab.size(), 1u);
                EXPECT_FALSE(p->m_tab[0].bRect);
                break;
        }
    }

    // The value's binding removed: a value change repaints the frame.
    int nAttribut = -1;
    for (int i = 0; i < p->nGetNbAttribut(); ++i)
        if (p->pclGetChampAssocieAttribut(i) == pclSaisie && p->eGetPropAssocieAttribut(i) == 1) nAttribut = i;
    ASSERT_GE(nAttribut, 0);
    p->SetChampAssocieAttribut(nAttribut, nullptr, 1);
    p->m_tab.clear();
    p->vonInvalidateChamp(pclSaisie, nullptr, 0x20);
    EXPECT_EQ(p->m_tab.size(), tabLignes.size());

    // A hidden widget: nothing.
    pclSaisie->pGetWidget()->hide();
    p->m_tab.clear();
    p->vonInvalidateChamp(pclSaisie, nullptr, 0);
    EXPECT_TRUE(p->m_tab.empty());
    pclSaisie->pGetWidget()->show();
    // No control, or one that has no widget: nothing.
    p->m_tab.clear();
    EXPECT_FALSE(p->_sonInvalidateChampDansZR(p->pclGetConteneurZR(), nullptr, nullptr, 0));
    EXPECT_FALSE(p->_sonInvalidateChampDansZR(nullptr, pclSaisie, nullptr, 0));
    EXPECT_TRUE(p->m_tab.empty());
}

// Flag 4 repaints the current row only when the selection band is drawn
// with several frame images (its state shows the control's); without a
// current row nothing.
TEST_F(ZoneRepeteeSupport, CurrentRowRepaintWithAStatefulSelectionBand) {
    // A nine-image band in three states, as a record gives it (tag 610,
    // style 24, colours, thickness, size, empty name, the decoration's
    // words, the state count, no gradient, line type 1).
    std::vector<uint8_t> v;
    auto Mots = [&v](std::initializer_list<uint32_t> l) {
        for (uint32_t n : l)
            for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(n >> (8 * i)));
    };
    Mots({610, 24, 0xFFFFFF, 0xC0C0C0, 0x808080, 1, 85});
    v.push_back(0);
    Mots({701, 6, 7, 8, 9, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 3, 0, 1});
    CCadre& clCadre = p->pclGetStyleListe()->clGetBandeauSelection();
    CKVBuffer clBuffer;
    clBuffer.SetAll(v.data(), v.size());
    ASSERT_NO_THROW(clBuffer >> clCadre);
    ASSERT_EQ(clCadre.eGetStyle(), CADRE_9IMAGES);
    ASSERT_EQ(clCadre.nGetNbEtat9Images(), 3);
    p->SetLigneFocus(1);
    tagRECT rc1{0, 0, 0, 0};
    p->GetRectAffichageSansRupture(1, &rc1);
    p->m_tab.clear();
    p->vonInvalidateChamp(pclSaisie, nullptr, 0x4);
    ASSERT_FALSE(p->m_tab.empty());
    EXPECT_TRUE(p->m_tab[0].bRect);
    EXPECT_EQ(p->m_tab[0].rc.top, rc1.top);
    EXPECT_EQ(p->m_tab[0].rc.bottom, rc1.bottom);
    // 0x10 and 0x40 take the same route, which repaints only for flag 4.
    p->m_tab.clear();
    p->vonInvalidateChamp(pclSaisie, nullptr, 0x10);
    p->vonInvalidateChamp(pclSaisie, nullptr, 0x40);
    EXPECT_TRUE(p->m_tab.empty());
    p->SetLigneFocus(-1);
    p->vonInvalidateChamp(pclSaisie, nullptr, 0x4);
    EXPECT_TRUE(p->m_tab.empty());
}

// The row in input repaints its support window's area too; another row
// only its own rectangle; a row the looper does not have nothing.
TEST_F(ZoneRepeteeSupport, InvalidateElementOfTheRowInInput) {
    p->SetLigneFocus(1);
    p->ForceEnSaisie(true);
    p->_vMAjColonneEnSaisieInternal(false);
    tagRECT rc1{0, 0, 0, 0};
    p->GetRectAffichageSansRupture(1, &rc1);
    p->m_tab.clear();
    p->InvalidateElement(1, 0);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_EQ(p->m_tab[0].rc.top, rc1.top);
    p->m_tab.clear();
    p->InvalidateElement(-1, 0);
    p->InvalidateElement(kNB_LIGNES, 0);
    EXPECT_TRUE(p->m_tab.empty());
}

}  // namespace essai_zr_support
