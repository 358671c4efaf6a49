// Searching in a table: match modes of the linear search (digits compared
// by code point), the numeric search stopping on an ascending column, the
// dichotomic searches, the search cache (built by a second search on one
// column, broken by a search on another, renumbered on deletion), the
// contains search refused on a directly browsed table, and the magnifier
// sorting an unsorted column before it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/objects/TableauAnyLocal.h"
#include "base/values/Any.h"
#include "gui/table/CacheRechChampTable.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/table/ChampTable.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/champ/ConteneurChamp.h"
#include <QWidget>
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

using namespace kvtableessai;

namespace test_champ_table_recherche {

CAny TexteRech(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
CAny EntierRech(int32_t n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// A table that sorts for real on a title click (the shared fixture only
// records the click).
class CTableRechTri : public CTableEssai {
public:
    void OnTrieColTableFromUser(int nCol, int nSens) override { CChampTable::OnTrieColTableFromUser(nCol, nSens); }
    using CChampTable::rcGetBandeauTitre;
    using CChampTable::vbPictoRechercheTitre;
    // A user filter on a column, as the user filters will set it.
    int vnGetTypeFiltreUserCol(int nCol) override { return nCol == m_nColFiltre ? m_nTypeFiltre : 0; }
    int m_nColFiltre = -1, m_nTypeFiltre = 0;
    // The automatic features the window disables (none by default).
    CBitOptionFaa _dwGetDesactiFAAEffectif() override { return m_clFaaDesactive; }
    CBitOptionFaa m_clFaaDesactive;
};
using PTableRech = std::unique_ptr<CTableRechTri, LacheTable>;
PTableRech pTableRech(int nColonnes, std::initializer_list<const wchar_t*> tabLignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTableRech p(new CTableRechTri());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (int i = 0; i < nColonnes; ++i) p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
    for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
    return p;
}

}  // namespace test_champ_table_recherche

using namespace test_champ_table_recherche;

// Mode 1 ignores case for texts with letters; a text of digits compares by
// code point; modes 0 (begins with) and contains; a search from a start row.
TEST(ChampTableRecherche, ModesDeLaRechercheLineaire) {
    PTable p = pTable(1, {L"Abc", L"0123", L"  123", L"abc", L"x12y"});
    struct {
        const wchar_t* pszCherche;
        unsigned nFlags;
        int64_t nDebut;
        int64_t nAttendu;
    } cas[] = {
        {L"ABC", 1, 0, 0},         // equal, case ignored
        {L"abc", 1, 1, 3},         // from row 1
        {L"123", 1, 0, 2},         // digits: leading spaces skipped, "0123" differs
        {L"12", 1, 0, -1},         // equal, not a prefix
        {L"12", 0, 0, 2},          // begins with
        {L"01", 0, 0, 1},
        {L"12", 0x10000, 0, 1},    // contains: "0123" first
        {L"X12", 0x10000, 0, 4},   // contains, upper-case
        {L"zz", 0, 0, -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::wstring(c.pszCherche) + L" " + std::to_wstring(c.nFlags));
        EXPECT_EQ(p->vnRechercheLigne(TexteRech(c.pszCherche), 0, c.nFlags, c.nDebut), c.nAttendu);
    }
    // Columns out of range answer -1.
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"Abc"), -1, 1, 0), -1);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"Abc"), 1, 1, 0), -1);
}

