// The SQL text of column references: names quoted when they are no plain
// identifier or are reserved words, the table part, the star and the outer
// join marker; item names made valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

int CColonne_nNbMotsReserves();
const wchar_t* CColonne_pszMotReserve(int i);

namespace {

class TexteColonne : public CFixtureTablesSQL {};

TEST_F(TexteColonne, QuotingOfNames) {
    struct Cas {
        const wchar_t* pszNom;
        const wchar_t* pszTexte;
    } tab[] = {
        {L"Nom", L"Nom"},
        {L"_x1", L"_x1"},
        {L"Ma colonne", L"\"Ma colonne\""},   // a space
        {L"a\"b", L"\"a\"\"b\""},            // a double quote, doubled
        {L"1x", L"\"1x\""},                  // a digit first
        {L"a-b", L"\"a-b\""},
        {L"select", L"\"select\""},          // reserved words in any case
        {L"Where", L"\"Where\""},
        {L"uuid256", L"\"uuid256\""},
        {L"current_user", L"\"current_user\""},
        {L"selection", L"selection"},        // no reserved word
        {L"café", L"café"},                  // lower-case accented letters of the list
        {L"àâäçèéêëîïôöùûü", L"àâäçèéêëîïôöùûü"},
        {L"CAFÉ", L"\"CAFÉ\""},              // an upper-case accented letter
        {L"año", L"\"año\""},                // ñ is not in the list
        {L"Ā", L"\"Ā\""},                    // above 255
        {L"", L""},
    };
    for (const Cas& c : tab) {
        CXYString<wchar_t> s;
        CColonne::AvecSeparateurEspace(c.pszNom, &s);
        EXPECT_STREQ(s.pszGet() ? s.pszGet() : L"", c.pszTexte) << std::wstring(c.pszNom).size();
    }
    EXPECT_TRUE(CColonne::bNeedEscapement(nullptr));
}

TEST_F(TexteColonne, ReservedWordsInOrder) {
    ASSERT_EQ(CColonne_nNbMotsReserves(), 69);
    for (int i = 1; i < CColonne_nNbMotsReserves(); ++i)
        EXPECT_LT(std::wcscmp(CColonne_pszMotReserve(i - 1), CColonne_pszMotReserve(i)), 0) << i;
    for (int i = 0; i < CColonne_nNbMotsReserves(); ++i)
        EXPECT_TRUE(CColonne::bNeedEscapement(CColonne_pszMotReserve(i))) << i;
}

TEST_F(TexteColonne, ColumnTexts) {
    const CInfoToken t;
    struct Cas {
        CColonne cl;
        const wchar_t* pszTexte;
    };
    CColonne clEtoile(L"T", L"*", -1, t, t);
    clEtoile.SetFlag(CColonne::FLAG_ETOILE, true);
    CColonne clJointure(L"Client", L"Nom", -1, t, t);
    clJointure.SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
    CColonne clAlias(L"Client", L"Nom", -1, t, t);
    clAlias.SetNomAliasTable(L"c");
    CColonne clAliasCasse(L"Client", L"Nom", -1, t, t);
    clAliasCasse.SetNomAliasTable(L"CLIENT");
    Cas tab[] = {
        {clEtoile, L"T.* "},
        {clJointure, L"Client.Nom (+) "},
        {clAlias, L"c.Nom "},                                  // the alias when it differs
        {clAliasCasse, L"Client.Nom "},                        // not when it differs by case only
        {CColonne(L"Ma table", L"order", 2, t, t), L"\"Ma table\".\"order\"[2] "},
        {CColonne(L"Ville"), L"Ville "},
    };
    for (Cas& c : tab) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(c.cl.bGetSQL(&s));
        EXPECT_STREQ(s.pszGet(), c.pszTexte);
    }
    CInfoToken clComplet;
    CColonne(L"T", L"a", -1, CInfoToken(7, 7), CInfoToken(9, 9)).GetTokenComplet(&clComplet);
    EXPECT_EQ(clComplet.m_nColonneDebut, 7);
    EXPECT_EQ(clComplet.m_nColonneFin, 9);
}

// Equal names share one text of the engine's string cache.
TEST_F(TexteColonne, NamesShareTheCachedText) {
    CColonne a(L"Client", L"Nom", -1, CInfoToken(), CInfoToken());
    CColonne b(L"Client", L"Nom", -1, CInfoToken(), CInfoToken());
    EXPECT_EQ(a.pszGetNom(), b.pszGetNom());
    EXPECT_EQ(a.pszGetTable(), a.pszGetAlias());
    CColonne c(a);
    EXPECT_EQ(c.pszGetTable(), a.pszGetTable());
    // A deep copy records the pair and keeps the shared names.
    a.SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    std::unique_ptr<CColonne> pCopie(a.vxpclCopyContext(nullptr, &table, nullptr, 0));
    ASSERT_TRUE(pCopie);
    EXPECT_EQ(pCopie->pszGetNom(), a.pszGetNom());
    EXPECT_TRUE(pCopie->bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    void* pv = nullptr;
    EXPECT_TRUE(table.bGetElement(&a, &pv, nullptr));
    EXPECT_EQ(pv, pCopie.get());
}

TEST_F(TexteColonne, ItemNamesOfSelectColumns) {
    struct Cas {
        const wchar_t* pszColonne;
        const wchar_t* pszItem;
    } tab[] = {
        {L"Nom", L"Nom"}, {L"Ma colonne", L"Ma_colonne"}, {L"a-b", L"a_b"}, {L"été", L"été"}, {L"x1", L"x1"},
    };
    PRequete p = Analyse(L"SELECT Nom FROM Client");
    for (const Cas& c : tab) {
        p->AjouteColonneSelect(new CColonne(c.pszColonne), nullptr, nullptr, nullptr, 0);
        EXPECT_STREQ(p->pszGetNomSelect(p->vnGetNbColonneSELECT() - 1), c.pszItem);
    }
    EXPECT_TRUE(CColonne::bNomValide(L"_a1"));
    EXPECT_FALSE(CColonne::bNomValide(L"1a"));
    EXPECT_FALSE(CColonne::bNomValide(L""));
    EXPECT_FALSE(CColonne::bNomValide(nullptr));
}

}  // namespace
