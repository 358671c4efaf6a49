// The row logic the list box shares with the tables and loopers: row flags,
// hidden and collapsed rows and the displayable numbers, index validation
// by source, the selection rules, deletion with the selection put back,
// select-all over hidden rows, the visibility of a row, the sort callbacks
// and the background read completion.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/LayoutManagerListe.h"
#include "gui/listes/tests/ListeEssai.h"
#include "gui/listes/tests/ListeFenetreOuverteEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/listes/tests/RepeintsListeEssai.h"
#include "gui/listes/TriRapide.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_objetpage_liste {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A list standing for a table: hidden and collapsed rows on, a virtual row
// and an automatic-entry row by index, collapsed and hidden heights, the
// access mode and a background read that adds rows.
class CListeLogiqueEssai : public CChampListe {
public:
    bool vbAvecLigneInvisibleOuRepliee() override { return bAvecInvisibles; }
    bool vbLigneVirtuelle(long n) override { return n >= 0 && n == nVirtuelle; }
    bool vbLigneSaisieAuto(long n) override {
        return bSaisieAutoEnFin ? n == nListeOccurrence() : (n >= 0 && n == nSaisieAuto);
    }
    int vnGetHauteurLigneRepliee(long) override { return nHauteurRepliee; }
    int vnGetHauteurLigneInvisible(long) override { return nHauteurInvisible; }
    bool vbAvecRupture() override { return bRupture; }
    void SetMode(ETypeAccessDonnees e) { m_eModeAcces = e; }
    bool vbLectureTacheDeFondEnCours() override { return nALire > 0; }
    bool bLectureEnTacheDeFond() override {
        ++nPasLecture;
        if (bDansLecture) ++nReentrees;
        bDansLecture = true;
        // A read step may ask for a row itself: the guard keeps it out.
        FiniCalculOccurrence(0);
        xnListeAjoute(L"lue");
        bDansLecture = false;
        return --nALire > 0;
    }
    // With bCleParCaractere, column k of a row is its text's k-th character;
    // the link comparison is counted.
    int vnCompareLigne(long a, long b, int nColonne) override {
        if (!bCleParCaractere) return CChampListe::vnCompareLigne(a, b, nColonne);
        const wchar_t ca = pGetLigne(a)[nColonne], cb = pGetLigne(b)[nColonne];
        return ca < cb ? -1 : ca > cb;
    }
    int nCompareLigneCbGLien(long a, long b, int nColonne) override {
        ++nComparaisonsLien;
        return vnCompareLigne(a, b, nColonne);
    }
    void Masque(long n, uint32_t dw) {
        SetLigneFlags(n, dwGetLigneFlags(n) | dw);
        vonChangeVisibiliteLigne(n);
    }

    bool bAvecInvisibles = true;
    bool bRupture = false;
    long nVirtuelle = -1, nSaisieAuto = -1;
    // The automatic-entry row stands after the rows (as a table's does).
    bool bSaisieAutoEnFin = false;
    int nHauteurRepliee = 0, nHauteurInvisible = 0;
    int nALire = 0, nPasLecture = 0, nReentrees = 0;
    bool bDansLecture = false;
    bool bCleParCaractere = false;
    int nComparaisonsLien = 0;
};

