// The host's SQL session over the loaded module and a database folder of the
// engine stand-in: the module's answers as the kvsql command shows them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"
#include "sql/testing/FixtureSessionSQL.h"

#if defined(__SANITIZE_ADDRESS__)
#define KV_TEST_FUITES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_TEST_FUITES 1
#endif
#endif
#ifdef KV_TEST_FUITES
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// True when the leak checker finds memory nothing reaches any more (always
// false in a build without it).
bool bFuite() {
#ifdef KV_TEST_FUITES
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

class SessionSQL : public CFixtureSessionSQL {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table Ville\nitem IDVille 25\nitem Nom 2 30\nkey IDVille unique\n";
        ch.mapCSV[L"Ville"] = "IDVille,Nom\n1,Lyon\n2,Nantes\n";
        Charge(ch);
        if (HasFatalFailure()) return;
        OuvreSession();
    }

    // A view of the catalogue, the session opened again over it.
    void EcritVue(const wchar_t* pszNom, const wchar_t* pszTexte) {
        m_pSession.reset();
        {
            std::string sErr;
            std::shared_ptr<kvdb::CBase> pBase = kvdb::CBase::Ouvre(sBase(), &sErr);
            ASSERT_TRUE(pBase) << sErr;
            kvdb::CBase::SVue vue;
            vue.sNom = pszNom;
            vue.sTexte = pszTexte;
            ASSERT_TRUE(pBase->bEcritVue(vue, false, &sErr)) << sErr;
        }
        OuvreSession();
    }

    struct SRefus {
        const wchar_t* pszTexte;
        const wchar_t* pszCode;  // the SQL error's number the message names
    };
    // Each text refused with the statement error 28000002.
    void VerifieRefus(std::initializer_list<SRefus> tCas) {
        for (const SRefus& c : tCas) {
            kvhost::SResultatSQL r = m_pSession->Execute(c.pszTexte);
            EXPECT_FALSE(r.bOk) << testing::PrintToString(std::wstring(c.pszTexte));
            EXPECT_EQ(r.nCodeErreur, 28000002u);
            EXPECT_NE(r.sErreur.find(c.pszCode), std::wstring::npos) << testing::PrintToString(r.sErreur);
        }
    }
};

// A value of a fixed-size type.
template <typename T>
void PoseFixe(CAny& a, uint16_t nType, T v) {
    a.__SetType(nType);
    a.SetValue(&v);
}

// The text a result shows for each kind of value: NULL, signed and unsigned
// integers at their limits, reals as %.15g, wide texts as they are, 8-bit
// texts in code page 1252 (its bytes 0x80-0x9F are letters and signs, the
// others the code points of the same value).
TEST(SessionSQLValeurs, EachKindOfValueGivesItsText) {
    struct SCas {
        const char* pszNom;
        void (*pfnPose)(CAny&);
        const wchar_t* pszAttendu;  // null: NULL
    } const aCas[] = {
        {"NULL", [](CAny& a) { a.SetNull(); }, nullptr},
        {"engine's NULL",
         [](CAny& a) {
             a.__SetType(ANYTYPE_VIDE);
             a.AjouteFlags(ANY_FLAGS);
         },
         nullptr},
        {"smallest 64-bit", [](CAny& a) { PoseFixe<int64_t>(a, ANYTYPE_KLI8, INT64_MIN); }, L"-9223372036854775808"},
        {"32-bit", [](CAny& a) { PoseFixe<int32_t>(a, ANYTYPE_KLI4, -123456); }, L"-123456"},
        {"largest unsigned", [](CAny& a) { PoseFixe<uint64_t>(a, ANYTYPE_KLUI8, UINT64_MAX); }, L"18446744073709551615"},
        {"real", [](CAny& a) { PoseFixe<double>(a, ANYTYPE_KLR8, 0.1 + 0.2); }, L"0.3"},
        {"wide text", [](CAny& a) { a.SetPSTRX(L"R\u00e9\u20ac\u0152 x"); }, L"R\u00e9\u20ac\u0152 x"},
        {"8-bit text",
         [](CAny& a) {
             a.__SetType(ANYTYPE_KLPSTRA);
             a.SetValue("A\x80\x8c\x9f\xe9\xff", 6);
         },
         L"A\u20ac\u0152\u0178\u00e9\u00ff"},
    };
    for (const SCas& c : aCas) {
        CAny a;
        c.pfnPose(a);
        const std::optional<std::wstring> o = kvhost::sTexteValeur(a);
        if (!c.pszAttendu) {
            EXPECT_FALSE(o.has_value()) << c.pszNom;
            continue;
        }
        ASSERT_TRUE(o.has_value()) << c.pszNom;
        EXPECT_EQ(*o, c.pszAttendu) << c.pszNom;
    }
}

TEST_F(SessionSQL, ErrorsComeBackWithTheirCodeAndPosition) {
    kvhost::SResultatSQL r = m_pSession->Execute(L"SELECT Nom\nFROM Ville\nWHERE Nom = = 'x'");
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.nCodeErreur, 28000002u);
    EXPECT_TRUE(r.sErreur.find(L"Ligne 3, colonne 13") != std::wstring::npos ||
                r.sErreur.find(L"Line 3, column 13") != std::wstring::npos)
        << testing::PrintToString(r.sErreur);
    EXPECT_EQ(kvhost::sFormate(r).rfind(L"error: ", 0), 0u);

    r = m_pSession->Execute(L"");
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.nCodeErreur, 28000002u);
}

