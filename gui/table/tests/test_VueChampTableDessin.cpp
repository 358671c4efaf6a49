// The table view's client area on the painter stand-in: golden call logs of
// the recording back end (tests/dessin/*.log, reviewed by hand: each shows
// the drawing order and geometry of rows, cells, banners, grid lines and
// the empty-line area) and one raster golden of the whole client area
// (tests/dessin/client.png, made by tests/dessin/make_client_png.py from
// the geometry alone), compared within 2 per channel. KV_GOLDEN_ECRIT=1
// rewrites the call logs for review.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <cwchar>
#include <tuple>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/abi/IImagePNT.h"
#include "gui/draw/ImagePourProp.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/VueChampTable.h"

namespace essai_vue_table_dessin {

using namespace kvtableessai;

const std::string sDossier() {
    const std::string s = __FILE__;
    return s.substr(0, s.rfind('/')) + "/dessin/";
}

// A table whose first column may be fixed at the left and whose collapsed
// rows keep a height of their own.
class CTableVue : public CTableEssai {
public:
    bool vbColonneFixeeAGauche(int nCol) override { return nCol == m_nColFixe; }
    int vnGetHauteurLigneRepliee(long) override { return m_nHauteurRepliee; }
    int m_nColFixe = -1;
    int m_nHauteurRepliee = 6;
};

struct LacheVue {
    void operator()(CTableVue* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PVue = std::unique_ptr<CTableVue, LacheVue>;

constexpr uint32_t PAIR = 0xF0F0F0, IMPAIR = 0xE0E0E0, SEL_FOND = 0x804020, SEL_TEXTE = 0xFFFFFF;
constexpr uint32_t SEP_H = 0x0000C0, SEP_V = 0x00C000, FOND = 0xC0C0C0;

// Three columns 40, 50 and 60 wide on a client of 170 x 100; rows 18 + 1
// (the horizontal separator); row colours, grid lines, plain banners.
PVue pTableVue(std::initializer_list<const wchar_t*> lignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PVue p(new CTableVue());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    const int anLargeur[3] = {40, 50, 60};
    for (int i = 0; i < 3; ++i) {
        const std::wstring sNom = L"C" + std::to_wstring(i);
        CColonneDeTable* pcl = p->ColonneAjoute(sNom.c_str(), 2);
        EXPECT_NE(pcl, nullptr);
        if (pcl) pcl->SetLargeurColEcr(anLargeur[i]);
    }
    for (const wchar_t* psz : lignes) p->xnTableAjoute_55(psz, 0x80);
    p->SetDimention_NoWindowCall(170, 100);
    p->SetDimentionInt_NoWindowCall(170, 100);
    auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    EXPECT_NE(s, nullptr);
    if (!s) return p;
    s->clGetLibellePair().SetCouleurFond(CCouleur(PAIR));
    s->clGetLibelleImpair().SetCouleurFond(CCouleur(IMPAIR));
    s->clGetLibelleLigneSelect().SetCouleurFond(CCouleur(SEL_FOND));
    s->clGetLibelleLigneSelect().SetCouleur(CCouleur(SEL_TEXTE));
    s->SetCouleurSepararteur(CCouleur(SEP_H), CCouleur(SEP_V));
    s->SetOption(1, 0, 1, 1, 1, 0);  // horizontal and vertical lines
    s->clGetBandeauSelection().SetStyle(CADRE_AUCUN);
    s->clGetBandeauSurvol().SetStyle(CADRE_AUCUN);
    p->vSetPropCouleurFond(FOND);
    return p;
}

class VueTableDessin : public kvessai::CFixturePeintre {
protected:
    // The journal of one client paint of the table's view.
    static std::string sJournal(CChampTable& clTable, int w = 170, int h = 100) {
        CVueChampTable clVue(&clTable);
        return sJournalDessin(w, h, [&](CInfoDessin& d) { clVue.vDessinClientAt(d); });
    }
    // The journal against its golden log (written instead with KV_GOLDEN_ECRIT=1).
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

// Three columns by four rows, grid lines, row 1 selected by its drawer (the
// banner frame is not a nine-image: no banner), the empty area below.
TEST_F(VueTableDessin, GrilleEtSelection) {
    PVue p = pTableVue({L"a\tb\tc", L"d\te\tf", L"g\th\ti", L"j\tk\tl"});
    p->ListeSelect(1);
    Compare("grille_selection", sJournal(*p));
}

// A nine-image selection frame draws the banner over the row, the selected
// cells transparent over it.
TEST_F(VueTableDessin, Bandeau9Images) {
    PVue p = pTableVue({L"a\tb\tc", L"d\te\tf"});
    dynamic_cast<CStyleTable*>(p->pclGetStyle())->clGetBandeauSelection().SetStyle(CADRE_9IMAGES);
    p->ListeSelect(0);
    Compare("bandeau_9images", sJournal(*p));
}

// Column 0 fixed at the left, the columns (190) wider than the client
// (170) scrolled by 15: column 0 stays at x 0, the others move left under a
// clip right of it.
TEST_F(VueTableDessin, ColonneFixeDefilee) {
    PVue p = pTableVue({L"a\tb\tc", L"d\te\tf"});
    p->pclGetColonneByCreateOrder(2)->SetLargeurColEcr(100);
    p->m_nColFixe = 0;
    p->SetDecalageHTable(15);
    ASSERT_EQ(p->nGetDecalageH(), 15);
    Compare("colonne_fixe", sJournal(*p));
}

// Row 1 collapsed: only the area right of the columns is erased over its
// collapsed height; row 2 follows it.
TEST_F(VueTableDessin, LigneRepliee) {
    PVue p = pTableVue({L"a\tb\tc", L"d\te\tf", L"g\th\ti"});
    p->ActiveFlagsLigne();
    p->SetLigneFlags(1, STElemListe::REPLIEE);
    ASSERT_TRUE(p->bLigneEstRepliee(1));
    Compare("ligne_repliee", sJournal(*p));
}

// An empty table without automatic entry: the empty-line area only, filled
// with the background colour, or pseudo-rows -1, -2 ... when the style asks.
TEST_F(VueTableDessin, TableVide) {
    PVue p = pTableVue({});
    Compare("vide_fond", sJournal(*p, 170, 40));
    dynamic_cast<CStyleTable*>(p->pclGetStyle())->SetDessineLigneVide(1);
    Compare("vide_pseudo_lignes", sJournal(*p, 170, 40));
}

// 0xFF000000 behaves as no colour: no horizontal line colour falls back on
// the background colour; with none either, no line; rows without colours
// erase nothing right of the columns.
TEST_F(VueTableDessin, CouleurAucune) {
    PVue p = pTableVue({L"a\tb\tc"});
    auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    s->SetCouleurSepararteur(CCouleur(0xFF000000u), CCouleur(0xFF000000u));
    s->clGetLibellePair().SetCouleurFond(CCouleur(0xFF000000u));
    s->clGetLibelleImpair().SetCouleurFond(CCouleur(0xFF000000u));
    const std::string sAvecFond = sJournal(*p, 170, 19);
    p->vSetPropCouleurFond(0xFF000000u);
    const std::string sSansFond = sJournal(*p, 170, 19);
    Compare("couleur_aucune_fond", sAvecFond);
    Compare("couleur_aucune", sSansFond);
    EXPECT_EQ(sSansFond.find("DessineLigne"), std::string::npos) << sSansFond;
}

// A paint asked while a paint runs is ignored.
TEST_F(VueTableDessin, PeintureImbriquee) {
    PVue p = pTableVue({L"a\tb\tc"});
    class CVueRecursive : public CVueChampTable {
    public:
        using CVueChampTable::CVueChampTable;
        void vAfficheLigne(long nLigne, CInfoDessin& d, int x, int y, int n) override {
            ++m_nLignes;
            if (m_nLignes == 1) vDessinClientAt(d);
            CVueChampTable::vAfficheLigne(nLigne, d, x, y, n);
        }
        int m_nLignes = 0;
    } clVue(p.get());
    sJournalDessin(170, 19, [&](CInfoDessin& d) { clVue.vDessinClientAt(d); });
    EXPECT_EQ(clVue.m_nLignes, 1);
    EXPECT_FALSE(clVue.bDessinEnCours());
}

// Every clip the paint takes lies inside a saved state that it gives
// back: true when the journal's SauveEtat / RestaureEtat are balanced and
// no ClipRectangle stands outside them.
bool bClipsRendus(const std::string& sJournal) {
    std::istringstream ss(sJournal);
    std::string s;
    int nNiveau = 0;
    while (std::getline(ss, s)) {
        if (s.rfind("SauveEtat", 0) == 0) ++nNiveau;
        if (s.rfind("RestaureEtat", 0) == 0 && --nNiveau < 0) return false;
        if (s.rfind("ClipRectangle", 0) == 0 && nNiveau == 0) return false;
    }
    return nNiveau == 0;
}

// A context without row clips (flag 0x10) and the rotated pass: the clip
// that the horizontal scroll takes for one row is given back after it, so
// the next row's fixed column is not clipped away.
TEST_F(VueTableDessin, ClipDuDefilementRenduParLigne) {
    PVue p = pTableVue({L"a\tb\tc", L"d\te\tf"});
    p->pclGetColonneByCreateOrder(2)->SetLargeurColEcr(100);
    p->m_nColFixe = 0;
    p->SetDecalageHTable(15);
    CVueChampTable clVue(p.get());
    const std::string sSansClipLigne = sJournalDessin(170, 100, [&](CInfoDessin& d) {
        d.SetFlags(d.dwGetFlags() | 0x10);
        clVue.vDessinClientAt(d);
    });
    EXPECT_TRUE(bClipsRendus(sSansClipLigne)) << sSansClipLigne;
    p->SetModeRotation90(true);
    const std::string sRotation = sJournal(*p);
    EXPECT_TRUE(bClipsRendus(sRotation)) << sRotation;
}

// Rotated by 90 degrees: each row is a column of the client area, its
// cells stacked downwards, the grid lines exchanged; row 1 selected.
TEST_F(VueTableDessin, Rotation90) {
    PVue p = pTableVue({L"a\tb\tc", L"d\te\tf"});
    p->SetModeRotation90(true);
    p->ListeSelect(1);
    Compare("rotation90", sJournal(*p));
}

// A cell style hatching its background (mode 102: vertical hatches, style
// 1) in the column's colour, under the value.
// Disabled: a column gets no cell style of its own in this fixture yet.
TEST_F(VueTableDessin, DISABLED_FondHachure) {
    PVue p = pTableVue({L"a\tb\tc"});
    CStyleCellule* pclStyle = p->pclGetColonneByCreateOrder(1)->pclGetLibDrawer();
    ASSERT_NE(pclStyle, nullptr);
    pclStyle->SetModeDessin(102);
    pclStyle->SetCouleurFond(CCouleur(0x3060A0));
    const std::string s = sJournal(*p, 170, 19);
    EXPECT_NE(s.find("#a06030ff"), std::string::npos) << s;
    Compare("fond_hachure", s);
}

// Totals in the client area below the rows: the default cell background,
// a line above and below, one row per shown operation (here the count of
// column 0 and the count of column 2), each value in its column's display
// text.
TEST_F(VueTableDessin, TotauxDansLaZoneCliente) {
    PVue p = pTableVue({L"a\tb\tc", L"d\t\tf", L"\th\t"});
    p->pclGetColonneByCreateOrder(0)->SetOperationAutomatique(1, true);
    p->pclGetColonneByCreateOrder(2)->SetOperationAutomatique(1, true);
    p->SetOperationAutomatique(true);
    p->SetPosOperationAutomatiqueSousTable(false);
    ASSERT_TRUE(p->bDessinTotauxAutomatique());
    ASSERT_FALSE(p->bTotauxDansZoneNC());
    const std::string s = sJournal(*p);
    EXPECT_NE(s.find("\"2\""), std::string::npos) << s;
    // Column 1 takes no part in the count: its total has no type and its
    // cell is drawn empty (background and line, no text).
    const CAny* pclSansType = p->clGetTotaux().clGetOperation(1).pclGetValeur(1);
    ASSERT_NE(pclSansType, nullptr);
    EXPECT_EQ(pclSansType->nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_NE(s.find("RemplitRectangle B:0,#f0f0f0ff P:- 40,58,50,18\nDessineLigne"), std::string::npos) << s;
    Compare("totaux_client", s);
}

// The totals draw themselves: each total written with its operation's
// mask (the sum widens the column's "999 999,99"), the label beside the
// values in the first column; placed in the frame's band, the same totals
// are painted by the non-client pass and no longer by the client pass.
TEST_F(VueTableDessin, TotauxMasquesLibelleEtBandeDuCadre) {
    PVue p = pTableVue({});
    auto* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(1)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisie->vSetklType(ANYTYPE_KLR8);
    pclSaisie->SetMasqueAffichageDirect(L"999 999,99");
    for (const wchar_t* psz : {L"a\t1234.5\tc", L"d\t1000\tf"}) p->xnTableAjoute_55(psz, 0x80);
    p->pclGetColonneByCreateOrder(1)->SetOperationAutomatique(0, true);
    p->SetOperationAutomatique(true);
    p->SetPosOperationAutomatiqueSousTable(false);
    p->clGetTotaux().clGetOperation(0).SetLibelle(L"Total");
    ASSERT_TRUE(p->bDessinTotauxAutomatique());
    std::string s = sJournal(*p);
    EXPECT_NE(s.find("234,50\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"Total\""), std::string::npos) << s;

    p->SetPosOperationAutomatiqueSousTable(true);
    ASSERT_TRUE(p->bTotauxDansZoneNC());
    s = sJournal(*p);
    EXPECT_EQ(s.find("234,50"), std::string::npos) << s;
    CVueChampTable clVue(p.get());
    s = sJournalDessin(170, 100, [&](CInfoDessin& d) { clVue.vDessinNonClient(d); });
    EXPECT_NE(s.find("234,50\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"Total\""), std::string::npos) << s;
}

// A table shown in a running window, grouped by column 0 ("a" rows 0 to 4,
// "b" rows 5 to 14), the header 10 high pinned at the top, no footer.
class CTableVueRupture : public CTableVue {
public:
    bool bModeEdition() override { return false; }
    bool bAscenceurVPresentEtVisible() override { return m_bAscV; }
    bool m_bAscV = true;
};
constexpr uint32_t FOND_RUPTURE = 0x3366CC;

// A table of three text columns (40, 50 and 60 wide) in 170 x 100 with
// these rows, even and odd row colours and both grid lines, for the break
// tests; TermineTableRuptures lays it out once its breaks are set.
template <class T>
std::unique_ptr<T, LacheVue> pTableTroisColonnes(const std::vector<std::wstring>& lignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<T, LacheVue> p(new T());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (int i = 0; i < 3; ++i) {
        CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
        if (pcl) pcl->SetLargeurColEcr(40 + 10 * i);
    }
    for (const std::wstring& s : lignes) p->xnTableAjoute_55(s.c_str(), 0x80);
    p->SetDimention_NoWindowCall(170, 100);
    p->SetDimentionInt_NoWindowCall(170, 100);
    if (auto* s = dynamic_cast<CStyleTable*>(p->pclGetStyle())) {
        s->clGetLibellePair().SetCouleurFond(CCouleur(PAIR));
        s->clGetLibelleImpair().SetCouleurFond(CCouleur(IMPAIR));
        s->SetCouleurSepararteur(CCouleur(SEP_H), CCouleur(SEP_V));
        s->SetOption(1, 0, 1, 1, 1, 0);
    }
    return p;
}
template <class T>
void TermineTableRuptures(T& cl) {
    cl.vSetPropCouleurFond(FOND);
    cl._InitLayout();
    cl._InitScrollView();
    cl._UpdateSCrollView(STModifChamp{});
    cl.bSynchroniseLayout(false);
}

std::unique_ptr<CTableVueRupture, LacheVue> pTableRuptureEpinglee() {
    std::vector<std::wstring> lignes;
    for (int i = 0; i < 15; ++i) lignes.push_back(i < 5 ? L"a\tx\ty" : L"b\tx\ty");
    auto p = pTableTroisColonnes<CTableVueRupture>(lignes);
    CBlocRuptureZR* pclBloc = p->pclAjouteRupture(0);
    pclBloc->clGetHaut().SetHauteurAPI(10);
    pclBloc->clGetHaut().SetHautToujoursVisible(true);
    // The plain frame a table gives its break parts, in the header's colour.
    CCadreLibelle clCadre;
    clCadre.SetPresenceLibelle(0);
    pclBloc->clGetHaut().SetCadrePartie(clCadre);
    pclBloc->clGetHaut().SetCouleurFond(CCouleur(FOND_RUPTURE));
    pclBloc->SetBasVisible(false);
    TermineTableRuptures(*p);
    return p;
}

// Scrolled to row 2, inside the first group: the pinned header's rectangle
// is taken out of the clip before the rows are drawn (the rows above y 10
// leave it alone), the clip is given back, and the header, composed off
// screen, is drawn whole over the top of the client area (image mode 12).
TEST_F(VueTableDessin, HautDeRuptureEpingle) {
    auto p = pTableRuptureEpinglee();
    ASSERT_TRUE(p->vbAvecRupture());
    p->AscenceurVaposAbsoluePixel(29 + 19, 0);
    ASSERT_EQ(p->nGetPosPremierVisible(), 2);
    const auto tab = p->_tabVisiteHautRuptureToujourVisible(0);
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0].nLigne, 0);
    EXPECT_EQ(tab[0].rc.top, 0);
    EXPECT_EQ(tab[0].rc.bottom, 10);
    const std::string s = sJournal(*p);
    EXPECT_TRUE(bClipsRendus(s)) << s;
    const size_t nExclu = s.find("ClipRectangle 0,0,170,10 1");
    const size_t nPremiereCellule = s.find("\"a\"");
    const size_t nFondRupture = s.find("DessineImage I:170x10 S:12,1 0,0,170,10");
    ASSERT_NE(nExclu, std::string::npos) << s;
    ASSERT_NE(nPremiereCellule, std::string::npos) << s;
    ASSERT_NE(nFondRupture, std::string::npos) << s;
    EXPECT_LT(nExclu, nPremiereCellule);
    EXPECT_GT(nFondRupture, s.rfind("RestaureEtat"));
    Compare("rupture_epinglee", s);

    // Row 4, the group's last, 12 pixels under the top: the next group's
    // header (row 5 at y 7) pushes the pinned one up by 3, and the clip
    // follows it.
    p->AscenceurVaposAbsoluePixel(29 + 3 * 19 + 12, 0);
    ASSERT_EQ(p->nGetPosPremierVisible(), 4);
    const std::string sPousse = sJournal(*p);
    EXPECT_NE(sPousse.find("ClipRectangle 0,-3,170,10 1"), std::string::npos) << sPousse;
    EXPECT_TRUE(bClipsRendus(sPousse)) << sPousse;
}

// A row brought to the top inside a group would lie under the pinned
// header: the table scrolls back by the overlap so that the row shows
// right below it. Not for a row that opens the group (its header is in
// place), nor without a vertical scroll bar. Rows are 19 high, 29 with
// the header.
TEST_F(VueTableDessin, DefilementSousLeHautEpingle) {
    auto p = pTableRuptureEpinglee();
    struct STCas {
        long nLigne;
        bool bAscV;
        double dPos;
    };
    for (const STCas& c : {STCas{2, true, 29 + 19 - 10}, STCas{1, true, 29 - 10}, STCas{5, true, 29 + 4 * 19},
                           STCas{7, true, 2 * 29 + 5 * 19 - 10}, STCas{2, false, 29 + 19}}) {
        p->m_bAscV = c.bAscV;
        p->AscenceurVaposAbsoluePixel(0, 0);
        p->ListePosition(c.nLigne);
        EXPECT_DOUBLE_EQ(p->dGetPosPremierVisiblePixel(), c.dPos) << c.nLigne << " " << c.bAscV;
        if (c.bAscV && c.nLigne != 5) EXPECT_EQ(p->_nGetYBlocRuptureLigne(c.nLigne), 10) << c.nLigne;
    }
    // The move that brings a row above the first visible one into view
    // (keyboard and selection moves) goes the same way.
    p->m_bAscV = true;
    p->AscenceurVaposAbsoluePixel(2 * 29 + 6 * 19, 0);
    ASSERT_EQ(p->nGetPosPremierVisible(), 8);
    p->vMontreElement(6, 0);
    EXPECT_DOUBLE_EQ(p->dGetPosPremierVisiblePixel(), 2 * 29 + 4 * 19 - 10);
    EXPECT_EQ(p->_nGetYBlocRuptureLigne(6), 10);
}

// The pinned header on the raster back end: its background, composed off
// screen, shows over the top of the client area, the rows below it.
TEST_F(VueTableDessin, HautDeRuptureEpingleRaster) {
    auto p = pTableRuptureEpinglee();
    p->AscenceurVaposAbsoluePixel(29 + 19, 0);
    ASSERT_EQ(p->nGetPosPremierVisible(), 2);
    m_api.pfnSetRendu(0);
    QImage image(170, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        CInfoDessin clInfo(&image);
        ASSERT_NE(clInfo.piGetPeintreNoRef(nullptr), nullptr);
        CVueChampTable clVue(p.get());
        clVue.vDessinClientAt(clInfo);
    }
    const QImage obtenu = image.convertToFormat(QImage::Format_ARGB32);
    for (const QPoint& pt : {QPoint(5, 2), QPoint(160, 8)}) {
        const QRgb c = obtenu.pixel(pt);
        EXPECT_EQ(qRed(c), 0xCC) << pt.x() << "," << pt.y();
        EXPECT_EQ(qGreen(c), 0x66) << pt.x() << "," << pt.y();
        EXPECT_EQ(qBlue(c), 0x33) << pt.x() << "," << pt.y();
    }
    // Below it, row 2's cells (an even row).
    EXPECT_EQ(obtenu.pixel(20, 12) & 0xFFFFFF, PAIR);
}

// Two break levels (column 0, then column 1), headers 10 and 8 high, a
// level-0 footer 6 high, none pinned; collapsed rows keep the table's own
// collapsed height (their shown breaks).
class CTableVueDeuxRuptures : public CTableVueRupture {
public:
    int vnGetHauteurLigneRepliee(long n) override { return CChampTable::vnGetHauteurLigneRepliee(n); }
};
constexpr uint32_t FOND_RUPTURE_1 = 0x22AA44, FOND_BAS_0 = 0x5511EE;

template <class T = CTableVueDeuxRuptures>
std::unique_ptr<T, LacheVue> pTableDeuxRuptures(std::initializer_list<const wchar_t*> lignes) {
    auto p = pTableTroisColonnes<T>(std::vector<std::wstring>(lignes.begin(), lignes.end()));
    CCadreLibelle clCadre;
    clCadre.SetPresenceLibelle(0);
    CBlocRuptureZR* pcl0 = p->pclAjouteRupture(0);
    CBlocRuptureZR* pcl1 = p->pclAjouteRupture(1);
    pcl0->clGetHaut().SetHauteurAPI(10);
    pcl0->clGetHaut().SetCadrePartie(clCadre);
    pcl0->clGetHaut().SetCouleurFond(CCouleur(FOND_RUPTURE));
    pcl0->clGetBas().SetHauteurAPI(6);
    pcl0->clGetBas().SetCadrePartie(clCadre);
    pcl0->clGetBas().SetCouleurFond(CCouleur(FOND_BAS_0));
    pcl1->clGetHaut().SetHauteurAPI(8);
    pcl1->clGetHaut().SetCadrePartie(clCadre);
    pcl1->clGetHaut().SetCouleurFond(CCouleur(FOND_RUPTURE_1));
    pcl1->SetBasVisible(false);
    TermineTableRuptures(*p);
    return p;
}

// Each row draws its shown break parts, each composed off screen and drawn
// whole: the headers from the row's top down, the footer under its cells.
// Group "a" collapsed at level 0: its first row shows the level-0 header
// alone (the level-1 header lies below the collapsed level), its other
// rows take no room; row 3 then shows both headers, its cells and the
// footer.
TEST_F(VueTableDessin, RupturesDeLigneEtEnteteReplie) {
    auto p = pTableDeuxRuptures({L"a\tp\t1", L"a\tp\t2", L"a\tq\t3", L"b\tq\t4"});
    ASSERT_TRUE(p->vbAvecRupture());
    const std::string sOuvert = sJournal(*p);
    // Open: row 0 shows both headers, the cells at y 18; row 2 opens a new
    // level-1 group and closes group "a" (its footer under its cells).
    for (const char* psz : {"DessineImage I:170x10 S:12,1 0,0,170,10", "DessineImage I:170x8 S:12,1 0,10,170,8",
                            "DessineImage I:170x8 S:12,1 0,56,170,8", "DessineImage I:170x6 S:12,1 0,83,170,6"})
        EXPECT_NE(sOuvert.find(psz), std::string::npos) << psz << "\n" << sOuvert;
    EXPECT_NE(sOuvert.find("\"1\" 91,22"), std::string::npos) << sOuvert;
    EXPECT_TRUE(bClipsRendus(sOuvert)) << sOuvert;

    ASSERT_EQ(p->vnToggleEnrouleDeroule(0, 0), 1);
    ASSERT_EQ(p->nGetIndiceMinRuptureRepliee(0), 0);
    p->_UpdateSCrollView(STModifChamp{});
    p->bSynchroniseLayout(false);
    const std::string s = sJournal(*p);
    EXPECT_NE(s.find("DessineImage I:170x10 S:12,1 0,0,170,10"), std::string::npos) << s;
    EXPECT_EQ(s.find("DessineImage I:170x8 S:12,1 0,10,"), std::string::npos) << s;
    EXPECT_EQ(s.find("\"1\""), std::string::npos) << s;
    EXPECT_NE(s.find("DessineImage I:170x10 S:12,1 0,10,170,10"), std::string::npos) << s;
    EXPECT_NE(s.find("DessineImage I:170x8 S:12,1 0,20,170,8"), std::string::npos) << s;
    EXPECT_NE(s.find("DessineImage I:170x6 S:12,1 0,47,170,6"), std::string::npos) << s;
    EXPECT_TRUE(bClipsRendus(s)) << s;
    Compare("rupture_entete_repliee", s);

    // Collapsed at level 1 only: the group's first row shows both headers,
    // its last row (which closes group "a") the level-0 footer, above the
    // collapsed level, right under them.
    auto q = pTableDeuxRuptures({L"a\tp\t1", L"a\tp\t2", L"b\tq\t3"});
    ASSERT_EQ(q->vnToggleEnrouleDeroule(0, 1), 1);
    q->_UpdateSCrollView(STModifChamp{});
    q->bSynchroniseLayout(false);
    const std::string sNiveau1 = sJournal(*q);
    for (const char* psz : {"DessineImage I:170x10 S:12,1 0,0,170,10", "DessineImage I:170x8 S:12,1 0,10,170,8",
                            "DessineImage I:170x6 S:12,1 0,18,170,6", "DessineImage I:170x10 S:12,1 0,24,170,10",
                            "DessineImage I:170x6 S:12,1 0,61,170,6"})
        EXPECT_NE(sNiveau1.find(psz), std::string::npos) << psz << "\n" << sNiveau1;
    EXPECT_EQ(sNiveau1.find("\"1\""), std::string::npos) << sNiveau1;
    EXPECT_NE(sNiveau1.find("\"3\" 91,46"), std::string::npos) << sNiveau1;
}

// With the background-only flag the parts are filled in place, nothing
// composed off screen; on the raster back end the composed parts show
// their colours at their places.
TEST_F(VueTableDessin, RupturesFondSeulEtRaster) {
    auto p = pTableDeuxRuptures({L"a\tp\t1", L"b\tq\t2"});
    {
        CVueChampTable clVue(p.get());
        clVue.SetFondSeulRupture(true);
        const std::string s = sJournalDessin(170, 100, [&](CInfoDessin& d) { clVue.vDessinClientAt(d); });
        EXPECT_EQ(s.find("DessineImage"), std::string::npos) << s;
        EXPECT_NE(s.find("#cc6633ff"), std::string::npos) << s;
        EXPECT_NE(s.find("#44aa22ff"), std::string::npos) << s;
    }
    m_api.pfnSetRendu(0);
    QImage image(170, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        CInfoDessin clInfo(&image);
        CVueChampTable clVue(p.get());
        clVue.vDessinClientAt(clInfo);
    }
    const QImage obtenu = image.convertToFormat(QImage::Format_ARGB32);
    auto Rgb = [&](int x, int y) {
        const QRgb c = obtenu.pixel(x, y);
        return static_cast<uint32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
    };
    // Row 0: header 0 (0-9), header 1 (10-17), cells (18-36), footer 0
    // (37-42); row 1 from 43.
    EXPECT_EQ(Rgb(60, 4), FOND_RUPTURE);
    EXPECT_EQ(Rgb(60, 13), FOND_RUPTURE_1);
    EXPECT_EQ(Rgb(60, 25), PAIR);
    EXPECT_EQ(Rgb(60, 39), FOND_BAS_0);
    EXPECT_EQ(Rgb(60, 47), FOND_RUPTURE);
}

// The title row (non-client pass): the columns (40, 50, 150) scrolled by
// 45: column 0's title lies wholly left of the band and is not drawn,
// column 1's starts left of it under the band's clip, column 2's follows
// past the band's right edge.
TEST_F(VueTableDessin, TitreDefileHorsDuBandeau) {
    PVue p = pTableVue({L"a\tb\tc"});
    for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetTitre((L"T" + std::to_wstring(i)).c_str());
    p->pclGetColonneByCreateOrder(2)->SetLargeurColEcr(150);
    p->MAJHauteurTitre(0);
    p->_UpdateGeometryTableEx(0, 0, 0);
    const tagRECT rcTitre = p->rcGetBandeauTitre();
    ASSERT_GT(rcTitre.bottom, rcTitre.top);
    ASSERT_GT(rcTitre.right, rcTitre.left);
    p->SetDecalageHTable(45);
    ASSERT_EQ(p->nGetDecalageH(), 45);
    CVueChampTable clVue(p.get());
    const std::string s = sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue.DessineTitreColonneDC(d, -1); });
    EXPECT_EQ(s.find("\"T0\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"T1\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"T2\""), std::string::npos) << s;
    EXPECT_TRUE(bClipsRendus(s)) << s;
    Compare("titre_defile", s);
    // One column asked: only its title.
    const std::string sUn = sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue.DessineTitreColonneDC(d, 2); });
    EXPECT_EQ(sUn.find("\"T1\""), std::string::npos) << sUn;
    EXPECT_NE(sUn.find("\"T2\""), std::string::npos) << sUn;
    // A column's title override (its background) is merged into a copy of
    // the style's title frame for that title only: the style's frame keeps
    // its colour.
    CadreTitreColonne& clCadreStyle = dynamic_cast<CStyleTable*>(p->pclGetStyle())->clGetCadreTitreColonne();
    const uint32_t nFondStyle = clCadreStyle.clGetCouleurFond().nGetValeur();
    p->pclGetColonneByCreateOrder(2)->piGetSurchargeStyleColonne()->clGetTitre().SetCouleurFond(CCouleur(0x123456));
    ASSERT_NE(p->pclGetColonneByCreateOrder(2)->pclGetSurchargeStyleTitre(), nullptr);
    const std::string sSurcharge =
        sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue.DessineTitreColonneDC(d, -1); });
    const size_t nFond = sSurcharge.find("#563412ff");
    ASSERT_NE(nFond, std::string::npos) << sSurcharge;
    EXPECT_GT(nFond, sSurcharge.find("\"T1\"")) << sSurcharge;
    EXPECT_EQ(clCadreStyle.clGetCouleurFond().nGetValeur(), nFondStyle);
}

