// The looper's view on the painter stand-in. A looper of three rows whose
// template holds two static texts bound to two attributes: golden call
// logs of the recording back end (tests/dessin/zr_*.log, reviewed by hand:
// the client journal, then each element's off-screen journal: the row
// background, the template controls dressed with that row, the separator,
// and the element copied opaque into place), one raster golden without
// text compared within 2 per channel, and the colour and state rules.
// KV_GOLDEN_ECRIT=1 rewrites the goldens for review.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/gdi/Couleur.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/Style.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"
#include "gui/table/VueChampZR.h"

namespace essai_vue_zr {

const std::string sDossier() {
    const std::string s = __FILE__;
    return s.substr(0, s.rfind('/')) + "/dessin/";
}

template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

constexpr uint32_t PAIR = 0xF0F0F0, IMPAIR = 0xE0E0E0, SEL_FOND = 0x804020, SEL_TEXTE = 0xFFFFFF;
constexpr uint32_t SEP_H = 0x0000C0, FOND = 0xC0C0C0;
constexpr int W = 120, H = 100, HL = 30;

// Run time, as in an open window.
class CZREssai : public CChampZoneRepeteeObj {
public:
    bool bModeEdition() override { return false; }
};

// A looper of 120 x 100 whose elements are 100 x 30 (the vertical bar's room kept): two static texts
// (10, 5, 40, 20) and (60, 5, 50, 20) bound to attributes A and B.
struct CZR {
    explicit CZR(bool bTexte = true) {
        Debut();
        const wchar_t* apszNom[2] = {L"LIB_A", L"LIB_B"};
        const int anX[2] = {10, 60}, anL[2] = {40, 50};
        for (int i = 0; i < 2; ++i) {
            auto* pcl = new CChampLibelle();
            EXPECT_GE(pcl->hResInit(), 0);
            pcl->SetName(apszNom[i]);
            pcl->SetPosition(anX[i], 5);
            pcl->SetDimention_NoWindowCall(anL[i], 20);
            pcl->SetDimentionInt_NoWindowCall(anL[i], 20);
            p->vAddChampEx(pcl, 0);
            Lache(pcl);
            apcl[i] = pcl;
        }
        p->AjouteAttribut(L"ATT_A");
        p->AjouteAttribut(L"ATT_B");
        p->SetChampAssocieAttribut(0, L"LIB_A", 1);
        p->SetChampAssocieAttribut(1, L"LIB_B", 1);
        if (bTexte) {
            p->xnTableAjoute_55(L"a0\tb0", 0x80);
            p->xnTableAjoute_55(L"a1\tb1", 0x80);
            p->xnTableAjoute_55(L"a2\tb2", 0x80);
        } else {
            for (int i = 0; i < 3; ++i) p->xnTableAjoute_55(L"\t", 0x80);
        }
        Fin();
    }
    void Debut() {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZREssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR");
    }
    void Fin() {
        p->SetDimention_NoWindowCall(W, H);
        p->SetDimentionInt_NoWindowCall(W, H);
        p->SetHauteurLigneZR(p->nConvertAPIVersKV(HL));
        auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle());
        EXPECT_NE(s, nullptr);
        if (s) {
            s->clGetLibellePair().SetCouleurFond(CCouleur(PAIR));
            s->clGetLibelleImpair().SetCouleurFond(CCouleur(IMPAIR));
            s->clGetLibelleLigneSelect().SetCouleurFond(CCouleur(SEL_FOND));
            s->clGetLibelleLigneSelect().SetCouleur(CCouleur(SEL_TEXTE));
            s->SetCouleurSepararteur(CCouleur(SEP_H), CCouleur(SEP_H));
            s->SetOption(1, 0, 0, 1, 1, 0);  // horizontal lines
            s->clGetBandeauSelection().SetStyle(CADRE_AUCUN);
            s->clGetBandeauSurvol().SetStyle(CADRE_AUCUN);
        }
        p->vSetPropCouleurFond(FOND);
    }
    ~CZR() { Lache(p); }
    CChampZoneRepeteeObj* p;
    CChampLibelle* apcl[2] = {nullptr, nullptr};
};

