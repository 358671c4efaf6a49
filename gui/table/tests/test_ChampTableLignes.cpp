// The table's rows and cells: the text cut at tabs, lines of a text put in
// at a row, the change notice of a cell write, the automatic-edit row, the
// automatic total rows, displayable row numbers over hidden rows, deleting
// the focus row, cell styles and merges, and the small answers of the
// table's identity.
#include <gtest/gtest.h>

#include "base/objects/TableauAnyLocal.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/lien/ChaineErreur.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "gui/listes/LigneListe.h"
#include "gui/table/LigneTable.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/tests/TableEssai.h"

namespace essai_table_lignes {

using namespace kvtableessai;

TEST(ChampTableLignes, DecoupeEnColonnes) {
    struct {
        const wchar_t* pszTexte;
        int nColonnes;
        bool bSansEspaces;
        VS tabAttendu;
    } tab[] = {
        {L"a\tb", 3, false, {L"a", L"b", L""}},
        {L"a\t\tc", 3, false, {L"a", L"", L"c"}},
        {L"a\tb\tc\td", 2, false, {L"a", L"b"}},
        {L"a  \tb ", 2, true, {L"a", L"b"}},
        {L"a  \tb ", 2, false, {L"a  ", L"b "}},
        {L"", 2, false, {L"", L""}},
        {L"\t", 2, false, {L"", L""}},
    };
    // The application's option lives in the application object.
    const bool bExeCree = !gpclExe && OBJ_bCreeExe();
    ASSERT_NE(gpclExe, nullptr);
    for (auto& c : tab) {
        PTable p = pTable(c.nColonnes);
        gpclExe->m_bSupprimeEspacesColonnes = c.bSansEspaces;
        CTableauAnyLocal tabValeurs(c.nColonnes);
        p->__DecoupeChaineEnCAny(c.pszTexte, 0, tabValeurs);
        VS tabLu;
        for (int i = 0; i < c.nColonnes; ++i) {
            const unsigned nType = tabValeurs[i].nGetTypeCode();
            EXPECT_TRUE(nType == ANYTYPE_KLDSTRW || nType == ANYTYPE_KLPSTRW) << c.pszTexte;
            tabLu.push_back(kvvaleursessai::sTexte(tabValeurs[i]));
        }
        EXPECT_EQ(tabLu, c.tabAttendu) << c.pszTexte;
        // The row added from the same text holds the same values.
        p->xnTableAjoute_55(c.pszTexte, 0);
        for (int i = 0; i < c.nColonnes; ++i) EXPECT_EQ(sCellule(*p, 0, i), c.tabAttendu[i]) << c.pszTexte;
    }
    gpclExe->m_bSupprimeEspacesColonnes = false;
    if (bExeCree) OBJ_LibereExe();
}

// A table whose memory rows stay when it turns to direct file access frees
// them as table rows when it goes (AddressSanitizer checks the allocator).
TEST(ChampTableLignes, LignesMemoireLibereesApresPassageEnAccesDirect) {
    PTable p = pTable(2, {L"a\tb", L"c\td"});
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    EXPECT_TRUE(p->bAccesDirect());
    p.reset();
}

TEST(ChampTableLignes, LignesDUnTexteInsereesALaLigne2) {
    PTable p = pTable(2, {L"r0", L"r1", L"r2", L"r3"});
    long nPremier = -1;
    EXPECT_EQ(p->_xvnInsereMultigneRC(L"x\tX\r\ny\nz", 2, &nPremier), 3);
    EXPECT_EQ(nPremier, 2);
    EXPECT_EQ(tabLignes(*p), (VS{L"r0\t", L"r1\t", L"x\tX", L"y\t", L"z\t", L"r2\t", L"r3\t"}));
    // At -1 the lines are added; an empty text adds nothing.
    EXPECT_EQ(p->_xvnInsereMultigneRC(L"e\r\nf", -1, &nPremier), 2);
    EXPECT_EQ(sLigne(*p, 8), L"f\t");
    EXPECT_EQ(p->_xvnInsereMultigneRC(L"", -1, &nPremier), 0);
    EXPECT_EQ(p->nListeOccurrence(), 9);
    EXPECT_EQ(CChampTable::_STR_nGetOccurrenceRC(L"a\r\nb\nc\r\n"), 2);
}

TEST(ChampTableLignes, EcritureSansChangementNeNotifiePas) {
    PTable p = pTable(2, {L"a\tb"});
    p->m_tabModif.clear();
    p->SetPropValeurCellule(1, 0, kvvaleursessai::Texte(L"b"));
    EXPECT_TRUE(p->m_tabModif.empty());
    p->SetPropValeurCellule(1, 0, kvvaleursessai::Texte(L"c"));
    ASSERT_EQ(p->m_tabModif.size(), 1u);
    EXPECT_EQ(p->m_tabModif[0].nLigne, 0);
    EXPECT_EQ(p->m_tabModif[0].nCol, 1);
    EXPECT_EQ(p->m_tabModif[0].nFlags, 517u);
    EXPECT_EQ(sCellule(*p, 0, 1), L"c");
    // No cell, no write: a column or a row outside.
    p->SetPropValeurCellule(2, 0, kvvaleursessai::Texte(L"z"));
    p->SetPropValeurCellule(0, 5, kvvaleursessai::Texte(L"z"));
    p->SetPropValeurCellule(-1, 0, kvvaleursessai::Texte(L"z"));
    EXPECT_EQ(p->m_tabModif.size(), 1u);
}

TEST(ChampTableLignes, LigneSaisieAuto) {
    PTable p = pTable(2, {L"a", L"b", L"c"}, true);
    ASSERT_TRUE(p->_vbSaisieAuto());
    EXPECT_EQ(p->nListeOccurrence(), 3);
    EXPECT_EQ(p->llListeOccurrence(), 4);
    EXPECT_EQ(p->nTableOccurrence(), 4);
    EXPECT_TRUE(p->vbLigneSaisieAuto(3));
    EXPECT_FALSE(p->vbLigneSaisieAuto(2));
    EXPECT_FALSE(p->bEstVide());
    // Reading gives the empty value; writing and deleting do nothing.
    EXPECT_EQ(p->pGetDataLigne(3), nullptr);
    EXPECT_EQ(p->pclGetCellValueConst(0, 3, true), &p->clGetValeurVide());
    EXPECT_EQ(p->pclGetCellValueWriteOK(0, 3), nullptr);
    p->m_tabModif.clear();
    p->SetPropValeurCellule(0, 3, kvvaleursessai::Texte(L"z"));
    EXPECT_TRUE(p->m_tabModif.empty());
    EXPECT_FALSE(p->vbTableSupprime(3, 0, nullptr));
    EXPECT_EQ(p->nListeOccurrence(), 3);
    // Modifying it adds a row, which the automatic-edit row then follows.
    EXPECT_EQ(p->xnTableModifie_55(L"d\tD", 3, 0), 3);
    EXPECT_EQ(p->nListeOccurrence(), 4);
    EXPECT_EQ(sLigne(*p, 3), L"d\tD");
    EXPECT_TRUE(p->vbLigneSaisieAuto(4));
    // The automatic-edit row alone: empty; with one row more: not.
    PTable q = pTable(1, {}, true);
    EXPECT_EQ(q->llListeOccurrence(), 1);
    EXPECT_TRUE(q->bEstVide());
    q->xnTableAjoute_55(L"a", 0);
    EXPECT_FALSE(q->bEstVide());
}

TEST(ChampTableLignes, LignesDeTotaux) {
    EXPECT_EQ(CChampTable::snGetNumLigneFromETypeOperation(0), 0x7FFF0001);
    EXPECT_EQ(CChampTable::snGetNumLigneFromETypeOperation(9), 0x7FFF000A);
    EXPECT_EQ(CChampTable::snGetNumLigneFromETypeOperation(10), 0);
    EXPECT_EQ(CChampTable::seGetOperationTableFromNumLigne(0x7FFF0003), 2);
    PTable p = pTable(3, {L"1\t2\t3"});
    // Without automatic totals there is no such row, nor a row object.
    EXPECT_EQ(p->pGetDataLigne(0x7FFF0003), nullptr);
    EXPECT_EQ(p->pclGetCellValueConst(0, 0x7FFF0003, true), nullptr);
    EXPECT_EQ(p->PICreeSousObjetIndice(0x7FFF0003, nullptr), nullptr);
    p->SetOperationAutomatique(true);
    CChampTable::STCellData* pTotal = p->pGetDataLigne(0x7FFF0003);
    ASSERT_NE(pTotal, nullptr);
    EXPECT_EQ(CChampTable::s_nGetNbCellules(pTotal), 3);
    EXPECT_EQ(p->pclGetCellValueConst(2, 0x7FFF0003, true), &pTotal[2].clValeur);
    // Another operation is another row; no row past the tenth.
    EXPECT_NE(p->pGetDataLigne(0x7FFF0001), pTotal);
    EXPECT_EQ(p->pGetDataLigne(0x7FFF000B), nullptr);
    // The row object of a total row keeps its number; other indexes count
    // from 1 and are checked.
    for (int nIndice : {0x7FFF0003, 1}) {
        auto* pclLigne = dynamic_cast<CLigneTable*>(p->PICreeSousObjetIndice(nIndice, nullptr));
        ASSERT_NE(pclLigne, nullptr);
        EXPECT_EQ(pclLigne->nGetLigne(), nIndice == 1 ? 0 : nIndice);
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclLigne))->nRelease();
    }
    EXPECT_EQ(p->PICreeSousObjetIndice(3, nullptr), nullptr);
}

