// The joins of a parsed statement as other subsystems read them: the list of
// join roots and the ON conditions through the statement's enumeration
// slots, and each join's sides, kind and ON condition through its own
// slots, with the references each answer hands over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IExpEvaluable.h"
#include "base/abi/ITTableau.h"
#include "base/abi/tests/AppelSlot.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

using kvabitest::AppelSlot;

namespace {

class InfoJointure : public CFixtureTablesSQL {};

std::wstring sTexte(const wchar_t* psz) { return psz ? psz : L"<null>"; }

// The table of a column condition ("ON c.Statut"), or of the first operand
// of a comparison ("a.IDClient = b.IDClient"); releases the view.
std::wstring sTableCondition(IExpOpExpression* pi) {
    std::wstring s;
    if (AppelSlot<int>(pi, 2) == OPCOL) {
        s = sTexte(AppelSlot<const wchar_t*>(pi, 10));
    } else {
        EXPECT_EQ(AppelSlot<int>(pi, 2), OPEGAL);
        IExpOpExpression* piOperande = AppelSlot<IExpOpExpression*>(pi, 3);
        s = piOperande ? sTexte(AppelSlot<const wchar_t*>(piOperande, 10)) : L"<none>";
        if (piOperande) AppelSlot<uint32_t>(piOperande, 1);
    }
    AppelSlot<uint32_t>(pi, 1);
    return s;
}

const wchar_t* const g_apszType[] = {L"INNER", L"FULL", L"RIGHT", L"LEFT", L"CROSS"};

// One side of a join: the FROM item's alias (slot 2 or 5), or the join
// below in parentheses (slot 3 or 6); "?" for a table side without item.
std::wstring sDecrit(IInfoJointure* pi, ICommandeSql* piRequete);

std::wstring sCote(IInfoJointure* pi, ICommandeSql* piRequete, bool bGauche) {
    const int nBase = bGauche ? 1 : 4;
    const bool bTable = AppelSlot<bool>(pi, nBase);
    IInfoFrom* piTable = AppelSlot<IInfoFrom*, ICommandeSql*>(pi, nBase + 1, piRequete);
    IInfoJointure* piFils = AppelSlot<IInfoJointure*>(pi, nBase + 2);
    EXPECT_EQ(bTable, piFils == nullptr);
    if (!bTable) {
        EXPECT_EQ(piTable, nullptr);
        if (!piFils) return L"<no join>";
        const std::wstring s = L"(" + sDecrit(piFils, piRequete) + L")";
        AppelSlot<void>(piFils, 0);
        return s;
    }
    return piTable ? sTexte(piTable->pszGetAlias()) : L"?";
}

// "left KIND right[ ON t]", t the table of the ON condition.
std::wstring sDecrit(IInfoJointure* pi, ICommandeSql* piRequete) {
    const int nType = AppelSlot<int>(pi, 8);
    std::wstring s = sCote(pi, piRequete, true) + L" " +
                     (nType >= 0 && nType <= 4 ? g_apszType[nType] : L"<kind>") + L" " +
                     sCote(pi, piRequete, false);
    if (IExpOpExpression* piOn = AppelSlot<IExpOpExpression*>(pi, 7)) s += L" ON " + sTableCondition(piOn);
    return s;
}

// The statement's join roots (enumeration slot 18) described, "<null>"
// without array; and its ON conditions (slot 11) by their first tables.
struct SJointures {
    std::vector<std::wstring> tabRacines;
    bool bNul = false;
    std::vector<std::wstring> tabOn;
};

SJointures Lit(CCommandeSqlRub* pclRequete) {
    SJointures st;
    IEnumInfoRubrique* piEnum = pclRequete;
    ICommandeSql* piRequete = pclRequete;
    auto* piListe = AppelSlot<ITTableau<IInfoJointure*>*>(piEnum, 18);
    st.bNul = piListe == nullptr;
    if (piListe) {
        EXPECT_EQ(AppelSlot<int>(piListe, 0), 1);
        const int n = AppelSlot<int>(piListe, 2);
        for (int i = 0; i < n; ++i) st.tabRacines.push_back(sDecrit(AppelSlot<IInfoJointure*, int>(piListe, 3, i), piRequete));
        AppelSlot<void>(piListe, 1);
    }
    auto* piOn = AppelSlot<ITTableau<IExpOpExpression*>*>(piEnum, 11);
    EXPECT_NE(piOn, nullptr) << "always an array";
    if (piOn) {
        const int n = AppelSlot<int>(piOn, 2);
        for (int i = 0; i < n; ++i) {
            IExpOpExpression* pi = AppelSlot<IExpOpExpression*, int>(piOn, 3, i);
            pi->AddRef();  // sTableCondition drops one
            st.tabOn.push_back(sTableCondition(pi));
        }
        AppelSlot<void>(piOn, 1);
    }
    return st;
}

// Join trees of every kind, nested on either side, and a statement without
// join: the roots' shapes and the ON conditions in tree order (left sub-tree,
// the join, the right sub-tree).
TEST_F(InfoJointure, JoinTreesBySlot) {
    struct Cas {
        const wchar_t* pszSQL;
        bool bNul;
        std::vector<std::wstring> tabRacines;
        std::vector<std::wstring> tabOn;
    } tab[] = {
        {L"SELECT * FROM Client c", true, {}, {}},
        {L"SELECT * FROM Client c LEFT OUTER JOIN Commande m ON c.Statut", false,
         {L"c LEFT m ON c"}, {L"c"}},
        {L"SELECT * FROM Client c RIGHT OUTER JOIN Commande m ON m.Montant", false,
         {L"c RIGHT m ON m"}, {L"m"}},
        {L"SELECT * FROM Client c FULL OUTER JOIN Commande m ON c.Statut", false,
         {L"c FULL m ON c"}, {L"c"}},
        {L"SELECT * FROM Client c CROSS JOIN Commande m", false, {L"c CROSS m"}, {}},
        {L"SELECT * FROM Client a INNER JOIN Commande b ON a.Statut LEFT OUTER JOIN Client c ON c.Statut",
         false, {L"(a INNER b ON a) LEFT c ON c"}, {L"a", L"c"}},
        {L"SELECT * FROM Client a INNER JOIN (Commande b INNER JOIN Client c ON c.Statut) ON a.Statut",
         false, {L"a INNER (b INNER c ON c) ON a"}, {L"a", L"c"}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszSQL)));
        PRequete p = Analyse(c.pszSQL);
        ASSERT_TRUE(p);
        auto* pclWhere = static_cast<CCommandeSqlWhere*>(p.get());
        std::vector<uint32_t> tabAvant;
        for (CJointureParser* pcl : pclWhere->tabGetJointures()) tabAvant.push_back(pcl->dwGetRefCount());
        const SJointures st = Lit(p.get());
        EXPECT_EQ(st.bNul, c.bNul);
        EXPECT_EQ(st.tabRacines, c.tabRacines);
        EXPECT_EQ(st.tabOn, c.tabOn);
        // Every reference handed out came back.
        std::vector<uint32_t> tabApres;
        for (CJointureParser* pcl : pclWhere->tabGetJointures()) tabApres.push_back(pcl->dwGetRefCount());
        EXPECT_EQ(tabApres, tabAvant);
    }
}