// Rights and views live on a database server: on the stand-in's local data
// files the module refuses them (SQL errors 67 and 73); WITH GRANT OPTION is
// refused by the parser (68).
TEST_F(SessionSQL, GrantAndViewsRefusedOnLocalDataFiles) {
    VerifieRefus({
        {L"GRANT SELECT ON Ville TO \"a b; c\"", L"67"},
        {L"REVOKE ALL FROM u", L"67"},
        {L"GRANT SELECT ON Ville TO u WITH GRANT OPTION", L"68"},
        {L"CREATE VIEW V AS SELECT Nom FROM Ville", L"73"},
        {L"CREATE MATERIALIZED VIEW M AS SELECT Nom FROM Ville", L"73"},
    });
}

// An item of the list may compute over aggregates (one value per group);
// an aggregate inside an expression of WHERE or ORDER BY is refused by the
// parser (23, at the aggregate), a column neither grouped nor aggregated
// beside a sub-query item by the grouping check (36); a sub-query item of a
// grouped statement runs, one value per group.
TEST_F(SessionSQL, GroupedItemsRefusedOrComputed) {
    VerifieRefus({
        {L"SELECT Nom FROM Ville WHERE COUNT(*) + 1 > 2", L"23"},
        {L"SELECT Nom FROM Ville GROUP BY Nom ORDER BY COUNT(*) + 1", L"23"},
        {L"SELECT Nom, (SELECT COUNT(*) FROM Ville) FROM Ville GROUP BY IDVille", L"36"},
    });
    kvhost::SResultatSQL r = m_pSession->Execute(L"SELECT Nom FROM Ville WHERE COUNT(*) + 1 > 2");
    EXPECT_TRUE(r.sErreur.find(L"colonne 29") != std::wstring::npos || r.sErreur.find(L"column 29") != std::wstring::npos)
        << testing::PrintToString(r.sErreur);

    r = m_pSession->Execute(L"SELECT COUNT(*) + 1, MAX(IDVille) * 10 FROM Ville");
    ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
    EXPECT_EQ(kvhost::sFormate(r), L"Expr1|Expr2\n3|20\n");
    r = m_pSession->Execute(L"SELECT Nom, MAX(IDVille) - MIN(IDVille) FROM Ville GROUP BY Nom ORDER BY Nom");
    ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
    EXPECT_EQ(kvhost::sFormate(r), L"Nom|Expr1\nLyon|0\nNantes|0\n");

    r = m_pSession->Execute(
        L"SELECT IDVille, (SELECT COUNT(*) FROM Ville v2 WHERE v2.IDVille <= Ville.IDVille) FROM Ville "
        L"GROUP BY IDVille ORDER BY IDVille");
    ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
    ASSERT_EQ(r.tabLignes.size(), 2u);
    EXPECT_EQ(*r.tabLignes[1][1], L"2");
}

// A result's rows hold every value's text side by side in blocks: texts
// of every length (some longer than a block's quarter, some empty), NULLs,
// accented letters, a join whose outer value repeats and changes, enough
// rows to fill many blocks; a copy of the result outlives it.
TEST_F(SessionSQL, ResultRowsKeepEveryTextAcrossTheirBlocks) {
    m_pSession.reset();
    std::filesystem::remove_all(sBase());
    kvdb::SChargement ch;
    ch.sSchema = "table Texte\nitem ID 25\nitem IDRef 25\nitem Nom 2 300\nkey ID unique\n"
                 "table Ref\nitem IDRef 25\nitem Libelle 2 40\nkey IDRef unique\n";
    std::string sTextes = "ID,IDRef,Nom\n", sRefs = "IDRef,Libelle\n";
    std::vector<std::wstring> tabNoms, tabLibelles;
    for (int i = 0; i < 7; ++i) {
        tabLibelles.push_back(L"\u00c9t\u00e9 " + std::to_wstring(i) + std::wstring(static_cast<size_t>(i) * 5, L'\u20ac'));
        sRefs += std::to_string(i) + "," + kvhost::sUTF8(tabLibelles.back()) + "\n";
    }
    constexpr int knLignes = 700;
    for (int i = 1; i <= knLignes; ++i) {
        // Lengths 1 to 250, one text in nine longer than a block's quarter.
        tabNoms.push_back(std::wstring(static_cast<size_t>(i % 9 == 0 ? 130 + i % 120 : 1 + i % 30), L'a' + i % 26) +
                          L"\u00e8");
        sTextes += std::to_string(i) + "," + std::to_string(i / 3 % 7) + "," + kvhost::sUTF8(tabNoms.back()) + "\n";
    }
    ch.mapCSV[L"Texte"] = sTextes;
    ch.mapCSV[L"Ref"] = sRefs;
    Charge(ch);
    if (HasFatalFailure()) return;
    OuvreSession();
    if (HasFatalFailure()) return;
    std::optional<kvhost::SResultatSQL> o =
        m_pSession->Execute(L"SELECT t.ID, t.Nom, r.Libelle, '', NULL FROM Texte t JOIN Ref r ON r.IDRef = t.IDRef");
    ASSERT_TRUE(o->bOk) << testing::PrintToString(o->sErreur);
    const kvhost::SResultatSQL copie = *o;
    const std::wstring sTexteAvant = kvhost::sFormate(*o);
    o.reset();
    ASSERT_EQ(copie.tabLignes.size(), static_cast<size_t>(knLignes));
    std::set<int> setVus;
    for (const auto& ligne : copie.tabLignes) {
        ASSERT_EQ(ligne.size(), 5u);
        ASSERT_TRUE(ligne[0] && ligne[1] && ligne[2] && ligne[3]);
        const int nID = std::stoi(*ligne[0]);
        ASSERT_TRUE(nID >= 1 && nID <= knLignes);
        setVus.insert(nID);
        EXPECT_EQ(*ligne[1], tabNoms[static_cast<size_t>(nID - 1)]) << nID;
        EXPECT_EQ(*ligne[2], tabLibelles[static_cast<size_t>(nID / 3 % 7)]) << nID;
        EXPECT_EQ(ligne[3].sVue(), L"");
        EXPECT_FALSE(ligne[4]);
        EXPECT_EQ(ligne[4].value_or(L"NULL"), L"NULL");
    }
    EXPECT_EQ(setVus.size(), static_cast<size_t>(knLignes));
    EXPECT_EQ(kvhost::sFormate(copie), sTexteAvant);
    EXPECT_NE(sTexteAvant.find(L"|" + tabLibelles[6] + L"||NULL\n"), std::wstring::npos);
}

