// Statements parsed from SQL text whose sub-queries the data layer reads:
// table names turned back into the data description's logical names in
// every clause, and the pass-through description of a sub-query node.
#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>

#include "base/abi/IAnalyse.h"
#include "base/abi/ISQLFilter.h"
#include "sql/evaluables/ExpOpExpression.h"
#include "sql/fonctions/tests/AnalyseAppels.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/sousrequetes/OpSousRequete.h"

namespace {

using kvtest::CAnalyse;

std::string sEtroitTexte(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// A data description whose files have physical names of their own: it
// knows each file under both names and answers the logical one.
class CAnalyseNomsLogiques final : public IGlobalAnalyse {
public:
    std::map<std::wstring, std::wstring> mapLogique{{L"CUST_F", L"customer"}, {L"customer", L"customer"},
                                                    {L"ORD_F", L"orders"},    {L"orders", L"orders"},
                                                    {L"PROD_F", L"product"},  {L"product", L"product"},
                                                    {L"LINE_F", L"order_line"}};
    int nAppels = 0;
    IFichierGenerique* vpiGetFichier(const wchar_t*) override { return nullptr; }
    bool vbFichierExiste(const wchar_t*) override { return false; }
    IEnumerationVM* vpiGetEnumeration(const wchar_t*, const wchar_t*) override { return nullptr; }
    ICombinaisonVM* vpiGetCombinaison(const wchar_t*, const wchar_t*) override { return nullptr; }
    bool vbGetNomLogique(const wchar_t* pszNom, wchar_t* pszResultat) override {
        ++nAppels;
        pszResultat[0] = 0;
        auto it = mapLogique.find(pszNom);
        if (it == mapLogique.end()) return false;
        std::wcsncpy(pszResultat, it->second.c_str(), TAILLE_NOM - 1);
        return true;
    }
};

std::wstring sTexteRequete(CCommandeSql* pcl) {
    CXYString<wchar_t> s;
    EXPECT_TRUE(pcl->bGetSQL(&s, CGetSqlFlags(0)));
    return s.pszGet() ? s.pszGet() : L"";
}

// The first sub-query node found in a tree.
COpSousRequete* pclPremiereSousRequete(COpExpression* pcl) {
    if (!pcl) return nullptr;
    if (auto* p = dynamic_cast<COpSousRequete*>(pcl)) return p;
    unsigned n = 0;
    while (COpExpression* pclOp = pcl->vpclGetOperande(n))
        if (COpSousRequete* p = pclPremiereSousRequete(pclOp)) return p;
    return nullptr;
}

class TextesSousRequetes : public CFixtureNoeuds {};

// Physical names become logical in FROM, in the FROM sub-queries, in the
// sub-queries of the SELECT list, of WHERE (two levels deep) and of HAVING,
// and in the UNION parts. An item written without alias keeps its former
// name as alias, so that the columns written with it still name it; a name
// the description does not know stays.
TEST_F(TextesSousRequetes, NomsLogiquesDansChaqueClause) {
    CAnalyse a(
        L"SELECT c.name, (SELECT MAX(o.amount) FROM ORD_F o WHERE o.customer_id = c.id) AS m "
        L"FROM CUST_F c, (SELECT order_id FROM LINE_F) d, other_f "
        L"WHERE EXISTS (SELECT 1 FROM PROD_F WHERE PROD_F.id = c.id AND EXISTS (SELECT 1 FROM ORD_F x "
        L"WHERE x.id = PROD_F.id)) "
        L"GROUP BY c.name HAVING COUNT(*) > (SELECT COUNT(*) FROM LINE_F) "
        L"UNION SELECT name, 1 FROM CUST_F");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    CCommandeSql* pcl = a.clParser.pclGetRequete(0);
    CAnalyseNomsLogiques clAnalyse;
    pcl->ConvertTableToLogicalName(&clAnalyse);
    const std::wstring s = sTexteRequete(pcl);
    for (const wchar_t* psz : {L"FROM customer c", L"FROM orders o", L"FROM order_line", L"other_f",
                               L"FROM product PROD_F", L"PROD_F.id", L"FROM orders x", L"FROM customer CUST_F"})
        EXPECT_NE(s.find(psz), std::wstring::npos) << sEtroitTexte(psz) << " in " << sEtroitTexte(s);
    for (const wchar_t* psz : {L"FROM CUST_F", L"FROM ORD_F", L"FROM LINE_F", L"FROM PROD_F"})
        EXPECT_EQ(s.find(psz), std::wstring::npos) << sEtroitTexte(psz) << " in " << sEtroitTexte(s);

    // Done again, nothing changes: the logical names are their own.
    pcl->ConvertTableToLogicalName(&clAnalyse);
    EXPECT_EQ(sTexteRequete(pcl), s);
    // Without a description nothing is asked.
    const int nAvant = clAnalyse.nAppels;
    pcl->ConvertTableToLogicalName(nullptr);
    EXPECT_EQ(clAnalyse.nAppels, nAvant);
}

// The pass-through description of a sub-query: its own text, its kind, its
// items and its WHERE clause in normalised form.
TEST_F(TextesSousRequetes, DescriptionDUneSousRequete) {
    CAnalyse a(L"SELECT c.id FROM customer c WHERE EXISTS (SELECT o.id FROM orders o WHERE o.amount > 100)");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    auto* pclRequete = dynamic_cast<CCommandeSqlWhere*>(a.clParser.pclGetRequete(0));
    ASSERT_NE(pclRequete, nullptr);
    COpSousRequete* pclNoeud = pclPremiereSousRequete(pclRequete->pclGetWhere());
    ASSERT_NE(pclNoeud, nullptr);

    IExpOpExpression* piVue = CExpOpExpression::s_piVue(pclNoeud);
    ISQLParserInformation* pi = piVue->piGetSousRequeteParserInformation();
    ASSERT_NE(pi, nullptr);
    const std::wstring sTexte = pi->pszGetRequete();
    EXPECT_EQ(sTexte, L"SELECT o.id FROM orders o WHERE o.amount > 100");
    EXPECT_EQ(pi->eGetType(), 1);
    EXPECT_GT(pi->nGetCurrentWhereClauseStart(), 0);
    EXPECT_NE(pi->piGetEnumInfoRubrique(), nullptr);
    const wchar_t* pszCondition = pi->pszGetCondition();
    EXPECT_NE(std::wstring(pszCondition ? pszCondition : L"").find(L"amount"), std::wstring::npos);
    // Each call answers a description of its own.
    ISQLParserInformation* pi2 = piVue->piGetSousRequeteParserInformation();
    EXPECT_NE(pi2, pi);
    pi2->dwRelease();
    pi->dwRelease();

    piVue->Release();
}

}  // namespace