// A FROM sub-query on a side: no FROM item while the side still holds its
// sub-query index, the sub-query's item once it has joined the FROM list;
// a USING join has its ON condition once checked.
TEST_F(InfoJointure, SubQuerySideAndUsingCondition) {
    PRequete p = Analyse(L"SELECT * FROM Client c JOIN (SELECT IDClient FROM Commande) x USING (IDClient)");
    ASSERT_TRUE(p);
    EXPECT_EQ(Lit(p.get()).tabRacines, std::vector<std::wstring>{L"c INNER ?"});
    static_cast<CCommandeSqlWhere*>(p.get())->vAddFromSubQueryInTabFromAndProcessSubQueryInJoin();
    EXPECT_EQ(Lit(p.get()).tabRacines, std::vector<std::wstring>{L"c INNER x"});

    PRequete pUsing = Analyse(L"SELECT * FROM Client c JOIN Commande m USING (IDClient)");
    ASSERT_TRUE(pUsing);
    SJointures st = Lit(pUsing.get());
    EXPECT_EQ(st.tabRacines, std::vector<std::wstring>{L"c INNER m"});
    EXPECT_TRUE(st.tabOn.empty());
    ASSERT_TRUE(Verifie(pUsing.get()).bOk);
    st = Lit(pUsing.get());
    ASSERT_EQ(st.tabRacines.size(), 1u);
    EXPECT_EQ(st.tabRacines[0].rfind(L"c INNER m ON ", 0), 0u) << st.tabRacines[0];
    EXPECT_EQ(st.tabOn.size(), 1u);
}

}  // namespace