// JSON_ARRAY over a query in the select list: a computed column reads it
// through a copy of the node, which answers the array's text.
TEST_F(SessionSQL, JsonArrayOverAQueryInTheList) {
    kvhost::SResultatSQL r = m_pSession->Execute(
        L"SELECT IDVille, JSON_ARRAY(SELECT v2.Nom FROM Ville v2 WHERE v2.IDVille <= Ville.IDVille) FROM Ville "
        L"ORDER BY IDVille");
    ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
    ASSERT_EQ(r.tabLignes.size(), 2u);
    ASSERT_TRUE(r.tabLignes[0][1] && r.tabLignes[1][1]);
    std::wstring s = *r.tabLignes[1][1];
    s.erase(std::remove(s.begin(), s.end(), L' '), s.end());
    EXPECT_EQ(s, L"[\"Lyon\",\"Nantes\"]");
    EXPECT_EQ(kvhost::sFormate(r).find(L'?'), std::wstring::npos);
}

// A correlated sub-query's inner access is built before the outer
// statement's: its filter holds the outer statement until the outer access
// is handed to it. Over a full outer join with a condition on its rows
// (which the older optimizers read from the joins as FROM writes them) the
// statement runs and lets everything go, nested sub-queries too; then the
// session runs on.
TEST_F(SessionSQL, CorrelatedSubQueryOverFullJoinLeaksNothing) {
    ASSERT_TRUE(m_pSession->Execute(L"CREATE TABLE Rue (IDRue INTEGER PRIMARY KEY, IDVille INTEGER, Long INTEGER)")
                    .bOk);
    ASSERT_TRUE(m_pSession->Execute(L"INSERT INTO Rue VALUES (1, 1, 10), (2, 1, 20), (3, 2, 5)").bOk);
    ASSERT_FALSE(bFuite());
    const wchar_t* tTextes[] = {
        L"SELECT V.IDVille, R.IDRue, (SELECT COUNT(*) FROM Rue P WHERE P.IDVille = R.IDVille) "
        L"FROM Ville V FULL OUTER JOIN Rue R ON R.IDVille = V.IDVille WHERE V.IDVille + 0 > 0",
        L"SELECT V.IDVille, (SELECT COUNT(*) FROM Rue P WHERE P.IDVille = V.IDVille AND P.Long > "
        L"(SELECT MIN(Q.Long) FROM Rue Q WHERE Q.IDVille = P.IDVille)) "
        L"FROM Ville V FULL OUTER JOIN Rue R ON R.IDVille = V.IDVille WHERE V.IDVille + 0 > 0",
    };
    for (const int nFlags : {0x80, 0x4000000})
        for (const wchar_t* psz : tTextes) {
            const kvhost::SResultatSQL r = m_pSession->Execute(psz, nFlags);
            EXPECT_TRUE(r.bOk) << testing::PrintToString(std::wstring(psz)) << " flags " << nFlags << ": "
                               << testing::PrintToString(r.sErreur);
            // Towns 1 and 2 with their streets: three rows.
            EXPECT_EQ(r.tabLignes.size(), 3u) << testing::PrintToString(std::wstring(psz)) << " flags " << nFlags;
            EXPECT_FALSE(bFuite()) << testing::PrintToString(std::wstring(psz)) << " flags " << nFlags;
        }
    const kvhost::SResultatSQL r =
        m_pSession->Execute(L"SELECT IDVille, (SELECT COUNT(*) FROM Rue P WHERE P.IDVille = V.IDVille) FROM Ville V "
                            L"ORDER BY IDVille",
                            0x80);
    ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
    ASSERT_EQ(r.tabLignes.size(), 2u);
    EXPECT_EQ(*r.tabLignes[0][1], L"2");
    EXPECT_EQ(*r.tabLignes[1][1], L"1");
    EXPECT_FALSE(bFuite());
}

// Full-text conditions over a table with a full-text index on an 8-bit
// item and one on a wide and an 8-bit item: MATCH names the index or its
// items (in any order, any case, through an alias), alone as the whole
// WHERE or beside other conditions, under each optimizer.
class SessionSQLTexte : public CFixtureSessionSQL {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table Doc\nitem id 25\nitem titre 39 40\nitem texte 2 100\nkey id unique\n"
                     "fulltext ix_texte texte\nfulltext ix_deux titre+texte\n";
        ch.mapCSV[L"Doc"] = "id,titre,texte\n1,Le chat,le chat dort en \xc3\xa9t\xc3\xa9\n2,Le chien,le chien court\n"
                            "3,Noir,un chat noir\n4,\xc3\x89t\xc3\xa9,rien\n";
        Charge(ch);
        if (HasFatalFailure()) return;
        OuvreSession();
    }
};