TEST(ChampTableLignes, NumerosAffichablesAvecLignesMasquees) {
    PTable p = pTable(1, {L"0", L"1", L"2", L"3", L"4"});
    p->ActiveFlagsLigne();
    for (long n : {1L, 3L}) p->SetLigneFlags(n, p->dwGetLigneFlags(n) | STElemListe::MASQUEE);
    struct {
        long nVisible, nLigne;
    } tab[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}};
    for (auto& c : tab) EXPECT_EQ(p->_nGetNumLigneInterneFromNumLigneVisible(c.nVisible), c.nLigne) << c.nVisible;
}

TEST(ChampTableLignes, SuppressionDeLaLigneFocus) {
    struct {
        long nFocus;
        bool bSelectionnee;
        long nFocusApres;
        VS tabApres;
    } tab[] = {
        {5, true, 4, {L"0", L"1", L"2", L"3", L"4"}},
        {2, true, 2, {L"0", L"1", L"3", L"4", L"5"}},
        {2, false, 2, {L"0", L"1", L"3", L"4", L"5"}},
    };
    for (auto& c : tab) {
        PTable p = pTable(1, {L"0", L"1", L"2", L"3", L"4", L"5"});
        if (c.bSelectionnee) p->ListeSelectNL(c.nFocus);
        p->DonneFocusElement(c.nFocus, 0);
        EXPECT_TRUE(p->vbTableSupprime(c.nFocus, 0, nullptr));
        VS tabLu;
        for (long i = 0; i < p->nListeOccurrence(); ++i) tabLu.push_back(sCellule(*p, i, 0));
        EXPECT_EQ(tabLu, c.tabApres);
        EXPECT_EQ(p->nGetLigneFocus(), c.nFocusApres) << c.nFocus;
        EXPECT_EQ(p->bIsSelected(c.nFocusApres), c.bSelectionnee) << c.nFocus;
        EXPECT_EQ(p->nGetNbSelection(), c.bSelectionnee ? 1 : 0);
    }
    // A selected row without the focus passes both to the row taking its
    // index.
    {
        PTable p = pTable(1, {L"0", L"1", L"2"});
        p->ListeSelectNL(1);
        p->DonneFocusElement(0, 0);
        EXPECT_TRUE(p->vbTableSupprime(1, 0, nullptr));
        EXPECT_EQ(p->nGetLigneFocus(), 1);
        EXPECT_TRUE(p->bIsSelected(1));
        EXPECT_EQ(p->nGetNbSelection(), 1);
    }
    // Outside the rows nothing is deleted.
    PTable p = pTable(1, {L"0"});
    EXPECT_FALSE(p->vbTableSupprime(1, 0, nullptr));
    EXPECT_FALSE(p->vbTableSupprime(-1, 0, nullptr));
}

