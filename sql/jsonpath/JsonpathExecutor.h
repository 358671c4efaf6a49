// Runs a compiled JSON path against one JSON value (the context item, $)
// and collects the items it yields, or only tells whether it yields any.
// Lax mode unwraps arrays under the accessors and methods that expect
// something else and wraps single values under array accessors, and turns
// structural mismatches into "nothing"; strict mode reports them. Every step
// returns an ERESULT: 0 found, 1 nothing, 2 and above an error that travels
// unchanged up to eExecute; nothing is thrown.
#pragma once
#include <cstdint>

#include "base/containers/HashTableBounce.h"
#include "sql/json/JsonNode.h"
#include "sql/jsonpath/JsonValueList.h"

class CDateTime;
class CJsonPath;
class CJsonPathItem;
class CXError;

// What the executor asks of the SQL/JSON query function that runs it: the
// node of a PASSING variable (fetched each time the path meets it; null
// when the name is not passed) and the SQL date parser for datetime().
class IJsonPathQuery {
public:
    virtual const CJsonNodeBase* pclGetParameterValue(const char* pszNom) = 0;
    // Reads pszTexte under the date format pszFormat; false when it does
    // not fit.
    virtual bool bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt) = 0;

protected:
    ~IJsonPathQuery() = default;
};

class CJsonpathExecutor {
public:
    enum ERESULT : int {
        RES_TROUVE = 0,          // at least one item, or true
        RES_VIDE = 1,            // nothing, or false
        RES_MEMBRE = 2,          // strict: no such member, or not an object
        RES_TABLEAU = 3,         // strict: array accessor or size() on a non-array
        RES_INDICE = 4,          // subscript not one number; strict: out of range
        RES_OBJET = 5,           // .* (strict) or keyvalue() on a non-object
        RES_METHODE = 6,         // numeric method on a value of the wrong kind
        RES_DATETIME = 7,        // datetime() cannot read the value
        RES_OPERANDE = 8,        // arithmetic operand or object field value not one item
        RES_CALCUL = 9,          // the arithmetic operator failed
        RES_UNAIRE = 10,         // unary + or - on a non-number
        RES_PLUSIEURS = 11,      // JSON_VALUE, JSON_QUERY: more than one item
        RES_NON_SCALAIRE = 12,   // JSON_VALUE: an object or an array
        RES_SANS_WRAPPER = 13,   // JSON_QUERY: a scalar without wrapper
        RES_TROP_PROFOND = 14,   // the path nests deeper than the executor goes
    };
    // How an item goes into a result list: as it is, as a shallow copy in
    // the caller's node allocator, or as a deep copy.
    enum ECLONE : int { CLONE_AUCUN = 0, CLONE_SIMPLE = 1, CLONE_PROFOND = 2 };

    // Evaluation steps in progress beyond which the path is refused with
    // RES_TROP_PROFOND (each nested expression, filter and chain step is one
    // or two steps): bounds the executor's stack.
    static constexpr int PROFONDEUR_MAX = 1000;

    // Runs the path. With pclSortie every item is appended in order, and
    // stays valid while the caller keeps clNoeuds and the input text; without
    // it only existence counts (lax mode stops at the first item, strict
    // mode evaluates everything and meets every error).
    static ERESULT eExecute(CJsonPath& clPath, const CJsonNodeBase* pclContexte, CJsonValueList* pclSortie,
                            IJsonPathQuery& clQuery, CJsonAllocateur& clNoeuds);
    static bool bIsError(ERESULT e) { return e > RES_VIDE; }
    // Adds the message of an error code (module 28) to an error already
    // set; nothing for 0, 1 and unknown codes.
    static void CompleteError(CXError& clErreur, ERESULT e);

private:
    // Truth values of predicates.
    enum EBOOL : int { FAUX = 0, VRAI = 1, INCONNU = 2 };

    CJsonpathExecutor(CJsonPath& clPath, const CJsonNodeBase* pclContexte, CJsonValueList* pclSortie,
                      IJsonPathQuery& clQuery, CJsonAllocateur& clNoeuds);