TEST_F(SessionSQLTexte, MatchFindsItsRowsAloneOrBesideOtherConditions) {
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszIds;  // the ids found, in order, separated by spaces
    } tCas[] = {
        {L"SELECT id FROM Doc WHERE MATCH(ix_texte) AGAINST('chat')", L"1 3"},
        {L"SELECT id FROM Doc WHERE MATCH(ix_texte) AGAINST('chat') > 0", L"1 3"},
        {L"SELECT id FROM Doc WHERE id > 0 AND MATCH(ix_texte) AGAINST('chat')", L"1 3"},
        {L"SELECT id FROM Doc WHERE MATCH(ix_texte) AGAINST('chat') OR id = 4", L"1 3 4"},
        {L"SELECT id FROM Doc WHERE NOT MATCH(ix_texte) AGAINST('chat')", L"2 4"},
        {L"SELECT id FROM Doc WHERE MATCH(ix_texte) AGAINST('\u00c9T\u00c9')", L"1"},
        {L"SELECT id FROM Doc WHERE MATCH(ix_deux) AGAINST ALL('chat noir')", L"3"},
        // By the index's items.
        {L"SELECT id FROM Doc WHERE MATCH(texte) AGAINST('chat')", L"1 3"},
        {L"SELECT id FROM Doc d WHERE MATCH(d.TEXTE) AGAINST('chien')", L"2"},
        {L"SELECT id FROM Doc WHERE MATCH(texte, titre) AGAINST('\u00e9t\u00e9')", L"1 4"},
        {L"SELECT id FROM Doc WHERE MATCH(Doc.titre, Doc.texte) AGAINST('noir')", L"3"},
    };
    for (const int nFlags : {0, 0x80, 0x4000000})
        for (const auto& c : tCas) {
            const kvhost::SResultatSQL r = m_pSession->Execute(std::wstring(c.pszTexte) + L" ORDER BY id", nFlags);
            ASSERT_TRUE(r.bOk) << testing::PrintToString(std::wstring(c.pszTexte)) << testing::PrintToString(r.sErreur);
            std::wstring s;
            for (const auto& l : r.tabLignes) s += (s.empty() ? L"" : L" ") + l[0].value_or(L"NULL");
            EXPECT_EQ(s, c.pszIds) << testing::PrintToString(std::wstring(c.pszTexte)) << " flags " << nFlags;
        }
    // Items that no full-text index covers exactly: error 87 naming them.
    for (const wchar_t* psz : {L"SELECT id FROM Doc WHERE MATCH(titre) AGAINST('chat')",
                               L"SELECT id FROM Doc WHERE MATCH(id) AGAINST('chat')"}) {
        const kvhost::SResultatSQL r = m_pSession->Execute(psz);
        EXPECT_FALSE(r.bOk) << testing::PrintToString(std::wstring(psz));
        EXPECT_EQ(r.nCodeErreur, 28000002u);
        EXPECT_NE(r.sErreur.find(L"<Doc>"), std::wstring::npos) << testing::PrintToString(r.sErreur);
    }
}

// kvsql answers EXPLAIN of each kind of statement with its plan, the XML
// document the engine's accesses write (the XML module loaded on the SQL
// module's demand); the writes are planned, never run.
TEST_F(SessionSQL, KvsqlExplainsEveryKindOfStatement) {
    const struct {
        const char* pszTexte;
        const char* pszElement;  // the beginning of an element of the plan
    } tCas[] = {
        {"EXPLAIN SELECT Nom FROM Ville WHERE IDVille = 2", "<table name=\"Ville\""},
        {"EXPLAIN INSERT INTO Ville (IDVille, Nom) VALUES (3, 'Brest')", "<table name=\"Ville\""},
        {"EXPLAIN UPDATE Ville SET Nom = 'Paris' WHERE IDVille = 1", "<table name=\"Ville\""},
        {"EXPLAIN DELETE FROM Ville WHERE IDVille = 2", "<table name=\"Ville\""},
    };
    m_pSession.reset();
    for (const auto& c : tCas) {
        const std::string s = sSortieKvsql(sBase(), c.pszTexte);
        EXPECT_EQ(s.rfind("EXPLAIN\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<explain>", 0), 0u) << c.pszTexte << "\n" << s;
        EXPECT_NE(s.find(c.pszElement), std::string::npos) << c.pszTexte << "\n" << s;
    }
    EXPECT_EQ(sSortieKvsql(sBase(), "SELECT IDVille, Nom FROM Ville ORDER BY IDVille"), "IDVille|Nom\n1|Lyon\n2|Nantes\n");
}