// The looper's view with each element's off-screen journal kept and the
// row under the support window set by the test.
class CVueEssai : public CVueChampZR {
public:
    using CVueChampZR::CVueChampZR;
    std::string m_sElements;
    int64_t m_nSousSupport = -1;
    const char* (*m_pfnJournal)(IPeintre*) = nullptr;
    int m_nElements = 0;
    QLineEdit* m_pLigne = nullptr;  // an edit's line edit, its text noted per element
    std::string m_sTextes;

protected:
    int64_t _vnGetLigneSousSupport() override { return m_nSousSupport; }
    void _vOnElementCompose(int64_t nLigne, IPeintre* pi) override {
        ++m_nElements;
        if (m_pLigne) m_sTextes += m_pLigne->text().toStdString() + ";";
        if (!m_pfnJournal) return;
        m_sElements += "== element " + std::to_string(nLigne) + "\n";
        m_sElements += m_pfnJournal(pi);
    }
};

class VueZR : public kvessai::CFixturePeintre {
protected:
    static std::string sJournal(CVueEssai& clVue) {
        clVue.m_pfnJournal = m_api.pfnJournal;
        clVue.m_sElements.clear();
        std::string s = sJournalDessin(W, H, [&](CInfoDessin& d) { clVue.vDessinClientAt(d); });
        return s + clVue.m_sElements;
    }
    static void Compare(const std::string& sNom, const std::string& sJournal) {
        const std::string sChemin = sDossier() + sNom + ".log";
        if (const char* psz = std::getenv("KV_GOLDEN_ECRIT"); psz && *psz == '1') {
            std::ofstream(sChemin, std::ios::binary) << sJournal;
            return;
        }
        std::ifstream f(sChemin, std::ios::binary);
        ASSERT_TRUE(f) << sChemin;
        std::stringstream ss;
        ss << f.rdbuf();
        EXPECT_EQ(sJournal, ss.str()) << sNom;
    }
};

// The looper makes its own view for kinds 1, 3, 5 and 7, and none else.
TEST_F(VueZR, CreatesItsViewForItsKinds) {
    CZR z;
    for (int n : {1, 3, 5, 7}) {
        CVueBase* pcl = z.p->vpclCreateVue(n);
        EXPECT_NE(dynamic_cast<CVueChampZR*>(pcl), nullptr) << n;
        delete pcl;
    }
    EXPECT_EQ(z.p->vpclCreateVue(2), nullptr);
}

// Three rows: alternate backgrounds, each row's values dressed into the
// template before its element is composed.
TEST_F(VueZR, PlainRows) {
    CZR z;
    CVueEssai clVue(z.p);
    const std::string s = sJournal(clVue);
    EXPECT_EQ(clVue.m_nElements, 3);
    EXPECT_NE(s.find("\"a1\""), std::string::npos) << s;
    Compare("zr_lignes", s);
    EXPECT_FALSE(clVue.bDessinEnCoursZR());
    EXPECT_EQ(z.p->nGetLigneEnCoursDessin(), -1);
}

// Row 1 selected takes the selection drawer's background and text colour.
TEST_F(VueZR, SelectedRow) {
    CZR z;
    z.p->ListeSelect(1);
    CVueEssai clVue(z.p);
    Compare("zr_selection", sJournal(clVue));
    EXPECT_EQ(z.p->_clGetCoulFondDessin(1, 0), SEL_FOND);
    EXPECT_EQ(z.p->_clGetCoulTexteDessin(1), SEL_TEXTE);
    EXPECT_EQ(z.p->_clGetCoulFondDessin(0, 0), PAIR);
    EXPECT_EQ(z.p->_clGetCoulFondDessin(1, 1), z.p->_clGetCoulFondDessin(0, 1));  // option 1: the special colour
}

// A greyed looper whose row background is the window-background system
// colour paints the 3D-button system colour.
TEST_F(VueZR, GreyedLooper) {
    CZR z;
    auto* s = dynamic_cast<CStyleTable*>(z.p->pclGetStyle());
    s->clGetLibellePair().SetCouleurFond(CCouleur::SysFondFenetre);
    z.p->SetState(CFenCommun::FEN_GRISE);
    ASSERT_TRUE(z.p->bIsGrayed());
    EXPECT_EQ(z.p->_clGetCoulFondDessin(0, 0), CCouleur::Sys3DBouton.nGetValeur());
    EXPECT_EQ(z.p->_clGetCoulFondDessin(1, 0), IMPAIR);
    CVueEssai clVue(z.p);
    Compare("zr_grise", sJournal(clVue));
}

