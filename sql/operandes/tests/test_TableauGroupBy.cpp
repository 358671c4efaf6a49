// The GROUP BY list against a checked "SELECT Nom, Ville FROM Client": group
// items matched to SELECT columns, selected columns left ungrouped (error
// 36), a parameter item and the checker's option skipping the grouping
// check, and the list's text.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/operandes/tests/ElementsTest.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class TableauGroupBy : public CFixtureTablesSQL {};

using kvsqltest::Compacte;

TEST_F(TableauGroupBy, GroupingCheck) {
    struct Cas {
        std::vector<const wchar_t*> vGroupes;  // "{p}" for a parameter
        bool bVerifGroupe;
        bool bOk;
        int nErreur;
        std::vector<int> vIndices;
        const wchar_t* pszSQL;
    } tab[] = {
        {{L"Nom", L"Ville"}, true, true, 0, {0, 1}, L"Nom , Ville"},
        {{L"Ville", L"Nom"}, true, true, 0, {1, 0}, L"Ville , Nom"},
        {{L"Nom"}, true, false, 36, {0}, L"Nom"},
        // Not selected: correct on its own, but nothing selected is grouped.
        {{L"IDClient"}, true, false, 36, {-1}, L"IDClient"},
        {{L"{p}"}, true, true, 0, {-1}, L"{p}"},
        {{L"Nom"}, false, true, 0, {0}, L"Nom"},
        // Without GROUP BY and aggregates there is nothing to check.
        {{}, true, true, 0, {}, L""},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.vGroupes.empty() ? L"" : c.vGroupes[0])) + " x" +
                     std::to_string(c.vGroupes.size()));
        PRequete p = Analyse(L"SELECT Nom, Ville FROM Client");
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get()).bOk);
        CTableauGroupBy t;
        std::vector<COpExpression*> vExp;
        for (size_t i = 0; i < c.vGroupes.size(); ++i) {
            const CInfoToken clPosition(50 + 10 * static_cast<int>(i), 52 + 10 * static_cast<int>(i));
            COpExpression* pcl =
                std::wcscmp(c.vGroupes[i], L"{p}") == 0
                    ? static_cast<COpExpression*>(new COpParametre(1, L"{p}", ePARAM_NOMME, &clPosition))
                    : new COpColonne(CColonne(L"", c.vGroupes[i], -1, CInfoToken(), clPosition), p.get());
            pcl->AddRef();
            vExp.push_back(pcl);
            t.AjouteGroupe(pcl, &clPosition);
        }
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        clCorrecteur.SetFlag(CCorrecteurSql::FLAG_GROUP_BY_VERIF, c.bVerifGroupe);
        EXPECT_EQ(t.bVerifie(&clCorrecteur, p.get()), c.bOk);
        EXPECT_EQ(clErreur.nGetDerniereErreur(), c.nErreur);
        // The checker's GROUP BY flag is as it was.
        EXPECT_FALSE(clCorrecteur.bFlag(CCorrecteurSql::FLAG_GROUP_BY));
        ASSERT_EQ(t.nGetNbElement(), static_cast<int>(c.vIndices.size()));
        for (int i = 0; i < t.nGetNbElement(); ++i)
            EXPECT_EQ(t.pclGet(i)->nGetIndiceSelect(), c.vIndices[static_cast<size_t>(i)]);
        CXYString<wchar_t> s;
        ASSERT_TRUE(t.bGetSQL(&s, CGetSqlFlags()));
        EXPECT_EQ(Compacte(s.pszGet()), c.pszSQL);
        t.Vide();
        for (COpExpression* pcl : vExp) pcl->dwRelease();
    }
}

}  // namespace