// A correlated sub-query whose outer query reads no row (its table's, its
// view's or its FROM sub-query's conditions leave none), or that reads a
// view or FROM sub-query whose own conditions leave no row, still binds its
// outer columns: the statements let go of each other, nothing is left
// behind; the counts are those of an empty sub-query.
TEST_F(SessionSQL, CorrelatedSubQueryOverNoRowLeaksNothing) {
    EcritVue(L"VVille", L"SELECT IDVille, Nom FROM Ville");
    if (HasFatalFailure()) return;
    ASSERT_FALSE(bFuite());
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszLignes;
    } tCas[] = {
        {L"SELECT V.IDVille, (SELECT COUNT(*) FROM Ville R WHERE R.IDVille = V.IDVille) FROM Ville V "
         L"WHERE V.IDVille > 5 AND V.IDVille < 3",
         L"IDVille|Expr1\n"},
        {L"SELECT V.IDVille, (SELECT COUNT(*) FROM Ville R WHERE R.IDVille = V.IDVille) FROM (SELECT IDVille "
         L"FROM VVille WHERE IDVille > 5 AND IDVille < 3) V",
         L"IDVille|Expr1\n"},
        {L"SELECT V.IDVille, (SELECT COUNT(*) FROM Ville R WHERE R.IDVille = V.IDVille) FROM VVille V "
         L"WHERE V.IDVille > 5 AND V.IDVille < 3",
         L"IDVille|Expr1\n"},
        {L"SELECT V.IDVille, (SELECT COUNT(*) FROM (SELECT IDVille FROM Ville WHERE IDVille > 5 AND IDVille < 3) R "
         L"WHERE R.IDVille = V.IDVille) FROM Ville V ORDER BY 1",
         L"IDVille|Expr1\n1|0\n2|0\n"},
    };
    for (const int nFlags : {0, 0x80, 0x4000000})
        for (const auto& c : tCas) {
            const kvhost::SResultatSQL r = m_pSession->Execute(c.pszTexte, nFlags);
            EXPECT_EQ(kvhost::sFormate(r), c.pszLignes) << testing::PrintToString(std::wstring(c.pszTexte)) << " flags "
                                                        << nFlags;
            EXPECT_FALSE(bFuite()) << testing::PrintToString(std::wstring(c.pszTexte)) << " flags " << nFlags;
        }
}

// EXPLAIN of an UPDATE or DELETE through a view plans the statement the
// write runs as on the view's table (the view's condition added): the plan
// reads that table; nothing is written, nothing is left behind.
TEST_F(SessionSQL, ExplainOfAWriteThroughAView) {
    EcritVue(L"VLyon", L"SELECT IDVille, Nom FROM Ville WHERE Nom = 'Lyon'");
    if (HasFatalFailure()) return;
    for (const wchar_t* psz : {L"EXPLAIN UPDATE VLyon SET Nom = 'Paris' WHERE IDVille = 1",
                               L"EXPLAIN DELETE FROM VLyon WHERE IDVille > 0", L"EXPLAIN DELETE FROM VLyon"}) {
        const kvhost::SResultatSQL r = m_pSession->Execute(psz);
        ASSERT_TRUE(r.bOk) << testing::PrintToString(std::wstring(psz)) << testing::PrintToString(r.sErreur);
        ASSERT_EQ(r.tabLignes.size(), 1u);
        ASSERT_TRUE(r.tabLignes[0][0]);
        EXPECT_NE(r.tabLignes[0][0]->find(L"<table name=\"Ville\""), std::wstring::npos)
            << testing::PrintToString(*r.tabLignes[0][0]);
        EXPECT_FALSE(bFuite()) << testing::PrintToString(std::wstring(psz));
    }
    EXPECT_EQ(kvhost::sFormate(m_pSession->Execute(L"SELECT IDVille, Nom FROM Ville ORDER BY IDVille")),
              L"IDVille|Nom\n1|Lyon\n2|Nantes\n");
}

// IN lists of thousands of values that are expressions (and of literals,
// as ANY and ALL take them): the comparisons they become are joined two by
// two, so the tree stays shallow and every pass over it runs.
TEST_F(SessionSQL, LongInListsOfExpressions) {
    std::wstring sIn, sNotIn, sAny;
    for (int i = 0; i < 5000; ++i) {
        const std::wstring n = std::to_wstring(i + 2);
        const std::wstring sVirgule = i ? L", " : L"";
        sIn += sVirgule + L"IDVille * 0 + " + n;
        sNotIn += sVirgule + L"IDVille + " + n;
        sAny += sVirgule + n;
    }
    const struct {
        std::wstring sTexte;
        const wchar_t* pszLignes;
    } tCas[] = {
        {L"SELECT IDVille FROM Ville WHERE IDVille IN (" + sIn + L") ORDER BY IDVille", L"IDVille\n2\n"},
        {L"SELECT IDVille FROM Ville WHERE IDVille NOT IN (" + sNotIn + L") ORDER BY IDVille", L"IDVille\n1\n2\n"},
        {L"SELECT IDVille FROM Ville WHERE IDVille < ANY (" + sAny + L") AND IDVille < ALL (" + sAny +
             L") ORDER BY IDVille",
         L"IDVille\n1\n"},
    };
    for (const auto& c : tCas)
        EXPECT_EQ(kvhost::sFormate(m_pSession->Execute(c.sTexte)), c.pszLignes) << testing::PrintToString(c.sTexte.substr(0, 80));
}