// The search states' pictures: 31978 to 31988 by the list, any other
// code 7892.
TEST(VueTableRecherche, ImageDeLEtatDeRecherche) {
    const std::pair<int, int> cas[] = {{31978, 7917}, {31979, 7892}, {31980, 7891}, {31981, 7892}, {31982, 7916},
                                       {31983, 7892}, {31984, 7892}, {31985, 7892}, {31986, 7915}, {31987, 7892},
                                       {31988, 7914}, {31977, 7892}, {31989, 7892}, {31990, 7892}, {0, 7892},
                                       {-1, 7892}};
    for (const auto& [nEtat, nImage] : cas) EXPECT_EQ(CVueChampTable::s_nImageEtatRecherche(nEtat), nImage) << nEtat;
}

// The search zone: the state's picture at the title band's left edge, 44
// wide and as high as the zone (image mode 2), and the clearing picture
// 7901 at the right edge of the search edit. Each picture is the module's
// own, told apart in the journal by its width (7892: 22 x 20, 7901:
// 16 x 16); a code outside 31978 to 31988 (31990) shows 7892.
TEST_F(VueTableDessin, ZoneRechercheImagesDuModule) {
    PVue p = pTableVue({L"a\tb\tc"});
    for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetTitre((L"T" + std::to_wstring(i)).c_str());
    p->MAJHauteurTitre(0);
    p->_UpdateGeometryTableEx(0, 0, 0);
    const int nGauche = p->rcGetBandeauTitre().left;
    CVueChampTable clVue(p.get());
    const tagRECT rcZone{0, 0, 170, 20}, rcSaisie{60, 0, 150, 20};
    const std::string s = sJournalDessin(
        200, 140, [&](CInfoDessin& d) { clVue._DessineZoneRecherche(d, 31990, rcZone, &rcSaisie); });
    const std::string sEtat = "DessineImage I:22x20 S:2,";
    ASSERT_NE(s.find(sEtat), std::string::npos) << s;
    EXPECT_NE(s.find(std::to_string(nGauche) + ",0,44,20", s.find(sEtat)), std::string::npos) << s;
    EXPECT_NE(s.find("DessineImage I:16x16 S:2,"), std::string::npos) << s;
    Compare("zone_recherche", s);
    // Every state's picture is found in the module (its own width), and
    // without a search edit only the state's picture is drawn.
    const std::pair<int, int> cas[] = {{31978, 26}, {31980, 24}, {31982, 28}, {31986, 30},
                                       {31988, 32}, {31979, 22}, {0, 22}};
    for (const auto& [nEtatCas, nLargeur] : cas) {
        const int nEtat = nEtatCas;
        const std::string sUn =
            sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue._DessineZoneRecherche(d, nEtat, rcZone, nullptr); });
        EXPECT_NE(sUn.find("DessineImage I:" + std::to_string(nLargeur) + "x20 S:2,"), std::string::npos)
            << nEtat << sUn;
        EXPECT_EQ(sUn.find("I:16x16"), std::string::npos) << nEtat << sUn;
    }
    // A zone without height draws nothing.
    const std::string sVide = sJournalDessin(
        200, 140, [&](CInfoDessin& d) { clVue._DessineZoneRecherche(d, 31990, tagRECT{0, 5, 170, 5}, &rcSaisie); });
    EXPECT_EQ(sVide.find("DessineImage"), std::string::npos) << sVide;
}

