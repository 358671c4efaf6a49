// The table's column collection: the display order and the growing column
// through inserts and deletes, the rows following a deleted column, the
// rows emptied by an added column and kept by an added attribute, the
// "ATT_" names, swapping columns with their cells' styles, and lookups.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/objects/TableauAnyLocal.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/AttributBase.h"

namespace essai_table_colonnes {

using namespace kvtableessai;

std::vector<std::wstring> tabNomsAffiches(CChampTable& cl) {
    std::vector<std::wstring> tab;
    for (int32_t n : cl.tabGetOrdreAffichage()) tab.emplace_back(cl.pclGetColonneByCreateOrder(n)->pszGetName());
    return tab;
}

TEST(ChampTableColonnes, InsertionEtSuppressionGardentOrdreEtColonneExtensible) {
    PTable p = pTable(3);
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{0, 1, 2}));
    p->SetNumColGrowing(2);
    ASSERT_NE(p->ColonneInsere(L"N", 2, 1), nullptr);
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{0, 1, 2, 3}));
    EXPECT_EQ(p->nGetNumColFromPCColonne(p->pclGetColonneByName(L"N")), 1);
    // The growing column is still C2, now at creation index 3.
    EXPECT_EQ(p->nGetNumColGrowing(), 3);
    p->ColonneSupprime(1);
    EXPECT_EQ(p->nGetNumColGrowing(), 2);
    p->ColonneSupprime(1);
    EXPECT_EQ(p->nGetNumColGrowing(), 1);
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{0, 1}));
    p->ColonneSupprime(1);
    EXPECT_EQ(p->nGetNumColGrowing(), -1);
    // Outside the columns nothing happens.
    p->ColonneSupprime(5);
    p->ColonneSupprime(-1);
    EXPECT_EQ(p->nGetNbColonneEtAttribut(), 1);
}

TEST(ChampTableColonnes, AlignementEtDeselectionDesColonnes) {
    PTable p = pTable(3);
    // An alignment outside 0 to 4 is the left one.
    for (const auto& [nAlign, eAttendu] : {std::pair{2, 2}, std::pair{4, 4}, std::pair{5, 0}, std::pair{-1, 0}}) {
        p->SetColonneAlign(1, nAlign);
        EXPECT_EQ(int(p->pclGetColonneByCreateOrder(1)->eGetHAlign()), eAttendu) << nAlign;
    }
    for (int i : {0, 2}) p->pclGetColonneByCreateOrder(i)->SetSelectionnee(true);
    p->vColonneDeselectionneTout();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->pclGetColonneByCreateOrder(i)->bGetSelectionnee()) << i;
}

TEST(ChampTableColonnes, ColonneExtensibleQuiNeNommeAucuneColonne) {
    // Appending never moves the growing column; a number that names no
    // column stays as it is (and never overflows).
    PTable p = pTable(2);
    p->SetNumColGrowing(1);
    ASSERT_NE(p->ColonneAjoute(L"N", 2), nullptr);
    EXPECT_EQ(p->nGetNumColGrowing(), 1);
    for (int32_t n : {INT32_MAX, 7}) {
        p->ForceColonneExtensible(n);
        ASSERT_NE(p->ColonneInsere(L"M", 2, 0), nullptr);
        EXPECT_EQ(p->nGetNumColGrowing(), n);
    }
}

TEST(ChampTableColonnes, RupturesSuiventLesColonnes) {
    // Breaks grouped by columns 0, 1 and 2; column 1 is deleted, then a
    // column is inserted at 0.
    PTable p = pTable(3);
    CBlocRuptureZR* pclR0 = p->pclAjouteRupture(0);
    CBlocRuptureZR* pclR1 = p->pclAjouteRupture(1);
    CBlocRuptureZR* pclR2 = p->pclAjouteRupture(2);
    p->ColonneSupprime(1);
    EXPECT_EQ(pclR0->nGetNumColOuAttRuptureEffectif(), 0);
    EXPECT_EQ(pclR1->nGetNumColOuAttRuptureEffectif(), -1);
    EXPECT_EQ(pclR2->nGetNumColOuAttRuptureEffectif(), 1);
    ASSERT_NE(p->ColonneInsere(L"N", 2, 0), nullptr);
    EXPECT_EQ(pclR0->nGetNumColOuAttRuptureEffectif(), 1);
    EXPECT_EQ(pclR1->nGetNumColOuAttRuptureEffectif(), -1);
    EXPECT_EQ(pclR2->nGetNumColOuAttRuptureEffectif(), 2);
}