// A database NULL given for a parameter takes the NULL literal's place: in
// arithmetic, a concatenation and comparisons it gives NULL as the literal
// does (the oracle file select_operandes_null.test holds the literal's
// cases against SQLite). A NULL side takes the other side's type, so a text
// plus a number stays refused, with or without NULL beside it. LIKE NULL and
// ESCAPE NULL beside parameters are unknown too, a pattern parameter with a
// value ({q}, "Ly%") included.
TEST_F(SessionSQL, NullOperandsComputeNullAndOtherMismatchesStayRefused) {
    class CParametreNull final : public INAQueryParametersValue {
    public:
        CParametreNull() {
            m_cl.SetNullBD();
            m_clMotif.__SetType(ANYTYPE_KLDSTRW);
            m_clMotif.SetValueFromUNICODE(L"Ly%");
        }
        CAny* vpclGetValeurParametre(const wchar_t* pszNom) override {
            if (pszNom && std::wcscmp(pszNom, L"q") == 0) return &m_clMotif;
            return pszNom && std::wcscmp(pszNom, L"p") == 0 ? &m_cl : nullptr;
        }

    private:
        CAny m_cl;
        CAny m_clMotif;
    } clParametres;
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszLignes;  // rows joined by "|", one a line
    } tCas[] = {
        {L"SELECT IDVille + {p}, {p} * IDVille, - {p}, Nom || {p}, {p} + Nom FROM Ville ORDER BY IDVille",
         L"NULL|NULL|NULL|NULL|NULL\nNULL|NULL|NULL|NULL|NULL\n"},
        {L"SELECT IDVille FROM Ville WHERE IDVille + {p} < 5 OR Nom = {p} OR {p} <> IDVille", L""},
        {L"SELECT IDVille FROM Ville WHERE IDVille - {p} IS NULL ORDER BY IDVille", L"1\n2\n"},
        {L"SELECT IDVille FROM Ville WHERE Nom LIKE {p} OR IDVille IN ({p}, 7) OR IDVille BETWEEN {p} AND 9", L""},
        {L"SELECT IDVille FROM Ville WHERE IDVille NOT IN ({p}, 7)", L""},
        {L"SELECT IDVille FROM Ville WHERE Nom NOT LIKE {p}", L""},
        {L"SELECT IDVille FROM Ville WHERE Nom LIKE {q}", L"1\n"},
        {L"SELECT IDVille FROM Ville WHERE Nom LIKE {q} ESCAPE NULL OR Nom NOT LIKE {q} ESCAPE NULL", L""},
        {L"SELECT IDVille, Nom NOT LIKE NULL FROM Ville WHERE Nom LIKE NULL OR IDVille = {p} OR Nom LIKE {q}",
         L"1|NULL\n"},
    };
    for (const auto& c : tCas) {
        std::wstring sLignes;
        const kvhost::SResultatSQL r = m_pSession->Parcourt(c.pszTexte, [&](const std::vector<IItemData*>& tab) {
            for (size_t i = 0; i < tab.size(); ++i) {
                CAny v;
                tab[i]->bGetValeur(&v, -1, 0);
                sLignes += (i ? L"|" : L"") + kvhost::sTexteValeur(v).value_or(L"NULL");
            }
            sLignes += L"\n";
        }, &clParametres);
        EXPECT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
        EXPECT_EQ(sLignes, c.pszLignes) << testing::PrintToString(std::wstring(c.pszTexte));
    }
    VerifieRefus({
        {L"SELECT Nom + 1 FROM Ville", L"<+>"},
        {L"SELECT IDVille * Nom FROM Ville", L"<*>"},
        {L"SELECT (Nom + NULL) - 1 FROM Ville", L"<->"},
        {L"SELECT IDVille FROM Ville WHERE 1 / Nom IS NULL", L"</>"},
        {L"SELECT Nom & NULL FROM Ville", L"88"},
    });
}