TEST(ChampTableLignes, InsertionModificationEchange) {
    PTable p = pTable(2, {L"a\t1", L"b\t2"});
    EXPECT_EQ(p->xnTableInsere_55(L"c\t3", -4, 0), 0);
    EXPECT_EQ(p->xnTableInsere_55(L"d\t4", 99, 0), 3);
    EXPECT_EQ(tabLignes(*p), (VS{L"c\t3", L"a\t1", L"b\t2", L"d\t4"}));
    EXPECT_EQ(p->xnTableModifie_55(L"e", 1, 0), 1);
    EXPECT_EQ(sLigne(*p, 1), L"e\t");
    // The right-clicked row and the row being resized follow the swap.
    p->SetLigneMenuContextuel(3);
    p->_EntreEtatRedimLigne(0, tagPOINT{0, 0});
    p->TableEchange(0, 3, false);
    EXPECT_EQ(tabLignes(*p), (VS{L"d\t4", L"e\t", L"b\t2", L"c\t3"}));
    EXPECT_EQ(p->nGetLigneMenuContextuel(), 0);
    EXPECT_EQ(p->nGetLigneEnRedim(), 3);
    // Rows outside the table swap nothing and move no remembered row.
    p->TableEchange(0, 9, false);
    EXPECT_EQ(p->nGetLigneMenuContextuel(), 0);
    EXPECT_EQ(tabLignes(*p), (VS{L"d\t4", L"e\t", L"b\t2", L"c\t3"}));
    EXPECT_EQ(p->nGetNumLigneFromPData(p->pGetDataLigne(2)), 2);
    EXPECT_EQ(p->nGetNumLigneFromPData(nullptr), -1);
    // The value array form copies one value per column.
    CAny tabV[2] = {kvvaleursessai::Texte(L"f"), kvvaleursessai::Texte(L"6")};
    EXPECT_EQ(p->TableAjoute(tabV, 0x80), 4);
    EXPECT_EQ(sLigne(*p, 4), L"f\t6");
    p->ListeSupprimeTout();
    EXPECT_EQ(p->nListeOccurrence(), 0);
}

