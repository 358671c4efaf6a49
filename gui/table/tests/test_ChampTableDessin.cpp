// The table's drawing decisions: which caption draws a cell (rows,
// alternate rows, column, own style, selection, a mask's value colour), the
// selection band past the columns outside it, the image cache's bounds, the
// plus and minus buttons and the title frame's state.
#include <gtest/gtest.h>

#include <cstdint>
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
    // No default drawer of its own: the rows' captions stay the cells'.
    EXPECT_EQ(p->pclGetDefaultLibDrawer(0), nullptr);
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