// A numeric search in mode 0 on an ascending column stops at the first value
// not below the searched one; mode 1 wants equality.
TEST(ChampTableRecherche, NumeriqueSurColonneCroissante) {
    PTable p = pTable(1, {L"", L"", L"", L""});
    const int32_t tab[] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) p->vSetPropValeurCelluleDirect(0, i, EntierRech(tab[i]));
    ASSERT_TRUE(p->vbEstTrieeCroissant(0));
    EXPECT_EQ(p->vnRechercheLigne(EntierRech(25), 0, 0, 0), 2);
    EXPECT_EQ(p->vnRechercheLigne(EntierRech(30), 0, 0, 0), 2);
    EXPECT_EQ(p->vnRechercheLigne(EntierRech(45), 0, 0, 0), -1);
    EXPECT_EQ(p->vnRechercheLigne(EntierRech(25), 0, 1, 0), -1);
    EXPECT_EQ(p->vnRechercheLigne(EntierRech(20), 0, 1, 0), 1);
    // Rows not ascending: equality only.
    p->vSetPropValeurCelluleDirect(0, 0, EntierRech(50));
    EXPECT_EQ(p->vnRechercheLigne(EntierRech(25), 0, 0, 0), -1);
    EXPECT_EQ(p->vnRechercheLigne(EntierRech(40), 0, 0, 0), 3);
}

// Dichotomic searches over rows ascending on the column: the exact row or
// -1, the insertion position; several criteria; the place of a new row.
TEST(ChampTableRecherche, Dichotomique) {
    PTable p = pTable(2, {L"b\t1", L"d\t1", L"d\t3", L"f\t2"});
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"f"), 0, 0x8000, 0), 3);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"c"), 0, 0x8000, 0), -1);
    struct {
        const wchar_t* psz;
        int64_t nPlace;
    } cas[] = {{L"a", 0}, {L"b", 1}, {L"c", 1}, {L"e", 3}, {L"f", 4}, {L"g", 4}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.psz);
        EXPECT_EQ(p->vnRechercheLigne(TexteRech(c.psz), 0, 0x4000, 0), c.nPlace);
    }
    const int32_t tabCol[] = {0, 1}, tabCroissant[] = {1, 1};
    const CAny tabD2[] = {TexteRech(L"d"), TexteRech(L"2")};
    const CAny tabD3[] = {TexteRech(L"d"), TexteRech(L"3")};
    EXPECT_EQ(p->_nRechercheDichotomiqueMultiCritere(tabCol, tabCroissant, 2, tabD3, 0x8000, 0, 4), 2);
    EXPECT_EQ(p->_nRechercheDichotomiqueMultiCritere(tabCol, tabCroissant, 2, tabD2, 0x8000, 0, 4), -1);
    EXPECT_EQ(p->_nRechercheDichotomiqueMultiCritere(tabCol, tabCroissant, 2, tabD2, 0x4000, 0, 4), 2);
    EXPECT_EQ(p->_nRechercheDichotomiqueMultiCritere(tabCol, tabCroissant, 2, tabD3, 0x4000, 0, 4), 3);
    EXPECT_EQ(p->_nRechercheDichotomiqueMultiCritere(tabCol, tabCroissant, 2, tabD3, 0x4000, 2, 2), 2);
    CTableauAnyLocal tabNouvelle(2);
    tabNouvelle[0] = TexteRech(L"d");
    tabNouvelle[1] = TexteRech(L"2");
    EXPECT_EQ(p->_nChercheMemDichotomique(tabCol, tabCroissant, 2, tabNouvelle), 2);
    PTable pVide = pTable(2);
    EXPECT_EQ(pVide->vnRechercheLigne(TexteRech(L"a"), 0, 0x4000, 0), 0);
    EXPECT_EQ(pVide->vnRechercheLigne(TexteRech(L"a"), 0, 0x8000, 0), -1);
    EXPECT_EQ(pVide->_nChercheMemDichotomique(tabCol, tabCroissant, 2, tabNouvelle), 0);
}