TEST(ChampTableColonnes, AttributsAutomatiquesRestentALaFin) {
    // The description holds the columns before the automatic attributes:
    // a non-automatic attribute goes before them, and no swap crosses
    // that boundary.
    PTable p = pTable(2, {L"a	b"});
    int nAuto = -1, nAtt = -1;
    CAttributBase* pclAuto = p->_pclCreeAttribut(L"ATT_AUTO", nullptr, true, &nAuto);
    CBlocRuptureZR* pclRupture = p->pclAjouteRupture(nAuto);
    CAttributBase* pclAtt = p->_pclCreeAttribut(L"ATT_DEF", nullptr, false, &nAtt);
    ASSERT_NE(pclAuto, nullptr);
    ASSERT_NE(pclAtt, nullptr);
    EXPECT_EQ(nAuto, 2);
    EXPECT_EQ(nAtt, 2);
    EXPECT_EQ(p->pclGetAttributBase(2), pclAtt);
    EXPECT_EQ(p->pclGetAttributBase(3), pclAuto);
    EXPECT_EQ(pclRupture->nGetNumColOuAttRuptureEffectif(), 3);
    EXPECT_EQ(p->_nGetNbColonneSansAttAuto(), 3);
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{0, 1, 3, 2}));
    // The row kept its cells in step: the new cell stands at index 2.
    p->SetPropValeurCellule(3, 0, kvvaleursessai::Texte(L"auto"));
    EXPECT_EQ(tabLignes(*p), (VS{L"a	b		auto"}));
    p->TableEchangeColonne(0, 3);
    p->TableEchangeColonne(3, 1);
    EXPECT_EQ(p->pclGetAttributBase(3), pclAuto);
    p->TableEchangeColonne(0, 2);
    EXPECT_EQ(p->pclGetAttributBase(0), pclAtt);
}

TEST(ChampTableColonnes, LigneVirtuelleGardeeSuitUneInsertion) {
    // A table filled from a file in memory (mode 2) keeps its virtual row
    // through a column change: the row gains the cell where the column went.
    PTable p = pTable(2);
    p->ForceModeAcces(TAD_FICHIER_MEMOIRE);
    CTableauAnyLocal tab(2);
    p->__DecoupeChaineEnCAny(L"v	w", 0, tab);
    p->_LigneVirtuelleCree(tab, 0, 0, 0);
    ASSERT_NE(p->ColonneInsere(L"N", 2, 1), nullptr);
    CChampTable::STCellData* pData = p->pGetDataLigne(p->nGetNumLigneVirtuelle());
    ASSERT_NE(pData, nullptr);
    ASSERT_EQ(CChampTable::s_nGetNbCellules(pData), 3);
    EXPECT_EQ(sCellule(*p, p->nGetNumLigneVirtuelle(), 0), L"v");
    EXPECT_EQ(sCellule(*p, p->nGetNumLigneVirtuelle(), 1), L"");
    EXPECT_EQ(sCellule(*p, p->nGetNumLigneVirtuelle(), 2), L"w");
}

