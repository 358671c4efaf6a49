// The table's drawing decisions: which caption draws a cell (rows,
// alternate rows, column, own style, selection, a mask's value colour), the
// selection band past the columns outside it, the image cache's bounds, the
// plus and minus buttons and the title frame's state; the rows' default
// drawer that column drawers are copied from, the row walks over cell
// states and hidden rows, the totals band repainted and the check-box click
// rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

#include "base/abi/tests/ImagePNTNeutre.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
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


// Cell states from the row flags and the cells' own state bits.
TEST(ChampTableDessin, EtatsDeCellule) {
    PDessin p = pTableDessin(2, {L"a\tb", L"c\td", L"e\tf", L"g\th"});
    p->SetLigneFlags(0, CChampTable::LIGNE_GRISEE);
    p->SetLigneFlags(1, 0x200);  // hidden: not selectable
    p->pclGetOrCreateStyleCell(2, 0)->SetFlags(CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_GRISEE);
    p->pclGetOrCreateStyleCell(2, 1)->SetFlags(CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_NON_SEL);
    // The state bits count only with the state mark.
    p->pclGetOrCreateStyleCell(3, 0)->SetFlags(CChampTable::CELLULE_GRISEE | CChampTable::CELLULE_NON_SEL);
    struct STCas {
        int64_t nLigne;
        int nCol;
        bool bGrise, bNonSel;
    };
    const STCas cas[] = {{0, 1, true, false}, {1, 0, false, true}, {2, 0, true, false},
                         {2, 1, false, true}, {3, 0, false, false}, {3, 1, false, false}};
    for (const STCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nLigne << "," << c.nCol);
        EXPECT_EQ(p->bCelluleEstGrise(c.nLigne, c.nCol), c.bGrise);
        EXPECT_EQ(p->bCelluleEstNonSel(c.nLigne, c.nCol), c.bNonSel);
        EXPECT_EQ(p->bCelluleEstGriseOuNonSel(c.nLigne, c.nCol), c.bGrise || c.bNonSel);
        EXPECT_EQ(p->_bCelluleEtatInvalidePourFlagGNL(c.nLigne, c.nCol, 2), c.bGrise);
        EXPECT_EQ(p->_bCelluleEtatInvalidePourFlagGNL(c.nLigne, c.nCol, 4), c.bNonSel);
        EXPECT_EQ(p->_bCelluleEtatInvalidePourFlagGNL(c.nLigne, c.nCol, 6), c.bGrise || c.bNonSel);
    }
    // While column 1 is edited on row 0, row 2's cell in column 0 answers
    // with its cell in column 1 (not selectable); the edited column itself
    // and the current row answer for themselves.
    p->SetLigneFocus(0);
    p->ForceColonneEnSaisie(1);
    p->pclGetOrCreateStyleCell(2, 0)->SetFlags(0);
    p->RAZStyleCell(2, 0);
    EXPECT_TRUE(p->bCelluleEstNonSel(2, 0));
    p->SetLigneFocus(2);
    EXPECT_FALSE(p->bCelluleEstNonSel(2, 0));
    p->ForceColonneEnSaisie(-1);
    EXPECT_FALSE(p->bCelluleEstNonSel(2, 0));
    // Outside the rows and columns: nothing.
    EXPECT_FALSE(p->bCelluleEstGriseOuNonSel(99, 0));
    EXPECT_FALSE(p->bCelluleEstGriseOuNonSel(2, 9));
}

// A live table that records what it invalidates (client rectangles; the
// whole control as an empty one).
class CTableInvalide : public CTableDessin {
public:
    bool bVivant() override { return true; }
    void Invalidate(const tagRECT* prc, unsigned) override { m_tab.push_back(prc ? *prc : tagRECT{0, 0, 0, 0}); }
    std::vector<tagRECT> m_tab;
};