TEST(ChampTableLignes, LigneAfficheeAvecPremiereColonneInvisible) {
    PTable p = pTable(3, {L"a\tb\tc"});
    p->pclGetColonneByCreateOrder(0)->SetVisible(false);
    CAny v;
    p->GetPropValeurLigne(0, &v, true, 0);
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"\tb\tc");
    p->GetPropValeurLigne(0, &v, false, 0);
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"a\tb\tc");
}

TEST(ChampTableLignes, StylesEtFusions) {
    PTable p = pTable(2, {L"a\tb", L"c\td", L"e\tf"});
    EXPECT_EQ(p->pclGetStyleCell(0, 0), nullptr);
    EXPECT_EQ(p->pclGetOrCreateStyleCell(-1, 0), nullptr);
    EXPECT_EQ(p->pclGetOrCreateStyleCell(0, 2), nullptr);
    EXPECT_EQ(p->pclGetOrCreateStyleCell(7, 0), nullptr);
    CStyleCellule* pcl = p->pclGetOrCreateStyleCell(1, 1);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(p->pclGetOrCreateStyleCell(1, 1), pcl);
    // Generic properties: an empty input mask removes the property.
    p->SetProprieteGeneriqueSurCellule(16, 0, 0, kvvaleursessai::Texte(L"999"));
    CAny v;
    EXPECT_TRUE(p->bGetProprieteGeneriqueSurCellule(16, 0, 0, &v));
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"999");
    p->SetProprieteGeneriqueSurCellule(16, 0, 0, kvvaleursessai::Texte(L""));
    EXPECT_FALSE(p->bGetProprieteGeneriqueSurCellule(16, 0, 0, &v));
    EXPECT_FALSE(p->bGetProprieteGeneriqueSurCellule(16, 2, 0, &v));
    // A vertical merge between rows 1 and 2 is cut from either row.
    p->SetFusionVerticaleExiste(true);
    pcl->SetFlags(CChampTable::FUSION_BAS);
    p->pclGetOrCreateStyleCell(2, 1)->SetFlags(CChampTable::FUSION_HAUT);
    EXPECT_TRUE(p->_bCelluleFusionneBas(1, 1));
    EXPECT_TRUE(p->_bCellAvecFusionHautSurLigne(2));
    EXPECT_FALSE(p->_bCelluleFusionneHaut(-1, 1));
    p->_vSupprimeLienFusionY(2);
    EXPECT_FALSE(p->_bCelluleFusionneBas(1, 1));
    EXPECT_FALSE(p->_bCellAvecFusionHautOuBasSurLigne(2));
    // A copied row keeps the values, not the styles.
    auto* pCopie = static_cast<CChampTable::STCellData*>(p->_vpCopieElementData(p->pGetDataLigne(1)));
    EXPECT_EQ(pCopie[1].pclStyle, nullptr);
    EXPECT_EQ(kvvaleursessai::sTexte(pCopie[1].clValeur), L"d");
    CChampTable::s_LibereCellules(pCopie);
}