TEST(ChampTableColonnes, ClicEtDeplacementSurLesTitres) {
    // The rows descend on C1: a column whose rows already ascend (an empty
    // table's too) is clicked to descending.
    PTable p = pTable(3, {L"a\tz\tc", L"b\ty\tc"});
    const tagPOINT pt{0, 0};
    // No header action under way: not handled.
    EXPECT_FALSE(p->__bHandleLButtonUpColonne(1, pt));
    // A title click released on the same title sorts it; elsewhere not.
    p->_DebuteActionTitre(CChampTable::ACTION_TITRE_CLIC, 1);
    EXPECT_TRUE(p->__bHandleLButtonUpColonne(1, pt));
    p->_DebuteActionTitre(CChampTable::ACTION_TITRE_CLIC, 1);
    EXPECT_TRUE(p->__bHandleLButtonUpColonne(2, pt));
    EXPECT_EQ(p->m_tabTri, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(p->nGetActionTitre(), 0);
    // A drag moves the pressed column to the released one, both movable.
    p->_DebuteActionTitre(CChampTable::ACTION_TITRE_DEPLACE, 0);
    EXPECT_TRUE(p->__bHandleLButtonUpColonne(2, pt));
    p->pclGetColonneByCreateOrder(1)->SetDeplacable(false);
    p->_DebuteActionTitre(CChampTable::ACTION_TITRE_DEPLACE, 0);
    EXPECT_TRUE(p->__bHandleLButtonUpColonne(1, pt));
    EXPECT_EQ(p->m_tabDeplace, (std::vector<std::pair<int, int>>{{2, 0}}));
    // Outside any column no menu (no column under any point yet).
    EXPECT_EQ(p->_pclGetCtxMenuColonneFromPos(5, 5), nullptr);
}

TEST(ChampTableColonnes, AttributLieAUneRubrique) {
    PTable p = pTable(2);
    p->pclGetColonneByCreateOrder(1)->SetRubriqueAffichage(L"CLIENT.NOM");
    // The column bound to that item answers; another item gets an
    // automatic attribute bound to it.
    EXPECT_EQ(p->vAjouteAttributPourRubSiInexistant(L"nom"), p->pclGetColonneByCreateOrder(1));
    CColonneDeTable* pcl = p->vAjouteAttributPourRubSiInexistant(L"CLIENT.VILLE");
    ASSERT_NE(pcl, nullptr);
    ASSERT_NE(pcl->vpclCastToAttributBase(), nullptr);
    EXPECT_TRUE(pcl->vpclCastToAttributBase()->bEstAttributAuto());
    EXPECT_EQ(std::wstring(pcl->pszGetName()), L"ATT_VILLE");
    EXPECT_EQ(p->vAjouteAttributPourRubSiInexistant(L"VILLE"), pcl);
    EXPECT_EQ(p->vAjouteAttributPourRubSiInexistant(L""), nullptr);
    // No control of that name among the table's children.
    EXPECT_EQ(p->pclGetChampPourAttribut(L"SAISIE1"), nullptr);
    EXPECT_EQ(p->pclGetChampPourAttribut(nullptr), nullptr);
}

TEST(ChampTableColonnes, AttributTrouveSonChampDansLesRuptures) {
    // A control of a break header, named as the attribute's bound name,
    // is found by the table and bound on creation.
    PTable p = pTable(1);
    CBlocRuptureZR* pclRupture = p->pclAjouteRupture(-1);
    auto* pclChamp = new CChampListe();
    ASSERT_GE(pclChamp->hResInit(), 0);
    pclChamp->SetName(L"SAISIE1");
    // The part takes a reference of its own: ours goes.
    pclRupture->clGetHaut().AddChamp(pclChamp);
    pclChamp->nRelease();
    EXPECT_EQ(p->pclGetChampPourAttribut(L"saisie1"), pclChamp);
    EXPECT_TRUE(p->vbEstFilsDirect(pclChamp));
    CAttributBase* pclAtt = p->_pclCreeAttribut(L"ATT_SAISIE1", nullptr, true, nullptr);
    ASSERT_NE(pclAtt, nullptr);
    pclAtt->SetNomChampAssocie(L"SAISIE1");
    pclAtt->vInitSurOnCreate();
    EXPECT_EQ(pclAtt->pclGetChampAssocie(), pclChamp);
}

TEST(ChampTableColonnes, ReferenceDeLAttributSurSonChamp) {
    PTable p = pTable(1);
    PChamp pcl1 = pChamp(L"A");
    PChamp pcl2 = pChamp(L"B");
    auto nRef = [](CChampListe* pcl) { return pcl->nGetRefFen(); };
    const int32_t n1 = nRef(pcl1.get()), n2 = nRef(pcl2.get());
    CAttributBase* pclAtt = p->_pclCreeAttribut(L"ATT_A", nullptr, true, nullptr);
    ASSERT_NE(pclAtt, nullptr);
    pclAtt->SetNomChampAssocieParRef(pcl1.get());
    EXPECT_EQ(nRef(pcl1.get()), n1 + 1);
    EXPECT_EQ(std::wstring(pclAtt->pszGetNomChampAssocie()), L"A");
    // Rebinding takes the new control and gives the old one back.
    pclAtt->SetNomChampAssocieParRef(pcl2.get());
    EXPECT_EQ(nRef(pcl1.get()), n1);
    EXPECT_EQ(nRef(pcl2.get()), n2 + 1);
    EXPECT_EQ(std::wstring(pclAtt->pszGetNomChampAssocie()), L"B");
    // The attribute's end releases it.
    p->ColonneSupprime(1);
    EXPECT_EQ(nRef(pcl2.get()), n2);
    // An attribute keeps nothing in the user's configuration.
    CAttributBase* pclAutre = p->_pclCreeAttribut(L"ATT_B", nullptr, true, nullptr);
    EXPECT_FALSE(pclAutre->vbSauveConfigUser());
    EXPECT_FALSE(pclAutre->vbAvecChampSurLigneEnSaisie());
    EXPECT_TRUE(p->pclGetColonneByCreateOrder(0)->vbSauveConfigUser());
}

TEST(ChampTableColonnes, OrdreAffichageDeplaceSuitLesColonnes) {
    PTable p = pTable(3);
    // Shown as C2, C0, C1.
    p->AfficheDansLOrdre({2, 0, 1});
    ASSERT_NE(p->ColonneInsere(L"N", 2, 1), nullptr);
    // Every column keeps its place among the others, the new one shown at
    // position 1, and each creation index is shown once.
    EXPECT_EQ(tabNomsAffiches(*p), (VS{L"C2", L"N", L"C0", L"C1"}));
    VI tab = p->tabGetOrdreAffichage();
    std::sort(tab.begin(), tab.end());
    EXPECT_EQ(tab, (VI{0, 1, 2, 3}));
    p->ColonneSupprime(0);
    EXPECT_EQ(tabNomsAffiches(*p), (VS{L"C2", L"N", L"C1"}));
    EXPECT_EQ(p->nGetNumAffColFromNumCreation(p->nGetNumColFromPCColonne(p->pclGetColonneByName(L"C1"))), 2);
    EXPECT_EQ(p->nGetNumColCreationFromNumAff(7), -1);
}

TEST(ChampTableColonnes, LesLignesSuiventLesColonnes) {
    PTable p = pTable(3, {L"a\tb\tc", L"d\te\tf"});
    // A deleted column takes its cells away; the others stay with theirs.
    p->ColonneSupprime(1);
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tc", L"d\tf"}));
    // Only the columns made at run time go with the run-time sweep.
    ASSERT_NE(p->ColonneAjoute(L"_COL1", 2), nullptr);
    EXPECT_FALSE(CChampTable::_bEstColonneEdition(p->pclGetColonneByName(L"_COL1")));
    EXPECT_TRUE(CChampTable::_bEstColonneEdition(p->pclGetColonneByCreateOrder(0)));
    p->_SupprimeLesColonne(true);
    EXPECT_EQ(p->nGetNbColonneEtAttribut(), 2);
    EXPECT_EQ(p->nGetNbColonneExec(), 2);
    p->xnTableAjoute_55(L"a\tc", 0);
    p->xnTableAjoute_55(L"d\tf", 0);
    // An added column empties the table first.
    ASSERT_NE(p->ColonneAjoute(L"N", 2), nullptr);
    EXPECT_EQ(p->nListeOccurrence(), 0);
    EXPECT_EQ(p->nGetNbColonneEtAttribut(), 3);
    EXPECT_EQ(p->pclGetColonneByName(L"N")->pszGetTitre(), std::wstring(L"N"));
    // Completing a column made at run time outside a window changes no row.
    p->onPostCreationColonneExec(p->pclGetColonneByName(L"N"));
    p->onPostCreationColonneExec(nullptr);
    // An attribute keeps the rows, each gaining an empty cell.
    p->xnTableAjoute_55(L"g\th\ti", 0);
    p->xnTableAjoute_55(L"j\tk\tl", 0);
    int nIndice = -1;
    CAttributBase* pclAtt = p->_pclCreeAttribut(L"ATT_X", nullptr, true, &nIndice);
    ASSERT_NE(pclAtt, nullptr);
    EXPECT_EQ(nIndice, 3);
    EXPECT_EQ(p->pclGetAttributBase(3), pclAtt);
    EXPECT_EQ(p->pclGetAttributBase(0), nullptr);
    EXPECT_EQ(tabLignes(*p), (VS{L"g\th\ti\t", L"j\tk\tl\t"}));
    EXPECT_EQ(CChampTable::s_nGetNbCellules(p->pGetDataLigne(1)), 4);
    EXPECT_EQ(p->_nGetNbColonneSansAttAuto(), 3);
    EXPECT_EQ(p->vnGetNbColonnePourKL(), 3);
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{0, 1, 2, 3}));
    // A column added later goes before the automatic attribute.
    ASSERT_NE(p->ColonneAjoute(L"M", 2), nullptr);
    EXPECT_EQ(p->nGetNumColFromPCColonne(p->pclGetColonneByName(L"M")), 3);
    EXPECT_EQ(p->pclGetAttributBase(4), pclAtt);
    EXPECT_EQ(p->pclGetColonneFromIndiceSansAttAuto(3), p->pclGetColonneByName(L"M"));
    p->_SupprimeColAttAuto();
    EXPECT_EQ(p->nGetNbColonneEtAttribut(), 4);
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{0, 1, 2, 3}));
}

