// The grammar's SQL/JSON actions: JSON_OBJECT, JSON_ARRAY (over values or a
// sub-query), JSON_EXISTS, JSON_VALUE and JSON_QUERY. Their node classes live
// in an area above the parser's, so that area installs the builder once
// (s_Installe); without one the actions build nothing and the clauses leave
// those expressions out, as they do for any node not built.
//
// The arguments arrive as the argument lists of the function actions
// (CParserSql::pvArgument): each expression's location and node. A built
// node is placed at its function word, spans the call and goes to the
// expression array; its operands are taken in. false when the parse must
// stop.
#pragma once
#include <cstdint>

#include "sql/analyse/ParserSql.h"

// The clauses written after the path of a query function.
struct STClausesJSON {
    // RETURNING type (JSON_VALUE): the item type, -1 without RETURNING.
    int32_t nType = -1;
    int32_t nTaille = 0;
    int32_t nDecimales = 0;
    // ON EMPTY and ON ERROR: the code (0 none), and for DEFAULT literal
    // ON ... of JSON_VALUE the literal (a CLitteral on the object list).
    int32_t nVide = 0;
    int32_t nErreur = 0;
    void* pDefautVide = nullptr;
    void* pDefautErreur = nullptr;
    // The wrapper of JSON_QUERY (0 none).
    int32_t nWrapper = 0;
};

class CActionsJSON {
public:
    virtual ~CActionsJSON() = default;

    // The installed builder, or one that builds nothing.
    static CActionsJSON& s_rcl();
    static void s_Installe(CActionsJSON* pcl);

    // JSON_OBJECT: pMembres holds key, value, key, value ... (null: no
    // member); eOnNull 0 nothing written, 1 ABSENT ON NULL, 2 NULL ON NULL.
    virtual bool bObjet(CParserSql&, void* /*pMembres*/, int /*eOnNull*/, const SQLLTYPE& /*stMot*/,
                        const SQLLTYPE& /*stFin*/) {
        return true;
    }
    // JSON_ARRAY over its elements (null: none).
    virtual bool bTableau(CParserSql&, void* /*pElements*/, int /*eOnNull*/, const SQLLTYPE& /*stMot*/,
                          const SQLLTYPE& /*stFin*/) {
        return true;
    }
    // JSON_ARRAY over the sub-query just read.
    virtual bool bTableauRequete(CParserSql&, int /*eOnNull*/, const SQLLTYPE& /*stMot*/, const SQLLTYPE& /*stFin*/) {
        return true;
    }
    // JSON_EXISTS (189, nErreur the ON ERROR code 0 to 4), JSON_VALUE (190)
    // and JSON_QUERY (191) over the JSON value and the path; pPassing holds
    // expression, name, expression, name ... (null: no PASSING).
    virtual bool bRequete(CParserSql&, int /*eOp*/, const SQLLTYPE& /*stMot*/, const SQLLTYPE& /*stValeur*/,
                          const SQLLTYPE& /*stChemin*/, void* /*pPassing*/, const STClausesJSON& /*stClauses*/,
                          const SQLLTYPE& /*stFin*/) {
        return true;
    }
};
