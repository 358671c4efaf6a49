// The operator tests' fixture: the node tests' services, a parse of a text
// (statement or lone expression) with its diagnostic, and what a node is:
// its class, its kind and the SQL text it writes back.
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"

class CFixtureOperateurs : public CFixtureNoeuds {
protected:
    // One parse: the parser (kept for its results), its diagnostic and
    // where it was raised.
    struct STAnalyse {
        std::unique_ptr<CSqlErreur> pErreurs;
        std::unique_ptr<CParserSql> pParser;
        bool bOk = false;
        int nErreur = 0;
        int nDebut = 0, nFin = 0;
        // The lone expression's node, null when none.
        COpExpression* Noeud() const { return pParser->pclGetExpressionSimple(); }
    };

    static STAnalyse Analyse(const std::wstring& s, int bExecution = 0, CSearchOptimContext* pclRecherche = nullptr) {
        STAnalyse st;
        st.pErreurs = std::make_unique<CSqlErreur>(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        st.pParser = std::make_unique<CParserSql>(CXYString<wchar_t>(s.c_str()), st.pErreurs.get(), 1);
        st.pParser->SetParametresRequete(0, 0, 2, 0, bExecution);
        st.pParser->SetSearchOptimContext(pclRecherche);
        st.bOk = SectionCritique_bParse(st.pParser.get());
        st.nErreur = st.pErreurs->nGetDerniereErreur();
        st.nDebut = st.pErreurs->stGetPosition().left;
        st.nFin = st.pErreurs->stGetPosition().right;
        return st;
    }

    static std::string sClasse(const COpExpression* pcl) {
        if (!pcl) return "-";
        int n = 0;
        char* psz = abi::__cxa_demangle(typeid(*pcl).name(), nullptr, nullptr, &n);
        std::string s = psz ? psz : "?";
        std::free(psz);
        return s;
    }

    // The node's SQL text, its blanks compacted: runs of blanks become one,
    // none after "(" or before ")", none at the ends.
    static std::wstring sSQL(COpExpression* pcl) {
        if (!pcl) return L"-";
        CXYString<wchar_t> s;
        if (!pcl->vbGetSQL(&s, nullptr, CGetSqlFlags(0))) return L"(refused)";
        std::wstring r;
        for (const wchar_t* p = s.pszGet(); p && *p; ++p) {
            if (*p == L' ') {
                if (r.empty() || r.back() == L' ' || r.back() == L'(') continue;
            } else if (*p == L')' && !r.empty() && r.back() == L' ') {
                r.pop_back();
            }
            r += *p;
        }
        while (!r.empty() && r.back() == L' ') r.pop_back();
        return r;
    }
};