// The cache is built by the second consecutive search on one column; a
// search on another column in between prevents it. It answers as the
// linear search does.
TEST(ChampTableRecherche, CacheConstruitParDeuxRecherches) {
    PTable p = pTable(2, {L"a\tx", L"b\ty", L"a\tz"});
    const unsigned nCache = 0x2000 | 1;
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"b"), 0, nCache, 0), 1);
    EXPECT_EQ(p->pclGetCacheRecherche(), nullptr);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"y"), 1, nCache, 0), 1);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"A"), 0, nCache, 0), 0);
    EXPECT_EQ(p->pclGetCacheRecherche(), nullptr);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L" a"), 0, nCache, 0), 0);
    ASSERT_NE(p->pclGetCacheRecherche(), nullptr);
    EXPECT_EQ(p->pclGetCacheRecherche()->nGetColonne(), 0);
    EXPECT_EQ(p->pclGetCacheRecherche()->nGetNbValeur(), 2);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"q"), 0, nCache, 0), -1);
    // A row added is followed; a changed cell of the column switches it off.
    p->xnTableAjoute_55(L"q\tw", 0x80);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"q"), 0, nCache, 0), 3);
    p->SetPropValeurCellule(0, 3, TexteRech(L"r"));
    EXPECT_EQ(p->pclGetCacheRecherche(), nullptr);
    EXPECT_TRUE(p->bCacheRechercheCoupe());
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"r"), 0, nCache, 0), 3);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"r"), 0, nCache, 0), 3);
    EXPECT_EQ(p->pclGetCacheRecherche(), nullptr);
}

// Deleting a row renumbers every cached row after it, and a value still in
// the column stays found (its next row takes the entry over).
TEST(ChampTableRecherche, CacheRenumeroteApresSuppression) {
    PTable p = pTable(1, {L"b", L"a", L"c", L"b", L"d", L"e"});
    const unsigned nCache = 0x2000 | 1;
    p->vnRechercheLigne(TexteRech(L"a"), 0, nCache, 0);
    p->vnRechercheLigne(TexteRech(L"a"), 0, nCache, 0);
    ASSERT_NE(p->pclGetCacheRecherche(), nullptr);
    p->TableSupprime(0);
    ASSERT_NE(p->pclGetCacheRecherche(), nullptr);
    EXPECT_EQ(p->pclGetCacheRecherche()->nGetNbLigne(), 5);
    for (const wchar_t* psz : {L"a", L"c", L"b", L"d", L"e", L"z"}) {
        SCOPED_TRACE(psz);
        EXPECT_EQ(p->vnRechercheLigne(TexteRech(psz), 0, nCache, 0), p->vnRechercheLigne(TexteRech(psz), 0, 1, 0));
    }
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"b"), 0, nCache, 0), 2);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"e"), 0, nCache, 0), 4);
    // A row inserted before a cached value takes over its first row; the
    // rows after it move up: a, e, c, b, d, e.
    p->xnTableInsere_55(L"e", 1, 0);
    ASSERT_NE(p->pclGetCacheRecherche(), nullptr);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"e"), 0, nCache, 0), 1);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"d"), 0, nCache, 0), 4);
    // Deleting the first of two equal values hands the entry to the other,
    // wherever it lies: a, c, b, d, e.
    p->TableSupprime(1);
    for (const wchar_t* psz : {L"a", L"c", L"b", L"d", L"e"}) {
        SCOPED_TRACE(psz);
        EXPECT_EQ(p->vnRechercheLigne(TexteRech(psz), 0, nCache, 0), p->vnRechercheLigne(TexteRech(psz), 0, 1, 0));
    }
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"e"), 0, nCache, 0), 4);
    ASSERT_NE(p->pclGetCacheRecherche(), nullptr);
    // Emptying the table drops the cache.
    p->ListeSupprimeTout();
    p->xnTableAjoute_55(L"e", 0x80);
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"e"), 0, nCache, 0), 0);
}

// A contains search on a directly browsed table fails with 10438.
TEST(ChampTableRecherche, ContientRefuseEnParcoursDirect) {
    PTable p = pTable(1, {L"abc"});
    p->SetName(L"TABLE_Clients");
    p->ForceModeAcces(TAD_ACCES_DIRECT);
    CXErrorModule clErreur;
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"b"), 0, 0x10000, 0, &clErreur), -1);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10438u);
    EXPECT_EQ(p->nRechercheLigneToutColEtAttVisible(TexteRech(L"b"), 0x10000, 0), -1);
    p->ForceModeAcces(TAD_MEMOIRE);
}