// The whole client area on the raster back end against a picture made from
// the geometry (empty cells: no text).
TEST_F(VueTableDessin, RasterClient) {
    PVue p = pTableVue({L"\t\t", L"\t\t", L"\t\t", L"\t\t"});
    p->ListeSelect(2);
    m_api.pfnSetRendu(0);
    QImage image(170, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        CInfoDessin clInfo(&image);
        ASSERT_NE(clInfo.piGetPeintreNoRef(nullptr), nullptr);
        CVueChampTable clVue(p.get());
        clVue.vDessinClientAt(clInfo);
    }
    QImage attendu(QString::fromStdString(sDossier() + "client.png"));
    ASSERT_FALSE(attendu.isNull());
    attendu = attendu.convertToFormat(QImage::Format_ARGB32);
    const QImage obtenu = image.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(obtenu.size(), attendu.size());
    int nEcarts = 0;
    for (int y = 0; y < obtenu.height(); ++y)
        for (int x = 0; x < obtenu.width(); ++x) {
            const QRgb a = obtenu.pixel(x, y), b = attendu.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                std::abs(qBlue(a) - qBlue(b)) > 2 || std::abs(qAlpha(a) - qAlpha(b)) > 2) {
                if (++nEcarts <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " got " << a << " expected " << b;
            }
        }
    EXPECT_EQ(nEcarts, 0);
    if (const char* psz = std::getenv("KV_GOLDEN_ECRIT"); psz && *psz == '1')
        obtenu.save(QString::fromStdString(sDossier() + "client_obtenu.png"));
}

