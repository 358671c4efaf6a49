// LEFT(column, n) compared with a text, prepared for execution: it becomes
// a comparison (or a range) of the column itself, the filter reads that
// range through the column's key, and the records are those SQLite gives
// for substr(column, 1, n), over 8-bit and wide texts with accents and
// NULLs.
#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "base/containers/Tableau.h"
#include "sql/filter/Condition.h"
#include "sql/filter/Filter.h"
#include "sql/filter/tests/FixtureTableFiltre.h"
#include "sql/fonctions/FonctionChaineExtraction.h"

namespace {

class GaucheEnPlage : public CFixtureTableFiltre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        ASSERT_NO_FATAL_FAILURE(Charge("table P\nitem ID 25\nitem NOM 2 30\nitem NOMW 39 30\n"
                                       "key ID unique\nkey NOM\nkey NOMW\n",
                                       L"P",
                                       "ID,NOM,NOMW\n1,Dupont,Dupont\n2,Dupond,Dupond\n3,Dup,Dup\n4,Du,Du\n"
                                       "5,dupont,dupont\n6,Düpont,Düpont\n7,Müller,Müller\n8,Mülheim,Дмитрий\n"
                                       "9,Œdipe,Œdipe\n10,,\n11,Dupuis,Дмитрий\n12,Zoé,Zoé\n"));
    }
    // LEFT(column, n) op 'text', in a statement being executed.
    COpExpression* Gauche(int eOp, const wchar_t* pszColonne, int n, const wchar_t* pszTexte) {
        const bool bLarge = pszColonne[3] == L'W';
        auto* pclCol = new COpColonne(CColonne(L"P", pszColonne, -1, {}, {}), &m_requete);
        pclCol->SetTypeNQ(bLarge ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE);
        pclCol->xpiInitItemData(m_pAcces);
        auto* pclGauche = new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(42), pclCol, Lit(Entier(n)),
                                                        nullptr, nullptr, &m_requete);
        return Op(eOp, pclGauche, Lit(Texte(pszTexte)));
    }
    // The condition prepared, then read through a filter: its browse key
    // and the identifiers read.
    std::pair<std::wstring, std::set<int64_t>> Lecture(COpExpression* pcl) {
        pcl->AddRef();
        COpExpression* pclPrepare = Garde(pcl->pclInitAnalyse(0, nullptr));
        pcl->dwRelease();
        auto* ptab = new CTTableau<CConditionSimple*>;
        auto* pclCond = new CCondition(pclPrepare, 0);
        pclCond->SetDataAccessTerminal(m_pAcces);
        pclCond->AddRef();
        pclCond->xCreationPreFilter(0, nullptr, nullptr, nullptr);
        ptab->xAjoute(pclCond);
        auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        pclF->xInit(ptab, m_pAcces, 0, nullptr, nullptr);
        const std::wstring sCle = pclF->pszGetParseKey() ? pclF->pszGetParseKey() : L"";
        m_pAcces->vxSetFilter(pclF, 0, 0);
        const std::vector<int64_t> tab = tabParcours();
        m_pAcces->vxSetFilter(nullptr, 0, 0);
        pclF->dwRelease();
        return {sCle, std::set<int64_t>(tab.begin(), tab.end())};
    }
};

TEST_F(GaucheEnPlage, ReadThroughTheColumnsKeyAsSQLiteSelects) {
    struct Cas {
        int eOp;
        const char* pszOp;
        const wchar_t* pszColonne;
        int n;
        const wchar_t* pszTexte;
        const char* pszTexteSQLite;
        bool bPlage;  // read through the column's key
    } tab[] = {
        // Equal lengths: a prefix range.
        {OPEGAL, "=", L"NOM", 3, L"Dup", "Dup", true},
        {OPEGAL, "=", L"NOMW", 3, L"Dup", "Dup", true},
        {OPEGAL, "=", L"NOM", 3, L"Mül", "Mül", true},
        {OPEGAL, "=", L"NOMW", 2, L"Дм", "Дм", true},
        {OPEGAL, "=", L"NOM", 2, L"Œd", "Œd", true},
        {OPSUPERIEUREGAL, ">=", L"NOM", 3, L"Dup", "Dup", true},
        {OPINFERIEUR, "<", L"NOMW", 3, L"Dup", "Dup", true},
        // "<=" and ">" at equal lengths stay as written.
        {OPINFERIEUREGAL, "<=", L"NOM", 3, L"Dup", "Dup", false},
        {OPSUPERIEUR, ">", L"NOMW", 3, L"Dup", "Dup", false},
        // A shorter text: the column compared with it.
        {OPEGAL, "=", L"NOM", 3, L"Du", "Du", true},
        {OPSUPERIEUR, ">", L"NOMW", 4, L"Dup", "Dup", true},
        // A longer text: equality holds nowhere (an empty range, NULL kept
        // NULL); the orderings compare with its first n characters.
        {OPEGAL, "=", L"NOM", 3, L"Dupo", "Dupo", true},
        {OPINFERIEUR, "<", L"NOM", 3, L"Dupo", "Dupo", true},
        {OPINFERIEUREGAL, "<=", L"NOMW", 3, L"Dupo", "Dupo", true},
        {OPSUPERIEUR, ">", L"NOM", 3, L"Dupo", "Dupo", true},
        {OPSUPERIEUREGAL, ">=", L"NOMW", 3, L"Müll", "Müll", true},
        // A text code page 1252 cannot hold equals no 8-bit LEFT: left as
        // written.
        {OPEGAL, "=", L"NOM", 2, L"Дм", "Дм", false},
        // The text written first.
        {OPEGAL, "=", L"NOMW", 1, L"Z", "Z", true},
    };
    for (const Cas& c : tab) {
        const std::string sColonne(c.pszColonne, c.pszColonne + std::wcslen(c.pszColonne));
        const std::string sSQL = "substr(" + sColonne + ", 1, " + std::to_string(c.n) + ") " + c.pszOp + " '" +
                                 c.pszTexteSQLite + "'";
        SCOPED_TRACE(sSQL);
        const auto [sCle, tabLus] = Lecture(Gauche(c.eOp, c.pszColonne, c.n, c.pszTexte));
        EXPECT_EQ(tabLus, SQLite(sSQL));
        EXPECT_EQ(sCle, c.bPlage ? std::wstring(c.pszColonne) : std::wstring());
    }
    // The literal on the left: the comparison is read with its sides
    // exchanged.
    auto* pclCol = new COpColonne(CColonne(L"P", L"NOM", -1, {}, {}), &m_requete);
    pclCol->SetTypeNQ(NQTYPE_TEXTE);
    pclCol->xpiInitItemData(m_pAcces);
    auto* pclGauche = new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(42), pclCol, Lit(Entier(3)), nullptr,
                                                    nullptr, &m_requete);
    const auto [sCle, tabLus] = Lecture(Op(OPSUPERIEUR, Lit(Texte(L"Dup")), pclGauche));
    EXPECT_EQ(tabLus, SQLite("'Dup' > substr(NOM, 1, 3)"));
    EXPECT_EQ(sCle, L"NOM");
}

// Outside execution (a statement being checked or written back) the
// comparison is left as written.
TEST_F(GaucheEnPlage, LeftAsWrittenOutsideExecution) {
    m_requete.m_bExecution = false;
    COpExpression* pcl = Garde(Gauche(OPEGAL, L"NOM", 3, L"Dup"));
    EXPECT_EQ(pcl->pclInitAnalyse(0, nullptr), pcl);
    m_requete.m_bExecution = true;
}

}  // namespace