// Over every visible column: the first row where any column matches.
TEST(ChampTableRecherche, ToutesColonnesVisibles) {
    PTable p = pTable(2, {L"a\tzed", L"zoo\tb", L"c\tz"});
    EXPECT_EQ(p->nRechercheLigneToutColEtAttVisible(TexteRech(L"z"), 0, 0), 0);
    EXPECT_EQ(p->nRechercheLigneToutColEtAttVisible(TexteRech(L"z"), 1, 0), 2);
    EXPECT_EQ(p->nRechercheLigneToutColEtAttVisible(TexteRech(L"b"), 1, 0), 1);
    p->pclGetColonneByCreateOrder(1)->SetVisible(false);
    EXPECT_EQ(p->nRechercheLigneToutColEtAttVisible(TexteRech(L"z"), 1, 0), -1);
    EXPECT_EQ(p->nRechercheLigneToutColEtAttVisible(TexteRech(L"z"), 0, 0), 1);
}

// Opening the magnifier on an unsorted column sorts it ascending first (no
// sort event code without a machine), then each typed text selects the first
// row from it on.
TEST(ChampTableRecherche, LoupeTrieDAbordLaColonne) {
    PTableRech p = pTableRech(2, {L"1\tpoire", L"2\tabricot", L"3\tcerise", L"4\tbanane"});
    ASSERT_EQ(p->nGetColTriee(), -1);
    STPosLoupe stPos;
    stPos.nColonne = 1;
    p->_ActiveModeRecherche(stPos, 0, 1);
    EXPECT_TRUE(p->bModeRecherche());
    EXPECT_EQ(p->nGetNumColSaisieRechFiltre(), 1);
    EXPECT_EQ(p->nGetColTriee(), 1);
    EXPECT_EQ(tabLignes(*p), (VS{L"2\tabricot", L"4\tbanane", L"3\tcerise", L"1\tpoire"}));
    // A text column: the typed text begins the row found, which the
    // completion gives back whole.
    p->SetTexteRechercheLoupe(L"c");
    EXPECT_EQ(p->_nGestionRecherche(1), 2);
    p->SetTexteRechercheLoupe(L"d");
    EXPECT_EQ(p->_nGestionRecherche(1), -1);
    CAny clValeur = TexteRech(L"BAN");
    EXPECT_EQ(p->nRechercheValeurPourTableSaisieLoupe(clValeur), 1);
    EXPECT_EQ(kvvaleursessai::sTexte(clValeur), L"banane");
    p->_DesactiveModeRecherche();
    EXPECT_FALSE(p->bModeRecherche());
    EXPECT_EQ(p->nGetNumColSaisieRechFiltre(), -1);
}

// Positioning by a begins-with search: an empty text finds nothing; the
// search may start after the current position, which moves to the row found.
TEST(ChampTableRecherche, PositionneParRecherche) {
    PTable p = pTable(1, {L"alpha", L"Beta", L"gamma"});
    EXPECT_EQ(p->nPositionneParRechercheSurCol(L"", 0, true, false), -1);
    EXPECT_EQ(p->nPositionneParRechercheSurCol(L"be", 0, false, false), 1);
    EXPECT_EQ(p->nGetValeurPosition(), 1);
    EXPECT_EQ(p->nPositionneParRechercheSurCol(L"a", 0, false, true), -1);
    EXPECT_EQ(p->nPositionneParRechercheSurCol(L"g", 0, false, true), 2);
}

