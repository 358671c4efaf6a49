// The module object's functions on tables and loopers over searching,
// positions, counts, selection ranks, column indices and moves, filters and
// breaks: the search flags by type, the ranks' types, row 0 as the first
// row, the column moved to a place past the end, and the kind errors
// (10010, 10042, 10145, 10151, 10028).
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

namespace test_tables_module {

using kvtableessai::tabLignes;
using kvtableessai::VS;

// A table that records the searches asked of it.
class CTableRecherche : public kvtableessai::CTableEssai {
public:
    int64_t vnRechercheLigne(const CAny& clValeur, int nCol, unsigned nFlags, int64_t nDebut,
                             CXError* pclErreur) override {
        m_tab.push_back({nCol, nFlags, nDebut});
        return CTableEssai::vnRechercheLigne(clValeur, nCol, nFlags, nDebut, pclErreur);
    }
    struct ST {
        int nCol;
        unsigned nFlags;
        int64_t nDebut;
    };
    std::vector<ST> m_tab;
    bool vbTableSupprime(int64_t nLigne, int nOption, CXError* pclErreur) override {
        m_tabSupprime.push_back({nLigne, nOption});
        return CTableEssai::vbTableSupprime(nLigne, nOption, pclErreur);
    }
    std::vector<std::pair<int64_t, int>> m_tabSupprime;
};

class TablesModule : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        CComposanteOBJ::s_pclGetApplicationQT();
        m_pclTable = new CTableRecherche;
        EXPECT_GE(m_pclTable->hResInit(), 0);
        m_pclTable->SetSaisieAuto(false);
        m_pclTable->SetName(L"TABLE");
        for (int i = 0; i < 5; ++i) {
            const std::wstring s = L"C" + std::to_wstring(i);
            EXPECT_NE(m_pclTable->ColonneAjoute(s.c_str(), 2), nullptr);
        }
        for (const wchar_t* psz : {L"a\t1", L"b\t2", L"c\t3", L"b\t4"}) m_pclTable->xnTableAjoute_55(psz, 0x80);
        m_pListe = kvtableessai::pChamp(L"LISTE");
    }
    void TearDown() override {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(m_pclTable))->nRelease();
        m_pListe.reset();
        CFenetreOuverteEssai::TearDown();
    }
    static IObjetAPCode* Interface(CObjetAPCodeOBJ* pcl) {
        void* pi = pcl->PIGetInterface();
        if (pi) pcl->nRelease();
        return static_cast<IObjetAPCode*>(pi);
    }
    unsigned nErreur() {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        m_clModule.RAZError();
        return n;
    }
    static CAny Texte(const wchar_t* psz) {
        CAny cl;
        SetCAnyTexte(&cl, psz);
        return cl;
    }

    CComposanteOBJ m_clModule;
    CTableRecherche* m_pclTable = nullptr;
    kvtableessai::PChamp m_pListe;
};

// TableCherche on a column: type 0, 1 (and -1) and 2 give the search flags
// 0, 8193 and 65536 from the start given (1-based, below 1 the first row);
// type 3 raises 10042 and searches nothing.
TEST_F(TablesModule, ChercheSelonLeType) {
    IObjetAPCode* piColonne = Interface(m_pclTable->pclGetColonneSure(0));
    CAny clB = Texte(L"b");
    struct Cas {
        int nType, nDebut;
        unsigned nFlags;
        int64_t nDepuis;
    };
    for (const Cas& c : {Cas{0, 1, 0, 0}, Cas{1, 3, 8193, 2}, Cas{-1, 0, 8193, 0}, Cas{2, -5, 65536, 0}}) {
        SCOPED_TRACE(c.nType);
        m_pclTable->m_tab.clear();
        m_clModule.TableCherche(piColonne, &clB, c.nType, c.nDebut);
        ASSERT_EQ(m_pclTable->m_tab.size(), 1u);
        EXPECT_EQ(m_pclTable->m_tab[0].nCol, 0);
        EXPECT_EQ(m_pclTable->m_tab[0].nFlags, c.nFlags);
        EXPECT_EQ(m_pclTable->m_tab[0].nDebut, c.nDepuis);
        EXPECT_EQ(nErreur(), 0u);
    }
    // The exact search finds the second row, and from row 3 the fourth.
    EXPECT_EQ(m_clModule.TableCherche(piColonne, &clB, 1, 1), 2);
    EXPECT_EQ(m_clModule.TableCherche(piColonne, &clB, 1, 3), 4);
    m_pclTable->m_tab.clear();
    EXPECT_EQ(m_clModule.TableCherche(piColonne, &clB, 3, 1), -1);
    EXPECT_EQ(nErreur(), 10042u);
    EXPECT_TRUE(m_pclTable->m_tab.empty());
}

