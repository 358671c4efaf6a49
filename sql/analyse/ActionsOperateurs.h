// The grammar's operator and predicate actions (arithmetic, comparisons,
// AND, OR, XOR, NOT, the engine's comparisons, BETWEEN, IS NULL, IS JSON,
// LIKE, IN, ANY and ALL, EXISTS, REGEXP, SOUNDS LIKE, MATCH ... AGAINST and
// the bit, concatenation and modulo operators). The node classes live in
// areas above the parser's, so the area that links them installs the
// builder once (s_Installe); without one the actions build nothing and the
// clauses leave those expressions out, as they do for any node not built.
//
// Every action receives the operand nodes (null for an operand that has no
// node: then nothing is built), the locations of the rule, and answers the
// new node in pResultat (null when none). A built node is appended to the
// parser's expression array with its node and expression positions set to
// the span of the rule; its operands are taken in. false when the parse must
// stop.
#pragma once
#include "sql/analyse/ParserSql.h"

class CActionsOperateurs {
public:
    virtual ~CActionsOperateurs() = default;

    // The installed builder, or one that builds nothing.
    static CActionsOperateurs& s_rcl();
    static void s_Installe(CActionsOperateurs* pcl);

    // A unary (pDroite null: NOT, unary + and -) or binary operator of kind
    // eOp; stOp is the operator's location. The rewrites of ]=, !]=, ], !],
    // ~=, ~] and ~~ into LIKE, and NOT folded into its operand in execution
    // mode, happen here.
    virtual bool bOperateur(CParserSql&, void*& pResultat, int /*eOp*/, void* /*pGauche*/, void* /*pDroite*/,
                            const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stOp*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // The operators built as function nodes: || (149), the bit operators
    // (177 to 182, 180 the unary ~) and the modulo % (66).
    virtual bool bOperateurFonction(CParserSql&, void*& pResultat, int /*eOp*/, void* /*pGauche*/, void* /*pDroite*/,
                                    const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stOp*/,
                                    const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // x [NOT] BETWEEN bas AND haut; locations of x, bas and haut.
    virtual bool bBetween(CParserSql&, void*& pResultat, int /*bNegation*/, void* /*pValeur*/, void* /*pBas*/,
                          void* /*pHaut*/, const SQLLTYPE& /*stValeur*/, const SQLLTYPE& /*stBas*/,
                          const SQLLTYPE& /*stHaut*/) {
        pResultat = nullptr;
        return true;
    }
    // x IS [NOT] NULL, and the IS [NOT] JSON forms (eType an eISJSON_TYPE).
    virtual bool bNull(CParserSql&, void*& pResultat, void* /*pValeur*/, int /*bNegation*/,
                       const SQLLTYPE& /*stValeur*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    virtual bool bIsJSON(CParserSql&, void*& pResultat, void* /*pValeur*/, int /*bNegation*/, int /*eType*/,
                         const SQLLTYPE& /*stValeur*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // The escape text the grammar gives for ESCAPE NULL: an unknown escape
    // makes the whole match unknown, whatever the pattern. An array, so that
    // its address is one for every user (the mark is told by its address).
    static constexpr wchar_t s_szEscapeNull[] = L"NULL";

    // x [NOT] LIKE 'pattern' [ESCAPE 'c']: the texts of the string tokens,
    // quotes included; nCasse 1 for UPPER('...'), 2 for LOWER('...'), 0 as
    // written. pEscape null without ESCAPE; pszEscape s_szEscapeNull for
    // ESCAPE NULL.
    virtual bool bLike(CParserSql&, void*& pResultat, void* /*pValeur*/, int /*bPositif*/, const wchar_t* /*pszMotif*/,
                       int /*nCasse*/, const wchar_t* /*pszEscape*/, const SQLLTYPE& /*stValeur*/,
                       const SQLLTYPE& /*stMotif*/, const SQLLTYPE* /*pEscape*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // x [NOT] LIKE {parameter} [ESCAPE 'c'] (the parameter's kind tells a
    // "%" after, around or before it). With a search context, x = {p} and
    // x <> {p} for a plain parameter, x >= {p} AND x < {p} for LIKE {p}%.
    // Also x [NOT] LIKE NULL, pParametre the NULL literal's node: the match
    // is unknown, as for a parameter bound to NULL.
    virtual bool bLikeParametre(CParserSql&, void*& pResultat, void* /*pValeur*/, int /*bPositif*/,
                                void* /*pParametre*/, const wchar_t* /*pszEscape*/, const SQLLTYPE& /*stValeur*/,
                                const SQLLTYPE* /*pEscape*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // REGEXP (152), RLIKE (153), ~ (154), negated or not; stOpPremier ..
    // stOpDernier is the operator (NOT included).
    virtual bool bRegExp(CParserSql&, void*& pResultat, int /*eOp*/, void* /*pGauche*/, void* /*pDroite*/,
                         int /*bNegation*/, const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stOpPremier*/,
                         const SQLLTYPE& /*stOpDernier*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // a SOUNDS LIKE b (95) and a SOUND2 LIKE b (96).
    virtual bool bSoundLike(CParserSql&, void*& pResultat, int /*eOp*/, void* /*pGauche*/, void* /*pDroite*/,
                            const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stOpPremier*/,
                            const SQLLTYPE& /*stOpDernier*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // x [NOT] IN (value, ...): the list (a CParameterList of the values'
    // nodes, on the object list) is deleted.
    virtual bool bListeValeurs(CParserSql&, void*& pResultat, int /*bNegation*/, void* /*pValeur*/,
                               void* /*pListe*/, const SQLLTYPE& /*stValeur*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // x op ANY | ALL (literal list), x [NOT] IN literal: the list (a
    // CTableauLitteral on the object list) is deleted.
    virtual bool bListe(CParserSql&, void*& pResultat, int /*eOp*/, int /*bAll*/, void* /*pValeur*/,
                        void* /*pListe*/, int /*bSyntaxeIn*/, const SQLLTYPE& /*stValeur*/,
                        const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // The same over the sub-query just read (the parser's last sub-query),
    // EXISTS (sub-query) and a sub-query used as a value.
    virtual bool bSousRequeteAnyAll(CParserSql&, void*& pResultat, int /*eOp*/, int /*bAll*/, void* /*pValeur*/,
                                    int /*bSyntaxeIn*/, const SQLLTYPE& /*stValeur*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    virtual bool bExists(CParserSql&, void*& pResultat, const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // ( SELECT ... ): stSelect is the SELECT inside the parentheses.
    virtual bool bSousRequeteValeur(CParserSql&, void*& pResultat, const SQLLTYPE& /*stPremier*/,
                                    const SQLLTYPE& /*stSelect*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // MATCH (columns) AGAINST [ALL] (text or parameter): the column list (a
    // CListeOpColonne on the object list) is taken over.
    virtual bool bFullText(CParserSql&, void*& pResultat, void* /*pColonnes*/, void* /*pRecherche*/, int /*bTout*/,
                           const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stDernier*/) {
        pResultat = nullptr;
        return true;
    }
    // ( e ): the inner node's positions take the parentheses in.
    virtual void Parentheses(CParserSql&, void* /*pNoeud*/, const SQLLTYPE& /*stPremier*/,
                             const SQLLTYPE& /*stDernier*/) {}
};