struct LacheInvalide {
    void operator()(CTableInvalide* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

bool bTout(const tagRECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

TEST(ChampTableDessin, Invalidation) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableInvalide, LacheInvalide> p(new CTableInvalide());
    ASSERT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (const wchar_t* psz : {L"C0", L"C1"}) ASSERT_NE(p->ColonneAjoute(psz, 2), nullptr);
    for (const wchar_t* psz : {L"a\tb", L"c\td", L"e\tf"}) p->xnTableAjoute_55(psz, 0x80);
    p->SetDimentionInt_NoWindowCall(200, 100);
    const tagRECT rc1 = p->rcGetRectLigne(1);
    ASSERT_GT(rc1.bottom, rc1.top);

    // A plain row: its rectangle.
    p->m_tab.clear();
    p->InvalidateElement(1, 0);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_EQ(p->m_tab[0].top, rc1.top);
    EXPECT_EQ(p->m_tab[0].bottom, rc1.bottom);
    // A row past the shown ones: nothing.
    p->m_tab.clear();
    p->InvalidateElement(50, 0);
    EXPECT_TRUE(p->m_tab.empty());
    // Breaks reach past the row, unless flags 4; merged cells always.
    p->SetAvecRupture(true);
    p->m_tab.clear();
    p->InvalidateElement(1, 0);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_TRUE(bTout(p->m_tab[0]));
    p->m_tab.clear();
    p->InvalidateElement(1, 4);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_EQ(p->m_tab[0].top, rc1.top);
    p->SetAvecRupture(false);
    p->SetFusionVerticaleExiste(true);
    p->m_tab.clear();
    p->InvalidateElement(1, 4);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_TRUE(bTout(p->m_tab[0]));
    p->SetFusionVerticaleExiste(false);
    // A full-repaint state: the whole control for any row.
    p->SetRepeintTotal(true);
    p->m_tab.clear();
    p->InvalidateElement(50, 0);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_TRUE(bTout(p->m_tab[0]));
    p->SetRepeintTotal(false);

    // A cell's colour changed: its row.
    p->m_tab.clear();
    p->onCouleurCelluleChange(1, 0);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_EQ(p->m_tab[0].top, rc1.top);

    // The row whose child controls are drawn, only while it is.
    p->m_tab.clear();
    p->vInvalidateChampAtLigneCourante(nullptr);
    EXPECT_TRUE(p->m_tab.empty());
    p->SetLigneFlags(1, CChampTable::LIGNE_GRISEE);
    EXPECT_FALSE(p->vbDessinLigneEnCoursEstGrise());
    p->_SauveParamChampAvantRedraw(1);
    EXPECT_TRUE(p->vbDessinLigneEnCoursEstGrise());
    EXPECT_EQ(p->vclGetCouleurDessinTexteEnCours(), 0xFBADC0DEu);
    p->vInvalidateChampAtLigneCourante(nullptr);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_EQ(p->m_tab[0].top, rc1.top);
    p->_RestaureParamChampApresRedraw();
    EXPECT_EQ(p->nGetLigneDessinFils(), -1);

    // A column: its rectangle with title and offset.
    tagRECT rcCol{};
    p->GetRectColonneEx(1, &rcCol, 6);
    p->m_tab.clear();
    p->InvalidateColonne(1, 0);
    if (rcCol.right > rcCol.left && rcCol.bottom > rcCol.top) {
        ASSERT_EQ(p->m_tab.size(), 1u);
        EXPECT_EQ(p->m_tab[0].left, rcCol.left);
        EXPECT_EQ(p->m_tab[0].right, rcCol.right);
    }
    p->m_tab.clear();
    p->InvalidateColonne(7, 0);
    EXPECT_TRUE(p->m_tab.empty());
}

TEST(ChampTableDessin, TransparenceEtFond) {
    PDessin p = pTableDessin(1, {L"a"});
    auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(s, nullptr);
    // Both row backgrounds set and an opaque list frame: opaque.
    Couleurs(s->clGetLibellePair(), 0xFFFFFF, 0);
    Couleurs(s->clGetLibelleImpair(), 0xEEEEEE, 0);
    s->clGetCadreInterne().SetCouleurFond(CCouleur(0x808080));
    EXPECT_FALSE(p->vbClientTransparent());
    // A transparent list frame lets the window show.
    s->clGetCadreInterne().SetCouleurFond(CCouleur(T));
    EXPECT_TRUE(p->vbClientTransparent());
    s->clGetCadreInterne().SetCouleurFond(CCouleur(0x808080));
    // One row background unset and no control background: transparent.
    s->clGetLibelleImpair().SetCouleurFond(CCouleur(T));
    EXPECT_TRUE(p->vbClientTransparent());
    // Rows without a background image: no erase, whatever the colours.
    EXPECT_FALSE(p->bEraseBackground(CInfoDessin(static_cast<void*>(nullptr))));
    EXPECT_FALSE(p->bDoubleBufferNC());
}

// With the totals in the frame, a totals row and a column also repaint the
// totals band.
TEST(ChampTableDessin, InvalidationDesTotaux) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableInvalide, LacheInvalide> p(new CTableInvalide());
    ASSERT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    CColonneDeTable* pcl = p->ColonneAjoute(L"C0", 2);
    ASSERT_NE(pcl, nullptr);
    p->xnTableAjoute_55(L"a", 0x80);
    p->SetDimentionInt_NoWindowCall(200, 100);
    p->SetOperationAutomatique(true);
    pcl->SetOperationAutomatique(1, true);  // the count
    p->SetPosOperationAutomatiqueSousTable(true);
    ASSERT_TRUE(p->bTotauxDansZoneNC());
    tagRECT rcTotaux{};
    p->GetRectTotauxNC(&rcTotaux);
    ASSERT_GT(rcTotaux.bottom, rcTotaux.top);
    const int nHauteur = rcTotaux.bottom - rcTotaux.top;
    p->m_tab.clear();
    p->InvalidateElement(static_cast<long>(CChampTable::LIGNE_TOTAL_PREMIERE), 0);
    ASSERT_EQ(p->m_tab.size(), 1u);
    EXPECT_EQ(p->m_tab[0].bottom - p->m_tab[0].top, nHauteur);
    p->m_tab.clear();
    p->InvalidateColonne(0, 0);
    ASSERT_FALSE(p->m_tab.empty());
    EXPECT_EQ(p->m_tab.back().bottom - p->m_tab.back().top, nHauteur);
    // Totals drawn in the client: a totals row is no band of the frame.
    p->SetPosOperationAutomatiqueSousTable(false);
    p->m_tab.clear();
    p->InvalidateColonne(0, 0);
    EXPECT_LE(p->m_tab.size(), 1u);
}

// Whether the user may click a check-box column's box in a row.
TEST(ChampTableDessin, ClicCaseAutorise) {
    PDessin p = pTableDessin(1, {});
    CColonneDeTable* pclCase = p->ColonneAjoute(L"CASE", CColonneDeTable::TYPE_INTERRUPTEUR);
    ASSERT_NE(pclCase, nullptr);
    p->xnTableAjoute_55(L"a\t1", 0x80);
    EXPECT_TRUE(p->bClicColonneInterrAutorise(0, 1));
    EXPECT_FALSE(p->bClicColonneInterrAutorise(0, 0)) << "not a check-box column";
    EXPECT_FALSE(p->bClicColonneInterrAutorise(-1, 1));
    EXPECT_FALSE(p->bClicColonneInterrAutorise(1, 1));
    pclCase->SetSaisissable(false);
    EXPECT_FALSE(p->bClicColonneInterrAutorise(0, 1));
}

// The default drawer is the caption of the shown row. A column's drawer is
// a plain copy of the even rows' caption, made when the column first needs
// one (whatever alternate offset the last paint left), and keeps what it
// holds when the rows' caption changes later: a value equal to the
// caption's by coincidence, or a whole font of the column's own.
TEST(ChampTableDessin, DrawerParDefautCopieParLesColonnes) {
    PDessin p = pTableDessin(3, {L"1\t2\t3", L"4\t5\t6"});
    auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(s, nullptr);
    CLibelle& clPair = s->clGetLibellePair();
    CLibelle& clImpair = s->clGetLibelleImpair();
    EXPECT_EQ(p->pclGetDefaultLibDrawer(0), &clPair);
    EXPECT_EQ(p->pclGetDefaultLibDrawer(1), &clImpair);
    EXPECT_EQ(p->pclGetLibelleLignePaire(), &clPair);
    Couleurs(clPair, 0x111111, 0x010101);
    Couleurs(clImpair, 0x222222, 0x020202);
    clPair.clGetPolice().SetTaille96Dpi(10);
    clImpair.clGetPolice().SetTaille96Dpi(30);
    const int nHauteurPair = clPair.clGetPolice().stGetLogFont().lfHeight;
    ASSERT_NE(nHauteurPair, clImpair.clGetPolice().stGetLogFont().lfHeight);

    // An odd offset, as a paint may leave it: row 1 takes the even caption,
    // and the drawers made now still copy the even one.
    p->SetDecalageLigneAlternee(1);
    EXPECT_EQ(p->pclGetDefaultLibDrawer(1), &clPair);
    CColonneDeTable* pclCol0 = p->pclGetColonneByCreateOrder(0);
    EXPECT_EQ(pclCol0->vpclGetGetPolice(), &clPair.clGetPolice()) << "no drawer: the even rows' font";
    CColonneDeTable* pclCol1 = p->pclGetColonneByCreateOrder(1);
    CCadreLibelleAvecSurcharge& clTexte = pclCol1->piGetSurchargeStyleColonne()->clGetTexte();
    clTexte.clGetLibelle().clGetPolice().SetGras(true);
    clTexte.SetSurcharge(SURCHARGE_GRAS, 1);
    pclCol1->InitStyleCol();
    CStyleCellule* pclDrawer1 = pclCol1->pclGetLibDrawer();
    ASSERT_NE(pclDrawer1, nullptr);
    EXPECT_EQ(pclDrawer1->clGetPolice().stGetLogFont().lfHeight, nHauteurPair);
    EXPECT_TRUE(pclDrawer1->clGetPolice().bEstGras());
    EXPECT_EQ(pclDrawer1->clGetCouleur().nGetValeur(), 0x010101u) << "the even caption's colour";
    EXPECT_TRUE(pclDrawer1->clGetCouleurFond().nGetValeur() == T ||
                pclDrawer1->clGetCouleurFond().nGetValeur() == 0xFFFFFFFFu);
    // A cell's new style starts from its row's caption under the same rule.
    CStyleCellule* pclCellule = p->pclGetOrCreateStyleCell(1, 0);
    ASSERT_NE(pclCellule, nullptr);
    EXPECT_EQ(pclCellule->clGetPolice().stGetLogFont().lfHeight, nHauteurPair) << "row 1 with offset 1 is even";
    p->SetDecalageLigneAlternee(0);
    // Column 2 sets a whole font of its own.
    CColonneDeTable* pclCol2 = p->pclGetColonneByCreateOrder(2);
    pclCol2->_CreeStyleSiInexistant();
    CStyleCellule* pclDrawer2 = pclCol2->pclGetLibDrawer();
    ASSERT_NE(pclDrawer2, nullptr);
    tagLOGFONTW stPropre{};
    stPropre.lfHeight = -25;
    stPropre.lfWeight = 700;
    stPropre.lfItalic = 1;
    std::wcscpy(stPropre.lfFaceName, L"DejaVu Serif");
    pclDrawer2->SetPoliceLibelle(stPropre);
    const CLogFont96 stAvant2 = pclDrawer2->clGetPolice().stGetLogFont();

    // The rows' caption changes every field: the drawers keep theirs.
    tagLOGFONTW stLignes{};
    stLignes.lfHeight = -40;
    stLignes.lfWeight = 400;
    std::wcscpy(stLignes.lfFaceName, L"DejaVu Sans Mono");
    clPair.SetPoliceLibelle(stLignes);
    clPair.SetCouleur(CCouleur(0x0A0A0A));
    CLibelle* pcl = p->_pclGetLibelleDrawer(p->pGetDataLigne(0), 0, 1, false);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->clGetPolice().stGetLogFont().lfHeight, nHauteurPair);
    EXPECT_TRUE(pcl->clGetPolice().bEstGras());
    EXPECT_EQ(pcl->clGetCouleur().nGetValeur(), 0x010101u) << "equal to the old caption's, and kept";
    EXPECT_EQ(pcl->clGetCouleurFond().nGetValeur(), 0x111111u) << "the transparent background from the row";
    pcl->nRelease();
    pcl = p->_pclGetLibelleDrawer(p->pGetDataLigne(1), 1, 2, false);
    ASSERT_NE(pcl, nullptr);
    const CLogFont96& st2 = pcl->clGetPolice().stGetLogFont();
    EXPECT_EQ(st2.lfHeight, stAvant2.lfHeight);
    EXPECT_EQ(st2.lfWeight, stAvant2.lfWeight);
    EXPECT_EQ(st2.lfItalic, stAvant2.lfItalic);
    EXPECT_EQ(std::wstring(st2.lfFaceName), std::wstring(L"DejaVu Serif")) << "the column's whole font";
    EXPECT_EQ(pcl->clGetCouleurFond().nGetValeur(), 0x222222u);
    pcl->nRelease();
    // A cell of a column without drawer takes the rows' caption as it is now.
    pcl = p->_pclGetLibelleDrawer(p->pGetDataLigne(0), 0, 0, false);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl, &clPair);
    pcl->nRelease();
}