// A numeric magnifier searches "from": on the column sorted ascending, the
// first value not below the typed number; a text that is no number finds
// nothing.
TEST(ChampTableRecherche, LoupeNumeriqueDepuis) {
    PTableRech p = pTableRech(1, {L"", L"", L""});
    auto* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(0)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisie->vSetklType(ANYTYPE_KLI4);
    const int32_t tab[] = {30, 10, 20};
    for (int i = 0; i < 3; ++i) p->vSetPropValeurCelluleDirect(0, i, EntierRech(tab[i]));
    STPosLoupe stPos;
    stPos.nColonne = 0;
    p->_ActiveModeRecherche(stPos, 0, 1);
    ASSERT_TRUE(p->bModeRecherche());
    ASSERT_EQ(p->nGetColTriee(), 0);
    struct {
        const wchar_t* psz;
        int64_t nAttendu;
    } cas[] = {{L"15", 1}, {L"20", 1}, {L"5", 0}, {L"31", -1}, {L"x", -1}, {L"", -1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.psz);
        p->SetTexteRechercheLoupe(c.psz);
        EXPECT_EQ(p->_nGestionRecherche(0), c.nAttendu);
    }
}

// A table the user cannot act on shows its magnifiers only while the
// magnifier feature is on (disabled by its bit, 91).
TEST(ChampTableRecherche, LoupeSansActionSelonLaFonctionnaliteAuto) {
    PTableRech p = pTableRech(1, {L"a", L"b"});
    p->pclGetColonneByCreateOrder(0)->SetRechercheAutorisee(true);
    ASSERT_TRUE(p->_bPictoRechercheDirect(0));
    p->SetModeCompat55(false);
    p->SetSelectionInterdite(true);
    ASSERT_EQ(p->eActionUser(), 0);
    EXPECT_TRUE(p->_bPictoRechercheDirect(0));
    p->m_clFaaDesactive = CBitOptionFaaPow2(91);
    EXPECT_FALSE(p->_bPictoRechercheDirect(0));
    p->SetSelectionInterdite(false);
    EXPECT_TRUE(p->_bPictoRechercheDirect(0));
}

// Right after a sort the cache waits: two more searches on the column go
// linear before the third builds it.
TEST(ChampTableRecherche, CacheAttendApresUnTri) {
    PTableRech p = pTableRech(1, {L"c", L"a", L"b"});
    const unsigned nCache = 0x2000 | 1;
    p->OnTrieColTableFromUser(0, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"b"), 0, nCache, 0), 1);
        EXPECT_EQ(p->pclGetCacheRecherche(), nullptr) << i;
    }
    EXPECT_EQ(p->vnRechercheLigne(TexteRech(L"c"), 0, nCache, 0), 2);
    EXPECT_NE(p->pclGetCacheRecherche(), nullptr);
}

// Typing on the table opens the magnifier on the sorted column (or the
// first one that shows a magnifier) and searches what was typed; a second
// character while it is open is the edit's, not the table's.
TEST(ChampTableRecherche, RechercheParLeClavier) {
    PTableRech p = pTableRech(2, {L"1\tpoire", L"2\tabricot", L"3\tcerise"});
    for (int i = 0; i < 2; ++i) p->pclGetColonneByCreateOrder(i)->SetRechercheAutorisee(true);
    ASSERT_TRUE(p->_bPictoRechercheDirect(0));
    EXPECT_EQ(p->_nGetNumComGestionRechAutoClavier(L'p'), 0);
    p->OnTrieColTableFromUser(1, 1);
    EXPECT_EQ(p->_nGetNumComGestionRechAutoClavier(L'p'), 1);
    EXPECT_EQ(p->nGestionRechAutoClavier(L'p'), 2);
    EXPECT_TRUE(p->bModeRecherche());
    EXPECT_EQ(p->nGetNumColSaisieRechFiltre(), 1);
    EXPECT_EQ(p->nGestionRechAutoClavier(L'o'), -1);
    p->_DesactiveModeRecherche();
    // A column without a magnifier is not searched by typing.
    for (int i = 0; i < 2; ++i) p->pclGetColonneByCreateOrder(i)->SetRechercheAutorisee(false);
    EXPECT_EQ(p->nGestionRechAutoClavier(L'p'), -1);
    EXPECT_FALSE(p->bModeRecherche());
}