// The row under the support window: its element has no template controls
// (the live widgets show it), the others have theirs.
TEST_F(VueZR, RowUnderTheSupportWindow) {
    CZR z;
    CVueEssai clVue(z.p);
    clVue.m_nSousSupport = 1;
    const std::string s = sJournal(clVue);
    Compare("zr_sous_support", s);
    EXPECT_EQ(s.find("\"a1\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"a2\""), std::string::npos) << s;
}

// A row whose drawers have no background in a looper without background
// draws none; selected, the selection drawer's.
TEST_F(VueZR, NoBackgroundAnywhere) {
    CZR z;
    auto* s = dynamic_cast<CStyleTable*>(z.p->pclGetStyle());
    s->clGetLibellePair().SetCouleurFond(CCouleur::Transparent);
    s->clGetLibelleImpair().SetCouleurFond(CCouleur(0xFFFFFFFFu));
    z.p->vSetPropCouleurFond(0xFF000000u);
    EXPECT_TRUE(z.p->vbClientTransparent());
    EXPECT_TRUE(z.p->bDoubleBuffer());
    const uint32_t n0 = z.p->_clGetCoulFondDessin(0, 0);
    EXPECT_TRUE(n0 == 0xFF000000u || n0 == 0xFFFFFFFFu) << std::hex << n0;
    z.p->ListeSelect(0);
    EXPECT_EQ(z.p->_clGetCoulFondDessin(0, 0), SEL_FOND);
}

// The text colour in progress: none outside a paint (0xFBADC0DE), the
// system text colour read as none; the row's own colour for input.
TEST_F(VueZR, TextColourInProgress) {
    CZR z;
    EXPECT_EQ(z.p->vclGetCouleurDessinTexteEnCours(), 0xFBADC0DEu);
    z.p->SetCouleurTexteEnCours(CCouleur::SysTexte.nGetValeur());
    EXPECT_EQ(z.p->vclGetCouleurDessinTexteEnCours(), 0xFBADC0DEu);
    z.p->SetCouleurTexteEnCours(0x123456);
    EXPECT_EQ(z.p->vclGetCouleurDessinTexteEnCours(), 0x123456u);
    EXPECT_EQ(z.p->vclGetcouleurTexteAutoChamp(), 0x123456u);
    EXPECT_EQ(z.p->vclGetCouleurDessinTexteSaisieAt(-1), 0xFBADC0DEu);
    EXPECT_EQ(z.p->vclGetCouleurDessinTexteSaisieAt(7), 0xFBADC0DEu);  // no such row
    z.p->ListeSelect(2);
    EXPECT_EQ(z.p->vclGetCouleurDessinTexteSaisieAt(2), SEL_TEXTE);
    // After a paint no colour is left in progress.
    CVueEssai clVue(z.p);
    sJournal(clVue);
    EXPECT_EQ(z.p->vclGetCouleurDessinTexteEnCours(), 0xFBADC0DEu);
}

// The controls drawing themselves ask the state of the row being drawn.
TEST_F(VueZR, StateOfTheRowBeingDrawn) {
    CZR z;
    z.p->ActiveFlagsLigne();
    z.p->SetLigneFlags(2, STElemListe::GRISEE);
    struct CEtat {
        bool bGrise[3] = {false, false, false};
    } st;
    class CVueEtat : public CVueEssai {
    public:
        CVueEtat(CChampZoneRepeteeObj* p, CEtat& st) : CVueEssai(p), m_st(st), m_p(p) {}

    protected:
        void _vOnElementCompose(int64_t n, IPeintre*) override {
            if (n >= 0 && n < 3) m_st.bGrise[n] = m_p->vbDessinLigneEnCoursEstGrise();
            EXPECT_EQ(m_p->nGetLigneEnCoursDessin(), n);
        }
        CEtat& m_st;
        CChampZoneRepeteeObj* m_p;
    } clVue(z.p, st);
    sJournal(clVue);
    EXPECT_FALSE(st.bGrise[0]);
    EXPECT_FALSE(st.bGrise[1]);
    EXPECT_TRUE(st.bGrise[2]);
    EXPECT_FALSE(z.p->vbDessinLigneEnCoursEstGrise());
    EXPECT_FALSE(z.p->vbDessinLigneEnCoursDeSurvol());
}

