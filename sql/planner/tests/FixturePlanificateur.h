// What the planner tests share: tables of the engine stand-in with keys and
// key statistics, statements over them parsed and checked with the table
// manager, and condition trees over their columns (each column node reading
// its table and its statement column access, as the planner reads them).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/predicats/OpBetween.h"
#include "sql/predicats/OpIn.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/testing/FixtureBaseSQL.h"

class CFixturePlanificateur : public CFixtureBaseSQL<> {
protected:
    // A: 1000 records, ID unique, K 200 values (a key), P and Q the two
    // components of key PQ, X no key. B: 100 records, ID unique, K 20
    // values. C: 10 records, ID unique, K 5 values. D, E: 5 records.
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema =
            "table A\nitem ID 25\nitem K 25\nitem P 25\nitem Q 25\nitem X 25\nkey ID unique\nkey K\nkey PQ P+Q\n"
            "table B\nitem ID 25\nitem K 25\nitem Y 25\nkey ID unique\nkey K\n"
            "table C\nitem ID 25\nitem K 25\nitem Z 25\nkey ID unique\nkey K\n"
            "table D\nitem ID 25\nitem K 25\nkey ID unique\n"
            "table E\nitem ID 25\nitem K 25\nkey ID unique\n";
        std::string sA = "ID,K,P,Q,X\n";
        for (int i = 1; i <= 1000; ++i)
            sA += std::to_string(i) + "," + std::to_string(i % 200) + "," + std::to_string(i % 7) + "," +
                  std::to_string(i % 3) + "," + std::to_string(i % 10) + "\n";
        ch.mapCSV[L"A"] = sA;
        const auto table = [](int n, int nK, const char* pszAutre) {
            std::string s = std::string("ID,K") + (pszAutre ? std::string(",") + pszAutre : "") + "\n";
            for (int i = 1; i <= n; ++i)
                s += std::to_string(i) + "," + std::to_string(i % nK) + (pszAutre ? "," + std::to_string(i % 4) : "") +
                     "\n";
            return s;
        };
        ch.mapCSV[L"B"] = table(100, 20, "Y");
        ch.mapCSV[L"C"] = table(10, 5, "Z");
        ch.mapCSV[L"D"] = table(5, 5, nullptr);
        ch.mapCSV[L"E"] = table(5, 5, nullptr);
        ChargeTables(ch);
    }
    void TearDown() override {
        for (COpExpression* pcl : m_tabGardes) pcl->dwRelease();
        m_tabGardes.clear();
        if (m_pclRequete) m_pclRequete->dwRelease();
        m_pclRequete = nullptr;
        CFixtureBaseSQL::TearDown();
    }

    // The statement of a text, checked unless told otherwise; it stays the
    // fixture's statement until the end of the test.
    CCommandeSqlWhere* Requete(const std::wstring& s, bool bVerifie = true) {
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(s.c_str()), &clErreur, 1);
        EXPECT_TRUE(SectionCritique_bParse(&p));
        if (p.nGetNbRequete() < 1) return nullptr;
        auto* pcl = dynamic_cast<CCommandeSqlWhere*>(p.pclGetRequete(0));
        EXPECT_TRUE(pcl);
        if (!pcl) return nullptr;
        pcl->AddRef();
        pcl->vSetTableManager(m_pGestionnaire.get());
        if (m_pclRequete) m_pclRequete->dwRelease();
        m_pclRequete = pcl;
        if (bVerifie) {
            CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
            CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
            EXPECT_TRUE(pcl->bVerification(&clCorrecteur)) << cl.nGetDerniereErreur();
        }
        return pcl;
    }

    // Keeps one reference until the end of the test.
    template <typename T>
    T* Garde(T* pcl) {
        pcl->AddRef();
        m_tabGardes.push_back(pcl);
        return pcl;
    }
    // Column pszItem of FROM item nTable (by its alias) of the statement.
    COpExpression* Col(int nTable, const wchar_t* pszItem) {
        const wchar_t* pszAlias = m_pclRequete->vpszGetAliasFrom(nTable);
        if (!pszAlias || !*pszAlias) pszAlias = m_pclRequete->vpclGetTable(nTable)->pszNom();
        const int nAcces = m_pclRequete->vnAjouteAccesNQ(pszAlias, pszItem, -1, 0);
        auto* pcl = new COpColonne(CColonne(pszAlias, pszItem, -1, {}, {}), m_pclRequete);
        pcl->SetTypeNQ(NQTYPE_I8);
        pcl->AjouteTable(nTable);
        pcl->AjouteColonne(nAcces);
        return pcl;
    }
    COpExpression* N(int n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
        return new COpLitteral(cl, 0, 1, m_pclRequete);
    }
    COpExpression* Bool(int n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLBOOL);
        cl.SetValue(&n);
        return new COpLitteral(cl, 0, 1, m_pclRequete);
    }
    COpExpression* Null() {
        CAny cl;
        cl.SetNull();
        return new COpLitteral(cl, 0, 1, m_pclRequete);
    }
    // a op b, using what its operands use.
    COpExpression* E(int eOp, COpExpression* a, COpExpression* b = nullptr) {
        auto* pcl = new COpExpression(static_cast<eOPEXPRESSION>(eOp), a, b, m_pclRequete);
        for (COpExpression* o : {a, b})
            if (o && o->eGetOp() != OPLIT) pcl->AjouteTableColonne(o);
        return pcl;
    }
    COpExpression* In(COpExpression* pclCol, std::vector<int> tab, bool bNot = false) {
        auto* pcl = new COpIn(pclCol, bNot ? 1 : 0, m_pclRequete);
        for (int n : tab) pcl->AjouteItem(N(n));
        pcl->AjouteTableColonne(pclCol);
        return pcl;
    }
    COpExpression* Between(COpExpression* pclCol, int a, int b, bool bNot = false) {
        auto* pcl = new COpBetween(pclCol, N(a), N(b), bNot ? 1 : 0);
        pcl->AjouteTableColonne(pclCol);
        return pcl;
    }

    CCommandeSqlWhere* m_pclRequete = nullptr;
    std::vector<COpExpression*> m_tabGardes;
};