// The walks over the rows a move may stop on.
TEST(ChampTableDessin, LignesVisiblesSuivanteEtPrecedente) {
    // 0 plain, 1 greyed, 2 hidden, 3 its C1 cell not selectable, 4 its C0
    // cell greyed, 5 plain.
    PDessin p = pTableDessin(2, {L"a\tb", L"c\td", L"e\tf", L"g\th", L"i\tj", L"k\tl"});
    p->SetLigneFlags(1, CChampTable::LIGNE_GRISEE);
    p->SetLigneFlags(2, 0x200);
    p->pclGetOrCreateStyleCell(3, 1)->SetFlags(CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_NON_SEL);
    p->pclGetOrCreateStyleCell(4, 0)->SetFlags(CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_GRISEE);
    struct STCas {
        bool bAvant;
        int nColSaisie;
        long nLigne;
        unsigned nFlags;
        long nAttendu;
    };
    const STCas cas[] = {
        // Both states skipped, in the focused column.
        {true, 1, -1, 0x16, 0},
        {true, 1, 0, 0x16, 4},
        {true, 0, 0, 0x16, 3},
        {true, 0, 3, 0x16, 5},
        {true, 1, 5, 0x16, -1},
        {true, 1, 5, 0x06, -1},
        // Greyed only: the not-selectable cell stops the walk, the hidden row not.
        {true, 1, 0, 0x12, 3},
        // 0x20 keeps the hidden rows.
        {true, 1, 0, 0x32, 2},
        {true, 1, 1, 0x30, 2},
        // No state: hidden rows skipped, greyed ones not.
        {true, 1, 1, 0x10, 3},
        {true, 1, 0, 0x00, 1},
        {true, 1, 5, 0x10, -1},
        {true, 1, 5, 0x00, 6},
        // A start before the rows walks from -1.
        {true, 1, -5, 0x00, 0},
        {true, 1, -5, 0x16, 0},
        // Backwards.
        {false, 1, 5, 0x16, 4},
        {false, 1, 4, 0x16, 0},
        {false, 1, 0, 0x16, -1},
        {false, 1, 99, 0x06, 5},
        // A start past the end walks back from the row count.
        {false, 1, 11, 0x00, 5},
        {false, 1, 11, 0x10, 5},
        {false, 1, 7, 0x30, 5},
        {false, 1, 3, 0x10, 1},
        {false, 1, 3, 0x30, 1},
        {false, 1, 1, 0x00, 0},
        {false, 1, 0, 0x00, -1},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.bAvant ? "next" : "previous") << " col " << c.nColSaisie << " from "
                                        << c.nLigne << " flags 0x" << std::hex << c.nFlags);
        p->ForceColonneEnSaisie(c.nColSaisie);
        p->SetLigneFocus(c.nLigne >= 0 && c.nLigne < 6 ? c.nLigne : 0);
        const long n = c.bAvant ? p->_vnGetNumLigneVisibleSuivante(c.nLigne, c.nFlags)
                                : p->_vnGetNumLigneVisiblePrecedente(c.nLigne, c.nFlags);
        EXPECT_EQ(n, c.nAttendu);
    }
    p->ForceColonneEnSaisie(-1);

    // The list's focus moves walk with the table's rule: searching for
    // selectable rows (0xC0 gives the walk 6) steps over rows 1 and 2;
    // with no column focused only the rows' states count, so row 3 stops it.
    p->SetDimentionInt_NoWindowCall(200, 400);
    p->SetLigneFocus(0);
    p->FocusVaSuivant(0xC0, 0);
    EXPECT_EQ(p->nGetLigneFocus(), 3);
    p->FocusVaPrecedent(0xC0);
    EXPECT_EQ(p->nGetLigneFocus(), 0);
    p->FocusVaSuivant(0, 0);
    EXPECT_EQ(p->nGetLigneFocus(), 1) << "a plain move stops on the greyed row";
}