// In an open window whose machine runs the column's codes: the sort event
// (44) the magnifier runs before opening on an unsorted column, and the
// magnifier event (41) each search runs first.
class RechercheLoupeCodes : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
        auto* p = new CTableRechTri();
        ASSERT_GE(p->hResInit(), 0);
        p->SetName(L"TABLE_Loupe");
        p->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(p, 10, 10, 360, 200);
        p->SetQWID(0x7B00);
        for (int i = 0; i < 2; ++i) {
            CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
            ASSERT_NE(pcl, nullptr);
            pcl->SetQWID(0x7B10 + static_cast<uint64_t>(i));
        }
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : {L"1\tpoire", L"2\tabricot", L"3\tcerise"}) p->xnTableAjoute_55(psz, 0x80);
        m_p = p;
        for (int nEve : {41, 44})
            m_vm.EnregistreCodeIdentite(0x7B11, nEve, [this, nEve](kvhost::CHostExecutionCode& ctx) {
                m_tabEve.push_back(nEve);
                if (nEve == 41 ? m_bRefuseLoupe : m_bRefuseTri) ctx.RepondBooleen(false);
                return 1;
            });
    }
    CTableRechTri* m_p = nullptr;
    std::vector<int> m_tabEve;
    bool m_bRefuseTri = false, m_bRefuseLoupe = false;
};

// The sort event lets the sort be: it runs once and the rows are sorted;
// each search runs the magnifier event, whose refusal finds nothing.
TEST_F(RechercheLoupeCodes, TriPuisCodeDeLaLoupe) {
    STPosLoupe stPos;
    stPos.nColonne = 1;
    m_p->_ActiveModeRecherche(stPos, 0, 1);
    ASSERT_TRUE(m_p->bModeRecherche());
    EXPECT_EQ(m_p->nGetColTriee(), 1);
    EXPECT_EQ(tabLignes(*m_p), (VS{L"2\tabricot", L"3\tcerise", L"1\tpoire"}));
    m_p->SetTexteRechercheLoupe(L"p");
    EXPECT_EQ(m_p->_nGestionRecherche(1), 2);
    m_bRefuseLoupe = true;
    EXPECT_EQ(m_p->_nGestionRecherche(1), -1);
    EXPECT_EQ(std::count(m_tabEve.begin(), m_tabEve.end(), 41), 2);
}

// A refusing sort event leaves the rows as they are, and the column is
// recorded as the sorted one: the magnifier opens on it all the same.
TEST_F(RechercheLoupeCodes, TriRefuseParLEvenement) {
    m_bRefuseTri = true;
    STPosLoupe stPos;
    stPos.nColonne = 1;
    m_p->_ActiveModeRecherche(stPos, 0, 1);
    EXPECT_TRUE(m_p->bModeRecherche());
    EXPECT_EQ(m_tabEve, (std::vector<int>{44}));
    EXPECT_EQ(m_p->nGetColTriee(), 1);
    EXPECT_EQ(tabLignes(*m_p), (VS{L"1\tpoire", L"2\tabricot", L"3\tcerise"}));
}

