// The language's functions on the rows and columns of tables, called on the
// module object over tables made outside a window: which controls they take
// (10010), rows from 1 with -1 the current row, adding from a text and from
// one value per column (defaults, a value that does not convert, tables
// wider than the values kept in the parameter array itself), deleting the
// selection, the columns of a rotated table (10168).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostVM.h"

namespace test_tables_langage {

using kvtableessai::tabLignes;
using kvtableessai::VS;

constexpr uint32_t kSLOT = 92;

class TablesLangage : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_pTable = kvtableessai::pTable(2, {L"a\t1", L"b\t2", L"c\t3"});
        m_pTable->SetName(L"TABLE");
        m_pListe = kvtableessai::pChamp(L"LISTE");
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
    }
    void TearDown() override {
        m_clModule.ChangeContexteAppel(m_pstAvant);
        m_vm.SetArguments(kSLOT, {});
        m_pTable.reset();
        m_pListe.reset();
        CFenetreOuverteEssai::TearDown();
    }
    CFenCommunQT* Table() { return m_pTable.get(); }
    CFenCommunQT* Liste() { return m_pListe.get(); }
    // The user code the call left on the module object (0: none), reset.
    unsigned nErreur() {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        m_clModule.RAZError();
        return n;
    }
    // The running call's arguments: the control first, then these values.
    void Arguments(std::vector<CAny> tab, int nAvant = 1) {
        std::vector<kvhost::PFNHostArgument> args;
        for (int i = 0; i < nAvant; ++i) args.push_back([](CAny*) { return 1; });
        for (const CAny& cl : tab)
            args.push_back([cl](CAny* p) {
                *p = cl;
                return 1;
            });
        m_vm.SetArguments(kSLOT, std::move(args));
    }
    static CAny Texte(const wchar_t* psz) {
        CAny cl;
        SetCAnyTexte(&cl, psz);
        return cl;
    }

    CComposanteOBJ m_clModule;
    STKLAppel m_stAppel{&m_vm, 1, 0, 0, kSLOT, nullptr};
    STKLAppel* m_pstAvant = nullptr;
    kvtableessai::PTable m_pTable;
    kvtableessai::PChamp m_pListe;
};

// TableAjoute: an empty text adds a row of empty cells; a text is cut at
// tabs. A list box (or nothing) raises 10010 and adds nothing.
TEST_F(TablesLangage, AjouteDepuisUnTexte) {
    EXPECT_EQ(m_clModule.TableAjoute(Table(), L""), 1);
    EXPECT_EQ(m_clModule.TableAjoute(Table(), L"d\t4"), 1);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"a\t1", L"b\t2", L"c\t3", L"\t", L"d\t4"}));
    EXPECT_EQ(kvtableessai::sCellule(*m_pTable, 3, 0), L"");
    EXPECT_EQ(nErreur(), 0u);

    EXPECT_EQ(m_clModule.TableAjoute(Liste(), L"x"), 0);
    EXPECT_EQ(nErreur(), 10010u);
    EXPECT_EQ(m_pListe->nListeOccurrence(), 0);
    EXPECT_EQ(m_clModule.TableAjoute(nullptr, L"x"), 0);
    EXPECT_EQ(nErreur(), 10010u);
    EXPECT_EQ(m_pTable->nListeOccurrence(), 5);

    // A looper is a table for these functions.
    auto* pclZR = new CChampZoneRepeteeObj;
    EXPECT_GE(pclZR->hResInit(), 0);
    pclZR->SetName(L"ZR");
    EXPECT_EQ(m_clModule.TableAjoute(pclZR, L""), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(pclZR->nListeOccurrence(), 1);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclZR))->nRelease();
}