struct LacheListe {
    void operator()(CListeLogiqueEssai* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListe = std::unique_ptr<CListeLogiqueEssai, LacheListe>;

PListe pListe(long nLignes, bool bMulti = false) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListe p(new CListeLogiqueEssai());
    EXPECT_GE(p->hResInit(), 0);
    p->SetName(L"LSB_Essai");
    p->SetMultiSelection(bMulti);
    for (long i = 0; i < nLignes; ++i) p->xnListeAjoute(std::to_wstring(i).c_str());
    return p;
}

std::vector<long> Selection(const CChampListe& cl) {
    std::vector<long> v(cl.tabGetSelection().begin(), cl.tabGetSelection().end());
    return v;
}

// The rows whose selected bit is set.
std::vector<long> Bits(CChampListe& cl) {
    std::vector<long> v;
    for (long i = 0; i < cl.nListeOccurrence(); ++i)
        if (cl.dwGetLigneFlags(i) & STElemListe::SELECTIONNE) v.push_back(i);
    return v;
}

std::wstring Texte(CChampListe& cl, long n) {
    const wchar_t* psz = cl.pGetLigne(n);
    return psz ? psz : L"(null)";
}

// Rows 1 and 3 of 5 hidden: displayable numbers map past them, a number
// past the displayable rows gives the row count; the hidden counts by range.
TEST(ChampListeObjEtPage, NumerosAffichablesAvecLignesMasquees) {
    PListe p = pListe(5);
    EXPECT_EQ(p->_nGet1erLigneVisible_SelonPropVisible(), 0);
    p->Masque(1, STElemListe::MASQUEE);
    p->Masque(3, STElemListe::MASQUEE);
    EXPECT_TRUE(p->bFlagsLigneActifs());
    const struct {
        long nVisible, nLigne;
    } tabCas[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {7, 5}};
    for (const auto& c : tabCas) EXPECT_EQ(p->_nGetNumLigneInterneFromNumLigneVisible(c.nVisible), c.nLigne) << c.nVisible;
    EXPECT_EQ(p->_nGetNbLigneInvisibleOuReplie(0, 5), 2);
    EXPECT_EQ(p->_nGetNbLigneInvisibleOuReplie(2, 5), 1);
    // Past the rows the count stops at the first row without a record.
    EXPECT_EQ(p->_nGetNbLigneInvisibleOuReplie(0, 100), 2);
    // The walk over displayable rows.
    EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(0, 2), 2);
    EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(0, 0), 1);
    EXPECT_EQ(p->_vnGetNumLigneVisiblePrecedente(4, 4), 2);
    EXPECT_EQ(p->_vnGetNumLigneVisiblePrecedente(1, 4), 0);
    EXPECT_EQ(p->nCalculNbLigneVisibleDansIntervalle(1, 4), 3);
    // A last row that is not displayable ends the walk.
    p->Masque(4, STElemListe::MASQUEE);
    EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(2, 2), -1);
    // Greyed rows (0x80) and the table's own state (0x100) are skipped too.
    p->SetLigneFlags(2, STElemListe::GRISEE);
    EXPECT_EQ(p->_vnGetNumLigneVisibleSuivante(0, 2), -1);
    EXPECT_EQ(p->_vnGetNumLigneVisiblePrecedente(4, 2), 0);
    // The first row not hidden.
    p->Masque(0, STElemListe::MASQUEE);
    EXPECT_EQ(p->_nGet1erLigneVisible_SelonPropVisible(), 2);
    // Emptying the list turns the flags off again.
    p->ListeSupprimeTout();
    EXPECT_FALSE(p->bFlagsLigneActifs());
}

// Collapsed rows: which flags count as collapsed, hidden-or-collapsed and
// wholly collapsed (the group's first and last rows keep a collapsed height).
TEST(ChampListeObjEtPage, LignesRepliees) {
    const struct {
        uint32_t dw;
        int nHauteurRepliee, nHauteurInvisible;
        bool bRepliee, bPremier, bDernier, bInvisibleOuRepliee, bEntierement;
    } tabCas[] = {
        {0, 0, 0, false, false, false, false, false},
        {0x400, 0, 0, true, false, false, true, true},
        {0x400 | 0x1000, 0, 0, true, true, false, true, true},
        {0x400 | 0x1000, 8, 0, true, true, false, true, false},
        {0x400 | 0x2000, 8, 0, true, false, true, true, false},
        {0x1000, 0, 0, true, true, false, false, false},
        {0x200, 0, 0, false, false, false, true, true},
        {0x200, 0, 5, false, false, false, true, false},
        {0x4000, 0, 0, false, false, false, false, false},
    };
    for (const auto& c : tabCas) {
        PListe p = pListe(3);
        p->nHauteurRepliee = c.nHauteurRepliee;
        p->nHauteurInvisible = c.nHauteurInvisible;
        // Before any visibility change the flags are not read (the record
        // written directly: SetLigneFlags hiding a row turns them on).
        p->pstGetValLigne(1)->dwFlags = c.dw;
        EXPECT_FALSE(p->bLigneEstRepliee(1)) << c.dw;
        EXPECT_FALSE(p->bLigneEstInvisibleOuEntierementRepliee(1)) << c.dw;
        p->vonChangeVisibiliteLigne(1);
        bool bPremier = !c.bPremier, bDernier = !c.bDernier;
        EXPECT_EQ(p->bLigneEstRepliee(1, &bPremier, &bDernier), c.bRepliee) << c.dw;
        EXPECT_EQ(bPremier, c.bPremier) << c.dw;
        EXPECT_EQ(bDernier, c.bDernier) << c.dw;
        EXPECT_EQ(p->bLigneEstInvisibleOuRepliee(1), c.bInvisibleOuRepliee) << c.dw;
        EXPECT_EQ(p->bLigneEstInvisibleOuEntierementRepliee(1), c.bEntierement) << c.dw;
        EXPECT_FALSE(p->bLigneEstRepliee(-1));
        // Without hidden or collapsed rows in the list, the guarded queries say no.
        p->bAvecInvisibles = false;
        EXPECT_FALSE(p->bLigneEstInvisibleOuRepliee(1)) << c.dw;
        EXPECT_FALSE(p->bLigneEstInvisible(1)) << c.dw;
    }
}