TEST(ChampTableLignes, CouleursDeLigne) {
    PTable p = pTable(2, {L"a\tb", L"c\td"}, true);
    p->SetPropCouleurFondLigne(1, 0x00FF00);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(p->pclGetStyleCell(1, i), nullptr);
        EXPECT_EQ(static_cast<unsigned>(p->pclGetStyleCell(1, i)->clGetCouleurFond()), 0x00FF00u);
        EXPECT_EQ(p->pclGetStyleCell(0, i), nullptr);
    }
    // The automatic-edit row gets none.
    p->SetPropCouleurFondLigne(2, 0x00FF00);
    EXPECT_EQ(p->pclGetStyleCell(2, 0), nullptr);
    // Alternate colours: an unset argument leaves its colour alone.
    p->ChangeCouleurAlternees(0x111111, 0x222222, 0xFBADC0DE, 0xFBADC0DE);
    p->ChangeCouleurAlternees(0xFBADC0DE, 0x333333, 0xFBADC0DE, 0xFBADC0DE);
    uint32_t dw1 = 0, dw2 = 0;
    p->GetCouleurAlternees(&dw1, &dw2);
    EXPECT_EQ(dw1, 0x111111u);
    EXPECT_EQ(dw2, 0x333333u);
}

TEST(ChampTableLignes, LigneVirtuelle) {
    PTable p = pTable(2, {L"a\tb"}, true);
    CTableauAnyLocal tab(2);
    p->__DecoupeChaineEnCAny(L"v\tw", 0, tab);
    p->_LigneVirtuelleCree(tab, 1, 1, 0);
    // The virtual row stands where the automatic-edit row stood.
    EXPECT_TRUE(p->vbLigneVirtuelle(1));
    EXPECT_FALSE(p->vbLigneSaisieAuto(1));
    EXPECT_EQ(p->llListeOccurrence(), 2);
    EXPECT_EQ(sCellule(*p, 1, 1), L"w");
    p->SetPropValeurCellule(0, 1, kvvaleursessai::Texte(L"x"));
    EXPECT_EQ(sCellule(*p, 1, 0), L"x");
    p->_LibereLigneVirtuelle();
    EXPECT_FALSE(p->vbLigneVirtuelle(1));
    EXPECT_TRUE(p->vbLigneSaisieAuto(1));
    // A virtual row left at the table's end is freed with the table.
    p->_LigneVirtuelleCree(tab, 1, 1, 0);
}

