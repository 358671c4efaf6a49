// The looper's support windows: their colour (the looper's, a row's own,
// the window's background, white without a window), the hover and
// selection bands of the row the looper is drawing (under its break
// header, across the width of a rotated looper, option 2 for the hover),
// the geometry of SetRect, and the Qt view's background and band on the
// recording painter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/gdi/Couleur.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/habillage/Cadre.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"
#include "gui/tablelogic/VueChampTable.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/style/StyleListe.h"

namespace essai_fensupport_zr {

constexpr uint32_t BLEU = 0x00FF0000u, ROUGE = 0x000000FFu, VERT = 0x0000FF00u;

// A looper view that records the bands asked of it.
class CVueZREssai : public CVueChampTable {
public:
    using CVueChampTable::CVueChampTable;
    struct STBandeau {
        bool bSurvol;
        long nLigne;
        int nX, nY, nHauteur;
    };
    bool bAfficheBandeauSelection9Images(long nLigne, CInfoDessin&, int nX, int nY, int nHauteur, int, int) override {
        m_tab.push_back({false, nLigne, nX, nY, nHauteur});
        return true;
    }
    bool _bAfficheBandeauSurvol9Images(long nLigne, CInfoDessin&, int nX, int nY, int nHauteur, int) override {
        m_tab.push_back({true, nLigne, nX, nY, nHauteur});
        return true;
    }
    std::vector<STBandeau> m_tab;
};

// A looper of three rows whose view is the recording one (when asked for).
class CZREssai : public CChampZoneRepeteeObj {
public:
    CVueChampTable* pclGetVueZR() override { return m_pclVue; }
    CVueChampTable* m_pclVue = nullptr;
};

template <class T>
struct Lache {
    void operator()(T* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PZR = std::unique_ptr<CZREssai, Lache<CZREssai>>;

PZR pZR() {
    PZR p(new CZREssai());
    EXPECT_GE(p->hResInit(), 0);
    for (const wchar_t* psz : {L"a", L"b", L"c"}) p->xnListeAjoute(CTString(psz));
    return p;
}

// The support of one row of the looper.
class CSupportLigne : public CFenSupportChampZR {
public:
    CSupportLigne(CChampZoneRepeteeObj* pclZR, long nLigne) : CFenSupportChampZR(pclZR), m_nLigne(nLigne) {}
    long vnGetLigneDansZR() override { return m_nLigne; }
    long m_nLigne;
};

// A support window of 200 x 30.
template <class T, class... A>
std::unique_ptr<T> pSupport(A... a) {
    auto p = std::make_unique<T>(a...);
    p->SetDimention_NoWindowCall(200, 30);
    p->SetDimentionInt_NoWindowCall(200, 30);
    return p;
}

class FenSupportChampZR : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
        m_pclFen = new CFenPrincipale();
        ASSERT_GE(m_pclFen->hResCreateStyle(), 0);
        m_pclFen->pclGetStyleFen()->SetCouleurFond(CCouleur(BLEU));
    }
    void TearDown() override {
        m_pclFen->nRelease();
        CFixturePeintre::TearDown();
    }
    CFenPrincipale* m_pclFen = nullptr;
};

// ---------------------------------------------------------------------------
// Colour

TEST_F(FenSupportChampZR, Couleur) {
    struct Cas {
        const char* pszNom;
        uint32_t clZR;        // the looper's support colour
        uint32_t clLigne;     // the colour of row 1 (none: unset)
        long nLigneSupport;   // -1: the support of no particular row
        bool bFenetre;
        uint32_t clAttendu;
    };
    const uint32_t AUCUNE = CChampZoneRepeteeObj::COULEUR_AUCUNE;
    const Cas tab[] = {
        {"none over a blue window", AUCUNE, AUCUNE, -1, true, BLEU},
        {"-1 over a blue window", 0xFFFFFFFFu, AUCUNE, -1, true, BLEU},
        {"none without a window", AUCUNE, AUCUNE, -1, false, 0xFFFFFFu},
        {"the looper's own", ROUGE, AUCUNE, -1, true, ROUGE},
        {"black is a colour", 0, AUCUNE, -1, false, 0},
        {"a row's own", ROUGE, VERT, 1, true, VERT},
        {"a row without one takes the looper's", ROUGE, VERT, 2, true, ROUGE},
        {"the row colour is not read for no row", ROUGE, VERT, -1, true, ROUGE},
        {"a row of none over the window", AUCUNE, AUCUNE, 1, true, BLEU},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PZR z = pZR();
        z->SetCoulFondFenSupport(c.clZR);
        if (c.clLigne != AUCUNE) z->SetCoulFondFenSupportLigne(1, c.clLigne);
        if (c.bFenetre) z->SetFenetrePrincipale(m_pclFen);
        auto s = pSupport<CSupportLigne>(z.get(), c.nLigneSupport);
        EXPECT_EQ(s->_vclGetBackGroundColor(), c.clAttendu);
        EXPECT_EQ(s->pclGetFenPrincipale(), c.bFenetre ? m_pclFen : nullptr);
    }
}

// A support whose looper let it go answers white and draws nothing.
TEST_F(FenSupportChampZR, SansZR) {
    auto s = pSupport<CFenSupportChampZR>(nullptr);
    EXPECT_EQ(s->_vclGetBackGroundColor(), 0xFFFFFFu);
    EXPECT_EQ(s->pclGetZRParent(), nullptr);
    EXPECT_EQ(s->pclGetFenPrincipale(), nullptr);
    EXPECT_EQ(s->vpclCastToFenSupportChampZR(), s.get());
    EXPECT_EQ(s->vnGetLigneDansZR(), -1);
    sJournalDessin(200, 30, [&](CInfoDessin& c) { s->_RedrawSupport(c, 0, 2); });
}

// ---------------------------------------------------------------------------
// Bands

TEST_F(FenSupportChampZR, Bandeaux) {
    struct Cas {
        const char* pszNom;
        bool bSelection, bRotation, bRupture;
        int nOption;
        std::vector<CVueZREssai::STBandeau> tabAttendu;
    };
    const Cas tab[] = {
        {"selected row: selection band as high as the client", true, false, false, 0, {{false, 1, 0, 0, 30}}},
        {"unselected row: nothing", false, false, false, 0, {}},
        {"option 2 on an unselected row: hover band", false, false, false, 2, {{true, 1, 0, 0, 30}}},
        {"option 2 on a selected row: hover band only", true, false, false, 2, {{true, 1, 0, 0, 30}}},
        {"rotated: as wide as the client", true, true, false, 0, {{false, 1, 0, 0, 200}}},
        {"rotated, option 2", false, true, false, 2, {{true, 1, 0, 0, 200}}},
        {"breaks: above the row's header", true, false, true, 0, {{false, 1, 0, -12, 30}}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PZR z = pZR();
        CVueZREssai v(z.get());
        z->m_pclVue = &v;
        z->SetLigneEnCoursDessin(1);
        if (c.bSelection) z->ListeSelect(1);
        z->SetModeRotation90(c.bRotation);
        z->SetAvecRupture(c.bRupture);
        z->SetHauteurRuptureHaut(12);
        auto s = pSupport<CFenSupportChampZR>(z.get());
        sJournalDessin(200, 30, [&](CInfoDessin& d) { s->_RedrawSupport(d, 0, c.nOption); });
        ASSERT_EQ(v.m_tab.size(), c.tabAttendu.size());
        for (size_t i = 0; i < v.m_tab.size(); ++i) {
            EXPECT_EQ(v.m_tab[i].bSurvol, c.tabAttendu[i].bSurvol);
            EXPECT_EQ(v.m_tab[i].nLigne, c.tabAttendu[i].nLigne);
            EXPECT_EQ(v.m_tab[i].nX, c.tabAttendu[i].nX);
            EXPECT_EQ(v.m_tab[i].nY, c.tabAttendu[i].nY);
            EXPECT_EQ(v.m_tab[i].nHauteur, c.tabAttendu[i].nHauteur);
        }
        // Redraw is the selection pass.
        v.m_tab.clear();
        sJournalDessin(200, 30, [&](CInfoDessin& d) { s->Redraw(d, 0, 2); });
        EXPECT_EQ(v.m_tab.size(), c.bSelection ? 1u : 0u);
    }
}

// Without a looper view nothing is drawn (and nothing fails).
TEST_F(FenSupportChampZR, SansVue) {
    PZR z = pZR();
    z->SetLigneEnCoursDessin(0);
    z->ListeSelect(0);
    auto s = pSupport<CFenSupportChampZR>(z.get());
    EXPECT_EQ(sJournalDessin(200, 30, [&](CInfoDessin& d) { s->_RedrawSupport(d, 0, 2); }), "");
}

// The table view draws a band only from a nine-image band frame (the
// table view's tests draw one): a plain frame draws none.
TEST_F(FenSupportChampZR, BandeauDeLaVue) {
    PZR z = pZR();
    z->SetDimention_NoWindowCall(150, 90);
    z->SetDimentionInt_NoWindowCall(150, 90);
    CVueChampTable v(z.get());
    CStyleListe* pclStyle = z->pclGetStyleListe();
    pclStyle->clGetBandeauSelection().SetStyle(CADRE_FOND);
    pclStyle->clGetBandeauSelection().SetCouleurFond(CCouleur(ROUGE));
    pclStyle->clGetBandeauSurvol().SetStyle(CADRE_AUCUN);
    EXPECT_EQ(sJournalDessin(200, 30, [&](CInfoDessin& d) { EXPECT_FALSE(v.bAfficheBandeauSelection9Images(0, d, 0, 5, 20, 0, 0)); }),
              "");
    EXPECT_EQ(sJournalDessin(200, 30, [&](CInfoDessin& d) { EXPECT_FALSE(v._bAfficheBandeauSurvol9Images(0, d, 0, 5, 20, 0)); }),
              "");
}

// ---------------------------------------------------------------------------
// Geometry, view and controller

TEST_F(FenSupportChampZR, SetRectEtCreations) {
    PZR z = pZR();
    auto s = pSupport<CFenSupportChampZR>(z.get());
    s->SetRect(tagRECT{10, 20, 110, 45}, 0);
    EXPECT_EQ(s->nGetLargeur(), 100);
    EXPECT_EQ(s->nGetHauteur(), 25);
    EXPECT_EQ(s->nGetIDObjet(), 0);
    EXPECT_EQ(s->veGetTypeSupport(), 0);
    EXPECT_EQ(s->vpclCreateVue(1), nullptr);
    EXPECT_EQ(s->vpclCreateControleur(1), nullptr);
    std::unique_ptr<CVueBase> v(s->vpclCreateVue(CVueBase::TYPE_QT));
    EXPECT_NE(dynamic_cast<CVueFenSupportChampZR_QT*>(v.get()), nullptr);
    std::unique_ptr<CControleurBase> c(s->vpclCreateControleur(CVueBase::TYPE_QT));
    EXPECT_NE(c, nullptr);
}

// The Qt view fills the whole window with the support colour, then asks
// for the selection band of the looper's current row, under its header.
TEST_F(FenSupportChampZR, VueQt) {
    PZR z = pZR();
    CVueZREssai vZR(z.get());
    z->m_pclVue = &vZR;
    z->SetFenetrePrincipale(m_pclFen);
    z->SetLigneEnCoursDessin(2);
    z->SetAvecRupture(true);
    z->SetHauteurRuptureHaut(7);
    auto s = pSupport<CFenSupportChampZR>(z.get());
    CVueFenSupportChampZR_QT v(s.get());
    const std::string sJournal = sJournalDessin(200, 30, [&](CInfoDessin& d) { v.vDessinClientAt(d); });
    EXPECT_EQ(sJournal, "RemplitRectangle B:0,#0000ffff P:- 0,0,200,30\n");
    ASSERT_EQ(vZR.m_tab.size(), 1u);
    EXPECT_FALSE(vZR.m_tab[0].bSurvol);
    EXPECT_EQ(vZR.m_tab[0].nLigne, 2);
    EXPECT_EQ(vZR.m_tab[0].nY, -7);
    EXPECT_EQ(vZR.m_tab[0].nHauteur, 30);
}

}  // namespace essai_fensupport_zr
