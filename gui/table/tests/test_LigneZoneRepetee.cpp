// Row objects of tables and loopers (position of a row out of view, width of
// the row still to be added, swiping, visibility, columns and controls named
// through a row), the grouped-header skip of the table reader, and the two
// printable-text helpers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/SuperChamp.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/CelluleTable.h"
#include "gui/table/CelluleZRChamp.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/LigneTable.h"
#include "gui/table/LigneZoneRepetee.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace essai_ligne_zr {

template <class T>
void Lache(T* p) {
    // The cast goes up through CObjetAPCodeOBJ to its CObjet part, so a table, a looper and a
    // control are all released through the same base; a null pointer is ignored.
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

// A looper with a swipe option when asked, and a container for its row
// controls.
class CZREssai : public CChampZoneRepeteeObj {
public:
    int veOptionBalayage() override { return m_nOptionBalayage; }
    CConteneurChamp* pclGetConteneurZR() override { return m_pclConteneur; }
    CBlocRuptureZR* pclAjouteRupture() {
        // The index is the number of breaks before the push, so the first break gets 0 and the
        // next one 1.
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
    // Read again at each call of veOptionBalayage, so a test can switch the option while row
    // objects already exist.
    int m_nOptionBalayage = 0;
    // Borrowed: this class does not release it. The test that sets it puts it back to null before
    // releasing the container.
    CConteneurChamp* m_pclConteneur = nullptr;
};

// Builds a looper with one column, COL, and nLignes rows holding "v"; with the default of 3 the
// rows are 0 to 2. Its checks are EXPECT because the return inside GoogleTest's ASSERT does not
// compile in a constructor.
struct CFixture {
    explicit CFixture(int nLignes = 3) {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZREssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"LOOP");
        EXPECT_NE(p->ColonneAjoute(L"COL", 2), nullptr);
        for (int i = 0; i < nLignes; ++i) p->xnTableAjoute_55(L"v", 0x80);
    }
    ~CFixture() { Lache(p); }
    // The caller owns the row object and releases it once, before the fixture goes. The index is
    // passed on as given: -1 gives an object without a row, LIGNE_A_AJOUTER the row still to be
    // added.
    CLigneZoneRepetee* pclLigne(int64_t nLigne) {
        CObjetAPCode* pcl = p->_vpiNewObjetIndice(nLigne);
        auto* pclLigne = dynamic_cast<CLigneZoneRepetee*>(pcl);
        EXPECT_NE(pclLigne, nullptr);
        return pclLigne;
    }
    CZREssai* p;
};

CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// Runs one property write and turns a CXError into its user code; 0 means that none was thrown.
// Other exceptions pass through and fail the test. A plain function pointer is enough because the
// lambdas given here capture nothing.
unsigned nErreur(void (*pfn)(CLigneZoneRepetee&, const CAny&), CLigneZoneRepetee& cl, const CAny& v) {
    try {
        pfn(cl, v);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

TEST(LigneZoneRepetee, RowObjectsOfTablesAndLoopers) {
    CFixture f;
    // A table's row object is a table row; a looper's a looper row.
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* pclTable = new CChampTable();
    ASSERT_GE(pclTable->hResInit(), 0);
    // No row was added to this table, yet index 0 still yields a row object: making the object
    // does not require the row to exist.
    CObjetAPCode* pcl = pclTable->_vpiNewObjetIndice(0);
    auto* pclLigneTable = dynamic_cast<CLigneTable*>(pcl);
    ASSERT_NE(pclLigneTable, nullptr);
    EXPECT_EQ(dynamic_cast<CLigneZoneRepetee*>(pcl), nullptr);
    EXPECT_EQ(pclLigneTable->nGetIDObjet(), 53);
    EXPECT_EQ(pclLigneTable->_nvGetNomTypeID(), 743);
    pclLigneTable->nRelease();
    Lache(pclTable);

    CLigneZoneRepetee* pclLigne = f.pclLigne(1);
    EXPECT_EQ(pclLigne->nGetIDObjet(), 53);
    // Both kinds of row answer 53 to nGetIDObjet, so the type name is what tells them apart: 743
    // for a table's row, 6180 for a looper's.
    EXPECT_EQ(pclLigne->_nvGetNomTypeID(), 6180);
    EXPECT_EQ(pclLigne->pclGetZR(), f.p);
    pclLigne->nRelease();

    void* pv = nullptr;
    ASSERT_EQ(CLigneZoneRepetee::hResCreateInstance(&pv), 0);
    // The void pointer is read back as CObjetAPCodeOBJ first and only then cast down; a direct
    // cast to the row class would skip any offset between the two.
    auto* pclVide = static_cast<CLigneZoneRepetee*>(static_cast<CObjetAPCodeOBJ*>(pv));
    // 0 is also the index of a real first row, so the null looper, not the row number, marks this
    // object as attached to nothing.
    EXPECT_EQ(pclVide->nGetLigne(), 0);
    EXPECT_EQ(pclVide->pclGetZR(), nullptr);
    EXPECT_EQ(pclVide->vnGetProp_X(), 0);
    EXPECT_EQ(pclVide->vnGetProp_Largeur(), 0);
    pclVide->nRelease();
}

TEST(LigneZoneRepetee, PositionsOfRowsOutOfViewAndWithoutRow) {
    CFixture f;
    // The looper is shown nowhere: every row is out of view.
    CLigneZoneRepetee* pcl = f.pclLigne(2);
    EXPECT_EQ(pcl->vnGetProp_X(), -4000);
    EXPECT_EQ(pcl->vnGetProp_Y(), -4000);
    pcl->nRelease();
    // Without a row the position is 0, not the -4000 of an existing row that is out of view, so
    // callers can tell the two cases apart.
    for (int64_t n : {int64_t{-1}, CLigneTable::LIGNE_A_AJOUTER}) {
        CLigneZoneRepetee* pclSans = f.pclLigne(n);
        EXPECT_EQ(pclSans->vnGetProp_X(), 0) << n;
        EXPECT_EQ(pclSans->vnGetProp_Y(), 0) << n;
        EXPECT_EQ(pclSans->vnGetProp_Largeur(), 0) << n;
        pclSans->nRelease();
    }
}

TEST(LigneZoneRepetee, WidthOfTheRowStillToBeAddedAppendsOneRow) {
    CFixture f;
    CLigneZoneRepetee* pcl = f.pclLigne(CLigneTable::LIGNE_A_AJOUTER);
    pcl->xSet_PropLargeur(Entier(120), nullptr);
    EXPECT_EQ(f.p->llListeOccurrence(), 4);
    // Rows 0 to 2 existed, so the added one is row 3 and the object now names it. That is why the
    // second width, 80, changes row 3 and the count stays at 4.
    EXPECT_EQ(pcl->nGetLigne(), 3);
    EXPECT_EQ(pcl->vnGetProp_Largeur(), 120);
    pcl->xSet_PropLargeur(Entier(80), nullptr);
    EXPECT_EQ(f.p->llListeOccurrence(), 4);
    EXPECT_EQ(pcl->vnGetProp_Largeur(), 80);
    pcl->nRelease();
    // Another row keeps the looper's width; no row changes nothing.
    CLigneZoneRepetee* pcl0 = f.pclLigne(0);
    EXPECT_EQ(pcl0->vnGetProp_Largeur(), f.p->nGetLargeur());
    pcl0->nRelease();
    CLigneZoneRepetee* pclSans = f.pclLigne(-1);
    pclSans->xSet_PropLargeur(Entier(50), nullptr);
    EXPECT_EQ(f.p->llListeOccurrence(), 4);
    pclSans->nRelease();
}

TEST(LigneZoneRepetee, SwipingNeedsTheLoopersSwipeOption) {
    CFixture f;
    CLigneZoneRepetee* pcl = f.pclLigne(1);
    auto Balaye = [](CLigneZoneRepetee& cl, const CAny& v) { cl.xSet_PropBalayageActif(v, nullptr); };
    auto nLit = [&] {
        CAny v;
        pcl->xGet_PropBalayageActif(&v, nullptr);
        return nGetINTFromCAny(v);
    };
    // Switching off is accepted even without the option; it is switching on that fails, with
    // 10732, and leaves the state at 0.
    EXPECT_EQ(nErreur(Balaye, *pcl, Entier(0)), 0u);
    EXPECT_EQ(nErreur(Balaye, *pcl, Entier(1)), 10732u);
    EXPECT_EQ(nLit(), 0);
    f.p->m_nOptionBalayage = 1;
    EXPECT_EQ(nErreur(Balaye, *pcl, Entier(1)), 0u);
    EXPECT_EQ(nLit(), 1);
    // The state is kept per row: row 1 is swiped while row 0 is not.
    EXPECT_TRUE(f.p->bGetBalayageActifSurLigne(1));
    EXPECT_FALSE(f.p->bGetBalayageActifSurLigne(0));
    EXPECT_EQ(nErreur(Balaye, *pcl, Entier(0)), 0u);
    EXPECT_EQ(nLit(), 0);
    // Without the option the state reads 0 whatever was kept.
    EXPECT_EQ(nErreur(Balaye, *pcl, Entier(1)), 0u);
    f.p->m_nOptionBalayage = 0;
    EXPECT_EQ(nLit(), 0);
    pcl->nRelease();
}

TEST(LigneZoneRepetee, VisibilityIsRefusedWithBreaksOrSeveralColumns) {
    auto Visible = [](CLigneZoneRepetee& cl, const CAny& v) { cl.xSet_PropVisible(v, nullptr); };
    CAny clFaux;
    SetCAnyBooleen(&clFaux, false);
    {
        CFixture f;
        CLigneZoneRepetee* pcl = f.pclLigne(1);
        EXPECT_TRUE(pcl->vbGetProp_Visible());
        EXPECT_EQ(nErreur(Visible, *pcl, clFaux), 0u);
        EXPECT_FALSE(pcl->vbGetProp_Visible());
        // Hiding a row sets the MASQUEE bit in that row's flags; the refused write further down
        // must leave the bit clear.
        EXPECT_NE(f.p->dwGetLigneFlags(1) & STElemListe::MASQUEE, 0u);
        pcl->nRelease();
    }
    {
        CFixture f;
        f.p->SetNbColonneListe(2);
        CLigneZoneRepetee* pcl = f.pclLigne(1);
        EXPECT_EQ(nErreur(Visible, *pcl, clFaux), 10439u);
        EXPECT_EQ(f.p->dwGetLigneFlags(1) & STElemListe::MASQUEE, 0u);
        pcl->nRelease();
    }
    {
        CFixture f;
        // A single break is enough for the refusal, with the same code 10439 as for two columns.
        f.p->pclAjouteRupture();
        CLigneZoneRepetee* pcl = f.pclLigne(1);
        EXPECT_EQ(nErreur(Visible, *pcl, clFaux), 10439u);
        pcl->nRelease();
    }
}

TEST(LigneZoneRepetee, NamesThroughARow) {
    CFixture f;
    auto* pclConteneur = new CSuperChamp();
    auto* pclEdt = new CSaisie();
    pclEdt->SetName(L"EDT");
    pclConteneur->AddChamp(pclEdt);
    pclConteneur->AddChampToTableRechAnyChild(pclEdt);
    f.p->m_pclConteneur = pclConteneur;
    // The current row decides what a column name gives: the column itself on row 1, a cell object
    // on row 2.
    f.p->SetValeurPosition(1);
    ASSERT_EQ(f.p->nGetValeurPosition(), 1);
    CNomStandardPile clCol(L"COL"), clEdt(L"EDT"), clAutre(L"AUTRE");

    // The current row: the column itself.
    CLigneZoneRepetee* pcl1 = f.pclLigne(1);
    EXPECT_EQ(pcl1->vpclGetObjetAPCodeObjParNomStandard(clCol, 0), f.p->pclGetColonneByCreateOrder(0));
    EXPECT_EQ(pcl1->vpclGetObjetAPCodeObjParNomStandard(clAutre, 0), nullptr);
    pcl1->nRelease();

    // Another row: a cell of the column that goes with its first release.
    CLigneZoneRepetee* pcl2 = f.pclLigne(2);
    CObjetAPCodeOBJ* pclCellule = pcl2->vpclGetObjetAPCodeObjParNomStandard(clCol, 0);
    ASSERT_NE(pclCellule, nullptr);
    ASSERT_NE(pclCellule->vpclCastToCelluleTable(), nullptr);
    EXPECT_EQ(pclCellule->vpclCastToCelluleTable()->nGetLigne(), 2);
    // The lookup leaves no reference for the caller to give back, so the test takes one and drops
    // it, which lets the cell go.
    pclCellule->AddRef();
    pclCellule->nRelease();

    // A control: a new cell on the row, held by the row until the next one.
    CObjetAPCodeOBJ* pclA = pcl2->vpclGetObjetAPCodeObjParNomStandard(clEdt, 0);
    ASSERT_NE(pclA, nullptr);
    CCelluleZRChamp* pclCelluleA = pclA->vpclCastToCelluleZRChamp();
    ASSERT_NE(pclCelluleA, nullptr);
    EXPECT_EQ(pclCelluleA->pclGetInstanceChampSurLigne(), pclEdt);
    EXPECT_EQ(pclCelluleA->nGetLigne(), 2);
    EXPECT_EQ(pcl2->pclGetCelluleTenue(), pclCelluleA);
    // The language keeps the first cell while the row makes the next one.
    pclA->AddRef();
    CObjetAPCodeOBJ* pclB = pcl2->vpclGetObjetAPCodeObjParNomStandard(clEdt, 0);
    EXPECT_NE(pclB, pclA);
    EXPECT_EQ(pcl2->pclGetCelluleTenue(), pclB);
    // The count was 2, the row's and the test's; making the second cell dropped the row's, leaving
    // 1.
    EXPECT_EQ(pclA->nGetRefCount(), 1);
    pclA->nRelease();
    pcl2->nRelease();

    // The looper outlives this block, as the fixture releases it at the end of the test, so it
    // must let go of the container first. The control is then taken out of both registrations
    // before its own release.
    f.p->m_pclConteneur = nullptr;
    pclConteneur->DelChampToTableRechAnyChild(pclEdt);
    pclConteneur->DelChamp(pclEdt);
    Lache(pclEdt);
    Lache(pclConteneur);
}

// ---- The grouped-header skip ----

struct STSaut {
    std::vector<uint32_t> tabMots;
    unsigned nErreur;
    size_t nConsomme;  // when read
};

TEST(LigneZoneRepetee, GroupedHeaderSkip) {
    // The size word counts itself, so a skip consumes 4 + size bytes: 4 + 20 = 24. A size of 0
    // consumes 8, like 4. The last word of the accepted cases must stay unread. With 0xFFFFFFFF,
    // an end computed in 32 bits would wrap to 3 and seem to lie inside the buffer.
    const STSaut tab[] = {
        {{0xAABBCCDD, 0, 0x11111111}, 0, 8},
        {{0xAABBCCDD, 4, 0x11111111}, 0, 8},
        {{0xAABBCCDD, 20, 1, 2, 3, 4, 0x11111111}, 0, 24},
        // A size below 4 (the size field itself) or past the end.
        {{0xAABBCCDD, 1, 0, 0}, 10011, 0},
        {{0xAABBCCDD, 3, 0, 0}, 10011, 0},
        {{0xAABBCCDD, 40, 1, 2}, 10011, 0},
        {{0xAABBCCDD, 0xFFFFFFFF}, 10011, 0},
        // Cut before its size.
        {{0xAABBCCDD}, 10011, 0},
    };
    for (const auto& c : tab) {
        CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
        for (uint32_t n : c.tabMots) b << n;
        // Reading restarts at the first word, so the offset checked afterwards is the number of
        // bytes consumed.
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        // Inside the loop this variable hides the helper function of the same name.
        unsigned nErreur = 0;
        try {
            DeseriaaliseCEnteteColMultiDansLeVide(b);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        // The case cut before its size has a single word, so the message tests the length before
        // showing the size.
        EXPECT_EQ(nErreur, c.nErreur) << c.tabMots.size() << " " << (c.tabMots.size() > 1 ? c.tabMots[1] : 0);
        if (!c.nErreur) EXPECT_EQ(b.nGetOffset(), c.nConsomme) << c.tabMots[1];
    }
}

// ---- Printable texts ----

TEST(LigneZoneRepetee, PrintableTextsOfCodesAndValues) {
    const std::wstring sInconnu = pszSystemErrorMsg(987654);
    // The suffix " (987654)" has 9 characters; on a shorter text the subtraction below would wrap
    // and substr would throw.
    EXPECT_GE(sInconnu.size(), 9u);
    EXPECT_EQ(sInconnu.substr(sInconnu.size() - 9), L" (987654)") << sInconnu;
    const std::wstring sConnu = pszSystemErrorMsg(2);
    EXPECT_EQ(sConnu.substr(sConnu.size() - 4), L" (2)") << sConnu;
    EXPECT_GT(sConnu.size(), 4u);
    // INT_MIN has no positive counterpart in an int, so its digits, minus sign included, must come
    // out without negating the code.
    EXPECT_EQ(std::wstring(pszSystemErrorMsg(INT_MIN)).find(std::to_wstring(INT_MIN)) != std::wstring::npos, true);

    CAny v;
    SetCAnyEntier(&v, 42);
    EXPECT_STREQ(_pszValAny(v), L"42");
    SetCAnyTexte(&v, L"texte");
    EXPECT_STREQ(_pszValAny(v), L"texte");
    // A value without a text of its own shows its type.
    CAny clPoint;
    // Setting the type alone gives a value with nothing to print; the fallback text then shows the
    // numeric type code, 150 here.
    clPoint.__SetType(ANYTYPE_KLPOINT, 0);
    EXPECT_STREQ(_pszValAny(clPoint), L"<no string, typ=150>");
    CAny clObjet;
    clObjet.__SetType(ANYTYPE_KLOBJET, 0);
    EXPECT_STREQ(_pszValAny(clObjet), L"<no string, typ=108>");
    // A value without a type gives an empty text, not the "no string" form.
    EXPECT_STREQ(_pszValAny(CAny()), L"");
}

}  // namespace essai_ligne_zr
