// The table's drawing decisions: which caption draws a cell (rows,
// alternate rows, column, own style, selection, a mask's value colour), the
// selection band past the columns outside it, the image cache's bounds, the
// plus and minus buttons and the title frame's state.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/abi/tests/ImagePNTNeutre.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleTable.h"
#include "gui/table/tests/TableEssai.h"

namespace essai_table_dessin {

using namespace kvtableessai;
using kvvaleursessai::Texte;

// The test table, with the edit state a cell in edit would give.
class CTableDessin : public CTableEssai {
public:
    void ForceColonneEnSaisie(int n) { m_nColonneEnSaisie = n; }
};

struct LacheDessin {
    void operator()(CTableDessin* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PDessin = std::unique_ptr<CTableDessin, LacheDessin>;

PDessin pTableDessin(int nColonnes, std::initializer_list<const wchar_t*> lignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PDessin p(new CTableDessin());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (int i = 0; i < nColonnes; ++i) {
        const std::wstring sNom = L"C" + std::to_wstring(i);
        EXPECT_NE(p->ColonneAjoute(sNom.c_str(), 2), nullptr);
    }
    for (const wchar_t* psz : lignes) p->xnTableAjoute_55(psz, 0x80);
    return p;
}

constexpr uint32_t T = 0xFF000000u;  // transparent

void Couleurs(CLibelle& cl, uint32_t nFond, uint32_t nTexte) {
    cl.SetCouleurFond(CCouleur(nFond));
    cl.SetCouleur(CCouleur(nTexte));
}

// What a cell is drawn with: the caption given out (null: a private copy)
// and its colours.
struct STVu {
    const CLibelle* pclPartage;
    uint32_t nFond, nTexte;
};

STVu Vu(CChampTable& cl, int64_t nLigne, int nCol, bool bSel, const std::vector<const CLibelle*>& partages) {
    CLibelle* p = cl._pclGetLibelleDrawer(cl.pGetDataLigne(nLigne), nLigne, nCol, bSel);
    EXPECT_NE(p, nullptr);
    if (!p) return {nullptr, 0, 0};
    STVu st{nullptr, p->clGetCouleurFond().nGetValeur(), p->clGetCouleur().nGetValeur()};
    for (const CLibelle* q : partages)
        if (q == p) st.pclPartage = q;
    p->nRelease();
    return st;
}

TEST(ChampTableDessin, LibelleDeCellule) {
    PDessin p = pTableDessin(2, {L"1\t2", L"3\t4", L"5\t6"});
    auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(s, nullptr);
    Couleurs(s->clGetLibellePair(), 0x111111, 0x010101);
    Couleurs(s->clGetLibelleImpair(), 0x222222, 0x020202);
    Couleurs(s->clGetLibelleLigneSelect(), 0x333333, 0x030303);
    CColonneDeTable* pclCol1 = p->pclGetColonneByCreateOrder(1);
    pclCol1->_CreeStyleSiInexistant();
    CStyleCellule* pclStyleCol = pclCol1->pclGetLibDrawer();
    ASSERT_NE(pclStyleCol, nullptr);
    Couleurs(*pclStyleCol, 0x444444, 0x040404);
    CStyleCellule* pclPropre = p->pclGetOrCreateStyleCell(2, 0);
    ASSERT_NE(pclPropre, nullptr);
    Couleurs(*pclPropre, 0x555555, 0x050505);
    CStyleCellule* pclPropreTransp = p->pclGetOrCreateStyleCell(2, 1);
    ASSERT_NE(pclPropreTransp, nullptr);
    Couleurs(*pclPropreTransp, T, 0x060606);

    const CLibelle* pair = &s->clGetLibellePair();
    const CLibelle* impair = &s->clGetLibelleImpair();
    const CLibelle* sel = &s->clGetLibelleLigneSelect();
    const std::vector<const CLibelle*> partages{pair, impair, sel, pclStyleCol, pclPropre, pclPropreTransp};
    struct STCas {
        const char* nom;
        int64_t nLigne;
        int nCol;
        bool bSel;
        const CLibelle* pclAttendu;  // null: a private copy
        uint32_t nFond, nTexte;
    };
    const STCas cas[] = {
        {"even row", 0, 0, false, pair, 0x111111, 0x010101},
        {"odd row: alternate caption", 1, 0, false, impair, 0x222222, 0x020202},
        {"opaque column style, no override: itself", 0, 1, false, pclStyleCol, 0x444444, 0x040404},
        {"opaque own style", 2, 0, false, pclPropre, 0x555555, 0x050505},
        {"own style with a transparent background: completed from the column", 2, 1, false, nullptr, 0x444444,
         0x060606},
        {"selected, opaque selection", 0, 0, true, sel, 0x333333, 0x030303},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.nom);
        const STVu v = Vu(*p, c.nLigne, c.nCol, c.bSel, partages);
        EXPECT_EQ(v.pclPartage, c.pclAttendu);
        EXPECT_EQ(v.nFond, c.nFond);
        EXPECT_EQ(v.nTexte, c.nTexte);
    }

    // The alternate offset counts the rows the paint skipped.
    p->SetDecalageLigneAlternee(1);
    EXPECT_EQ(Vu(*p, 1, 0, false, partages).pclPartage, pair);
    p->SetDecalageLigneAlternee(0);

    // A transparent column style: a copy with the row's background.
    pclStyleCol->SetCouleurFond(CCouleur(T));
    STVu v = Vu(*p, 1, 1, false, partages);
    EXPECT_EQ(v.pclPartage, nullptr);
    EXPECT_EQ(v.nFond, 0x222222u);
    EXPECT_EQ(v.nTexte, 0x040404u);
    EXPECT_EQ(pclStyleCol->clGetCouleurFond().nGetValeur(), T);  // the shared style is left alone

    // A selection caption with a transparent text: the unselected text.
    s->clGetLibelleLigneSelect().SetCouleur(CCouleur(T));
    v = Vu(*p, 1, 0, true, partages);
    EXPECT_EQ(v.pclPartage, nullptr);
    EXPECT_EQ(v.nFond, 0x333333u);
    EXPECT_EQ(v.nTexte, 0x020202u);

    // Edit in place (mode 5): selected cells look unselected unless a cell
    // is being edited.
    p->SetActionPossible(5);
    ASSERT_EQ(p->eActionUser(), 5);
    EXPECT_EQ(Vu(*p, 0, 0, true, partages).pclPartage, pair);
    p->ForceColonneEnSaisie(0);
    EXPECT_EQ(Vu(*p, 0, 0, true, partages).nFond, 0x333333u);
    p->ForceColonneEnSaisie(-1);
}

// A numeric edit column whose mask shows negative numbers in red draws
// them red in every row, whatever the row caption.
TEST(ChampTableDessin, NombresNegatifsEnRouge) {
    PDessin p = pTableDessin(1, {});
    auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(s, nullptr);
    Couleurs(s->clGetLibellePair(), 0x111111, 0x010101);
    Couleurs(s->clGetLibelleImpair(), 0x222222, 0x020202);
    auto* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(0)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisie(TYPESAISIE_NUMERIQUE);
    pclSaisie->xSet_PropMasqueSaisie(Texte(L"999;[RED]-999"), nullptr);
    for (const wchar_t* psz : {L"-5", L"7", L"-12"}) p->xnTableAjoute_55(psz, 0x80);
    ASSERT_TRUE(p->pclGetColonneByCreateOrder(0)->vbEstNumerique());
    const uint32_t anTexte[] = {0x0000FF, 0x020202, 0x0000FF};
    for (int64_t n = 0; n < 3; ++n) {
        CLibelle* pcl = p->_pclGetLibelleDrawer(p->pGetDataLigne(n), n, 0, false);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->clGetCouleur().nGetValeur() & 0xFFFFFFu, anTexte[n] ? anTexte[n] : 0x010101u) << n;
        pcl->nRelease();
    }
}

TEST(ChampTableDessin, BandeauApresColonneHorsBandeau) {
    PDessin p = pTableDessin(3, {L"a\tb\tc"});
    const int anLargeur[] = {40, 60, 80};
    for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetLargeurColEcr(anLargeur[i]);
    struct STCas {
        const char* nom;
        std::vector<bool> sans;  // outside the band
        int nDecalage, nLargeur;
    };
    const STCas cas[] = {
        {"every column", {false, false, false}, 0, 180},
        {"the first outside: the band starts at its right edge", {true, false, false}, 40, 140},
        {"the last outside: not counted", {false, false, true}, 0, 100},
        {"the middle outside: counted, a band column follows", {false, true, false}, 0, 180},
        {"all outside", {true, true, true}, 180, 0},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetSansBandeau(c.sans[static_cast<size_t>(i)]);
        int nDecalage = -1;
        EXPECT_EQ(p->_nGetLargeurColBandeauVisible(&nDecalage), c.nLargeur);
        EXPECT_EQ(nDecalage, c.nDecalage);
        tagRECT r{};
        p->_GetRectDessinBandeau(0, 10, 20, 18, &r, 0);
        EXPECT_EQ(r.left, 10 + c.nDecalage);
        EXPECT_EQ(r.right, 10 + c.nDecalage + c.nLargeur);
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.bottom, 38);
    }
    // A hidden column counts for nothing.
    for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetSansBandeau(i == 0);
    p->pclGetColonneByCreateOrder(1)->SetVisible(false);
    int nDecalage = -1;
    EXPECT_EQ(p->_nGetLargeurColBandeauVisible(&nDecalage), 80);
    EXPECT_EQ(nDecalage, 40);
}