TEST(ChampTableColonnes, NomsDAttributs) {
    PTable p = pTable(2);
    CComposanteOBJ::s_pclGetApplicationQT();
    PChamp pcl1 = pChamp(L"SAISIE[2]");
    PChamp pcl2 = pChamp(L"SAISIE[2]");
    int n1 = -1, n2 = -1;
    CAttributBase* pclA1 = p->vpclCreeAttributPourChamp(pcl1.get(), 1, &n1);
    ASSERT_NE(pclA1, nullptr);
    EXPECT_EQ(std::wstring(pclA1->pszGetName()), L"ATT_SAISIE_2_");
    // The second: the same name followed by the column count plus two.
    CAttributBase* pclA2 = p->vpclCreeAttributPourChamp(pcl2.get(), 1, &n2);
    ASSERT_NE(pclA2, nullptr);
    EXPECT_EQ(std::wstring(pclA2->pszGetName()), L"ATT_SAISIE_2_5");
    EXPECT_EQ(n1, 2);
    EXPECT_EQ(n2, 3);
    EXPECT_TRUE(pclA1->bEstAttributAuto());
    EXPECT_EQ(pclA1->pclGetChampAssocie(), pcl1.get());
    EXPECT_EQ(p->vpclGetAttributAssocieChamp(pcl2.get(), 1, &n2), pclA2);
    EXPECT_TRUE(p->vbAttributExisteSurChampEtProp(pcl1.get(), 1));
    EXPECT_FALSE(p->vbAttributExisteSurChampEtProp(pcl1.get(), 73));
    EXPECT_EQ(p->vpclGetAttibutAssocieNomChamp(L"saisie[2]", 1, &n1), pclA1);
    EXPECT_EQ(n1, 2);
    EXPECT_EQ(p->vpclGetAttibutAssocieNomChamp(L"", 1, &n1), nullptr);
    EXPECT_EQ(CChampTable::s_eGetProprietePrincipale(pcl1.get(), 73), 73);
}