// ---------------------------------------------------------------------------
// Collapse buttons, title colours, the pressed context-menu pictogram and
// the break backgrounds of a drawing support

// A picture w x h in two halves: the left one red (the first state), the
// right one green (the second); one reference for the caller.
IImagePNT* piImageDeuxEtats(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, x < w / 2 ? 0xFFFF0000u : 0xFF00FF00u);
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (pi && !pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0)) {
        pi->Release();
        pi = nullptr;
    }
    return pi;
}

// The break picture of the tables below ("plus32x16": 32 x 16, two states
// of 16 x 16), loaded by name through the windows' hook, put back after.
IImagePNT* piChargePlusMoins(CFenCommun*, const wchar_t* pszNom, int, int) {
    int w = 0, h = 0;
    if (std::swscanf(pszNom, L"plus%dx%d", &w, &h) != 2) return nullptr;
    return piImageDeuxEtats(w, h);
}
struct CCrochetImage {
    CImagePourProp::PFNCHARGEIMAGEPNT pfnAvant = CImagePourProp::ms_pfnChargeImagePNT;
    CCrochetImage() { CImagePourProp::ms_pfnChargeImagePNT = &piChargePlusMoins; }
    ~CCrochetImage() { CImagePourProp::ms_pfnChargeImagePNT = pfnAvant; }
};