// The search edit sits over the open column's title, from its left edge
// (clipped to the title band) to the
// pictogram, less the edit's frame; it shows while open, hides on closing.
TEST_F(RechercheLoupeCodes, PlacementDeLaSaisie) {
    for (int i = 0; i < 2; ++i) m_p->pclGetColonneByCreateOrder(i)->SetRechercheAutorisee(true);
    const tagRECT rcB = m_p->rcGetBandeauTitre();
    const int w0 = m_p->_nGetLargeurTitreCol(0), w1 = m_p->_nGetLargeurTitreCol(1);
    ASSERT_GT(w0, 30);
    struct {
        int nCol, nDecalage, nGauche, nDroiteTitre;
    } cas[] = {
        {1, 0, rcB.left + w0, rcB.left + w0 + w1},
        {0, 0, rcB.left, rcB.left + w0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.nCol) + " " + std::to_string(c.nDecalage));
        m_p->SetDecalageHTable(c.nDecalage);
        ASSERT_EQ(m_p->nGetDecalageH(), c.nDecalage);
        STPosLoupe stPos;
        stPos.nColonne = c.nCol;
        m_p->_ActiveModeRecherche(stPos, 0, 1);
        ASSERT_TRUE(m_p->bModeRecherche());
        tagRECT rc;
        m_p->__GetRectSaisieRecherche(&rc);
        tagRECT rcTitre{std::max<int>(c.nGauche, rcB.left), rcB.top, c.nDroiteTitre, rcB.bottom}, rcPicto{};
        ASSERT_TRUE(m_p->vbPictoRechercheTitre(c.nCol, rcTitre, &rcPicto));
        EXPECT_EQ(rc.left, std::max<int>(c.nGauche, rcB.left));
        EXPECT_EQ(rc.right, rcPicto.left - 1);
        EXPECT_LT(rc.right, c.nDroiteTitre);
        EXPECT_EQ(rc.top, rcB.top);
        EXPECT_EQ(rc.bottom, rcB.bottom);
        CSaisie* pclSaisie = m_p->pclGetSaisieRecherche();
        ASSERT_NE(pclSaisie, nullptr);
        ASSERT_NE(pclSaisie->pGetFenetre(), nullptr);
        EXPECT_TRUE(pclSaisie->pGetFenetre()->isVisibleTo(m_pclFen->pGetFenetre()));
        EXPECT_EQ(pclSaisie->pGetFenetre()->geometry().left(), rc.left + m_p->pGetFenetre()->pos().x());
        m_p->_DesactiveModeRecherche();
        EXPECT_FALSE(pclSaisie->pGetFenetre()->isVisibleTo(m_pclFen->pGetFenetre()));
        tagRECT rcFerme;
        m_p->__GetRectSaisieRecherche(&rcFerme);
        EXPECT_EQ(rcFerme.right - rcFerme.left, 0);
    }
    m_p->SetDecalageHTable(0);
}

// The edit follows the column's input kind: a numeric edit column gives a
// numeric search edit; a text column a text one, which completes the typed
// text from the rows through its assisted input.
TEST_F(RechercheLoupeCodes, TypeDeLaSaisieEtCompletion) {
    auto* pclSaisieCol = dynamic_cast<CSaisie*>(m_p->pclGetColonneByCreateOrder(0)->pclGetChamp());
    ASSERT_NE(pclSaisieCol, nullptr);
    pclSaisieCol->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    STPosLoupe stPos;
    stPos.nColonne = 0;
    m_p->_ActiveModeRecherche(stPos, 0, 1);
    ASSERT_NE(m_p->pclGetSaisieRecherche(), nullptr);
    EXPECT_EQ(m_p->pclGetSaisieRecherche()->veGetTypeSaisie(), TYPESAISIE_NUMERIQUE);
    m_p->_DesactiveModeRecherche();
    stPos.nColonne = 1;
    m_p->_ActiveModeRecherche(stPos, 0, 1);
    CSaisie* pclSaisie = m_p->pclGetSaisieRecherche();
    EXPECT_EQ(pclSaisie->veGetTypeSaisie(), TYPESAISIE_TEXTE);
    m_p->SetTexteRechercheLoupe(L"CE");
    EXPECT_EQ(m_p->_nGestionRecherche(1), 1);  // abricot, cerise, poire
    CTString s;
    pclSaisie->GetTextAffiche(&s);
    EXPECT_EQ(std::wstring(s.pszGet()), L"cerise");
    EXPECT_EQ(m_p->nGetLigneFocus(), 1);
    m_p->SetTexteRechercheLoupe(L"zz");
    EXPECT_EQ(m_p->_nGestionRecherche(1), -1);
}

