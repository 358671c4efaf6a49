// The cell object of a table, through the property path by number: colours,
// merges, state, the row still to be added, selection, name, the answers of
// no row and of a cell whose table is gone, the gauge interface, sub-objects
// and the count of cells that go with their first release.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/JaugeExec.h"
#include "gui/draw/Police.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/CelluleTable.h"
#include "gui/table/tests/TableEssai.h"

namespace essai_cellule_table {

using namespace kvtableessai;

constexpr int PROP_VALEUR = 1, PROP_NOM = 0, PROP_TYPE = 2, PROP_COULEUR = 20, PROP_COULEURFOND = 21, PROP_ETAT = 22,
              PROP_BORNEMIN = 56, PROP_BORNEMAX = 57, PROP_SELECTIONNEE = 122, PROP_FUSION = 157, PROP_LIBELLE = 5;

struct LacheObjet {
    void operator()(CObjetAPCodeOBJ* p) const { static_cast<CObjet*>(p)->nRelease(); }
};
using PCellule = std::unique_ptr<CCelluleTable, LacheObjet>;

// The cell object the column hands out for the row.
PCellule pCellule(CChampTable& clTable, int nCol, int64_t nLigne) {
    CObjetAPCodeOBJ* pcl = clTable.pclGetColonneByCreateOrder(nCol)->_vpclCreateCellule(nLigne, 0);
    EXPECT_NE(pcl, nullptr);
    return PCellule(pcl ? pcl->vpclCastToCelluleTable() : nullptr);
}

CAny clEntier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
CAny clTexte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

CAny clLit(CObjetAPCodeOBJ& cl, int nPropriete) {
    CAny v;
    EXPECT_TRUE(cl.bGetPropriete(nPropriete, &v, nullptr)) << nPropriete;
    return v;
}
int nLit(CObjetAPCodeOBJ& cl, int nPropriete) { return nGetINTFromCAnyValDefaut(clLit(cl, nPropriete), -999); }
std::wstring sLit(CObjetAPCodeOBJ& cl, int nPropriete) { return kvvaleursessai::sTexte(clLit(cl, nPropriete)); }
void Ecrit(CObjetAPCodeOBJ& cl, int nPropriete, const CAny& v) {
    EXPECT_TRUE(cl.bSetPropriete(nPropriete, v, nullptr)) << nPropriete;
}

TEST(CelluleTable, Identite) {
    PTable p = pTable(2, {L"a\tb"});
    PCellule pc = pCellule(*p, 1, 0);
    EXPECT_EQ(pc->nGetIDObjet(), 53);
    EXPECT_EQ(pc->_nvGetNomTypeID(), 740);
    EXPECT_EQ(pc->vpclCastToCelluleTable(), pc.get());
    EXPECT_EQ(pc->nGetCol(), 1);
    EXPECT_EQ(pc->nGetRefCount(), 1);
    EXPECT_EQ(pc->vpiGetInterfJaugeExe(), nullptr);
    EXPECT_EQ(sLit(*pc, PROP_VALEUR), L"b");
    EXPECT_EQ(nLit(*pc, PROP_TYPE), 2);

    void* pv = nullptr;
    ASSERT_EQ(CCelluleTable::hResCreateInstance(&pv), 0);
    PCellule pLibre(static_cast<CCelluleTable*>(static_cast<CObjetAPCodeOBJ*>(pv)));
    EXPECT_EQ(pLibre->pclGetTable(), nullptr);
    EXPECT_EQ(pLibre->nGetLigne(), 0);
    EXPECT_EQ(sLit(*pLibre, PROP_VALEUR), L"");
}

TEST(CelluleTable, Couleurs) {
    PTable p = pTable(2, {L"a\tb"});
    PCellule pc = pCellule(*p, 0, 0);
    Ecrit(*pc, PROP_COULEUR, clEntier(0x0000FF));
    EXPECT_EQ(nLit(*pc, PROP_COULEUR), 0x0000FF);
    Ecrit(*pc, PROP_COULEURFOND, clEntier(0x00FF00));
    EXPECT_EQ(nLit(*pc, PROP_COULEURFOND), 0x00FF00);
    // -3 stores no colour in the cell's own style.
    Ecrit(*pc, PROP_COULEUR, clEntier(-3));
    Ecrit(*pc, PROP_COULEURFOND, clEntier(-3));
    const CStyleCellule* pclStyle = p->pclGetStyleCell(0, 0);
    ASSERT_NE(pclStyle, nullptr);
    EXPECT_EQ(pclStyle->clGetCouleur().nGetValeur(), 0xFF000000u);
    EXPECT_EQ(pclStyle->clGetCouleurFond().nGetValeur(), 0xFF000000u);
    // The other cell of the row keeps no style of its own.
    EXPECT_EQ(p->pclGetStyleCell(0, 1), nullptr);
}

TEST(CelluleTable, Fusion) {
    PTable p = pTable(3, {L"a\tb\tc", L"d\te\tf"});
    // The last visible column has no neighbour to merge with.
    PCellule pDerniere = pCellule(*p, 2, 0);
    Ecrit(*pDerniere, PROP_FUSION, clEntier(1));
    EXPECT_EQ(nLit(*pDerniere, PROP_FUSION), 0);
    // A hidden column is skipped: column 0 merges with column 2.
    p->pclGetColonneByCreateOrder(1)->SetVisible(false);
    PCellule pc = pCellule(*p, 0, 0);
    Ecrit(*pc, PROP_FUSION, clEntier(1));
    EXPECT_EQ(nLit(*pc, PROP_FUSION), 1);
    EXPECT_TRUE(p->_bCelluleFusionneAGauche(0, 2));
    EXPECT_FALSE(p->_bCelluleFusionneAGauche(0, 1));
    Ecrit(*pc, PROP_FUSION, clEntier(4));
    EXPECT_EQ(nLit(*pc, PROP_FUSION), 5);
    EXPECT_TRUE(p->_bCelluleFusionneHaut(1, 0));
    // Clearing takes the neighbours' marks away too.
    Ecrit(*pc, PROP_FUSION, clEntier(0));
    EXPECT_EQ(nLit(*pc, PROP_FUSION), 0);
    EXPECT_FALSE(p->_bCelluleFusionneAGauche(0, 2));
    EXPECT_FALSE(p->_bCelluleFusionneHaut(1, 0));
    // The last row merges with nothing below.
    PCellule pBas = pCellule(*p, 0, 1);
    Ecrit(*pBas, PROP_FUSION, clEntier(4));
    EXPECT_EQ(nLit(*pBas, PROP_FUSION), 0);
}

TEST(CelluleTable, LibelleDeColonneEtDeTotal) {
    PTable p = pTable(2, {L"a\tb"});
    PCellule pc = pCellule(*p, 1, 0);
    Ecrit(*pc, PROP_LIBELLE, clTexte(L"Titre"));
    EXPECT_EQ(std::wstring(p->pclGetColonneByCreateOrder(1)->pszGetTitre()), L"Titre");
    // A totals row's caption is that total's, for every column.
    PCellule pTotal = pCellule(*p, 1, CChampTable::snGetNumLigneFromETypeOperation(2));
    Ecrit(*pTotal, PROP_LIBELLE, clTexte(L"Moyenne"));
    EXPECT_EQ(std::wstring(p->clGetTotaux().clGetOperation(2).pszGetLibelle()), L"Moyenne");
    EXPECT_EQ(sLit(*pCellule(*p, 0, CChampTable::snGetNumLigneFromETypeOperation(2)), PROP_LIBELLE), L"Moyenne");
    EXPECT_EQ(sLit(*pc, PROP_LIBELLE), L"Titre");
    // Nothing is written into a totals row through its cells.
    Ecrit(*pTotal, PROP_VALEUR, clTexte(L"x"));
    EXPECT_EQ(p->nTableOccurrence(), 1);
}

TEST(CelluleTable, Police) {
    PTable p = pTable(2, {L"a\tb"});
    PCellule pc = pCellule(*p, 0, 0);
    // Without a style of its own the cell shows the row's font.
    EXPECT_NE(pc->vpclGetGetPolice(), nullptr);
    CLogFont96 st = pc->vpclGetGetPolice()->stGetLogFont();
    st.lfHeight = 31;
    pc->vSetFont(st, 0xFBADC0DEu);
    ASSERT_NE(p->pclGetStyleCell(0, 0), nullptr);
    EXPECT_EQ(pc->vpclGetGetPolice(), p->pclGetStyleCell(0, 0)->pclGetPolice());
    EXPECT_EQ(pc->vpclGetGetPolice()->nGetTaille96Dpi(), 31);
    // The unset colour leaves the cell's text colour as it was.
    EXPECT_EQ(p->pclGetStyleCell(0, 0)->clGetCouleur().nGetValeur(), 0xFF000000u);
    pc->vSetFont(st, 0x0000FF);
    EXPECT_EQ(p->pclGetStyleCell(0, 0)->clGetCouleur().nGetValeur(), 0x0000FFu);
    // The row still to be added shows the font of the row it becomes, with
    // the alternate rows shifted too.
    p->SetDecalageLigneAlternee(1);
    PCellule pAAjouter = pCellule(*p, 1, CCelluleTable::LIGNE_A_AJOUTER);
    EXPECT_EQ(pAAjouter->vpclGetGetPolice(), p->pclGetDefaultLibDrawer(1)->pclGetPolice());
    p->SetDecalageLigneAlternee(0);
    // No row: nothing set, no font.
    PCellule pSans = pCellule(*p, 1, -1);
    pSans->vSetFont(st, 0x0000FF);
    EXPECT_EQ(pSans->vpclGetGetPolice(), nullptr);
    EXPECT_EQ(p->pclGetStyleCell(0, 1), nullptr);
}

TEST(CelluleTable, Etat) {
    PTable p = pTable(1, {L"a"});
    PCellule pc = pCellule(*p, 0, 0);
    const struct {
        int nEcrit, nLu;
    } tab[] = {{4, 4}, {5, 5}, {7, 0}, {0, 0}, {4, 4}};
    for (const auto& c : tab) {
        Ecrit(*pc, PROP_ETAT, clEntier(c.nEcrit));
        EXPECT_EQ(nLit(*pc, PROP_ETAT), c.nLu) << c.nEcrit;
    }
    EXPECT_TRUE(p->bCelluleEstGrise(0, 0));
}

TEST(CelluleTable, LigneAAjouter) {
    PTable p = pTable(2, {L"a\tb"});
    PCellule pc = pCellule(*p, 1, CCelluleTable::LIGNE_A_AJOUTER);
    // Nothing is added by reading.
    EXPECT_EQ(sLit(*pc, PROP_VALEUR), L"");
    EXPECT_FALSE(bGetBOOLFromCAny(clLit(*pc, PROP_SELECTIONNEE)));
    EXPECT_EQ(p->nTableOccurrence(), 1);
    Ecrit(*pc, PROP_VALEUR, clTexte(L"x"));
    EXPECT_EQ(p->nTableOccurrence(), 2);
    EXPECT_EQ(pc->nGetLigne(), 1);
    Ecrit(*pc, PROP_VALEUR, clTexte(L"y"));
    EXPECT_EQ(p->nTableOccurrence(), 2);
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tb", L"\ty"}));
    EXPECT_EQ(sLit(*pc, PROP_VALEUR), L"y");
    // Another setter adds a row with cells too.
    PCellule pCouleur = pCellule(*p, 0, CCelluleTable::LIGNE_A_AJOUTER);
    Ecrit(*pCouleur, PROP_COULEUR, clEntier(0xFF));
    EXPECT_EQ(p->nTableOccurrence(), 3);
    EXPECT_EQ(pCouleur->nGetLigne(), 2);
    EXPECT_NE(p->pclGetStyleCell(2, 0), nullptr);
}

TEST(CelluleTable, SelectionneeParColonne) {
    PTable p = pTable(2, {L"a\tb", L"c\td", L"e\tf"});
    p->pclGetColonneByCreateOrder(1)->SetSelectionnee(true);
    for (int64_t nLigne = 0; nLigne < 3; ++nLigne) {
        EXPECT_TRUE(bGetBOOLFromCAny(clLit(*pCellule(*p, 1, nLigne), PROP_SELECTIONNEE))) << nLigne;
        EXPECT_FALSE(bGetBOOLFromCAny(clLit(*pCellule(*p, 0, nLigne), PROP_SELECTIONNEE))) << nLigne;
    }
    // A selected row selects each of its cells.
    p->ListeSelect(2);
    EXPECT_TRUE(bGetBOOLFromCAny(clLit(*pCellule(*p, 0, 2), PROP_SELECTIONNEE)));
}

TEST(CelluleTable, Nom) {
    PTable p = pTable(2, {L"a\tb", L"", L"", L"", L""});
    p->pclGetColonneByCreateOrder(1)->SetName(L"N");
    EXPECT_EQ(sLit(*pCellule(*p, 1, 4), PROP_NOM), L"N[5]");
    EXPECT_EQ(sLit(*pCellule(*p, 0, 0), PROP_NOM), L"C0[1]");
    // A cell is not renamed.
    PCellule pc = pCellule(*p, 1, 0);
    EXPECT_FALSE(pc->bSetPropriete(PROP_NOM, clTexte(L"X"), nullptr));
}

TEST(CelluleTable, SansLigne) {
    PTable p = pTable(2, {L"a\tb"});
    PCellule pc = pCellule(*p, 0, -1);
    const CAny clCouleur = clLit(*pc, PROP_COULEUR);
    EXPECT_TRUE(bCanyEstChaineVide(clCouleur));
    EXPECT_EQ(nLit(*pc, PROP_COULEURFOND), 0);
    EXPECT_EQ(sLit(*pc, PROP_VALEUR), L"");
    EXPECT_FALSE(bGetBOOLFromCAny(clLit(*pc, PROP_SELECTIONNEE)));
    // Setters change nothing and add no row.
    for (int n : {PROP_VALEUR, PROP_COULEUR, PROP_COULEURFOND, PROP_FUSION, PROP_BORNEMIN, PROP_SELECTIONNEE})
        Ecrit(*pc, n, clEntier(4));
    EXPECT_EQ(p->nTableOccurrence(), 1);
    EXPECT_EQ(p->pclGetStyleCell(0, 0), nullptr);
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tb"}));
    // A row past the end or below -1 reads empty and writes nowhere.
    for (int64_t nLigne : {int64_t{7}, int64_t{-5}}) {
        PCellule pLoin = pCellule(*p, 0, nLigne);
        EXPECT_EQ(sLit(*pLoin, PROP_VALEUR), L"");
        for (int n : {PROP_VALEUR, PROP_COULEUR, PROP_FUSION, PROP_ETAT, PROP_BORNEMIN, PROP_SELECTIONNEE})
            Ecrit(*pLoin, n, clEntier(4));
        EXPECT_EQ(nLit(*pLoin, PROP_BORNEMIN), 0);
    }
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tb"}));
    EXPECT_EQ(p->pclGetStyleCell(0, 0), nullptr);
}

TEST(CelluleTable, SurvitASaTable) {
    PTable p = pTable(2, {L"a\tb"});
    p->pclGetColonneByCreateOrder(0)->SetSelectionnee(true);
    PCellule pc = pCellule(*p, 0, 0);
    PCellule pAutre = pCellule(*p, 1, CCelluleTable::LIGNE_A_AJOUTER);
    Ecrit(*pc, PROP_COULEUR, clEntier(0xFF));
    p.reset();
    for (CCelluleTable* pcl : {pc.get(), pAutre.get()}) {
        EXPECT_EQ(pcl->pclGetTable(), nullptr);
        EXPECT_EQ(pcl->piGetVM(), nullptr);
        EXPECT_EQ(sLit(*pcl, PROP_VALEUR), L"");
        EXPECT_EQ(nLit(*pcl, PROP_COULEUR), 0);
        EXPECT_EQ(nLit(*pcl, PROP_COULEURFOND), 0);
        EXPECT_EQ(sLit(*pcl, PROP_NOM), L"");
        EXPECT_EQ(nLit(*pcl, PROP_TYPE), 0);
        EXPECT_EQ(nLit(*pcl, PROP_ETAT), 0);
        EXPECT_EQ(nLit(*pcl, PROP_FUSION), 0);
        EXPECT_EQ(sLit(*pcl, PROP_LIBELLE), L"");
        EXPECT_FALSE(bGetBOOLFromCAny(clLit(*pcl, PROP_SELECTIONNEE)));
        for (int n : {PROP_VALEUR, PROP_COULEUR, PROP_FUSION, PROP_ETAT, PROP_BORNEMIN, PROP_LIBELLE})
            Ecrit(*pcl, n, clEntier(1));
        EXPECT_EQ(pcl->vpiGetInterfJaugeExe(), nullptr);
        EXPECT_EQ(pcl->vpclGetGetPolice(), nullptr);
    }
}

TEST(CelluleTable, Jauge) {
    PTable p = pTable(1);
    ASSERT_NE(p->ColonneAjoute(L"J", 10), nullptr);
    for (const wchar_t* psz : {L"a", L"b"}) p->xnTableAjoute_55(psz, 0x80);
    PCellule pc = pCellule(*p, 1, 1);
    auto* pi = static_cast<IJaugeExec*>(pc->vpiGetInterfJaugeExe());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNumVersion_IJaugeExec(), 3);
    EXPECT_EQ(pi->vhGetHwndPourCompat55(), nullptr);
    pi->vSetMinJaugeExe(10);
    pi->vSetMaxJaugeExe(90);
    pi->vSetValeurJaugeExe(40);
    EXPECT_EQ(nLit(*pc, PROP_BORNEMIN), 10);
    EXPECT_EQ(nLit(*pc, PROP_BORNEMAX), 90);
    EXPECT_EQ(nLit(*pc, PROP_VALEUR), 40);
    // The other row of the column keeps its own settings.
    EXPECT_EQ(nLit(*pCellule(*p, 1, 0), PROP_BORNEMAX), 0);
    // The gauge interface counts the cell object.
    pi->vAddRefJE();
    EXPECT_EQ(pc->nGetRefCount(), 2);
    pi->vReleaseJE();
    EXPECT_EQ(pc->nGetRefCount(), 1);
}

TEST(CelluleTable, SousObjetEtCompte) {
    PTable p = pTable(1, {L"a"});
    PCellule pc = pCellule(*p, 0, 0);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_EQ(pc->PICreeSousObjetIndice(1, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 705u);

    // A cell that goes with its first release: the caller's AddRef is the
    // first reference (the sanitizer sees the object freed on release).
    CObjetAPCodeOBJ* pcl = p->pclGetColonneByCreateOrder(0)->pclCreateCelluleModeDeleteOnReleaseFirstRef(0);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->nGetRefCount(), 0);
    pcl->vAddRef();
    EXPECT_EQ(sLit(*pcl, PROP_VALEUR), L"a");
    EXPECT_EQ(pcl->vRelease(), 0);
}

}  // namespace essai_cellule_table