// Index validation: errors by source (only the default and the selection
// report), the empty list, the arguments of the message.
TEST(ChampListeObjEtPage, ValidationDesIndicesParSource) {
    const struct {
        long nLignes, nLigne;
        int nSource;
        bool bValide;
        unsigned nErreur;
    } tabCas[] = {
        {3, 0, 0, true, 0},        {3, 2, 1, true, 0},       {3, 3, 0, false, 10038},
        {3, -1, 1, false, 10015},  {3, 5, 2, false, 0},      {3, 5, 3, false, 0},
        {3, 5, 4, false, 0},       {0, 0, 0, false, 10060},  {0, 0, 1, false, 10060},
        {0, 0, 2, false, 0},
    };
    for (const auto& c : tabCas) {
        PListe p = pListe(c.nLignes);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(p->vbIsValidIndice(c.nLigne, c.nSource, &clErreur), c.bValide) << c.nLigne << "/" << c.nSource;
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.nErreur) << c.nLigne << "/" << c.nSource;
        // Without an error object: the same answer, silently.
        EXPECT_EQ(p->vbIsValidIndice(c.nLigne, c.nSource, nullptr), c.bValide);
    }
    // The messages (in the module's language of the tests, French) name
    // row + 1, the control and (but 10060) the row count.
    const struct {
        long nLignes, nLigne;
        int nSource;
        const wchar_t* pszMessage;
    } tabMessages[] = {
        {3, -1, 1, L"Le numéro 0 est hors limites pour « LSB_Essai » (3)."},
        {3, 3, 0, L"L'élément 4 n'existe pas dans « LSB_Essai » (3)."},
        {0, 6, 0, L"La ligne 7 n'existe pas : le champ « LSB_Essai » est vide."},
    };
    for (const auto& c : tabMessages) {
        PListe p = pListe(c.nLignes);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(p->vbIsValidIndice(c.nLigne, c.nSource, &clErreur));
        const std::wstring s = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
        EXPECT_EQ(s, c.pszMessage);
    }
}