// A view at a display scale of its own.
class CVueEchelle : public CVueChampTable {
public:
    CVueEchelle(CChampTable* p, int n) : CVueChampTable(p), m_nEchelle(n) {}
    int _vnGetEchelleAffichage() override { return m_nEchelle; }
    int m_nEchelle;
};

// The collapse button of a header: the break picture (never the detail
// rows' one) at the header's left, centred in its height, where a click
// finds it (GetRectBtnEnrouleAutoRupture); its first state (red) while the
// group is collapsed, its second (green) otherwise; at a scale of 150 the
// picture is drawn as one frame of its grid (mode 6), at 100 in its own
// mode (1).
TEST_F(VueTableDessin, BoutonPlusMoinsRepliEtEchelle) {
    CCrochetImage clCrochet;
    auto p = pTableDeuxRuptures({L"a\tp\t1", L"a\tp\t2", L"b\tq\t3"});
    auto* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(pclStyle, nullptr);
    pclStyle->SetNomImagePlusRupture(L"plus32x16");
    p->RechargeImage();
    ASSERT_NE(const_cast<CImagePourProp&>(p->stGetImagePlus().clImage).pclGetImagePNT(), nullptr);
    const tagRECT rcPartie{4, 2, 174, 22};
    tagRECT rcBouton{};
    p->GetRectBtnEnrouleAutoRupture(rcPartie, &rcBouton);
    EXPECT_EQ(rcBouton.left, 4);
    EXPECT_EQ(rcBouton.top, 4);
    EXPECT_EQ(rcBouton.right, 20);
    EXPECT_EQ(rcBouton.bottom, 20);

    CVueChampTable clVue(p.get());
    CVueEchelle clVue150(p.get(), 150);
    auto Journal = [&](CVueChampTable& v) {
        return sJournalDessin(180, 30, [&](CInfoDessin& d) { v._DessineBoutonPlusMoins(d, 0, true, 0, rcPartie); });
    };
    // On the raster back end: the state shown at the button's middle.
    auto Etat = [&](CVueChampTable& v) {
        m_api.pfnSetRendu(0);
        QImage image(180, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            CInfoDessin clInfo(&image);
            v._DessineBoutonPlusMoins(clInfo, 0, true, 0, rcPartie);
        }
        m_api.pfnSetRendu(-1);
        return image.convertToFormat(QImage::Format_ARGB32).pixel(12, 12) & 0xFFFFFFu;
    };
    const std::string sOuvert = Journal(clVue), sOuvert150 = Journal(clVue150);
    EXPECT_EQ(Etat(clVue), 0x00FF00u);
    EXPECT_EQ(Etat(clVue150), 0x00FF00u);
    ASSERT_EQ(p->vnToggleEnrouleDeroule(0, 0), 1);
    ASSERT_GT(p->bRuptEstReplie(0, 0), 0);
    const std::string sReplie = Journal(clVue), sReplie150 = Journal(clVue150);
    EXPECT_EQ(Etat(clVue), 0xFF0000u);
    EXPECT_EQ(Etat(clVue150), 0xFF0000u);
    EXPECT_EQ(sOuvert, sReplie);
    EXPECT_NE(sOuvert.find("DessineImage I:32x16 S:1,2 4,4,16,16"), std::string::npos) << sOuvert;
    EXPECT_NE(sReplie150.find("DessineImage I:32x16 S:6,2 4,4,16,16"), std::string::npos) << sReplie150;
    Compare("bouton_plus_moins", "# 100\n" + sReplie + "# 150\n" + sReplie150);
    // A footer, a level outside the table, a row outside it: no button.
    for (const auto& cas : {std::tuple{0, false, 0}, std::tuple{2, true, 0}, std::tuple{-1, true, 0},
                            std::tuple{0, true, 3}, std::tuple{0, true, -1}}) {
        const int nRupture = std::get<0>(cas), nLigne = std::get<2>(cas);
        const bool bHaut = std::get<1>(cas);
        const std::string sRien = sJournalDessin(
            180, 30, [&](CInfoDessin& d) { clVue._DessineBoutonPlusMoins(d, nRupture, bHaut, nLigne, rcPartie); });
        EXPECT_EQ(sRien.find("DessineImage"), std::string::npos) << nRupture << " " << nLigne << sRien;
    }
}