TEST(ChampTableDivers, PetitesReponses) {
    EXPECT_EQ(CChampTable::_nPow2(0), 1);
    EXPECT_EQ(CChampTable::_nPow2(3), 8);
    EXPECT_TRUE(CChampTable::bQueDesChiffres(L""));
    EXPECT_TRUE(CChampTable::bQueDesChiffres(L"0129"));
    EXPECT_FALSE(CChampTable::bQueDesChiffres(L"12a"));
    CAny v = kvvaleursessai::Texte(L"  ab  ");
    CChampTable::_SansEspacesADroiteAny(&v);
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"  ab");
    CChampTable::_SansEspacesAGaucheAny(&v);
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"ab");
    PTable p = pTable(3);
    EXPECT_EQ(p->dwGetId(), 9u);
    EXPECT_EQ(p->_nvGetNomTypeID(), 752);
    EXPECT_EQ(p->vnGetNbCAnyAAllouerParEnreg(), 3);
    p->SetNumColGrowing(1);
    p->SetNumColGrowing(3);
    EXPECT_EQ(p->nGetNumColGrowing(), 1);
    p->SetNumColGrowing(-5);
    EXPECT_EQ(p->nGetNumColGrowing(), 1);
    p->SetNumColGrowing(-1);
    EXPECT_EQ(p->nGetNumColGrowing(), -1);
    // The browsed file: the text before its first dot.
    for (auto [pszTexte, pszFichier] : {std::pair{L"CLIENT.NOM", L"CLIENT"}, std::pair{L"CLIENT", L"CLIENT"},
                                        std::pair{L"A.B.C", L"A"}, std::pair{L".X", L""}}) {
        EXPECT_TRUE(p->vbSetLienAsText(pszTexte, nullptr));
        EXPECT_EQ(p->sFichierParcouru(), pszFichier) << pszTexte;
    }
    // Selected cells are unmarked whose row still exists.
    p->xnTableAjoute_55(L"a", 0);
    p->_CelluleAjouteSelection(0, 2);
    EXPECT_TRUE(p->bCelluleSelectionnee(0, 2));
    p->vCelluleDeselectionneTout();
    EXPECT_FALSE(p->bCelluleSelectionnee(0, 2));
    EXPECT_EQ(p->nGetNbCelluleSelection(), 0u);
}

TEST(ChampTableLignes, EntreesDeLaListeFontDesLignesDeTable) {
    // Reached through the list, the entry points that store a row's data
    // make table rows (cell arrays), never a text copy.
    PTable p = pTable(2, {L"a\tb"});
    CChampListe& clListe = *p;
    EXPECT_EQ(clListe.xListeInsere(L"c\td", 0), 0);
    clListe.ListeModifie(1, L"e\tf");
    long nPremier = -1;
    EXPECT_EQ(clListe._xvnInsereMultigneRC(L"g\th\r\ni", 1, &nPremier), 2);
    EXPECT_EQ(nPremier, 1);
    EXPECT_EQ(tabLignes(*p), (VS{L"c\td", L"g\th", L"i\t", L"e\tf"}));
    for (long i = 0; i < p->nListeOccurrence(); ++i) EXPECT_EQ(CChampTable::s_nGetNbCellules(p->pGetDataLigne(i)), 2);
}

TEST(ChampTableLignes, VisiteDesLignes) {
    // The walk of the whole range (with 0x20 it steps over no hidden row)
    // stops when the visitor answers false; the total rows come last.
    PTable p = pTable(1, {L"0", L"1", L"2", L"3"});
    p->ActiveFlagsLigne();
    p->SetLigneFlags(1, p->dwGetLigneFlags(1) | STElemListe::MASQUEE);
    p->SetOperationAutomatique(true);
    struct STVisite {
        std::vector<int64_t> tab;
        int64_t nArret = -1;
    } st;
    auto pfn = [](void* pc, int64_t n, CChampTable::STCellData*) {
        auto* pst = static_cast<STVisite*>(pc);
        pst->tab.push_back(n);
        return n != pst->nArret;
    };
    p->VisiteTouteLigneValide(pfn, &st, 0);
    EXPECT_EQ(st.tab, (std::vector<int64_t>{0, 1, 2, 3}));
    st = STVisite{{}, 2};
    p->VisiteTouteLigneValide(pfn, &st, 1);
    EXPECT_EQ(st.tab, (std::vector<int64_t>{0, 1, 2}));
    st = STVisite{};
    p->VisiteTouteLigneValide(pfn, &st, 1);
    ASSERT_EQ(st.tab.size(), 14u);
    EXPECT_EQ(st.tab[4], 0x7FFF0001);
    EXPECT_EQ(p->nGetNumLigneFromPData(p->pGetDataLigne(3)), 3);
    EXPECT_EQ(p->nGetNumLigneFromPData(nullptr), -1);
}