// Without states, hidden or collapsed rows the table walks as the list does.
TEST(ChampTableDessin, LignesVisiblesCommeLaListe) {
    PDessin p = pTableDessin(2, {L"a\tb", L"c\td", L"e\tf", L"g\th"});
    const long nNb = 4;
    for (unsigned nFlags : {0x0u, 0x1u, 0x2u, 0x4u, 0x6u, 0x10u, 0x11u, 0x16u, 0x30u}) {
        for (long n = -1; n <= nNb; ++n) {
            SCOPED_TRACE(testing::Message() << "from " << n << " flags 0x" << std::hex << nFlags);
            // Past the end the list steps on where the table answers -1.
            if (n + 1 < nNb || (nFlags & 6) != 0 || !(nFlags & 0x10))
                EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(n, nFlags),
                          p->CChampListe::_vnGetNumLigneVisibleSuivante(n, nFlags));
            if (n >= 0)
                EXPECT_EQ(p->_vnGetNumLigneVisiblePrecedente(n, nFlags),
                          p->CChampListe::_vnGetNumLigneVisiblePrecedente(n, nFlags));
        }
    }
}

// With hidden rows (the last ones among them) and greyed rows, the table
// and the list agree where both skip the same rows: the list's flags 2 and
// 4 skip every row that cannot be shown or chosen, the table's skip the
// greyed or not-selectable ones, and hidden ones, so with hidden rows alone
// all three agree, and with a greyed row too, 6.
TEST(ChampTableDessin, LignesVisiblesCommeLaListeAvecLignesMasquees) {
    struct STFixture {
        const char* pszNom;
        bool bGrise;
        std::vector<unsigned> tabFlags;
    };
    const STFixture fixtures[] = {
        {"hidden rows", false, {0x2u, 0x4u, 0x6u, 0x12u, 0x14u, 0x16u}},
        {"hidden and greyed rows", true, {0x6u, 0x16u}},
    };
    for (const STFixture& f : fixtures) {
        // 0 plain, 1 hidden, 2 greyed or plain, 3 plain, 4 and 5 hidden.
        PDessin p = pTableDessin(2, {L"a\tb", L"c\td", L"e\tf", L"g\th", L"i\tj", L"k\tl"});
        for (long n : {1L, 4L, 5L}) p->SetLigneFlags(n, 0x200);
        if (f.bGrise) p->SetLigneFlags(2, CChampTable::LIGNE_GRISEE);
        const long nNb = 6;
        for (unsigned nFlags : f.tabFlags) {
            for (long n = -1; n <= nNb; ++n) {
                SCOPED_TRACE(testing::Message() << f.pszNom << ": from " << n << " flags 0x" << std::hex << nFlags);
                EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(n, nFlags),
                          p->CChampListe::_vnGetNumLigneVisibleSuivante(n, nFlags));
                EXPECT_EQ(p->_vnGetNumLigneVisiblePrecedente(n, nFlags),
                          p->CChampListe::_vnGetNumLigneVisiblePrecedente(n, nFlags));
            }
        }
    }
}