// Direct access without a data file: the user row 0 (before the records) is always
// valid; another row is out of the window's reach (10068 for the default
// source only); the automatic-entry row is valid.
TEST(ChampListeObjEtPage, ValidationEnAccesDirect) {
    PListe p = pListe(0);
    p->SetMode(TAD_ACCES_DIRECT);
    p->SetUseValSpecialUser(true, L"Tous", L"0");
    EXPECT_EQ(p->llListeOccurrence(), 1);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(p->vbIsValidIndice(0, 0, &clErreur));
    EXPECT_TRUE(p->vbIsValidIndice(0, 2, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 0u);
    EXPECT_FALSE(p->vbIsValidIndice(1, 2, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 0u);
    EXPECT_FALSE(p->vbIsValidIndice(1, 0, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10068u);
    p->nSaisieAuto = 4;
    EXPECT_TRUE(p->vbIsValidIndice(4, 2, nullptr));
    // The user row selects without the direct-access object; a row
    // it does not hold is refused.
    p->SetMultiSelection(true);
    p->ListeSelectPlusNL(0);
    p->ListeSelectPlusNL(2);
    EXPECT_EQ(Selection(*p), (std::vector<long>{0}));
    EXPECT_TRUE(p->bIsSelected(0));
    p->ListeSelectMoinsNL(0);
    EXPECT_FALSE(p->bIsSelected(0));
}

// Selection in single and multi mode: selection order, the bits of memory
// rows, refused rows, the virtual row selected by the list alone.
TEST(ChampListeObjEtPage, SelectionSimpleEtMultiple) {
    struct Etape {
        const char* pszOp;
        long nLigne;
    };
    const struct {
        bool bMulti;
        std::vector<Etape> tabEtapes;
        std::vector<long> tabSelection, tabBits;
    } tabCas[] = {
        {false, {{"select", 1}, {"select", 3}}, {3}, {3}},
        {false, {{"select", 1}, {"select", 1}}, {1}, {1}},
        {false, {{"select", 1}, {"plus", 2}}, {1}, {1}},  // no multi-selection
        {false, {{"select", 1}, {"ou", 4}}, {4}, {4}},
        {false, {{"select", 9}}, {}, {}},  // not a row
        {true, {{"plus", 3}, {"plus", 1}, {"plus", 3}}, {3, 1}, {1, 3}},
        {true, {{"plus", 3}, {"plus", 1}, {"moins", 3}}, {1}, {1}},
        {true, {{"plus", 3}, {"plus", 7}, {"plus", -1}}, {3}, {3}},  // a row the list does not have
        {true, {{"plus", 0}, {"ou", 2}, {"select", 4}}, {4}, {4}},
        {true, {{"plus", 2}, {"plus", 5}}, {2, 5}, {2}},  // 5: the virtual row, no bit
        {true, {{"plus", 2}, {"plus", 0}, {"rien", 0}}, {}, {}},
    };
    for (const auto& c : tabCas) {
        PListe p = pListe(5, c.bMulti);
        p->nVirtuelle = 5;
        std::string sCas;
        for (const Etape& e : c.tabEtapes) {
            sCas += std::string(e.pszOp) + " " + std::to_string(e.nLigne) + "; ";
            const std::string s = e.pszOp;
            if (s == "select") p->ListeSelectNL(e.nLigne);
            if (s == "plus") p->ListeSelectPlusNL(e.nLigne);
            if (s == "moins") p->ListeSelectMoinsNL(e.nLigne);
            if (s == "ou") p->ListeSelectOuSelectPlus(e.nLigne);
            if (s == "rien") p->ListeDeselectionneTout();
        }
        EXPECT_EQ(Selection(*p), c.tabSelection) << sCas;
        EXPECT_EQ(Bits(*p), c.tabBits) << sCas;
        for (long n : c.tabSelection) EXPECT_TRUE(p->bIsSelected(n)) << sCas << n;
    }
    // The k-th selected row in selection order and in row order.
    PListe p = pListe(6, true);
    for (long n : {4, 1, 3}) p->ListeSelectPlusNL(n);
    EXPECT_EQ(p->nListeSelectNL(0), 4);
    EXPECT_EQ(p->nListeSelectNL(3), -1);
    EXPECT_EQ(p->nListeSelectParOrdreDePosition(0), 1);
    EXPECT_EQ(p->nListeSelectParOrdreDePosition(2), 4);
    EXPECT_EQ(p->nListeSelectParOrdreDePosition(3), -1);
    // The value's row: the first selected, not while editing the table.
    EXPECT_EQ(p->nGetValeurPosition(), 4);
    // In row order only the rows 0 to count - 1 count: a selected virtual
    // row past them is no k-th row, unless it is the only selected one.
    PListe pV = pListe(6, true);
    pV->nVirtuelle = 6;
    pV->ListeSelectPlusNL(6);
    ASSERT_EQ(pV->nGetNbSelection(), 1);
    EXPECT_EQ(pV->nListeSelectParOrdreDePosition(0), 6);
    for (long n : {4, 1}) pV->ListeSelectPlusNL(n);
    ASSERT_EQ(pV->nGetNbSelection(), 3);
    EXPECT_EQ(pV->nListeSelectParOrdreDePosition(0), 1);
    EXPECT_EQ(pV->nListeSelectParOrdreDePosition(1), 4);
    EXPECT_EQ(pV->nListeSelectParOrdreDePosition(2), -1);
}

// Deleting the focus row or a selected row puts the focus and the
// selection back around the deletion.
TEST(ChampListeObjEtPage, SuppressionAvecRestaurationDeLaSelection) {
    const struct {
        const char* pszCas;
        long nLignes;
        bool bMulti;
        std::vector<long> tabSelection;
        long nFocus, nSupprimee;
        long nFocusApres;
        std::vector<long> tabSelectionApres;
    } tabCas[] = {
        {"focus on the last row, selected", 6, false, {5}, 5, 5, 4, {4}},
        {"focus on the last row, not selected", 6, false, {1}, 5, 5, 4, {1}},
        {"focus in the middle, selected", 6, false, {2}, 2, 2, 2, {2}},
        {"multi: other rows stay selected", 6, true, {1, 5}, 5, 5, 4, {1, 4}},
        {"multi: the only selected row", 6, true, {3}, 3, 3, 3, {3}},
        {"another row than the focus", 6, true, {1, 4}, 4, 1, 3, {3}},
        {"the only row", 1, false, {0}, 0, 0, -1, {}},
    };
    for (const auto& c : tabCas) {
        PListe p = pListe(c.nLignes, c.bMulti);
        for (long n : c.tabSelection) c.bMulti ? p->ListeSelectPlusNL(n) : p->ListeSelectNL(n);
        p->DonneFocusElement(c.nFocus, 0);
        CChampListe::STInfoSauveSelection st;
        p->_SauveInfoSelectionAvantSuppression(c.nSupprimee, &st);
        EXPECT_TRUE(p->ListeSupprimeNL(c.nSupprimee, 0)) << c.pszCas;
        p->_RestoreInfoSelectionApresSuppression(st);
        EXPECT_EQ(p->nGetLigneFocus(), c.nFocusApres) << c.pszCas;
        std::vector<long> v = Selection(*p);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, c.tabSelectionApres) << c.pszCas;
        EXPECT_EQ(Bits(*p), c.tabSelectionApres) << c.pszCas;
    }
    // Outside the rows, or in direct access, nothing is deleted.
    PListe p = pListe(2);
    EXPECT_FALSE(p->ListeSupprimeNL(2, 0));
    EXPECT_FALSE(p->ListeSupprimeNL(-1, 0));
    // Option 8 leaves the selection list as it is.
    p->ListeSelectNL(1);
    EXPECT_TRUE(p->ListeSupprimeNL(0, 8));
    EXPECT_EQ(Selection(*p), (std::vector<long>{1}));
}

// Deleting every selected row; with bReselect the row where the last one
// handled stood is selected (the last row when it was past the end).
TEST(ChampListeObjEtPage, SuppressionDesLignesSelectionnees) {
    const struct {
        const char* pszCas;
        std::vector<long> tabSelection;
        long nFocus;
        bool bReselect;
        bool bSaisieAuto;
        std::vector<std::wstring> tabRestantes;
        std::vector<long> tabSelectionApres;
        long nFocusApres;
    } tabCas[] = {
        {"the last row handled was the last row", {5, 2}, -1, true, false, {L"0", L"1", L"3", L"4"}, {3}, -1},
        {"in the middle", {1, 3}, 3, true, false, {L"0", L"2", L"4", L"5"}, {1}, 1},
        {"without reselecting", {1, 3}, 3, false, false, {L"0", L"2", L"4", L"5"}, {}, -1},
        {"the automatic-entry row is only deselected", {6, 0}, -1, true, true, {L"1", L"2", L"3", L"4", L"5"}, {4}, -1},
        {"everything", {0, 1, 2, 3, 4, 5}, 2, true, false, {}, {}, -1},
    };
    for (const auto& c : tabCas) {
        PListe p = pListe(6, true);
        p->bSaisieAutoEnFin = c.bSaisieAuto;
        for (long n : c.tabSelection) p->ListeSelectPlusNL(n);
        if (c.nFocus >= 0) p->DonneFocusElement(c.nFocus, 0);
        p->ListeSupprimeAllSelected(c.bReselect);
        std::vector<std::wstring> v;
        for (long i = 0; i < p->nListeOccurrence(); ++i) v.push_back(Texte(*p, i));
        EXPECT_EQ(v, c.tabRestantes) << c.pszCas;
        EXPECT_EQ(Selection(*p), c.tabSelectionApres) << c.pszCas;
        if (c.nFocusApres >= 0) EXPECT_EQ(p->nGetLigneFocus(), c.nFocusApres) << c.pszCas;
    }
}

// Select-all starts at the first row not hidden; the range option decides
// whether the hidden rows between are taken.
TEST(ChampListeObjEtPage, SelectionneToutAvecLignesMasquees) {
    const struct {
        std::vector<long> tabMasquees;
        unsigned nOption;
        bool bMulti;
        std::vector<long> tabSelection;
    } tabCas[] = {
        {{}, 0, true, {0, 1, 2, 3, 4}},
        {{0, 2}, 0, true, {1, 2, 3, 4}},
        {{0, 2}, 0x80, true, {1, 3, 4}},
        {{4}, 0x80, true, {0, 1, 2, 3}},
        {{0, 1, 2, 3, 4}, 0x80, true, {}},
        {{}, 0, false, {}},
    };
    for (const auto& c : tabCas) {
        PListe p = pListe(5, c.bMulti);
        for (long n : c.tabMasquees) p->Masque(n, STElemListe::MASQUEE);
        p->ListeSelectionneTout(c.nOption);
        std::vector<long> v = Selection(*p);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, c.tabSelection) << c.nOption << " " << c.tabMasquees.size();
    }
    // A hidden row loses its selection.
    PListe p = pListe(3, true);
    p->ListeSelectPlusNL(1);
    p->Masque(1, STElemListe::MASQUEE);
    EXPECT_FALSE(p->bIsSelected(1));
}

// The sort callbacks over several keys and directions; the exchange keeps
// the selection entry on its row, the focus on its row, and the collapse
// bits on their places in a list with breaks.
TEST(ChampListeObjEtPage, RappelsDeTri) {
    PListe p = pListe(0, true);
    for (const wchar_t* psz : {L"b", L"a", L"c", L"a"}) p->xnListeAjoute(psz);
    const int32_t tabCol[] = {0};
    for (const int32_t bCroissant : {1, 0}) {
        CChampListe::STContexteTriListe st;
        st.pclListe = p.get();
        st.ptabColonne = tabCol;
        st.ptabCroissant = &bCroissant;
        st.nNbCle = 1;
        TriRapideUser(&st, p->nListeOccurrence(), CChampListe::TRI_nCompareLigne, CChampListe::TRI_EchangeLigne);
        std::wstring s;
        for (long i = 0; i < p->nListeOccurrence(); ++i) s += Texte(*p, i);
        EXPECT_EQ(s, bCroissant ? L"aabc" : L"cbaa");
    }
    // Two keys: the first character ascending, ties broken by the second
    // descending; the link comparison only when asked.
    for (const int32_t bLien : {0, 1}) {
        SCOPED_TRACE(bLien);
        PListe pDeux = pListe(0, true);
        for (const wchar_t* psz : {L"b1", L"a1", L"b2", L"a2", L"a3"}) pDeux->xnListeAjoute(psz);
        pDeux->bCleParCaractere = true;
        const int32_t tabCles[] = {0, 1}, tabSens[] = {1, 0};
        CChampListe::STContexteTriListe st;
        st.pclListe = pDeux.get();
        st.ptabColonne = tabCles;
        st.ptabCroissant = tabSens;
        st.nNbCle = 2;
        st.bCompareLien = bLien;
        TriRapideUser(&st, pDeux->nListeOccurrence(), CChampListe::TRI_nCompareLigne, CChampListe::TRI_EchangeLigne);
        std::wstring s;
        for (long i = 0; i < pDeux->nListeOccurrence(); ++i) s += Texte(*pDeux, i) + L" ";
        EXPECT_EQ(s, L"a3 a2 a1 b2 b1 ");
        EXPECT_EQ(pDeux->nComparaisonsLien > 0, bLien != 0);
    }
    // The exchange by hand.
    PListe q = pListe(4, true);
    q->ListeSelectPlusNL(0);
    q->DonneFocusElement(0, 0);
    q->bRupture = true;
    q->SetLigneFlags(2, STElemListe::REPLIEE | STElemListe::PREMIERE_GROUPE_REPLIE);
    CChampListe::STContexteTriListe st;
    st.pclListe = q.get();
    CChampListe::TRI_EchangeLigne(&st, 0, 2);
    EXPECT_EQ(Texte(*q, 0), L"2");
    EXPECT_EQ(Texte(*q, 2), L"0");
    EXPECT_EQ(Selection(*q), (std::vector<long>{2}));
    EXPECT_EQ(Bits(*q), (std::vector<long>{2}));
    EXPECT_EQ(q->nGetLigneFocus(), 2);
    EXPECT_EQ(q->dwGetLigneFlags(2) & STElemListe::MASQUE_REPLIEE, STElemListe::REPLIEE | STElemListe::PREMIERE_GROUPE_REPLIE);
    EXPECT_EQ(q->dwGetLigneFlags(0) & STElemListe::MASQUE_REPLIEE, 0u);
    // Out of the rows: nothing.
    CChampListe::TRI_EchangeLigne(&st, 0, 9);
    EXPECT_EQ(Texte(*q, 0), L"2");
}

// The background read completes up to a row, never re-entered; a file in
// memory validating a row past the read ones reads on to it.
TEST(ChampListeObjEtPage, FinDeLectureEnTacheDeFond) {
    PListe p = pListe(2);
    p->nALire = 10;
    // In memory mode nothing is read.
    p->FiniCalculOccurrence(5);
    EXPECT_EQ(p->nPasLecture, 0);
    p->SetMode(TAD_FICHIER_MEMOIRE);
    EXPECT_TRUE(p->vbIsValidIndice(4, 0, nullptr));
    EXPECT_EQ(p->nListeOccurrence(), 5);
    EXPECT_EQ(p->nReentrees, 0);
    // The focus restore (2) and source 3 never read.
    EXPECT_FALSE(p->vbIsValidIndice(6, 2, nullptr));
    EXPECT_FALSE(p->vbIsValidIndice(6, 3, nullptr));
    EXPECT_EQ(p->nListeOccurrence(), 5);
    // 0: to the end.
    p->FiniCalculOccurrence(0);
    EXPECT_EQ(p->nListeOccurrence(), 12);
    EXPECT_EQ(p->nALire, 0);
    EXPECT_EQ(p->nReentrees, 0);
}

// Copies of elements and line styles made from the list's row style.
TEST(ChampListeObjEtPage, CopieEtStyleDeLigne) {
    PListe p = pListe(2);
    CStyleLigne* pcl = p->pclGetOrCreateStyleLigne(1);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(p->pclGetOrCreateStyleLigne(1), pcl);
    EXPECT_EQ(p->nConvertKVKMVersAPI(pcl->nGetHauteurLigne()), p->nHauteurDefautLigneCache());
    EXPECT_EQ(p->pclGetOrCreateStyleLigne(2), nullptr);
    p->SetLigneFlags(1, 0x80);
    STElemListe stCopie;
    p->CopieElement(*p->pstGetValLigne(1), stCopie);
    EXPECT_STREQ(stCopie.pszTexte(), L"1");
    EXPECT_NE(stCopie.pData, p->pstGetValLigne(1)->pData);
    ASSERT_NE(stCopie.pclStyleLigne, nullptr);
    EXPECT_NE(stCopie.pclStyleLigne, pcl);
    EXPECT_EQ(stCopie.dwFlags, 0x80u);
    EXPECT_EQ(stCopie.nPosFichier, -1);
    p->LibereElementCache(stCopie, 0);
    EXPECT_EQ(stCopie.pData, nullptr);
    EXPECT_EQ(p->_nCalculIndiceLigneApresInsertion(-3), 0);
    EXPECT_EQ(p->_nCalculIndiceLigneApresInsertion(9), 2);
    EXPECT_EQ(p->_nCalculIndiceLigneApresAjout(), 2);
}

// ---------------------------------------------------------------------------
// In an open window: the visibility of a row by option, the page capacity
// over hidden rows, bringing a row into view.

class ObjEtPageListeOuverte : public kvlistesessai::CFenetreAfficheeEssai {
protected:
    // 20 rows of 20 pixels in a 100 x 90 list: rows 0 to 4 show, row 4 in part.
    CListeLogiqueEssai* Liste() {
        auto* pcl = kvlistesessai::pclListeOuverte<CListeLogiqueEssai>(*m_pclFen, 0x201, 20, 100, 90);
        pcl->_InitLayout();
        pcl->_InitScrollView();
        pcl->_UpdateSCrollView(STModifChamp{});
        return pcl;
    }
};

TEST_F(ObjEtPageListeOuverte, LigneVisibleSelonLesOptions) {
    CListeLogiqueEssai* pcl = Liste();
    ASSERT_EQ(pcl->nGetPosPremierVisible(), 0);
    const long n = pcl->nGetNbVisibleMemePartiel();
    ASSERT_EQ(n, 5);
    const struct {
        long nLigne;
        unsigned nOptions;
        bool bVisible;
    } tabCas[] = {
        {0, 0, true},     {4, 0, true},     {5, 0, false},   {5, 0x10, true},  {6, 0x10, false},
        {3, 2, true},     {4, 2, false},    {-1, 2, false},  {-1, 0, false},   {10, 2, false},
    };
    for (const auto& c : tabCas)
        EXPECT_EQ(pcl->vbIsLigneVisible(c.nLigne, c.nOptions), c.bVisible) << c.nLigne << "/" << c.nOptions;
    // Brought into view: a row below becomes the last one shown whole, a
    // row above (or any with option 1) the first.
    pcl->vMontreElement(10, 2);
    EXPECT_TRUE(pcl->vbIsLigneVisible(10, 2));
    pcl->vMontreElement(2, 0);
    EXPECT_EQ(pcl->nGetPosPremierVisible(), 2);
    pcl->vMontreElement(12, 1);
    EXPECT_EQ(pcl->nGetPosPremierVisible(), 12);
    pcl->ListePosition(7);
    EXPECT_EQ(pcl->nGetPosPremierVisible(), 7);
}

// The single selection of a new row repaints it (through the view's
// notice: nothing else does); selecting the row that already is the only
// selected one tells nobody.
TEST_F(ObjEtPageListeOuverte, SelectionSimpleRepeintLaSeuleLigneNouvelle) {
    using CListeRepeints = TRepeintsListeEssai<CListeLogiqueEssai>;
    auto* pcl = kvlistesessai::pclListeOuverte<CListeRepeints>(*m_pclFen, 0x202, 20, 100, 90);
    pcl->vRepeints.clear();
    pcl->ListeSelectNL(2);
    EXPECT_FALSE(pcl->vRepeints.empty());
    pcl->vRepeints.clear();
    pcl->ListeSelectNL(2);
    EXPECT_TRUE(pcl->vRepeints.empty());
}

TEST_F(ObjEtPageListeOuverte, CapaciteDePageSurLignesMasquees) {
    CListeLogiqueEssai* pcl = Liste();
    // 90 pixels hold 5 rows of 20 (the last in part).
    EXPECT_EQ(pcl->_nGetNbLigneAffichableSansInvisibleOuReplie(0), 5);
    // Rows 1 and 2 hidden, rows 4 to 9 collapsed to 5 pixels: row 0 (20),
    // row 3 (40), rows 4 to 9 (70), row 10 (90) make 9 rows. Hidden rows
    // counted at their full height would give 6 (0 to 3, then 4 and 5);
    // counted at no height, 11.
    pcl->nHauteurRepliee = 5;
    pcl->Masque(1, STElemListe::MASQUEE);
    pcl->Masque(2, STElemListe::MASQUEE);
    for (long n = 4; n <= 9; ++n) pcl->Masque(n, STElemListe::REPLIEE);
    EXPECT_EQ(pcl->_nGetNbLigneAffichableSansInvisibleOuReplie(0), 9);
    // From row 3: 3 (20), 4 to 9 (50), 10 (70), 11 (90).
    EXPECT_EQ(pcl->_nGetNbLigneAffichableSansInvisibleOuReplie(3), 9);
    // Past the last row the default height goes on: rows 18 and 19, then
    // three more of 20 pixels (2 if the count stopped at the rows).
    EXPECT_EQ(pcl->_nGetNbLigneAffichableSansInvisibleOuReplie(18), 5);
}

}  // namespace test_objetpage_liste