TEST(ChampTableLignes, ValeurNulleDansLeTexteDUneLigne) {
    // The language's texts are dynamic strings: the host's string memory.
    struct CGardeAlloc {
        IStrMemAlloc* pi = CInformationModule::ms_piStrMemAlloc;
        ~CGardeAlloc() { CInformationModule::ms_piStrMemAlloc = pi; }
    } clGarde;
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    CAny tab[3] = {kvvaleursessai::Texte(L"a"), kvvaleursessai::Texte(L"b"), CAny()};
    tab[1].SetNull();
    CTString s;
    CChampTable::__ConcateneTableauCAny(tab, 3, &s);
    CAny clErreur;
    int nOk = 0;
    const wchar_t* pszErreur = pszGetCSTRFromCAnyRC(rclGetChaineErreur1(3), &clErreur, &nOk);
    EXPECT_EQ(std::wstring(s.pszGet()), L"a\t" + std::wstring(nOk && pszErreur ? pszErreur : L"") + L"\t");
}

namespace {
// A column that counts the position notices it is given.
class CColonneEssai : public CColonneDeTable {
public:
    using CColonneDeTable::CColonneDeTable;
    void vOnPositionChanged() override { ++m_nPosition; }
    void vOnLargeurChanged() override { ++m_nLargeur; }
    int m_nPosition = 0, m_nLargeur = 0;
};
}  // namespace

TEST(ChampTableDivers, NoticesEtReponsesAuxFils) {
    PTable p = pTable(0);
    CColonneEssai* tab[3];
    for (int i = 0; i < 3; ++i) {
        tab[i] = new CColonneEssai(p.get(), (L"E" + std::to_wstring(i)).c_str(), 2);
        p->ColonneAjoute(tab[i]);
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(tab[i]))->nRelease();
    }
    p->AfficheDansLOrdre({2, 0, 1});
    // From display position 1 on: the columns shown there, C0 and C1.
    p->_NotifieColPositionChanged(1);
    p->_NotifieColPositionChangedSiPasVerrou(2);
    p->_NotifieColLargeurChanged(0);
    EXPECT_EQ(tab[0]->m_nPosition, 1);
    EXPECT_EQ(tab[1]->m_nPosition, 2);
    EXPECT_EQ(tab[2]->m_nPosition, 0);
    EXPECT_EQ(tab[2]->m_nLargeur, 1);
    // The table's answers to its children.
    PChamp pcl = pChamp(L"FILS");
    EXPECT_TRUE(p->vbDesactiveFilsSiInactif(pcl.get()));
    p->SetSaisieRechercheTitre(pcl.get());
    EXPECT_FALSE(p->vbDesactiveFilsSiInactif(pcl.get()));
    p->SetSaisieRechercheTitre(nullptr);
    p->SetChampEnRedessin(pcl.get());
    EXPECT_TRUE(p->vonInvalidateChamp(pcl.get(), nullptr, 0));
    p->SetChampEnRedessin(nullptr);
    p->SetInvalidateLigneZR(true);
    EXPECT_TRUE(p->vonInvalidateChamp(pcl.get(), nullptr, 0));
    p->SetInvalidateLigneZR(false);
    // Not shown (no window): nothing reaches the screen.
    EXPECT_FALSE(p->vonInvalidateChamp(pcl.get(), nullptr, 0));
    // A popup opened from the row-entry code stands at the current row;
    // without a current row the rectangle is left as it is.
    p->SetCodeEntreeLigneEnCours(true);
    tagRECT rc{1, 2, 3, 4};
    p->vAjusteRectOuverturePopUp(nullptr, 0, &rc);
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.bottom, 4);
    p->xnTableAjoute_55(L"a\tb\tc", 0);
    p->DonneFocusElement(0, 0);
    p->vAjusteRectOuverturePopUp(nullptr, 0, &rc);
    const tagRECT rcLigne = p->rcGetRectLigne(0);
    EXPECT_EQ(rc.top, rcLigne.top);
    EXPECT_EQ(rc.bottom, rcLigne.bottom);
    p->SetCodeEntreeLigneEnCours(false);
    CTTableauPtr<CChamp> tabFils;
    p->vGetListeTousLesChampsFils(tabFils);
    EXPECT_EQ(tabFils.nGetNbElement(), 0);
    EXPECT_FALSE(p->vbEstFilsDirect(pcl.get()));
}

}  // namespace essai_table_lignes