// A walk with neither state flags nor 0x10 that steps over the hidden last
// rows answers -1, not the row count: the list's moves that test only for
// a row >= 0 (the first row, the page-up fallback) never give the focus
// past the end.
TEST(ChampTableDessin, LignesMasqueesEnFinSansFlag10) {
    PDessin p = pTableDessin(1, {L"a", L"b", L"c"});
    for (long n : {0L, 1L, 2L}) p->SetLigneFlags(n, 0x200);
    EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(-1, 0), -1);
    EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(2, 0), 3) << "a plain step, nothing skipped: the list's answer";
    p->SetDimentionInt_NoWindowCall(200, 400);
    p->FocusVaPremier(0);
    EXPECT_LT(p->nGetLigneFocus(), 3);
    p->SetLigneFlags(0, 0);
    p->FocusVaPremier(0);
    EXPECT_EQ(p->nGetLigneFocus(), 0);
    EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(0, 0), -1) << "rows 1 and 2 skipped to the end";
}

// Framing graphic strings in the shown rows of a column.
TEST(ChampTableDessin, CadrageVisible) {
    const std::wstring sCadre = std::wstring(1, wchar_t(27)) + L"Cx";
    PDessin p = pTableDessin(2, {L"a\tb", L"c\td"});
    p->SetDimentionInt_NoWindowCall(200, 100);
    CColonneDeTable* pclCol0 = p->pclGetColonneByCreateOrder(0);
    CColonneDeTable* pclCol1 = p->pclGetColonneByCreateOrder(1);
    EXPECT_FALSE(p->bColAvecgCadrageVisible(pclCol1));
    p->SetPropValeurCellule(1, 1, Texte(sCadre.c_str()));
    EXPECT_TRUE(p->bColAvecgCadrageVisible(pclCol1));
    EXPECT_FALSE(p->bColAvecgCadrageVisible(pclCol0));
    // A hidden row shows nothing.
    p->SetLigneFlags(1, 0x200);
    EXPECT_FALSE(p->bColAvecgCadrageVisible(pclCol1));
    EXPECT_FALSE(p->bColAvecgCadrageVisible(nullptr));
}