// An image of that size and depth.
class CImageTaille final : public kvabitest::CImagePNTNeutre {
public:
    CImageTaille(int l, int h, int b) : m_l(l), m_h(h), m_b(b) {}
    int nGetLargeurImage() override { return m_l; }
    int nGetHauteurImage() override { return m_h; }
    int nGetProfondeurCouleur() override { return m_b; }

private:
    int m_l, m_h, m_b;
};

TEST(ChampTableDessin, CacheImage) {
    PDessin p = pTableDessin(1, {});
    // One value of 2^31 pixel bytes: in 32 bits the count would wrap to 0.
    CImageTaille grande(65536, 8192, 32);
    p->_CacheImageDeclareAjout(&grande);
    EXPECT_EQ(p->nGetCacheImageOctets(), 0x80000000ull);
    EXPECT_TRUE(p->_bCacheImageEstSature());

    // 100 values are allowed; the 101st saturates, and image cells after it
    // keep their raw values.
    PDessin q = pTableDessin(1, {});
    static int s_nConversions = 0;
    s_nConversions = 0;
    CChampTable::s_SetConvImageCellule([](CChamp*, const CAny&, CAny* pclConverti, IImagePNT** ppi) {
        ++s_nConversions;
        *pclConverti = Texte(L"converti");
        *ppi = nullptr;
        return true;
    });
    CImageTaille petite(10, 10, 32);
    for (int i = 0; i < 100; ++i) q->_CacheImageDeclareAjout(&petite);
    EXPECT_FALSE(q->_bCacheImageEstSature());
    EXPECT_EQ(q->nGetCacheImageOctets(), 100u * 400u);
    CChamp* pclImage = q->pclGetColonneByCreateOrder(0)->pclGetChamp();
    CAny v = Texte(L"photo.png");
    EXPECT_TRUE(q->TransformeValImageEnIImagePnt(0, 0, pclImage, false, v));  // the 101st value
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"converti");
    EXPECT_TRUE(q->_bCacheImageEstSature());
    CAny w = Texte(L"photo2.png");
    EXPECT_FALSE(q->TransformeValImageEnIImagePnt(1, 0, pclImage, false, w));
    EXPECT_EQ(kvvaleursessai::sTexte(w), L"photo2.png");
    EXPECT_EQ(s_nConversions, 1);
    // Values that are no file name nor binary stay as they are.
    PDessin r = pTableDessin(1, {});
    CAny n = kvvaleursessai::Entier(5);
    EXPECT_FALSE(r->TransformeValImageEnIImagePnt(0, 0, pclImage, false, n));
    CChampTable::s_SetConvImageCellule(nullptr);
}