// A paint asked while the elements are drawn repaints the backgrounds only:
// fills, no element copied.
TEST_F(VueZR, PaintDuringAPaintRepaintsBackgroundsOnly) {
    CZR z;
    class CVueImbriquee : public CVueEssai {
    public:
        using CVueEssai::CVueEssai;
        std::string m_sImbrique;

    protected:
        void _vOnElementCompose(int64_t n, IPeintre*) override {
            if (n != 0) return;
            m_sImbrique = sJournalDessin(W, H, [&](CInfoDessin& d) { vDessinClientAt(d); });
        }
    } clVue(z.p);
    sJournal(clVue);
    EXPECT_NE(clVue.m_sImbrique.find("RemplitRectangle B:0,#f0f0f0ff P:- 0,0,100,31"), std::string::npos)
        << clVue.m_sImbrique;
    EXPECT_EQ(clVue.m_sImbrique.find("DessineImage"), std::string::npos) << clVue.m_sImbrique;
    EXPECT_FALSE(clVue.bDessinEnCoursZR());
}

// The whole client area on the raster back end against its golden
// (zr_client.png, made by make_zr_png.py from the geometry), no text.
TEST_F(VueZR, RasterGoldenWithoutText) {
    CZR z(false);
    z.p->ListeSelect(1);
    CVueChampZR clVue(z.p);
    m_api.pfnSetRendu(0);
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        CInfoDessin clInfo(&image);
        ASSERT_NE(clInfo.piGetPeintreNoRef(nullptr), nullptr);
        clVue.vDessinClientAt(clInfo);
    }
    const QImage obtenu = image.convertToFormat(QImage::Format_ARGB32);
    QImage attendu(QString::fromStdString(sDossier() + "zr_client.png"));
    ASSERT_FALSE(attendu.isNull());
    attendu = attendu.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(attendu.size(), obtenu.size());
    int nEcarts = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb a = attendu.pixel(x, y), b = obtenu.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                std::abs(qBlue(a) - qBlue(b)) > 2 || std::abs(qAlpha(a) - qAlpha(b)) > 2) {
                if (nEcarts++ < 5) ADD_FAILURE() << x << "," << y << std::hex << " " << a << " " << b;
            }
        }
    if (nEcarts) obtenu.save(QString::fromStdString(sDossier() + "zr_client_obtenu.png"));
    EXPECT_EQ(nEcarts, 0);
}