// The title frame follows the mouse state column by column.
TEST(ChampTableDessin, EtatCadreTitreSelonSouris) {
    PDessin p = pTableDessin(2, {});
    CadreTitreColonne cl;
    struct STCas {
        int nEtat, nColAction, nColSurvol, nCol, nStyleVu;
    };
    const STCas cas[] = {
        {3, 0, -1, 0, 19}, {3, 0, -1, 1, 18}, {4, 1, -1, 1, 19}, {10, -1, 1, 1, 20}, {10, -1, 1, 0, 18}, {0, 0, 0, 0, 18},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nEtat << " column " << c.nCol);
        cl.SetStyle(static_cast<STYLE_CADRE>(18));
        p->ChangeEtatAction(c.nEtat);
        p->_DebuteActionTitre(c.nEtat == 4 ? 4 : 3, c.nColAction);
        p->SetColonneTitreSurvol(c.nColSurvol);
        p->_MAJEtatCadreTitre(cl, c.nCol, false);
        EXPECT_EQ(static_cast<int>(cl.eGetStyle()), c.nStyleVu);
    }
}

// A merged title split at tabs: one segment per column from this one on.
class ChampTableDessinPeintre : public kvessai::CFixturePeintre {};

TEST_F(ChampTableDessinPeintre, TitreFusionneParTabulations) {
    PDessin p = pTableDessin(2, {});
    p->SetDimentionInt_NoWindowCall(300, 100);
    for (int i = 0; i < 2; ++i) p->pclGetColonneByCreateOrder(i)->SetLargeurColEcr(100);
    CadreTitreColonne cl;
    cl.SetStyle(CADRE_AUCUN);
    cl.SetRect(tagRECT{0, 0, 200, 20});
    auto journal = [&](int nCol, const wchar_t* psz) {
        return sJournalDessin(300, 40, [&](CInfoDessin& c) {
            p->_DessinTiteColFusionneSelonTabulation(cl, c, psz, nCol, false);
        });
    };
    std::string s = journal(0, L"Haut\r\nUnA\tDeuxB\tTroisC");
    EXPECT_NE(s.find("Haut"), std::string::npos) << s;
    EXPECT_NE(s.find("UnA"), std::string::npos) << s;
    EXPECT_NE(s.find("DeuxB"), std::string::npos) << s;
    // No third column: the walk stops.
    EXPECT_EQ(s.find("TroisC"), std::string::npos) << s;
    // From the last column: its segment only; no line break, no frame text.
    s = journal(1, L"UnA\tDeuxB");
    EXPECT_NE(s.find("UnA"), std::string::npos) << s;
    EXPECT_EQ(s.find("DeuxB"), std::string::npos) << s;
}

}  // namespace essai_table_dessin