// The pictogram's drawing states: none without a magnifier, then the
// magnifier (hovered, open here); a filter mode (available, hovered, set).
TEST_F(RechercheLoupeCodes, EtatsDuPictogramme) {
    STPosLoupe st0, st1;
    st0.nColonne = 0;
    st1.nColonne = 1;
    bool bTexte = true;
    m_p->pclGetColonneByCreateOrder(1)->SetRechercheAutorisee(false);
    EXPECT_EQ(m_p->nGetEtatRecherche(st1, &bTexte), 0);
    EXPECT_FALSE(bTexte);
    for (int i = 0; i < 2; ++i) m_p->pclGetColonneByCreateOrder(i)->SetRechercheAutorisee(true);
    EXPECT_EQ(m_p->nGetEtatRecherche(st1, &bTexte), 1);
    m_p->_SetSurvolPictoRecherche(true, st1);
    EXPECT_EQ(m_p->nGetEtatRecherche(st1, &bTexte), 2);
    EXPECT_EQ(m_p->nGetEtatRecherche(st0, &bTexte), 1);
    m_p->_SetSurvolPictoRecherche(false, st1);
    m_p->_GestionClicSurPictoRechercheOuFiltre(st1);
    EXPECT_TRUE(m_p->bModeRecherche());
    EXPECT_EQ(m_p->nGetEtatRecherche(st1, &bTexte), 3);
    EXPECT_EQ(m_p->nGetEtatRecherche(st0, &bTexte), 1);
    // A click on the same pictogram closes, on another moves.
    m_p->_GestionClicSurPictoRechercheOuFiltre(st0);
    EXPECT_EQ(m_p->nGetNumColSaisieRechFiltre(), 0);
    m_p->_GestionClicSurPictoRechercheOuFiltre(st0);
    EXPECT_FALSE(m_p->bModeRecherche());
    // A user filter of a text kind on column 1: set, with the text pictogram.
    m_p->m_nColFiltre = 1;
    m_p->m_nTypeFiltre = 31979;
    EXPECT_EQ(m_p->nGetEtatRecherche(st1, &bTexte), 19);
    EXPECT_TRUE(bTexte);
    EXPECT_EQ(m_p->nGetEtatRecherche(st0, &bTexte), 1);
    EXPECT_FALSE(bTexte);
    // The language opening refuses an unknown mode, takes the search mode.
    m_p->m_nColFiltre = -1;
    m_p->ActiveModeFiltreOuRechercheKL(1, 12345, L"p");
    EXPECT_FALSE(m_p->bModeRecherche());
    m_p->ActiveModeFiltreOuRechercheKL(1, 0, L"p");
    EXPECT_TRUE(m_p->bModeRecherche());
    EXPECT_EQ(m_p->nGetLigneFocus(), 2);
}

// Child lookup: every column in the window's lookup of child controls, and
// out again.
TEST_F(RechercheLoupeCodes, RechercheDesFils) {
    CConteneurChamp* pclConteneur = m_pclFen;
    m_p->vDelFilsToTableRechAnyChild(pclConteneur, 0);
    EXPECT_EQ(pclConteneur->clGetTableRechAnyChild().Cherche(L"C1"), nullptr);
    m_p->vAddFilsToTableRechAnyChild(pclConteneur);
    EXPECT_EQ(pclConteneur->clGetTableRechAnyChild().Cherche(L"C1"),
              static_cast<CObjetAPCodeOBJ*>(m_p->pclGetColonneByCreateOrder(1)));
    m_p->vDelFilsToTableRechAnyChild(pclConteneur, 0);
    EXPECT_EQ(pclConteneur->clGetTableRechAnyChild().Cherche(L"C0"), nullptr);
    // Data items: the attribute bound to an item, none for an unknown one.
    EXPECT_EQ(m_p->_vnRechercheAttributLieARubrique(L"INCONNUE"), -1);
    EXPECT_EQ(m_p->_vnRechercheAttributLieARubrique(nullptr), -1);
}