    // Accessors and the walk (JsonpathExecutor.cpp).
    ERESULT __eRecursiveExecute(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud, CJsonValueList* pclListe);
    ERESULT __eRecursiveExecuteUnwrapArray(const CJsonPathItem* pclItem, const CJsonNodeArray* pclTableau,
                                           CJsonValueList* pclListe);
    ERESULT __eRecursiveExecuteNoUnwrap(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud,
                                        CJsonValueList* pclListe);
    ERESULT __eRecursiveExecuteNext(const CJsonPathItem* pclItem, const CJsonNodeBase* pclResultat,
                                    CJsonValueList* pclListe, ECLONE eClone);
    ERESULT __eRecursiveExecuteAndUnwrap(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud,
                                         CJsonValueList* pclCible);
    ERESULT __eExecuteSubscripts(const CJsonPathItem* pclItem, const CJsonNodeArray* pclTableau, CJsonValueList* pclListe);
    ERESULT __eGetArrayIndex(const CJsonPathItem* pclExpression, const CJsonNodeBase* pclTableau, int64_t& nIndice);
    ERESULT __eExecuteSequence(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud, CJsonValueList* pclListe);
    // Passes on each value of a chain of sibling nodes in turn.
    ERESULT __eVisite(const CJsonPathItem* pclItem, const CJsonNodeBase* pclPremier, CJsonValueList* pclListe,
                      ECLONE eClone);
    CJsonNodeBase* __wrapNode(const CJsonNodeBase* pclNoeud);
    CJsonNodeArray* __wrapInArray(const CJsonValueList& clListe);

    // Predicates, arithmetic, methods and constructors (JsonpathPredicats.cpp).
    EBOOL __eRecursiveExecuteBool(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud);
    EBOOL __eExecuteComparison(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud);
    static EBOOL __eEquality(const CJsonNodeBase* pclGauche, const CJsonNodeBase* pclDroite, bool bNegation);
    static EBOOL __eCompare(const CJsonPathItem* pclItem, const CJsonNodeBase* pclGauche, const CJsonNodeBase* pclDroite);
    // The answer of a string predicate over the items of a list: true when
    // fCorrespond (1 match, 0 none, -1 cannot answer) matches a string item;
    // a non-string item, or one it cannot answer, is unknown. Lax stops at
    // the first match, strict at the first unknown.
    template <typename F>
    EBOOL __eSurChaines(const CJsonValueList& clListe, F&& fCorrespond) const;
    EBOOL __eExecuteLikeRegexPredicate(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud);
    EBOOL __eExecuteStartsWithPredicate(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud);
    ERESULT __eExecutePredicateValue(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud, CJsonValueList* pclListe);
    ERESULT __eExecuteBinaryArithmExpr(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud,
                                       CJsonValueList* pclListe);
    ERESULT __eExecuteUnaryArithmExpr(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud,
                                      CJsonValueList* pclListe);
    ERESULT __eExecuteMethod(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud, CJsonValueList* pclListe);
    ERESULT __eExecuteDateTime(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud, CJsonValueList* pclListe);
    ERESULT __eExecuteKeyValue(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud, CJsonValueList* pclListe);
    ERESULT __eExecuteArrayConstructor(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud,
                                       CJsonValueList* pclListe);
    ERESULT __eExecuteObjectConstructor(const CJsonPathItem* pclItem, const CJsonNodeBase* pclNoeud,
                                        CJsonValueList* pclListe);
    uint32_t __GetObjectId(const CJsonNodeObject* pclObjet);

    // New scalar nodes. They live in the executor's scratch blocks; one
    // that reaches the caller's list is copied into the caller's allocator
    // on the way (clone modes). Containers are built in the caller's
    // allocator from the start.
    CJsonNodeBase* _pclNouveauScalaire(EJSON_NODE_TYPE e);
    CJsonNodeBase* _pclEntier64(int64_t n);
    CJsonNodeBase* _pclReel(double d);
    CJsonNodeBase* _pclBooleen(bool b);
    // A string node over UTF-8 text: the text itself when it needs no JSON
    // escape, else its escaped form (a node's string is a raw JSON body).
    CJsonNodeBase* _pclChaine(const char* pszTexte);
    // The raw JSON body of a UTF-8 text, and its length.
    const char* _pszCorpsJson(const char* pszTexte, int32_t& nLongueur);

    CJsonPath& m_rclPath;
    const CJsonNodeBase* m_pclContexte;
    CJsonValueList* m_pclSortie;
    IJsonPathQuery& m_rclQuery;
    CJsonAllocateur& m_rclNoeuds;
    bool m_bLax;
    bool m_bIgnoreStructuralErrors;
    int64_t m_nTailleTableau = -1;
    uint32_t m_nProchainId = 1;
    CHashTableBounce m_clIdsObjets;
    CHashTableBounce m_clCorpsJson;  // literal text -> its escaped body
    CJsonAllocateur m_clTemporaires;
    int m_nProfondeur = 0;
    bool m_bTropProfond = false;
};