TEST(ChampTableDessin, BoutonPlusMoins) {
    PDessin p = pTableDessin(1, {});
    CChampTable::STImagePlusMoins st;
    EXPECT_EQ(p->__ChargeImageDefautNomVersStruct(nullptr, &st), 4);
    EXPECT_STREQ(st.clImage.pszGetNomImage(), L"ImageTVPlusMoins.png");
    EXPECT_EQ(st.nLargeur, 16);
    EXPECT_EQ(st.nHauteur, 16);
    // 16 x 16 button: 5 right of the row's left, 3 below its top; centred
    // in a row more than 10 taller; one pixel higher in a row less than 22.
    struct STCas {
        int nHauteurLigne, nTop;
    };
    const STCas cas[] = {{24, 103}, {40, 112}, {20, 102}};
    for (const STCas& c : cas) {
        tagRECT r{};
        p->_GetRectBtnPlusMoins(tagRECT{50, 100, 300, 100 + c.nHauteurLigne}, 0, &r);
        EXPECT_EQ(r.left, 55) << c.nHauteurLigne;
        EXPECT_EQ(r.top, c.nTop) << c.nHauteurLigne;
        EXPECT_EQ(r.bottom - r.top, 16);
    }
}

TEST(ChampTableDessin, EtatCadreTitre) {
    struct STCas {
        const char* nom;
        int nEtatAction;
        bool bAction, bSurvol, bRecherche, bGrise, b9;
        int nStyle;
        int nEtat9, nStyleVu;
    };
    const STCas cas[] = {
        {"pressed, nine images", 3, true, false, false, false, true, 24, 1, 24},
        {"pressed, nine images, greyed", 3, true, false, false, true, true, 24, 2, 24},
        {"pressed, style 18", 3, true, false, false, false, false, 18, -1, 19},
        {"moved, style 17", 4, true, false, false, false, false, 17, -1, 21},
        {"pressed, other style", 3, true, false, false, false, false, 6, -1, 5},
        {"pressed, another column", 3, false, false, false, false, false, 18, -1, 18},
        {"hovered column, nine images", 10, false, true, false, false, true, 24, 4, 24},
        {"hover elsewhere, search open", 10, false, false, true, false, true, 24, 3, 24},
        {"hovered, style 18", 10, false, true, false, false, false, 18, -1, 20},
        {"hovered, style 17", 10, false, true, false, false, false, 17, -1, 22},
        {"rest, nine images", 0, false, false, false, false, true, 24, 0, 24},
        {"rest, search open", 0, false, false, true, false, true, 24, 3, 24},
    };
    for (const STCas& c : cas) {
        const auto st = CChampTable::s_stEtatCadreTitre(c.nEtatAction, c.bAction, c.bSurvol, c.bRecherche, c.bGrise,
                                                        c.b9, c.nStyle);
        EXPECT_EQ(st.nEtat9Images, c.nEtat9) << c.nom;
        EXPECT_EQ(st.nStyle, c.nStyleVu) << c.nom;
    }
}

}  // namespace essai_table_dessin