// TableInsere: -1 without a selected row appends; -1 with one inserts
// before it; a row number inserts before that row; 0 and below insert first.
TEST_F(TablesLangage, InsereSelonLaLigne) {
    EXPECT_EQ(m_clModule.TableInsere(Table(), L"fin", -1), 1);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"a\t1", L"b\t2", L"c\t3", L"fin\t"}));
    m_pTable->ListeSelectNL(1);
    ASSERT_EQ(m_pTable->nGetNbSelection(), 1);
    EXPECT_EQ(m_clModule.TableInsere(Table(), L"avant_b", -1), 1);
    EXPECT_EQ(m_clModule.TableInsere(Table(), L"deux", 2), 1);
    EXPECT_EQ(m_clModule.TableInsere(Table(), L"zero", 0), 1);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"zero\t", L"a\t1", L"deux\t", L"avant_b\t", L"b\t2", L"c\t3", L"fin\t"}));
    EXPECT_EQ(nErreur(), 0u);
    // Past the end and the integer bounds stay within the rows.
    for (int n : {99, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(n);
        const int64_t nAvant = m_pTable->nListeOccurrence();
        m_clModule.TableInsere(Table(), L"borne", n);
        EXPECT_EQ(m_pTable->nListeOccurrence(), nAvant + 1);
    }
    EXPECT_EQ(kvtableessai::sLigne(*m_pTable, 0), L"borne\t");
    EXPECT_EQ(m_clModule.TableInsere(Liste(), L"x", 1), 0);
    EXPECT_EQ(nErreur(), 10010u);
}

// TableSupprime: -1 without a selected row does nothing and raises nothing;
// with three selected rows it deletes the three; a row number deletes that
// row; a row past the end deletes nothing and leaves the list's error.
TEST_F(TablesLangage, SupprimeLaSelection) {
    m_clModule.TableSupprime(Table(), -1, 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pTable->nListeOccurrence(), 3);

    m_pTable->xnTableAjoute_55(L"d\t4", 0x80);
    m_pTable->xnTableAjoute_55(L"e\t5", 0x80);
    // Several rows selected: a table of a window (not in the editor).
    m_pTable->SetFenetrePrincipale(&OuvreFenetre(400, 300));
    m_pTable->__SetActionPossible(2);
    m_pTable->ListeSelectNL(0);
    for (long n : {2L, 4L}) m_pTable->ListeSelectPlusNL(n);
    ASSERT_EQ(m_pTable->nGetNbSelection(), 3);
    m_clModule.TableSupprime(Table(), -1, 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"b\t2", L"d\t4"}));

    m_clModule.TableSupprimeAvecAnimation(Table(), 2);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"b\t2"}));
    m_clModule.TableSupprime(Table(), 5, 0);
    CXError* pclErreur = m_clModule.pclGetError();
    EXPECT_EQ(pclErreur->eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_NE(nErreur(), 0u);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"b\t2"}));
    // Under bit 0 of the application's error mode the bad row is non-fatal.
    m_vm.SetModeGestionErreur(1);
    m_clModule.TableSupprime(Table(), 5, 0);
    EXPECT_EQ(pclErreur->eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    EXPECT_NE(nErreur(), 0u);
    m_vm.SetModeGestionErreur(0);
    m_clModule.TableSupprime(Liste(), 1, 0);
    EXPECT_EQ(nErreur(), 10010u);
}