// A picture one pixel taller than its place is drawn one pixel taller
// under a clip to the place; two pixels taller it is drawn in the place
// as it is, unclipped.
TEST_F(VueTableDessin, PictoPlusMoinsUnPixelDeTrop) {
    PVue p = pTableVue({L"a\tb\tc"});
    CVueChampTable clVue(p.get());
    IImagePNT* pi17 = piImageDeuxEtats(32, 17);
    IImagePNT* pi18 = piImageDeuxEtats(32, 18);
    ASSERT_NE(pi17, nullptr);
    ASSERT_NE(pi18, nullptr);
    CStyleImage clStyle;
    const tagRECT rc{2, 3, 18, 19};
    const std::string s17 =
        sJournalDessin(40, 40, [&](CInfoDessin& d) { clVue.DessinPictoPlusMoins(d, pi17, clStyle, rc, true); });
    EXPECT_EQ(s17, "SauveEtat\nClipRectangle 2,3,16,16 2\nDessineImage I:32x17 S:1,2 2,3,16,17\nRestaureEtat\n");
    const std::string s18 =
        sJournalDessin(40, 40, [&](CInfoDessin& d) { clVue.DessinPictoPlusMoins(d, pi18, clStyle, rc, true); });
    EXPECT_EQ(s18, "DessineImage I:32x18 S:1,2 2,3,16,16\n");
    // A style with a grid of its own keeps it.
    clStyle.SetNbImageEtat(1, 2);
    const std::string sGrille =
        sJournalDessin(40, 40, [&](CInfoDessin& d) { clVue.DessinPictoPlusMoins(d, pi18, clStyle, rc, false); });
    EXPECT_EQ(sGrille, "DessineImage I:32x18 S:1,1 2,3,16,16\n");
    pi17->Release();
    pi18->Release();
}