TEST(ChampTableColonnes, ValeurVideDansLaProprieteDUnChamp) {
    PChamp pcl = pChamp(L"LISTE");
    const CAny clSansType;
    struct {
        int nPropriete;
        CAny clValeur;
        bool bAffecte;
    } tab[] = {
        {8, kvvaleursessai::Texte(L""), true},    {8, clSansType, true},
        {8, kvvaleursessai::Texte(L"5"), false},  {20, clSansType, true},
        {-100, clSansType, false},                {73, kvvaleursessai::Texte(L""), false},
    };
    for (auto& c : tab)
        EXPECT_EQ(CChampTable::sbSetValSiVideDansPropChamp(pcl.get(), c.nPropriete, c.clValeur), c.bAffecte)
            << c.nPropriete;
    EXPECT_FALSE(CChampTable::sbSetValSiVideDansPropChamp(nullptr, 8, clSansType));
}

TEST(ChampTableColonnes, EchangeDeColonnesAvecStyles) {
    PTable p = pTable(3, {L"a\tb\tc", L"d\te\tf"});
    CColonneDeTable* pcl0 = p->pclGetColonneByCreateOrder(0);
    CStyleCellule* pclStyle = p->pclGetOrCreateStyleCell(1, 0);
    p->pGetDataLigne(1)[0].nInfo2 = 7;
    p->TableEchangeColonne(0, 2);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(2), pcl0);
    EXPECT_EQ(tabLignes(*p), (VS{L"c\tb\ta", L"f\te\td"}));
    EXPECT_EQ(p->pclGetStyleCell(1, 2), pclStyle);
    EXPECT_EQ(p->pclGetStyleCell(1, 0), nullptr);
    EXPECT_EQ(p->pGetDataLigne(1)[2].nInfo2, 7);
    // The table's view of each column follows it.
    EXPECT_EQ(p->pclGetColonneByName(L"C0"), pcl0);
    EXPECT_EQ(p->pclGetColonneByName(L"c0"), pcl0);
    EXPECT_EQ(p->pclGetColonneByName(L"ZZ"), nullptr);
    EXPECT_EQ(p->pclGetColonneFromChamp(pcl0->pclGetChamp()), pcl0);
}

}  // namespace essai_table_colonnes
