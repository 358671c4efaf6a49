// The language object of one row of a table: names, states (the state read
// back is the one last written), elements 0 and n + 1, the row still to be
// added, colours written through the row, the totals row's label, and the
// neutral answers of no row or a deleted row.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/CelluleTable.h"
#include "gui/table/LigneTable.h"
#include "gui/table/tests/TableEssai.h"

namespace {

using namespace kvtableessai;
using kvvaleursessai::Booleen;
using kvvaleursessai::Entier;
using kvvaleursessai::Texte;

struct LacheLigne {
    void operator()(CLigneTable* p) const { p->nRelease(); }
};
using PLigne = std::unique_ptr<CLigneTable, LacheLigne>;

PLigne pLigne(CChampTable& cl, int64_t n) { return PLigne(new CLigneTable(&cl, n)); }

CAny clProp(CLigneTable& cl, void (CLigneTable::*pfn)(CAny*, const STProp*)) {
    CAny v;
    (cl.*pfn)(&v, nullptr);
    return v;
}
std::wstring sProp(CLigneTable& cl, void (CLigneTable::*pfn)(CAny*, const STProp*)) {
    return kvvaleursessai::sTexte(clProp(cl, pfn));
}
int nProp(CLigneTable& cl, void (CLigneTable::*pfn)(CAny*, const STProp*)) {
    return nGetINTFromCAnyValDefaut(clProp(cl, pfn), -99);
}

TEST(LigneTable, NomValeurEtFabrique) {
    PTable p = pTable(2, {L"a\tb", L"c\td"});
    p->SetName(L"TAB");
    PLigne l = pLigne(*p, 1);
    EXPECT_EQ(sProp(*l, &CLigneTable::xGet_PropNom), L"TAB[2]");
    EXPECT_EQ(sProp(*pLigne(*p, 0), &CLigneTable::xGet_PropNom), L"TAB[1]");
    EXPECT_EQ(sProp(*l, &CLigneTable::xGet_PropValeur), L"c\td");
    l->xSet_PropValeur(Texte(L"e\tf"), nullptr);
    EXPECT_EQ(sLigne(*p, 1), L"e\tf");
    EXPECT_EQ(p->nListeOccurrence(), 2);

    void* pv = nullptr;
    ASSERT_EQ(CLigneTable::hResCreateInstance(&pv), 0);
    PLigne pVide(static_cast<CLigneTable*>(static_cast<CObjetAPCodeOBJ*>(pv)));
    EXPECT_EQ(pVide->nGetIDObjet(), 53);
    EXPECT_EQ(pVide->pclGetTable(), nullptr);
    EXPECT_EQ(pVide->nGetLigne(), 0);
    EXPECT_EQ(pVide->PICreeSousObjetIndice(1, nullptr), nullptr);
    EXPECT_EQ(sProp(*pVide, &CLigneTable::xGet_PropNom), L"");
}

// Writing 1 reads 1, 4 reads 4; the state-1 mark goes with any other state
// written, so 0 after 1 reads 0 (not a 1 left from before); bit 0x4000 of the
// value is ignored.
TEST(LigneTable, EtatLuEstLeDernierEcrit) {
    PTable p = pTable(1, {L"a"});
    PLigne l = pLigne(*p, 0);
    EXPECT_EQ(l->vnGetProp_Etat(), 0);
    struct {
        int nEcrit, nLu;
    } tab[] = {{1, 1}, {4, 4}, {1, 1}, {0, 0}, {1, 1}, {5, 5}, {1, 1}, {2, 0}, {0x4001, 1}, {0x4004, 4}, {0, 0}};
    for (auto& c : tab) {
        l->xSet_PropEtat(Entier(c.nEcrit), nullptr);
        EXPECT_EQ(l->vnGetProp_Etat(), c.nLu) << c.nEcrit;
    }
    EXPECT_EQ(p->dwGetLigneFlags(0) & (CLigneTable::ETAT_ACTIF | STElemListe::GRISEE | STElemListe::ETAT_TABLE), 0u);
}

// Elements 1 to n are the row's cells; element 0 and n + 1 fail with 10038.
TEST(LigneTable, Elements) {
    PTable p = pTable(3, {L"a\tb\tc"});
    p->SetName(L"TAB");
    PLigne l = pLigne(*p, 0);
    for (int n : {0, 4, -1}) {
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(l->PICreeSousObjetIndice(n, &e), nullptr) << n;
        EXPECT_EQ(e.nGetUserErrorCode(), 10038u) << n;
    }
    for (int n = 1; n <= 3; ++n) {
        CXError e(KLL_pstGetMyModuleInfo());
        auto* pcl = dynamic_cast<CCelluleTable*>(l->PICreeSousObjetIndice(n, &e));
        ASSERT_NE(pcl, nullptr) << n;
        EXPECT_EQ(pcl->nGetCol(), n - 1);
        EXPECT_EQ(pcl->nGetLigne(), 0);
        EXPECT_EQ(e.nGetUserErrorCode(), 0u);
        pcl->nRelease();
    }
}

// No row, the row still to be added and a deleted row answer 0, false or an
// empty text; a write through no row or a deleted row adds nothing.
TEST(LigneTable, SansLigneValeursNeutres) {
    PTable p = pTable(2, {L"a\tb", L"c\td"});
    PLigne lSupprimee = pLigne(*p, 1);
    lSupprimee->xSet_PropEtat(Entier(1), nullptr);
    p->TableSupprime(1);
    for (int64_t n : {int64_t{-1}, CLigneTable::LIGNE_A_AJOUTER, int64_t{1}}) {
        PLigne l = n == 1 ? std::move(lSupprimee) : pLigne(*p, n);
        EXPECT_EQ(sProp(*l, &CLigneTable::xGet_PropValeur), L"") << n;
        EXPECT_EQ(sProp(*l, &CLigneTable::xGet_PropValeurAffichee), L"") << n;
        EXPECT_EQ(sProp(*l, &CLigneTable::xGet_PropLibelle), L"") << n;
        EXPECT_EQ(l->vnGetProp_Etat(), 0) << n;
        EXPECT_FALSE(l->vbGetProp_Visible()) << n;
        EXPECT_EQ(l->vnGetProp_Hauteur(), 0) << n;
        EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropCouleur), 0) << n;
        EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropCouleurFond), 0) << n;
        EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropSelectionnee), 0) << n;
        EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropEnroule), 0) << n;
        EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropStyleFond), 0) << n;
        EXPECT_EQ(l->vpclGetGetPolice(), nullptr) << n;
        if (n != CLigneTable::LIGNE_A_AJOUTER) {
            l->xSet_PropCouleur(Entier(0x112233), nullptr);
            l->xSet_PropEtat(Entier(4), nullptr);
            l->xSet_PropHauteur(Entier(40), nullptr);
            l->xSet_PropValeur(Texte(L"x\ty"), nullptr);
            EXPECT_EQ(p->nListeOccurrence(), 1) << n;
        }
    }
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tb"}));
    EXPECT_EQ(pLigne(*p, 0)->vnGetProp_Etat(), 0);
}

