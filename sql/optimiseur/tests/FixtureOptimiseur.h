// The older optimizer's tests: the node fixture's statement with four
// tables T0 to T3, builders of comparisons on named columns, and the error
// code a call throws.
#pragma once
#include <functional>
#include <memory>

#include "base/errors/XError.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/optimiseur/Selection.h"
#include "sql/optimiseur/tests/DumpAnalyse.h"

// A selection without condition over the statement's table n.
inline CSelection* pclSelectionSur(int nTable, ICommandeForOp* piRequete) {
    auto* pcl = new CSelection(nullptr, piRequete);
    pcl->AjouteTable(nTable);
    return pcl;
}

class CFixtureOptimiseur : public CFixtureNoeuds {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        m_requete.m_nTables = 4;
        m_requete.m_nColonnes = 8;
        static const wchar_t* s_apsz[4] = {L"T0", L"T1", L"T2", L"T3"};
        for (int i = 0; i < 4; ++i) m_requete.m_apszTables[i] = s_apsz[i];
    }
    // Column pszNom of table Tn (or of a table named pszTable), marked (+)
    // when asked.
    COpColonne* C(int nTable, const wchar_t* pszNom, bool bPlus = false, const wchar_t* pszTable = nullptr) {
        static const wchar_t* s_apsz[4] = {L"T0", L"T1", L"T2", L"T3"};
        auto* pcl = new COpColonne(CColonne(pszTable ? pszTable : s_apsz[nTable], pszNom, -1, {}, {}), &m_requete);
        pcl->SetTypeNQ(NQTYPE_I4);
        pcl->SetTable(m_requete.m_nTables);
        pcl->AjouteTable(nTable);
        if (bPlus) pcl->clGetColonne().SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
        return pcl;
    }
    // A selection without condition over table n of the fixture's statement
    // (or of another).
    CSelection* Selection(int nTable, ICommandeForOp* piRequete = nullptr) {
        return pclSelectionSur(nTable, piRequete ? piRequete : &m_requete);
    }
    // Tn.c = v
    COpExpression* E(int nTable, const wchar_t* pszNom, int v) { return Op(OPEGAL, C(nTable, pszNom), Lit(Entier(v))); }
    // Tn.c = Tm.d
    COpExpression* J(int n, const wchar_t* c, int m, const wchar_t* d) { return Op(OPEGAL, C(n, c), C(m, d)); }
    COpExpression* ET(COpExpression* a, COpExpression* b) { return Op(OPAND, a, b); }
    COpExpression* OU(COpExpression* a, COpExpression* b) { return Op(OPOR, a, b); }
    // The condition kept and prepared (table sets of its operators).
    COpExpression* Prepare(COpExpression* pcl) {
        Garde(pcl);
        pcl->InitAnalyse(0, nullptr);
        return pcl;
    }
    // The user code of the module error f throws, 0 when none.
    static unsigned nErreur(const std::function<void()>& f) {
        try {
            f();
        } catch (CXError& e) {
            return e.nGetUserErrorCode();
        }
        return 0;
    }
};