namespace essai_table_lignes {

// A table in a window of an application whose strings are 8-bit.
class TableHuitBits : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
    }
    void TearDown() override {
        m_vm.SetModeChaine(3);
        CFenetreOuverteEssai::TearDown();
    }
};

using kvvaleursessai::sTexte;

bool bHuitBits(const CAny& v) {
    const unsigned n = v.nGetTypeCode();
    return n == ANYTYPE_KLDSTRA || n == ANYTYPE_KLPSTRA;
}

// In ANSI compatibility each value cut from a row's text keeps what the control's
// code page holds of it (1252: the e acute and the euro, not the omega),
// read back in the column's own code page when its edit control has one
// (UTF-8: the single byte of the e acute is no character); the displayed text
// is an 8-bit string. With wide strings nothing is converted.
TEST_F(TableHuitBits, TextesEnCompatibiliteAnsi) {
    auto* p = new CTableEssai();
    ASSERT_GE(p->hResInit(), 0);
    p->SetName(L"TABLE_Huit");
    m_pclFen->vAddChampEx(p, 0);
    p->nRelease();
    ASSERT_NE(p->ColonneAjoute(L"C0", 2), nullptr);
    ASSERT_NE(p->ColonneAjoute(L"C1", 2), nullptr);
    auto* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(1)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->vSetCodePage(65001);
    const wchar_t* pszLigne = L"\u00E9\u20AC\u03A9\t\u00E9";
    m_vm.SetModeChaine(1);
    ASSERT_TRUE(p->bCompatAnsi());
    ASSERT_TRUE(p->_bCompatAnsiListe());

    const int64_t n = p->xnTableAjoute_55(pszLigne, 0x80);
    ASSERT_GE(n, 0);
    EXPECT_EQ(sTexte(*p->pclGetCellValueConst(0, n, true)).substr(0, 2), L"\u00E9\u20AC");
    EXPECT_NE(sTexte(*p->pclGetCellValueConst(0, n, true)), L"\u00E9\u20AC\u03A9");
    EXPECT_EQ(sTexte(*p->pclGetCellValueConst(1, n, true)), L"\uFFFD");
    CAny v;
    p->GetPropValeurAfficheCellule(n, 0, &v, false);
    EXPECT_TRUE(bHuitBits(v));
    m_vm.SetModeChaine(3);
    const int64_t n2 = p->xnTableAjoute_55(pszLigne, 0x80);
    EXPECT_EQ(sTexte(*p->pclGetCellValueConst(0, n2, true)), L"\u00E9\u20AC\u03A9");
    EXPECT_EQ(sTexte(*p->pclGetCellValueConst(1, n2, true)), L"\u00E9");
    p->GetPropValeurAfficheCellule(n2, 0, &v, false);
    EXPECT_FALSE(bHuitBits(v));
}

}  // namespace essai_table_lignes