// A colour written through the row still to be added adds exactly one row,
// which the object then names; the colours read back.
TEST(LigneTable, LigneAAjouterEtCouleurs) {
    PTable p = pTable(2, {L"a\tb"});
    PLigne l = pLigne(*p, CLigneTable::LIGNE_A_AJOUTER);
    l->xSet_PropCouleur(Entier(0x102030), nullptr);
    ASSERT_EQ(p->nListeOccurrence(), 2);
    EXPECT_EQ(l->nGetLigne(), 1);
    EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropCouleur), 0x102030);
    // Every cell of the row takes the colour.
    for (int i = 0; i < 2; ++i) {
        CStyleCellule* pcl = p->pclGetStyleCell(1, i);
        ASSERT_NE(pcl, nullptr) << i;
        EXPECT_EQ(pcl->clGetCouleur().nGetValeur(), 0x102030u) << i;
    }
    l->xSet_PropCouleurFond(Entier(0x405060), nullptr);
    l->xSet_PropEtat(Entier(1), nullptr);
    EXPECT_EQ(p->nListeOccurrence(), 2);
    EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropCouleurFond), 0x405060);
    // -3 writes no colour (read as the language's transparent, -1).
    l->xSet_PropCouleur(Entier(-3), nullptr);
    EXPECT_EQ(p->pclGetStyleCell(1, 0)->clGetCouleur().nGetValeur(), 0xFF000000u);
    EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropCouleur), -1);
    // Row 0 keeps its own look.
    EXPECT_EQ(p->pclGetStyleCell(0, 0), nullptr);

    l->xSet_PropStyleFond(Entier(2), nullptr);
    EXPECT_EQ(nProp(*l, &CLigneTable::xGet_PropStyleFond), 2);
    EXPECT_EQ(p->pclGetStyleCell(1, 1)->nGetModeDessin(), 2);
}

TEST(LigneTable, HauteurEtLibelleDesTotaux) {
    PTable p = pTable(1, {L"a", L"b"});
    PLigne l = pLigne(*p, 1);
    const int nAvant = l->vnGetProp_Hauteur();
    EXPECT_GT(nAvant, 0);
    l->xSet_PropHauteur(Entier(nAvant + 12), nullptr);
    EXPECT_EQ(l->vnGetProp_Hauteur(), nAvant + 12);
    EXPECT_EQ(pLigne(*p, 0)->vnGetProp_Hauteur(), nAvant);

    // The label belongs to the automatic totals rows alone.
    PLigne lTotal = pLigne(*p, CChampTable::snGetNumLigneFromETypeOperation(0));
    lTotal->xSet_PropLibelle(Texte(L"Somme"), nullptr);
    EXPECT_EQ(sProp(*lTotal, &CLigneTable::xGet_PropLibelle), L"Somme");
    EXPECT_STREQ(p->clGetTotaux().clGetOperation(0).pszGetLibelle(), L"Somme");
    l->xSet_PropLibelle(Texte(L"x"), nullptr);
    EXPECT_EQ(sProp(*l, &CLigneTable::xGet_PropLibelle), L"");
}

// A column named through the row gives that column's cell on the row.
TEST(LigneTable, ColonneParNom) {
    PTable p = pTable(2, {L"a\tb", L"c\td"});
    PLigne l = pLigne(*p, 1);
    CNomStandardPile clNom(L"C1");
    CObjetAPCodeOBJ* pcl = l->vpclGetObjetAPCodeObjParNomStandard(clNom, 0);
    auto* pclCellule = dynamic_cast<CCelluleTable*>(pcl);
    ASSERT_NE(pclCellule, nullptr);
    EXPECT_EQ(pclCellule->nGetCol(), 1);
    EXPECT_EQ(pclCellule->nGetLigne(), 1);
    pclCellule->AddRef();
    pclCellule->nRelease();
}

}  // namespace