// TableAjouteLigne: the values from the second parameter, one per column;
// fewer values than columns leave the others at their defaults; the answer
// is the new row's number. A value that does not convert to its column's
// type adds nothing and answers -1.
TEST_F(TablesLangage, AjouteLigneDeValeurs) {
    Arguments({Texte(L"d"), kvvaleursessai::Entier(4)});
    EXPECT_EQ(m_clModule.TableAjouteLigne(Table()), 4);
    Arguments({Texte(L"e")});
    EXPECT_EQ(m_clModule.TableAjouteLigne(Table()), 5);
    Arguments({});
    EXPECT_EQ(m_clModule.TableAjouteLigne(Table()), 6);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"a\t1", L"b\t2", L"c\t3", L"d\t4", L"e\t", L"\t"}));

    // A check-box column takes booleans: a text that is none adds nothing.
    auto p = kvtableessai::pTable(1);
    p->SetName(L"CASES");
    ASSERT_NE(p->ColonneAjoute(L"COCHE", CColonneDeTable::TYPE_INTERRUPTEUR), nullptr);
    Arguments({Texte(L"x"), Texte(L"oui?")});
    EXPECT_EQ(m_clModule.TableAjouteLigne(p.get()), -1);
    EXPECT_NE(nErreur(), 0u);
    EXPECT_EQ(p->nListeOccurrence(), 0);
    Arguments({Texte(L"x"), Texte(L"vrai")});
    EXPECT_EQ(m_clModule.TableAjouteLigne(p.get()), 1);
    EXPECT_EQ(nErreur(), 0u);
    // A combo column takes an option's text as well as its number (a new
    // column empties the table).
    ASSERT_NE(p->ColonneAjoute(L"CHOIX", CColonneDeTable::TYPE_COMBO), nullptr);
    Arguments({Texte(L"y"), Texte(L"faux"), Texte(L"deux")});
    EXPECT_EQ(m_clModule.TableAjouteLigne(p.get()), 1);
    EXPECT_EQ(nErreur(), 0u);

    EXPECT_EQ(m_clModule.TableAjouteLigne(Liste()), -1);
    EXPECT_EQ(nErreur(), 10010u);

    // A table bound to a data file that has read nothing refuses the row:
    // 0 and 10147.
    auto pFichier = kvtableessai::pTable(1);
    pFichier->SetName(L"FICHIER");
    pFichier->ForceModeAcces(TAD_ACCES_DIRECT);
    Arguments({Texte(L"x")});
    EXPECT_EQ(m_clModule.TableAjouteLigne(pFichier.get()), 0);
    EXPECT_EQ(nErreur(), 10147u);
}

// Tables of 128 columns (every value in the array's own room) and of 200
// (a heap array beyond): every value reaches its column, in order.
TEST_F(TablesLangage, LargeursDuTableauDeValeurs) {
    for (int nColonnes : {128, 129, 200}) {
        SCOPED_TRACE(nColonnes);
        auto p = kvtableessai::pTable(nColonnes);
        std::vector<CAny> tab;
        for (int i = 0; i < nColonnes; ++i) tab.push_back(Texte((L"v" + std::to_wstring(i)).c_str()));
        Arguments(tab);
        EXPECT_EQ(m_clModule.TableAjouteLigne(p.get()), 1);
        EXPECT_EQ(nErreur(), 0u);
        for (int i : {0, 127, nColonnes - 1}) EXPECT_EQ(kvtableessai::sCellule(*p, 0, i), L"v" + std::to_wstring(i));
        // Inserting and changing read from the third parameter.
        Arguments(tab, 2);
        m_clModule.TableInsereLigne(p.get(), 1);
        m_clModule.TableModifieLigne(p.get(), 2);
        EXPECT_EQ(nErreur(), 0u);
        EXPECT_EQ(p->nListeOccurrence(), 2);
        EXPECT_EQ(kvtableessai::sCellule(*p, 1, nColonnes - 1), L"v" + std::to_wstring(nColonnes - 1));
    }
}

// TableInsereLigne: -1 without a selection appends, a row number inserts
// before it. TableModifieLigne changes the row given.
TEST_F(TablesLangage, InsereEtModifieLigneDeValeurs) {
    Arguments({Texte(L"x"), kvvaleursessai::Entier(9)}, 2);
    m_clModule.TableInsereLigne(Table(), -1);
    m_clModule.TableInsereLigneAvecAnimation(Table(), 1);
    m_clModule.TableModifieLigne(Table(), 3);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"x\t9", L"a\t1", L"x\t9", L"c\t3", L"x\t9"}));
    // A row that is not there changes nothing.
    Arguments({Texte(L"y")}, 2);
    m_clModule.TableModifieLigne(Table(), 9);
    EXPECT_NE(nErreur(), 0u);
    EXPECT_EQ(m_pTable->nListeOccurrence(), 5);
}