// ZoneRepeteeCherchePartout takes only a looper (10145 for a table).
TEST_F(TablesModule, CherchePartoutSurUneZoneRepetee) {
    CAny cl = Texte(L"b");
    EXPECT_EQ(m_clModule.ZoneRepeteeCherchePartout(m_pclTable, &cl, 0, 1), -1);
    EXPECT_EQ(nErreur(), 10145u);
    auto* pclZR = new CChampZoneRepeteeObj;
    EXPECT_GE(pclZR->hResInit(), 0);
    pclZR->SetName(L"ZR");
    EXPECT_EQ(m_clModule.ZoneRepeteeCherchePartout(pclZR, &cl, 7, 1), -1);
    EXPECT_EQ(nErreur(), 10042u);
    EXPECT_EQ(m_clModule.ZoneRepeteeCherchePartout(pclZR, &cl, 0, 1), -1);
    EXPECT_EQ(nErreur(), 0u);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclZR))->nRelease();
}

// TablePosition: row 0 positions on the first row, a row past the end of a
// memory table on the last; an unknown mode raises 10042. TableOccurrence
// with type 5 answers -1; types 1 and 2 the rows and the columns.
TEST_F(TablesModule, PositionEtOccurrence) {
    m_clModule.TablePosition(m_pclTable, 3);
    EXPECT_EQ(m_clModule.TablePosition(m_pclTable), 3);
    m_clModule.TablePosition(m_pclTable, 0);
    EXPECT_EQ(m_clModule.TablePosition(m_pclTable), 1);
    m_clModule.TablePosition(m_pclTable, 99);
    EXPECT_EQ(m_clModule.TablePosition(m_pclTable), 4);
    m_clModule.TablePosition(m_pclTable, 2, L"Ailleurs");
    EXPECT_EQ(nErreur(), 10042u);
    EXPECT_EQ(m_clModule.TableOccurrence(m_pclTable, 1), 4);
    EXPECT_EQ(m_clModule.TableOccurrence(m_pclTable, 2), 5);
    EXPECT_EQ(m_clModule.TableOccurrence(m_pclTable, 5), -1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clModule.TableOccurrence(m_pListe.get(), 1), 0);
    EXPECT_EQ(nErreur(), 10404u);
}

// TableSelect: type 0 the rank-th selected row; 11 (and 10) without
// selection by cell -1 without error; an unknown type 10042.
// TableSelectOccurrence: rows, columns, cells (0 without selection by cell).
TEST_F(TablesModule, RangsDeSelection) {
    m_pclTable->ListeSelectNL(2);
    EXPECT_EQ(m_clModule.TableSelect(m_pclTable, 1, 0), 3);
    EXPECT_EQ(m_clModule.TableSelect(m_pclTable, 2, 0), -1);
    for (int n : {0, INT_MIN, INT_MAX})
        for (int nType : {0, 1, 10}) EXPECT_EQ(m_clModule.TableSelect(m_pclTable, n, nType), -1);
    EXPECT_EQ(m_clModule.TableSelect(m_pclTable, 1, 11), -1);
    EXPECT_EQ(m_clModule.TableSelect(m_pclTable, 1, 10), -1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clModule.TableSelect(m_pclTable, 1, 4), -1);
    EXPECT_EQ(nErreur(), 10042u);
    EXPECT_EQ(m_clModule.TableSelectOccurrence(m_pclTable, 0), 1);
    EXPECT_EQ(m_clModule.TableSelectOccurrence(m_pclTable, 2), 0);
    EXPECT_EQ(m_clModule.TableSelectOccurrence(m_pclTable, 3), 0);
    EXPECT_EQ(nErreur(), 10042u);
    m_clModule.TableSelectMoins(m_pclTable);
    EXPECT_EQ(m_pclTable->nGetNbSelection(), 0);
    m_clModule.TableSelectMoins(m_pListe.get());
    EXPECT_EQ(nErreur(), 10010u);
}