// The shop fixture, for the name checks.
class SessionSQLBoutique : public CFixtureSessionSQL {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        const std::filesystem::path source = std::filesystem::path(KV_SOURCE_DIR) / "sql/tests/fixtures/boutique";
        kvdb::SChargement ch;
        ch.sSchema = sLitFichier(source / "schema.txt");
        for (const auto& e : std::filesystem::directory_iterator(source))
            if (e.path().extension() == ".csv")
                ch.mapCSV[kvhost::sLarge(e.path().stem().string())] = sLitFichier(e.path());
        Charge(ch);
        if (HasFatalFailure()) return;
        OuvreSession();
    }
    static std::string sLitFichier(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// Every name error is refused with the statement error, its diagnostic (its
// number, or the name between angle brackets) and the line and column of the
// faulty token, counted from 1.
TEST_F(SessionSQLBoutique, NameErrorsAreLocated) {
    struct SCas {
        const wchar_t* pszTexte;
        const wchar_t* pszFragment;  // in the message: the name or the diagnostic
        int nLigne, nColonne;
    };
    const SCas aCas[] = {
        // Unknown column in WHERE (on the third line), in the list, in ORDER
        // BY, in GROUP BY, in UPDATE SET, with a prefix.
        {L"SELECT id\nFROM customer\nWHERE nope = 1", L"<nope>", 3, 7},
        {L"SELECT nope FROM customer", L"<nope>", 1, 8},
        {L"SELECT id FROM customer ORDER BY nope", L"<nope>", 1, 34},
        {L"SELECT id FROM customer GROUP BY nope", L"<nope>", 1, 34},
        {L"UPDATE customer SET nope = 1 WHERE id = 1", L"<nope>", 1, 21},
        {L"SELECT c.nope FROM customer c", L"<nope>", 1, 10},
        // A column of both tables, written alone (17).
        {L"SELECT id FROM customer, orders", L"<id>", 1, 8},
        {L"SELECT name FROM customer, orders WHERE\n  status = 'x' AND id = 1", L"SQL 17", 2, 20},
        // A prefix that names no FROM item (11), a duplicate alias (3).
        {L"SELECT x.id FROM customer", L"<x>", 1, 8},
        {L"SELECT c.id FROM customer c, orders c", L"SQL 3", 1, 37},
        {L"SELECT 1 FROM orders, orders", L"<orders>", 1, 23},
        // ORDER BY past the select list (19), with its number.
        {L"SELECT id FROM customer ORDER BY 9", L"ORDER BY 9", 1, 34},
        {L"SELECT id FROM customer ORDER BY 0", L"ORDER BY 0", 1, 34},
        // A column as the separator of STRING_AGG (49).
        {L"SELECT STRING_AGG(name, city) FROM customer", L"SQL 49", 1, 25},
        // A literal beyond the range of a real (102), with or without exponent.
        {L"SELECT 1e400 > 1", L"<1e400>", 1, 8},
        {L"SELECT id FROM customer WHERE id < 1E99999999999999999999", L"SQL 102", 1, 36},
        // The sub-query of IN, ANY or ALL gives one column (69), a star
        // over a table of several included, at the comparison.
        {L"SELECT 1 IN (SELECT 1, 2)", L"SQL 69", 1, 8},
        {L"SELECT id FROM customer WHERE 1 IN (SELECT * FROM customer)", L"SQL 69", 1, 31},
        {L"SELECT id FROM customer WHERE id NOT IN ((SELECT id, name FROM customer))", L"SQL 69", 1, 31},
        {L"SELECT id FROM customer WHERE\n id <> ALL (SELECT id, id FROM orders)", L"SQL 69", 2, 2},
    };
    for (const SCas& c : aCas) {
        const kvhost::SResultatSQL r = m_pSession->Execute(c.pszTexte);
        const std::string sCas = testing::PrintToString(std::wstring(c.pszTexte)) + " -> " +
                                 testing::PrintToString(r.sErreur);
        EXPECT_FALSE(r.bOk) << sCas;
        EXPECT_EQ(r.nCodeErreur, 28000002u) << sCas;
        EXPECT_NE(r.sErreur.find(c.pszFragment), std::wstring::npos) << sCas;
        const std::wstring sFr = L"Ligne " + std::to_wstring(c.nLigne) + L", colonne " + std::to_wstring(c.nColonne);
        const std::wstring sEn = L"Line " + std::to_wstring(c.nLigne) + L", column " + std::to_wstring(c.nColonne);
        EXPECT_TRUE(r.sErreur.find(sFr) != std::wstring::npos || r.sErreur.find(sEn) != std::wstring::npos) << sCas;
    }
    // The refused UPDATE changed nothing; a huge literal without exponent is
    // refused too; 10,000 nested parentheses are refused, not a crash.
    kvhost::SResultatSQL r = m_pSession->Execute(L"SELECT COUNT(*) FROM customer WHERE id = 1 AND name IS NOT NULL");
    ASSERT_TRUE(r.bOk && r.tabLignes.size() == 1u) << testing::PrintToString(r.sErreur);
    EXPECT_EQ(*r.tabLignes[0][0], L"1");
    r = m_pSession->Execute(L"SELECT " + std::wstring(400, L'9') + L" FROM customer");
    EXPECT_FALSE(r.bOk);
    EXPECT_NE(r.sErreur.find(L"SQL 102"), std::wstring::npos) << testing::PrintToString(r.sErreur);
    r = m_pSession->Execute(L"SELECT " + std::wstring(10000, L'(') + L"1" + std::wstring(10000, L')'));
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.nCodeErreur, 28000002u);
}

// The words of the function calls (COUNT, SUM, CAST, DAY, MONTH, YEAR) stand
// for aliases and derived-table columns, and are still calls where a "("
// follows them.
TEST_F(SessionSQLBoutique, FunctionWordsAsNames) {
    kvhost::SResultatSQL r = m_pSession->Execute(
        L"SELECT t.day, t.month, t.year, a.count, a.sum, t.cast FROM (SELECT order_date AS day, MONTH(order_date) "
        L"month, YEAR(order_date) AS year, CAST(1 AS INTEGER) cast FROM orders WHERE id = 1) t, "
        L"(SELECT COUNT(*) AS count, SUM(amount) AS sum FROM orders WHERE id = 1) a");
    ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
    ASSERT_EQ(r.tabColonnes, (std::vector<std::wstring>{L"day", L"month", L"year", L"count", L"sum", L"cast"}));
    ASSERT_EQ(r.tabLignes.size(), 1u);
    EXPECT_EQ(*r.tabLignes[0][1], L"8");
    EXPECT_EQ(*r.tabLignes[0][2], L"2024");
    EXPECT_EQ(*r.tabLignes[0][3], L"1");
    EXPECT_EQ(*r.tabLignes[0][5], L"1");
}

// The kvsql command takes the character type from the environment's locale
// and nothing else: under a French locale (',' as its decimal point) its
// numbers, case mapping of an 8-bit item's accents and order are those of
// C.UTF-8.
class SessionSQLLocale : public CFixtureSessionSQL {};

TEST_F(SessionSQLLocale, KvsqlAnswersTheSameUnderAFrenchLocale) {
    kvdb::SChargement ch;
    ch.sSchema = "table Texte\nitem ID 25\nitem Nom 2 30\nitem Prix 7\nkey ID unique\nkey Nom\n";
    ch.mapCSV[L"Texte"] = "ID,Nom,Prix\n1,\xc3\x89lan,12.5\n2,z\xc3\xa8\x62re,-0.25\n3,\xc3\x84pfel,1000.125\n4,eclair,7\n";
    Charge(ch);
    if (HasFatalFailure()) return;
    KV_LOCALE_FRANCAISE(locale);
    // The generated locale's folder is in LOCPATH, which the command inherits.
    const auto sSortie = [&](const char* pszLocale) {
        return sSortieKvsql(sBase(), "SELECT ID, UPPER(Nom), LOWER(Nom), Prix, Prix * 3 / 7 FROM Texte ORDER BY Nom",
                            std::string("LC_ALL=") + pszLocale);
    };
    const std::string sC = sSortie("C.UTF-8");
    EXPECT_EQ(sC, sSortie("fr_FR.UTF-8"));
    EXPECT_NE(sC.find("\n1|\xc3\x89LAN|\xc3\xa9lan|12.5|5.35714285714286\n"), std::string::npos) << sC;
    EXPECT_NE(sC.find("\n2|Z\xc3\x88\x42RE|z\xc3\xa8\x62re|-0.25|-0.107142857142857\n"), std::string::npos) << sC;
    EXPECT_NE(sC.find("\n3|\xc3\x84PFEL|\xc3\xa4pfel|1000.125|428.625\n"), std::string::npos) << sC;
}

