// One parse of an SQL text for the tests of the grammar's calls (functions,
// SQL/JSON): the parser and its diagnostics, the node of the first SELECT
// item, and the SQL text a node writes back.
#pragma once
#include <string>

#include "base/strings/kldstr.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"

namespace kvtest {

struct CAnalyse {
    explicit CAnalyse(const std::wstring& s)
        : clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr),
          clParser(CXYString<wchar_t>(s.c_str()), &clErreurs, 1) {
        bOk = SectionCritique_bParse(&clParser);
    }
    // The node of the first statement's first SELECT item.
    COpExpression* pclPremierSelect() const {
        if (clParser.nGetNbRequete() == 0) return nullptr;
        auto* p = dynamic_cast<CCommandeSqlRub*>(clParser.pclGetRequete(0));
        if (!p || p->clGetTableauSelect().nGetNbElement() == 0) return nullptr;
        return p->clGetTableauSelect().pclGet(0)->pclGetExpression();
    }
    CSqlErreur clErreurs;
    CParserSql clParser;
    bool bOk;
};

// The node's SQL text, "<failed>" when it cannot write one.
inline std::wstring sSQL(COpExpression* pcl) {
    CXYString<wchar_t> s;
    if (!pcl->vbGetSQL(&s, nullptr, CGetSqlFlags{})) return L"<failed>";
    return s.pszGet() ? s.pszGet() : L"";
}

}  // namespace kvtest