// A table with titles T0 T1 T2 over the columns.
PVue pTableTitres() {
    PVue p = pTableVue({L"a\tb\tc"});
    for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetTitre((L"T" + std::to_wstring(i)).c_str());
    p->MAJHauteurTitre(0);
    p->_UpdateGeometryTableEx(0, 0, 0);
    return p;
}

// A column's own title colour is that title's text colour only; the
// others and the style's frame keep theirs. With its own title code page
// (Cyrillic) the frame's font takes that character set for the title and
// gets its own back.
TEST_F(VueTableDessin, TitreCouleurEtAlphabetPropres) {
    PVue p = pTableTitres();
    CColonneDeTable* pclCol = p->pclGetColonneByCreateOrder(1);
    CAny clCouleur;
    SetCAnyEntier(&clCouleur, 0x2040C0);
    pclCol->xSet_PropCouleurTitre(clCouleur, nullptr);
    CAny clAlphabet;
    SetCAnyEntier(&clAlphabet, 204);
    pclCol->xSet_PropPoliceAlphabet(clAlphabet, nullptr);
    ASSERT_EQ(pclCol->nGetCodePageTitre(), 1251);
    CadreTitreColonne& clCadre = dynamic_cast<CStyleTable*>(p->pclGetStyle())->clGetCadreTitreColonne();
    const uint32_t nCouleurAvant = clCadre.clGetLibelle().clGetCouleur().nGetValeur();
    const int nCharsetAvant = clCadre.clGetLibelle().clGetPolice().nGetCharSet();
    ASSERT_NE(nCharsetAvant, 204);
    CVueChampTable clVue(p.get());
    const std::string s = sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue.DessineTitreColonneDC(d, -1); });
    for (const char* psz : {"#000000ff \"T0\"", "#c04020ff \"T1\"", "#000000ff \"T2\""})
        EXPECT_NE(s.find(std::string("DessineTexteAuPoint F:\"Tahoma\",11,400,0 T:1,0,0,0,") + psz), std::string::npos)
            << psz << "\n" << s;
    EXPECT_TRUE(bClipsRendus(s)) << s;
    Compare("titre_couleur", s);
    EXPECT_EQ(clCadre.clGetLibelle().clGetCouleur().nGetValeur(), nCouleurAvant);
    EXPECT_EQ(clCadre.clGetLibelle().clGetPolice().nGetCharSet(), nCharsetAvant);
    // -1 gives the automatic colour back.
    SetCAnyEntier(&clCouleur, -1);
    pclCol->xSet_PropCouleurTitre(clCouleur, nullptr);
    const std::string sAuto = sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue.DessineTitreColonneDC(d, -1); });
    EXPECT_NE(sAuto.find("#000000ff \"T1\""), std::string::npos) << sAuto;
}

// The context-menu pictogram pressed (action state 9) draws its frame
// pressed: style 21 for a frame of style 17, 19 for 18, 5 for any other,
// the very drawing of a frame of that style; the frame gets its style back.
// (Styles 17 to 22 all draw their background alone here: only the sunken
// frame of the last case shows apart from the frame at rest.)
TEST_F(VueTableDessin, PictoMenuCtxEnfonce) {
    PVue p = pTableTitres();
    p->SetMenuCtxAuto(true);
    ASSERT_TRUE(p->_bDessinPictoMenuCtx());
    tagRECT rc{};
    p->_GetRectDessinPictoMenuCtx(&rc);
    ASSERT_GT(rc.right, rc.left);
    ASSERT_GT(rc.bottom, rc.top);
    CadreTitreColonne& clCadre = dynamic_cast<CStyleTable*>(p->pclGetStyle())->clGetCadreTitreColonne();
    CVueChampTable clVue(p.get());
    auto Journal = [&](int nStyle, int nEtat) {
        clCadre.SetStyle(static_cast<STYLE_CADRE>(nStyle));
        p->ChangeEtatAction(nEtat);
        std::string s = sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue._DessinPictoMenuCtx(d); });
        EXPECT_EQ(clCadre.eGetStyle(), nStyle);
        p->ChangeEtatAction(0);
        return s;
    };
    std::string sGolden;
    for (const auto& [nStyle, nEnfonce] : {std::pair{17, 21}, std::pair{18, 19}, std::pair{4, 5}}) {
        const std::string sEnfonce = Journal(nStyle, 9);
        EXPECT_EQ(sEnfonce, Journal(nEnfonce, 0)) << nStyle;
        if (nStyle == 4) EXPECT_NE(sEnfonce, Journal(nStyle, 0));
        EXPECT_TRUE(bClipsRendus(sEnfonce)) << sEnfonce;
        sGolden += "# " + std::to_string(nStyle) + "\n" + sEnfonce;
    }
    Compare("picto_menu_enfonce", sGolden);
}