// A statement over 64 tables (the most a statement names), joined all on
// one table's key or each on the next, runs to its answer: the planner
// keeps the search over so many tables within bounds, and the tables' reads
// leave the engine's reader table room (run twice, the readers given back).
// Tables T0 to T63, each with k = 1, 2, 3 and x = i * k.
class SessionSQLSoixanteQuatre : public CFixtureSessionSQL {
protected:
    static constexpr int N = 64;
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        kvdb::SChargement ch;
        for (int i = 0; i < N; ++i) {
            const std::string t = "T" + std::to_string(i);
            ch.sSchema += "table " + t + "\nitem k 25\nitem x 25\nkey k unique\n";
            std::string sCSV = "k,x\n";
            for (int k = 1; k <= 3; ++k) sCSV += std::to_string(k) + "," + std::to_string(i * k) + "\n";
            ch.mapCSV[kvhost::sLarge(t)] = sCSV;
        }
        Charge(ch);
        if (HasFatalFailure()) return;
        OuvreSession();
    }
};

TEST_F(SessionSQLSoixanteQuatre, JoinOfSixtyFourTablesAnswers) {
    if (HasFatalFailure()) return;
    std::wstring sFrom, sEtoile, sChaine;
    for (int i = 0; i < N; ++i) {
        const std::wstring t = L"T" + std::to_wstring(i);
        sFrom += (i ? L", " : L"") + t;
        if (i == 0) continue;
        sEtoile += (i > 1 ? L" AND " : L"") + t + L".k = T0.k";
        sChaine += (i > 1 ? L" AND " : L"") + t + L".k = T" + std::to_wstring(i - 1) + L".k";
    }
    for (const std::wstring& sWhere : {sEtoile, sChaine, sEtoile}) {
        const kvhost::SResultatSQL r = m_pSession->Execute(L"SELECT COUNT(*), SUM(T63.x), MAX(T1.x + T62.x) FROM " +
                                                           sFrom + L" WHERE " + sWhere + L" AND T5.k > 1");
        ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
        ASSERT_EQ(r.tabLignes.size(), 1u);
        // Keys 2 and 3 of every table: T63.x is 126 and 189, T1.x + T62.x at
        // most 3 + 186.
        EXPECT_EQ(*r.tabLignes[0][0], L"2");
        EXPECT_EQ(*r.tabLignes[0][1], L"315");
        EXPECT_EQ(*r.tabLignes[0][2], L"189");
    }
}

// A statement reading its tables 1,100 times (a UNION ALL of as many
// parts, every part's access open until the statement ends) reads them all
// in one snapshot of the engine: the reader table (1,024 slots) never
// fills. A write between two statements, by this session or by another
// process, is seen by the next one.
TEST_F(SessionSQLSoixanteQuatre, OverAThousandTableReadsAnswerAndTheNextStatementSeesWrites) {
    if (HasFatalFailure()) return;
    constexpr int nParties = 1100;
    std::wstring sTexte;
    std::multiset<std::wstring> setAttendu;
    for (int n = 0; n < nParties; ++n) {
        const int i = n % N, k = n % 3 + 1;
        sTexte += (n ? L" UNION ALL " : L"") + std::wstring(L"SELECT x FROM T") + std::to_wstring(i) +
                  L" WHERE k = " + std::to_wstring(k);
        setAttendu.insert(std::to_wstring(i * k));
    }
    for (int nFois = 0; nFois < 2; ++nFois) {
        const kvhost::SResultatSQL r = m_pSession->Execute(sTexte);
        ASSERT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
        std::multiset<std::wstring> setLu;
        for (const auto& l : r.tabLignes) setLu.insert(l[0] ? *l[0] : L"NULL");
        EXPECT_EQ(setLu, setAttendu);
    }
    const auto nCompte = [&](const wchar_t* pszTable) {
        const kvhost::SResultatSQL r =
            m_pSession->Execute(std::wstring(L"SELECT COUNT(*), SUM(x) FROM ") + pszTable);
        EXPECT_TRUE(r.bOk) << testing::PrintToString(r.sErreur);
        return r.bOk && r.tabLignes.size() == 1 ? *r.tabLignes[0][0] + L" " + *r.tabLignes[0][1] : L"?";
    };
    EXPECT_EQ(nCompte(L"T7"), L"3 42");
    ASSERT_TRUE(m_pSession->Execute(L"INSERT INTO T7 (k, x) VALUES (4, 1000)").bOk);
    EXPECT_EQ(nCompte(L"T7"), L"4 1042");
    EXPECT_EQ(sSortieKvsql(sBase(), "UPDATE T7 SET x = 2000 WHERE k = 4").find("error"), std::string::npos);
    EXPECT_EQ(nCompte(L"T7"), L"4 2042");
}

TEST(SessionSQLOuverture, MissingFolderOrModuleIsRefused) {
    std::string sErr;
    EXPECT_EQ(kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, "/nonexistent/kvsql", sErr), nullptr);
    EXPECT_FALSE(sErr.empty());
}

}  // namespace