// The columns of a table shown rotated are its rows; a table that is not
// rotated raises 10168 and answers -1.
TEST_F(TablesLangage, ColonnesDUneTableTournee) {
    Arguments({Texte(L"d"), Texte(L"4")});
    EXPECT_EQ(m_clModule.TableAjouteColonne(Table()), -1);
    EXPECT_EQ(nErreur(), 10168u);
    m_clModule.TableInsereColonne(Table(), 1);
    EXPECT_EQ(nErreur(), 10168u);
    EXPECT_EQ(m_pTable->nListeOccurrence(), 3);

    m_pTable->SetModeRotation90(true);
    EXPECT_EQ(m_clModule.TableAjouteColonne(Table()), 4);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(tabLignes(*m_pTable).back(), L"d\t4");
    EXPECT_EQ(m_clModule.TableAjouteColonne(Liste()), -1);
    EXPECT_EQ(nErreur(), 10010u);
}

// TableModifie: on the table the row's values from the text; on a column
// only that column's cell; a row that is not there changes nothing.
TEST_F(TablesLangage, ModifieTableOuColonne) {
    auto Interface = [](CObjetAPCodeOBJ* pcl) {
        void* pi = pcl->PIGetInterface();
        if (pi) pcl->nRelease();
        return static_cast<IObjetAPCode*>(pi);
    };
    m_clModule.TableModifie(Interface(m_pTable.get()), L"B\t20", 2);
    CColonneDeTable* pclColonne = m_pTable->pclGetColonneSure(1);
    ASSERT_NE(pclColonne, nullptr);
    m_clModule.TableModifie(Interface(pclColonne), L"30", 3);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"a\t1", L"B\t20", L"c\t30"}));
    m_clModule.TableModifie(Interface(m_pTable.get()), L"z", 7);
    EXPECT_NE(nErreur(), 0u);
    m_clModule.TableModifie(Interface(m_pListe.get()), L"z", 1);
    EXPECT_EQ(nErreur(), 10010u);
    EXPECT_EQ(tabLignes(*m_pTable), (VS{L"a\t1", L"B\t20", L"c\t30"}));
}

// Saving needs a table bound to data (10037), the filling indicator and
// edits in progress a table (10010).
TEST_F(TablesLangage, EnregistreRemplissageSaisie) {
    m_clModule.TableEnregistre(Table(), nullptr);
    EXPECT_EQ(nErreur(), 10037u);
    m_clModule.TableEnregistre(Liste(), nullptr);
    EXPECT_EQ(nErreur(), 10010u);
    // A table bound to data without a current row writes nothing.
    auto pFichier = kvtableessai::pTable(1);
    pFichier->ForceModeAcces(TAD_ACCES_DIRECT);
    m_clModule.TableEnregistre(pFichier.get(), nullptr);
    EXPECT_EQ(nErreur(), 0u);
    m_clModule.TableDebutRemplissage(Table());
    m_clModule.TableFinRemplissage(Table());
    EXPECT_EQ(nErreur(), 0u);
    m_clModule.TableDebutRemplissage(Liste());
    EXPECT_EQ(nErreur(), 10010u);
    EXPECT_EQ(m_clModule.TableSaisieEnCours(Table()), 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clModule.TableSaisieEnCours(Liste()), 0);
    EXPECT_EQ(nErreur(), 10010u);
}

// Building from a data file: a list box raises 10010; a table without a
// database context raises the table's own error (10039) and keeps its rows.
TEST_F(TablesLangage, ConstruitDepuisUnFichier) {
    m_clModule.FichierVersTable(Liste(), L"CLIENT", 0);
    EXPECT_EQ(nErreur(), 10010u);
    m_clModule.FichierVersTable(Table(), L"CLIENT", 0);
    EXPECT_EQ(nErreur(), 10039u);
    EXPECT_EQ(m_pTable->nListeOccurrence(), 3);
}

