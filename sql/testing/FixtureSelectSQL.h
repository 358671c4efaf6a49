// SELECT statements of the SQL module's area tests, parsed and checked
// over the tables of CFixtureBaseSQL, and the two small tables several of
// those tests read.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/testing/FixtureBaseSQL.h"

template <typename TGestionnaire = kvdb::CGestionnaireTablesDB>
class CFixtureSelectSQL : public CFixtureBaseSQL<TGestionnaire> {
protected:
    struct SLibere {
        void operator()(CRequeteSelect* pcl) const {
            pcl->vTerm(1);
            pcl->dwRelease();
        }
    };
    using PSelect = std::unique_ptr<CRequeteSelect, SLibere>;

    // The parser keeps its own statement settings.
    static constexpr int PARSER_DEFAUT = -1;

    // The SELECT of a text, given the table manager and checked over the
    // tables (a test failure and possibly null when it is not). nOptimiseur
    // other than PARSER_DEFAUT: the statement settings of a run, with that
    // optimizer version. bParties: the UNION parts get the table manager too.
    PSelect SelectVerifie(const std::string& s, int nOptimiseur = PARSER_DEFAUT, bool bParties = false) {
        ITableManager* piGestionnaire = this->m_pGestionnaire.get();
        std::wstring w(s.begin(), s.end());
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(w.c_str()), &clErreur, 1);
        if (nOptimiseur != PARSER_DEFAUT) p.SetParametresRequete(0, 0, nOptimiseur, 0, 1);
        EXPECT_TRUE(SectionCritique_bParse(&p)) << s;
        auto* pcl = p.nGetNbRequete() > 0 ? dynamic_cast<CRequeteSelect*>(p.pclGetRequete(0)) : nullptr;
        EXPECT_TRUE(pcl) << s;
        if (!pcl) return PSelect();
        pcl->AddRef();
        PSelect r(pcl);
        pcl->vSetTableManager(piGestionnaire);
        if (bParties)
            for (int i = 0; i < pcl->nGetNbUnion(); ++i) pcl->pclGetUnion(i)->vSetTableManager(piGestionnaire);
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, piGestionnaire);
        EXPECT_TRUE(pcl->bVerification(&clCorrecteur)) << s << ": " << clErreur.nGetDerniereErreur();
        return r;
    }

    // T (ID, K, X): rows (1, 1, a) and (2, 1, b); U (ID, K): row (1, 5).
    void ChargeTablesTU() {
        kvdb::SChargement ch;
        ch.sSchema = "table T\nitem ID 25\nitem K 25\nitem X 2 20\nkey ID unique\n"
                     "table U\nitem ID 25\nitem K 25\nkey ID unique\n";
        ch.mapCSV[L"T"] = "ID,K,X\n1,1,a\n2,1,b\n";
        ch.mapCSV[L"U"] = "ID,K\n1,5\n";
        this->ChargeTables(ch);
    }
};