// TableIndiceColonne by creation or by display; TableDeplaceColonne to
// position 99 on a table of 5 columns moves to the last place; a column
// already there is not moved; an unknown name raises 10028.
TEST_F(TablesModule, IndiceEtDeplacementDeColonne) {
    m_pclTable->AfficheDansLOrdre({0, 2, 1, 3, 4});
    EXPECT_EQ(m_clModule.TableIndiceColonne(m_pclTable, L"C1", 1), 2);
    EXPECT_EQ(m_clModule.TableIndiceColonne(m_pclTable, L"C1", 0), 3);
    EXPECT_EQ(m_clModule.TableIndiceColonne(m_pclTable, L"X", 0), 0);
    EXPECT_EQ(nErreur(), 10028u);

    m_clModule.TableDeplaceColonne(m_pclTable, L"C0", 99);
    m_clModule.TableDeplaceColonne(m_pclTable, L"C4", 99);
    m_clModule.TableDeplaceColonne(m_pclTable, Interface(m_pclTable->pclGetColonneSure(3)), INT_MIN);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pclTable->m_tabDeplace, (std::vector<std::pair<int, int>>{{4, 0}, {0, 3}}));
    m_clModule.TableDeplaceColonne(m_pclTable, L"X", 1);
    EXPECT_EQ(nErreur(), 10028u);
}

// Deleting the selected rows, every row; the filters on a column.
TEST_F(TablesModule, SupprimeEtFiltre) {
    m_clModule.TableSupprimeSelect(m_pclTable);
    EXPECT_EQ(m_pclTable->nListeOccurrence(), 4);
    m_pclTable->ListeSelectNL(1);
    m_clModule.TableSupprimeSelect(m_pclTable);
    EXPECT_EQ(tabLignes(*m_pclTable), (VS{L"a\t1\t\t\t", L"c\t3\t\t\t", L"b\t4\t\t\t"}));

    IObjetAPCode* piColonne = Interface(m_pclTable->pclGetColonneSure(0));
    CAny cl = Texte(L"b");
    m_clModule.TableActiveFiltre(piColonne, 99, &cl);
    EXPECT_EQ(nErreur(), 10042u);
    m_clModule.TableActiveFiltre(Interface(m_pListe.get()), 1, &cl);
    EXPECT_EQ(nErreur(), 10035u);
    m_clModule.TableDesactiveFiltre(Interface(m_pListe.get()));
    EXPECT_EQ(nErreur(), 10035u);

    m_clModule.TableSupprimeTout(m_pclTable);
    EXPECT_EQ(m_pclTable->nListeOccurrence(), 0);
    m_clModule.TableSupprimeTout(m_pListe.get());
    EXPECT_EQ(nErreur(), 10404u);
}

// The deletion option handed to the table: 2 for the language's animation
// option 0x40000 (and the animated form), 0 for anything else; rows from 1.
TEST_F(TablesModule, OptionDeSuppression) {
    m_clModule.TableSupprime(m_pclTable, 1, 0x40000);
    m_clModule.TableSupprimeAvecAnimation(m_pclTable, 2);
    m_clModule.TableSupprime(m_pclTable, 1, 1);
    m_clModule.TableSupprime(m_pclTable, 1, 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pclTable->m_tabSupprime, (std::vector<std::pair<int64_t, int>>{{0, 2}, {1, 2}, {0, 0}, {0, 0}}));
    EXPECT_EQ(m_pclTable->nListeOccurrence(), 0);
}

// Collapsing on a break the table does not have: 10740; toggling a table
// without breaks that cannot collapse without them: 10427 and -1.
TEST_F(TablesModule, EnrouleSansRupture) {
    m_clModule.__TableEnrouleDeroule(m_pclTable, 1, Interface(m_pListe.get()), 1);
    EXPECT_EQ(nErreur(), 10740u);
    EXPECT_EQ(m_clModule.__nTableToogleEnrouleDeroule(m_pclTable, 1, Interface(m_pListe.get())), -1);
    EXPECT_EQ(nErreur(), 10427u);
    EXPECT_EQ(m_clModule.__nTableToogleEnrouleDeroule(m_pclTable, 1, nullptr), -1);
    EXPECT_EQ(nErreur(), 10427u);
    m_clModule.TableEnrouleTout(m_pListe.get());
    EXPECT_EQ(nErreur(), 10010u);
}

// A break index asked of an object that is no looper break: 10151, 0.
TEST_F(TablesModule, IndiceRuptureHorsZoneRepetee) {
    EXPECT_EQ(m_clModule.ZoneRepeteeIndiceRupture(Interface(m_pListe.get()), -1), 0);
    EXPECT_EQ(nErreur(), 10151u);
    EXPECT_EQ(m_clModule.ZoneRepeteeIndiceRupture(nullptr, 1), 0);
    EXPECT_EQ(nErreur(), 10151u);
}

}  // namespace test_tables_module
