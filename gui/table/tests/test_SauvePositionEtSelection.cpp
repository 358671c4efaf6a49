// The saved position and selection of a table: its text form written and
// read back, the texts refused whole (malformed, -1 as first row, numbers
// too large for their field), and the selection put back with the rows the
// table does not have skipped or waited for from the background count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/table/SauvePositionEtSelection.h"
#include "gui/table/tests/TableEssai.h"

namespace {

using namespace kvtableessai;
using CSauve = CSauvePositionEtSelection;
using VL = std::vector<int64_t>;

std::wstring sTexte(const CSauve& cl) {
    CTString s;
    cl.VersChaine(s);
    return s.pszGet() ? s.pszGet() : L"";
}

// A table whose background count brings nAVenir more rows, one a step, and
// whose cell selection keeps the cells it is given.
class CTableComptage : public CTableEssai {
public:
    int nAVenir = 0;
    bool vbLectureTacheDeFondEnCours() override { return nAVenir > 0; }
    bool bLectureEnTacheDeFond() override {
        if (nAVenir <= 0) return false;
        ForceModeAcces(TAD_MEMOIRE);
        xnTableAjoute_55(L"n", 0x80);
        ForceModeAcces(TAD_FICHIER_MEMOIRE);
        return --nAVenir > 0;
    }
    void vCelluleSelectPlus(int64_t nLigne, int nCol) override { _CelluleAjouteSelection(nLigne, nCol); }
};

std::unique_ptr<CTableComptage, LacheTable> pTableComptage(int nLignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableComptage, LacheTable> p(new CTableComptage());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (const wchar_t* psz : {L"C0", L"C1"}) EXPECT_NE(p->ColonneAjoute(psz, 2), nullptr);
    for (int i = 0; i < nLignes; ++i) p->xnTableAjoute_55(L"a\tb", 0x80);
    return p;
}

// The table scrolled to row 10, offset 0, pixel 0, rows 10 and 12 selected
// and no cells.
constexpr const wchar_t* pszEXEMPLE = L"<POS & SEL YQ>\r\n10,0,0\r\n10,12\r\n";

TEST(SauvePositionEtSelection, TexteAllerRetour) {
    CSauve cl;
    ASSERT_TRUE(cl.bDepuisChaine(pszEXEMPLE));
    EXPECT_EQ(cl.nGetPremierVisible(), 10);
    EXPECT_EQ(cl.nGetDecalageHorizontal(), 0);
    EXPECT_EQ(cl.dGetPosPixel(), 0);
    EXPECT_EQ(cl.tabGetLignes(), (VL{10, 12}));
    EXPECT_TRUE(cl.tabGetCellules().empty());
    EXPECT_EQ(sTexte(cl), pszEXEMPLE);

    // Every field, the largest numbers each field holds, cells.
    const wchar_t* pszPlein =
        L"<POS & SEL YQ>\r\n9223372036854775807,2147483647,9000000000000000000\r\n0,5\r\n"
        L"9223372036854775807:2147483647,3:0";
    CSauve cl2;
    ASSERT_TRUE(cl2.bDepuisChaine(pszPlein));
    EXPECT_EQ(cl2.nGetPremierVisible(), INT64_MAX);
    EXPECT_EQ(cl2.nGetDecalageHorizontal(), INT32_MAX);
    EXPECT_EQ(cl2.tabGetCellules(), (std::vector<CSauve::STCellule>{{INT64_MAX, INT32_MAX}, {3, 0}}));
    EXPECT_EQ(sTexte(cl2), pszPlein);
}

// What the reading lets pass: a pixel position absent or not a number reads
// 0, a real is kept (written truncated), rows and cells are read while their
// fields are well formed, an absent cell part gives no cells.
TEST(SauvePositionEtSelection, LectureTolerante) {
    struct {
        const wchar_t* psz;
        double dPixel;
        VL tabLignes;
        size_t nCellules;
        const wchar_t* pszEcrit;
    } tab[] = {
        {L"<POS & SEL YQ>\r\n4,2\r\n", 0, {}, 0, L"<POS & SEL YQ>\r\n4,2,0\r\n\r\n"},
        {L"<POS & SEL YQ>\r\n4,2,x\r\n1", 0, {1}, 0, L"<POS & SEL YQ>\r\n4,2,0\r\n1\r\n"},
        {L"<POS & SEL YQ>\r\n4,2,12.7\r\n3,x,5\r\n1:2,3,4:4", 12.7, {3}, 1, L"<POS & SEL YQ>\r\n4,2,12\r\n3\r\n1:2"},
        {L"<POS & SEL YQ>\r\n4,2,0\r\n7\r\n:1,2:3", 0, {7}, 0, L"<POS & SEL YQ>\r\n4,2,0\r\n7\r\n"},
    };
    for (auto& c : tab) {
        CSauve cl;
        ASSERT_TRUE(cl.bDepuisChaine(c.psz)) << c.psz;
        EXPECT_EQ(cl.dGetPosPixel(), c.dPixel) << c.psz;
        EXPECT_EQ(cl.tabGetLignes(), c.tabLignes) << c.psz;
        EXPECT_EQ(cl.tabGetCellules().size(), c.nCellules) << c.psz;
        EXPECT_EQ(sTexte(cl), c.pszEcrit) << c.psz;
    }
}

// A refused text leaves what was read before as it was.
TEST(SauvePositionEtSelection, TextesRefuses) {
    const wchar_t* tab[] = {
        L"",
        L"<POS & SEL YQ>",
        L"<POS & SEL YQ>\r\n10,0,0",           // no row part
        L"<POS & SEL YQ >\r\n10,0,0\r\n",      // another marker
        L"<POS & SEL YQ>\n10,0,0\n10,12\n",    // line feeds alone
        L"<POS & SEL YQ>\r\n-1,0,0\r\n\r\n",   // a saved first row of -1
        L"<POS & SEL YQ>\r\n10\r\n\r\n",       // no offset
        L"<POS & SEL YQ>\r\n10,-3,0\r\n\r\n",  // an offset that is not a number
        L"<POS & SEL YQ>\r\n9223372036854775808,0,0\r\n\r\n",
        L"<POS & SEL YQ>\r\n99999999999999999999999,0,0\r\n\r\n",
        L"<POS & SEL YQ>\r\n1,2147483648,0\r\n\r\n",
        L"<POS & SEL YQ>\r\n1,0,9223372036854775808\r\n\r\n",
        L"<POS & SEL YQ>\r\n1,0,1e999\r\n\r\n",
        L"<POS & SEL YQ>\r\n1,0,0\r\n4,18446744073709551617\r\n",
        L"<POS & SEL YQ>\r\n1,0,0\r\n4\r\n1:2,18446744073709551616:1",
        L"<POS & SEL YQ>\r\n1,0,0\r\n4\r\n1:4294967296",
    };
    CSauve cl;
    ASSERT_TRUE(cl.bDepuisChaine(pszEXEMPLE));
    for (const wchar_t* psz : tab) {
        EXPECT_FALSE(cl.bDepuisChaine(psz)) << psz;
        EXPECT_EQ(sTexte(cl), pszEXEMPLE) << psz;
    }
    EXPECT_FALSE(cl.bDepuisChaine(nullptr));
}

// The selection put back: rows the table does not have are skipped; a
// single-selection table takes the first saved row alone (none when the
// table does not have it); the update lock is put back as it was.
TEST(SauvePositionEtSelection, RestaureSelection) {
    // Several rows are selected only in a window (not in the editor).
    kvchampessai::CFenPrincipaleEssai clFen;
    auto p = pTableComptage(5);
    p->SetFenetrePrincipale(&clFen);
    p->SetActionPossible(2);  // several rows selected
    CSauve cl;
    ASSERT_TRUE(cl.bDepuisChaine(L"<POS & SEL YQ>\r\n2,0,0\r\n1,7,3\r\n"));
    p->ListeSelectNL(4);
    cl.Restaure(*p);
    EXPECT_EQ(p->tabGetSelection(), (VL{1, 3}));
    EXPECT_EQ(p->nGetLigneFocus(), 1);
    EXPECT_FALSE(p->bGetLockWindowUpdate());

    // Saved again, the rows come back in their order.
    CSauve clAutre;
    clAutre.Sauve(*p);
    EXPECT_EQ(clAutre.tabGetLignes(), (VL{1, 3}));

    p->SetActionPossible(0);  // one row selected
    p->SetLockWindowUpdate(1, 0);
    ASSERT_TRUE(cl.bDepuisChaine(L"<POS & SEL YQ>\r\n0,0,0\r\n7,2\r\n"));
    cl.Restaure(*p);
    EXPECT_EQ(p->nGetNbSelection(), 0);
    EXPECT_TRUE(p->bGetLockWindowUpdate());
    ASSERT_TRUE(cl.bDepuisChaine(L"<POS & SEL YQ>\r\n0,0,0\r\n2,1\r\n"));
    cl.Restaure(*p);
    EXPECT_EQ(p->tabGetSelection(), (VL{2}));
}

// A saved row past the rows counted so far is waited for while the
// background count runs; cells are put back in a table that selects by cell,
// without those outside its rows and columns.
TEST(SauvePositionEtSelection, AttendLeComptageEtCellules) {
    kvchampessai::CFenPrincipaleEssai clFen;
    auto p = pTableComptage(3);
    p->SetFenetrePrincipale(&clFen);
    p->ForceModeAcces(TAD_FICHIER_MEMOIRE);
    p->nAVenir = 4;
    p->SetActionPossible(2);  // several rows selected
    p->SetSelectionParCellule(true);
    CSauve cl;
    ASSERT_TRUE(cl.bDepuisChaine(L"<POS & SEL YQ>\r\n0,0,0\r\n1,5,40\r\n0:1,5:0,9:0,1:2"));
    cl.Restaure(*p);
    EXPECT_EQ(p->llListeOccurrence(), 7);
    EXPECT_EQ(p->nAVenir, 0);
    EXPECT_EQ(p->tabGetSelection(), (VL{1, 5}));
    EXPECT_TRUE(p->bCelluleSelectionnee(0, 1));
    EXPECT_TRUE(p->bCelluleSelectionnee(5, 0));
    EXPECT_EQ(p->nGetNbCelluleSelection(), 2u);

    CSauve clAutre;
    clAutre.Sauve(*p);
    EXPECT_EQ(clAutre.tabGetCellules(), (std::vector<CSauve::STCellule>{{0, 1}, {5, 0}}));
    p->ForceModeAcces(TAD_MEMOIRE);
}

}  // namespace