// The break backgrounds of row 0 (level-0 header 10 high and pinned,
// level-1 header 8, level-0 footer 6) for a support 43 high: support 1
// fills the pinned header only, 2 the level-1 header under it and the
// footer at the bottom, 3 the footer only; each part keeps its place.
TEST_F(VueTableDessin, FondRupturePourSupport) {
    auto p = pTableDeuxRuptures({L"a\tp\t1", L"b\tq\t2"});
    p->pclGetBlocRupture(0)->clGetHaut().SetHautToujoursVisible(true);
    ASSERT_TRUE(p->_bHautDeruptureToujoursVisible(0));
    CVueChampTable clVue(p.get());
    auto Journal = [&](int64_t nLigne, int nSupport) {
        return sJournalDessin(170, 60,
                              [&](CInfoDessin& d) { clVue.DessinFondRupturePourSupport(d, nLigne, 43, nSupport); });
    };
    const std::string s1 = Journal(0, 1), s2 = Journal(0, 2), s3 = Journal(0, 3);
    EXPECT_NE(s1.find("#cc6633ff P:- 0,0,170,10"), std::string::npos) << s1;
    EXPECT_EQ(s1.find("#44aa22ff"), std::string::npos) << s1;
    EXPECT_EQ(s1.find("#ee1155ff"), std::string::npos) << s1;
    EXPECT_NE(s2.find("#44aa22ff P:- 0,10,170,8"), std::string::npos) << s2;
    EXPECT_NE(s2.find("#ee1155ff P:- 0,37,170,6"), std::string::npos) << s2;
    EXPECT_EQ(s2.find("#cc6633ff"), std::string::npos) << s2;
    EXPECT_NE(s3.find("#ee1155ff P:- 0,37,170,6"), std::string::npos) << s3;
    EXPECT_EQ(s3.find("#44aa22ff"), std::string::npos) << s3;
    EXPECT_EQ(s3.find("#cc6633ff"), std::string::npos) << s3;
    Compare("fond_rupture_support", "# 1\n" + s1 + "# 2\n" + s2 + "# 3\n" + s3);
    // A row outside the table, a support outside 1 to 3 or no height:
    // nothing.
    for (const auto& cas : {std::tuple{int64_t{2}, 2, 43}, std::tuple{int64_t{-1}, 2, 43},
                            std::tuple{int64_t{0}, 0, 43}, std::tuple{int64_t{0}, 4, 43},
                            std::tuple{int64_t{0}, 2, 0}}) {
        const int64_t nLigne = std::get<0>(cas);
        const int nSupport = std::get<1>(cas), nHauteur = std::get<2>(cas);
        const std::string sRien = sJournalDessin(170, 60, [&](CInfoDessin& d) {
            clVue.DessinFondRupturePourSupport(d, nLigne, nHauteur, nSupport);
        });
        EXPECT_EQ(sRien, "") << nLigne << " " << nSupport << " " << nHauteur;
    }
}

// With a column fixed at the left and a horizontal bar needed, the corner
// from the control's left edge to the bar, over the bar's height, takes
// the bar's background; without the fixed column, nothing (the table has
// no row-marker column: its width is 0).
TEST_F(VueTableDessin, CoinNonClientColonneFixe) {
    PVue p = pTableTitres();
    p->pclGetColonneByCreateOrder(2)->SetLargeurColEcr(100);
    p->m_nColFixe = 0;
    p->_UpdateGeometryTableEx(0, 0, 0);
    ASSERT_TRUE(p->bModeFixeeAGaucheActif());
    ASSERT_TRUE(p->vbAscenceurHNeeded());
    tagRECT rcBarre{};
    p->_vGetRectHScrollbar(&rcBarre);
    ASSERT_GT(rcBarre.bottom, rcBarre.top);
    ASSERT_GT(rcBarre.left, 0);
    CVueChampTable clVue(p.get());
    const std::string s = sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue._DessineCoinsNonClient(d); });
    const std::vector<std::string> v = kvessai::vLignesJournal(s, "RemplitRectangle");
    ASSERT_EQ(v.size(), 1u) << s;
    const std::string sRect = " 0," + std::to_string(rcBarre.top) + "," + std::to_string(rcBarre.left) + "," +
                              std::to_string(rcBarre.bottom - rcBarre.top);
    EXPECT_NE(v[0].find(sRect), std::string::npos) << sRect << "\n" << s;
    p->m_nColFixe = -1;
    const std::string sSansFixe = sJournalDessin(200, 140, [&](CInfoDessin& d) { clVue._DessineCoinsNonClient(d); });
    EXPECT_EQ(sSansFixe, "");
}

// In a gallery a footer takes its row's display rectangle: with the
// background-only flag its background fills that rectangle.
class CTableGalerie : public CTableVueDeuxRuptures {
public:
    bool _bModeGalerie() override { return m_bGalerie; }
    bool m_bGalerie = false;
};
TEST_F(VueTableDessin, BasDeRuptureEnGalerie) {
    auto p = pTableDeuxRuptures<CTableGalerie>({L"a\tp\t1", L"b\tq\t2"});
    tagRECT rcLigne{};
    p->GetRectAffichage(0, &rcLigne, 0);
    ASSERT_GT(rcLigne.bottom, rcLigne.top);
    CVueChampTable clVue(p.get());
    clVue.SetFondSeulRupture(true);
    auto Journal = [&] {
        return sJournalDessin(170, 100, [&](CInfoDessin& d) { clVue._AfficheRupture(0, 0, 0, d, 0, 37, 170); });
    };
    const std::string sTable = Journal();
    EXPECT_NE(sTable.find("#ee1155ff P:- 0,37,171,6"), std::string::npos) << sTable;
    p->m_bGalerie = true;
    const std::string sGalerie = Journal();
    const std::string sRect = "#ee1155ff P:- " + std::to_string(rcLigne.left) + "," + std::to_string(rcLigne.top) +
                              "," + std::to_string(rcLigne.right - rcLigne.left) + "," +
                              std::to_string(rcLigne.bottom - rcLigne.top);
    EXPECT_NE(sGalerie.find(sRect), std::string::npos) << sRect << "\n" << sGalerie;
    // A header keeps its own rectangle.
    const std::string sHaut =
        sJournalDessin(170, 100, [&](CInfoDessin& d) { clVue._AfficheRupture(0, 0, 1, d, 0, 0, 170); });
    EXPECT_NE(sHaut.find("#cc6633ff P:- 0,0,171,10"), std::string::npos) << sHaut;
}

}  // namespace essai_vue_table_dessin