// A template edit control, whose line edit Qt paints, drawn in every
// element of the raster composition: the elements' memory painters have no
// Qt device, so the widget comes in as an image. Three rows "MMMM0" to
// "MMMM2" on white: rows 0 and 2 show dark text inside the edit's frame,
// each dressed with its own value; row 1, under the support window whose
// live widgets show it, none.
class VueZRSaisie : public VueZR {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        VueZR::SetUp();
        p = new CZREssai();
        ASSERT_GE(p->hResInit(), 0);
        p->SetName(L"ZR");
        ASSERT_TRUE(m_clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        pclSaisie = new CSaisie();
        ASSERT_GE(pclSaisie->hResInit(), 0);
        pclSaisie->SetName(L"SAI");
        kvchampessai::PlaceChamp(pclSaisie, kCADRE.left, kCADRE.top, kCADRE.right - kCADRE.left,
                                 kCADRE.bottom - kCADRE.top);
        p->vAddChampEx(pclSaisie, 4);
        Lache(pclSaisie);
        p->SetSizeInitiale(kLARGEUR, kHAUTEUR);
        p->SetHauteurLigneZR(kHAUTEUR_LIGNE);
        ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_clFen.pGetFenetre()), 1, nullptr, nullptr));
        p->AjouteAttribut(L"ATT");
        p->SetChampAssocieAttribut(0, L"SAI", 1);
        for (const wchar_t* psz : {L"MMMM0", L"MMMM1", L"MMMM2"}) p->xnTableAjoute_55(psz, 0x80);
        auto* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyleListe());
        ASSERT_NE(pclStyle, nullptr);
        pclStyle->clGetLibellePair().SetCouleurFond(CCouleur(0xFFFFFF));
        pclStyle->clGetLibelleImpair().SetCouleurFond(CCouleur(0xFFFFFF));
        p->vSetPropCouleurFond(0xFFFFFF);
        m_clFen.pGetFenetre()->resize(kLARGEUR + 50, kHAUTEUR + 50);
        m_clFen.pGetFenetre()->show();
        CFenSupportChampZR* pclSupport = p->pclGetFenSupportAt(0);
        ASSERT_NE(pclSupport, nullptr);
        ASSERT_TRUE(pclSupport->pGetFenetre()->isVisible());  // shown, parked out of sight
        ASSERT_NE(pclSaisie->pGetFenetre(), nullptr);
    }
    void TearDown() override {
        if (p) {
            p->vTermSurOnDestroy();
            Lache(p);
        }
        VueZR::TearDown();
    }
    // The dark pixels inside the edit's frame (its border left out) in
    // row n of the composed client area.
    int nPixelsSombres(const QImage& image, long n) {
        tagRECT rc{0, 0, 0, 0};
        p->GetRectAffichageSansRupture(n, &rc);
        int nSombres = 0;
        for (int y = rc.top + kCADRE.top + 3; y < rc.top + kCADRE.bottom - 3; ++y)
            for (int x = rc.left + kCADRE.left + 3; x < rc.left + kCADRE.right - 3; ++x)
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 100)
                    ++nSombres;
        return nSombres;
    }
    static constexpr tagRECT kCADRE{10, 5, 110, 30};
    static constexpr int kLARGEUR = 200, kHAUTEUR = 150, kHAUTEUR_LIGNE = 40;
    kvchampessai::CFenPrincipaleEssai m_clFen;
    CZREssai* p = nullptr;
    CSaisie* pclSaisie = nullptr;
};

TEST_F(VueZRSaisie, EditControlDrawnInEveryRowButTheOneUnderTheSupportWindow) {
    CVueEssai clVue(p);
    clVue.m_nSousSupport = 1;
    clVue.m_pLigne = pclSaisie->pGetFenetre()->findChild<QLineEdit*>();
    if (!clVue.m_pLigne) clVue.m_pLigne = qobject_cast<QLineEdit*>(pclSaisie->pGetFenetre());
    ASSERT_NE(clVue.m_pLigne, nullptr);
    m_api.pfnSetRendu(0);
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        CInfoDessin clInfo(&image);
        ASSERT_NE(clInfo.piGetPeintreNoRef(nullptr), nullptr);
        clVue.vDessinClientAt(clInfo);
    }
    EXPECT_EQ(clVue.m_nElements, 3);
    // Each element dressed the edit with its own row (row 1 with its break
    // controls only, the edit left as it was).
    EXPECT_EQ(clVue.m_sTextes.substr(0, 6), "MMMM0;") << clVue.m_sTextes;
    EXPECT_EQ(clVue.m_sTextes.substr(clVue.m_sTextes.size() - 6), "MMMM2;") << clVue.m_sTextes;
    const QImage obtenu = image.convertToFormat(QImage::Format_ARGB32);
    const int n0 = nPixelsSombres(obtenu, 0), n1 = nPixelsSombres(obtenu, 1), n2 = nPixelsSombres(obtenu, 2);
    EXPECT_GT(n0, 20);
    EXPECT_EQ(n1, 0);
    EXPECT_GT(n2, 20);
    // The same text in both rows: about as many dark pixels.
    EXPECT_LT(std::abs(n0 - n2), n0 / 4 + 1) << n0 << " " << n2;
    if (n0 <= 20 || n1 != 0 || n2 <= 20) obtenu.save(QString::fromStdString(sDossier() + "zr_saisie_obtenu.png"));
}

}  // namespace essai_vue_zr