// SQLTable: titles cut at tabs, widths at spaces, set before the fill (the
// first two columns get 40 and 60 product units in screen units, a third
// keeps its width); without a database context the fill fails with the
// list's own error. A control that is no list, table or combo: 10005; the
// delayed syntaxes take only a table (10010).
TEST_F(TablesLangage, SQLTableTitresEtLargeurs) {
    auto p = kvtableessai::pTable(3);
    p->SetName(L"T3");
    const int nLargeur2 = p->pclGetColonneSure(2)->nGetLargeurColAPI();
    IObjetAPCode* pi = static_cast<IObjetAPCode*>(p->PIGetInterface());
    p->nRelease();
    EXPECT_EQ(m_clModule.SQLTable(L"SELECT 1", pi, 0, L"Nom\tPrix", L"40 60"), 0);
    EXPECT_EQ(nErreur(), 10039u);
    EXPECT_EQ(p->pclGetColonneSure(0)->nGetLargeurColAPI(), p->nConvertCODEKLVersAPI(40, 0));
    EXPECT_EQ(p->pclGetColonneSure(1)->nGetLargeurColAPI(), p->nConvertCODEKLVersAPI(60, 0));
    EXPECT_EQ(p->pclGetColonneSure(2)->nGetLargeurColAPI(), nLargeur2);
    EXPECT_EQ(std::wstring(p->pclGetColonneSure(0)->pszGetTitre()), L"Nom");
    EXPECT_EQ(std::wstring(p->pclGetColonneSure(1)->pszGetTitre()), L"Prix");

    // Null titles and widths leave them as they are.
    EXPECT_EQ(m_clModule.SQLTable(L"SELECT 1", pi, 0, nullptr, nullptr), 0);
    EXPECT_EQ(nErreur(), 10039u);
    EXPECT_EQ(std::wstring(p->pclGetColonneSure(1)->pszGetTitre()), L"Prix");

    EXPECT_EQ(m_clModule.SQLTable(L"SELECT 1", nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(nErreur(), 10005u);
    EXPECT_EQ(m_clModule.SQLTable(5, L"SELECT 1", Liste(), nullptr, nullptr), 0);
    EXPECT_EQ(nErreur(), 10010u);
    // A table bound to a data file is not filled in memory (10043).
    auto pFichier = kvtableessai::pTable(1);
    pFichier->ForceModeAcces(TAD_ACCES_DIRECT);
    m_clModule.FichierVersTableMemoire(pFichier.get(), L"CLIENT");
    EXPECT_EQ(nErreur(), 10043u);
    m_clModule.FichierVersTableMemoire(Table(), L"CLIENT");
    EXPECT_EQ(nErreur(), 10039u);
}

// TableSaisieLoupe: on a column whose own search mode is -1 the search is
// opened on that column with no text; another object raises 10035; a given
// mode opens that search, the text as its content.
TEST_F(TablesLangage, SaisieLoupe) {
    auto Interface = [](CObjetAPCodeOBJ* pcl) {
        void* pi = pcl->PIGetInterface();
        if (pi) pcl->nRelease();
        return static_cast<IObjetAPCode*>(pi);
    };
    CColonneDeTable* pclColonne = m_pTable->pclGetColonneSure(0);
    ASSERT_EQ(pclColonne->nGetModeLoupeColonne(), -1);
    m_clModule.TableSaisieLoupe(Interface(pclColonne), -1, nullptr);
    EXPECT_EQ(nErreur(), 0u);
    // The search asked on that column first sorts the table on it.
    EXPECT_EQ(m_pTable->m_tabTri, (std::vector<std::pair<int, int>>{{0, 1}}));
    m_clModule.TableSaisieLoupe(Interface(m_pListe.get()), -1, nullptr);
    EXPECT_EQ(nErreur(), 10035u);
    m_pTable->m_tabTri.clear();
    m_clModule.TableSaisieLoupe(Interface(m_pTable->pclGetColonneSure(1)), 0, L"x");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pTable->m_tabTri, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// ColonneEnCours of a table: the column being edited by its display number
// from 1, 0 while no cell is edited; -1 for another control.
TEST_F(TablesLangage, ColonneEnCours) {
    EXPECT_EQ(m_clModule.ColonneEnCours(Table()), 0);
    ASSERT_TRUE(m_pTable->bPassageEnSaisieCol(1, 1));
    EXPECT_EQ(m_clModule.ColonneEnCours(Table()), 2);
    EXPECT_EQ(m_clModule.ColonneEnCours(Liste()), -1);
    EXPECT_EQ(m_clModule.ColonneEnCours(nullptr), -1);
}

}  // namespace test_tables_langage
