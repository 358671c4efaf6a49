// The executor's entry, the walk along accessor chains, lax unwrapping and
// wrapping, the accessors, sequences and the new nodes it makes.
#include "sql/jsonpath/JsonpathExecutor.h"

#include <cmath>
#include <cstring>
#include <new>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "sql/json/JSONTexte.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/JsonPathItem.h"
#include "sql/module/ErreurSQL.h"

namespace {

bool bEstTableau(const CJsonNodeBase* p) { return p->m_eType == JSON_NODE_ARRAY; }

// Counts one evaluation step in progress for as long as it lives.
class CGardeProfondeur {
public:
    // The destructor takes the step back on every way out, early returns and exceptions included,
    // so the counter holds the current nesting and not the number of steps done.
    explicit CGardeProfondeur(int& n) : m_n(++n) {}
    ~CGardeProfondeur() { --m_n; }
    bool bTropProfond() const { return m_n > CJsonpathExecutor::PROFONDEUR_MAX; }

private:
    int& m_n;
};

}  // namespace

CJsonpathExecutor::CJsonpathExecutor(CJsonPath& clPath, const CJsonNodeBase* pclContexte, CJsonValueList* pclSortie,
                                     IJsonPathQuery& clQuery, CJsonAllocateur& clNoeuds)
    : m_rclPath(clPath),
      m_pclContexte(pclContexte),
      m_pclSortie(pclSortie),
      m_rclQuery(clQuery),
      m_rclNoeuds(clNoeuds),
      m_bLax(clPath.bLax()),
      m_bIgnoreStructuralErrors(clPath.bLax()) {
    // Object ids are keyed by the object node's address, escaped bodies by
    // the literal text's.
    const auto pfnCmp = [](const void* a, const void* b) { return a == b ? 0 : 1; };
    // The high half of the address is folded into the low half, since the cast to 32 bits alone
    // would drop it.
    const auto pfnHash = [](const void* p) {
        const uintptr_t u = reinterpret_cast<uintptr_t>(p);
        return static_cast<uint32_t>(u ^ (u >> 32));
    };
    m_clIdsObjets.SetCmp(pfnCmp);
    m_clIdsObjets.SetHashVal(pfnHash);
    m_clCorpsJson.SetCmp(pfnCmp);
    m_clCorpsJson.SetHashVal(pfnHash);
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::eExecute(CJsonPath& clPath, const CJsonNodeBase* pclContexte,
                                                       CJsonValueList* pclSortie, IJsonPathQuery& clQuery,
                                                       CJsonAllocateur& clNoeuds) {
    const CJsonPathItem* pclRacine = clPath.pclGetRacine();
    // A path whose parse failed has no root: it answers as a path that finds nothing, not as an
    // error.
    if (!pclRacine || !pclContexte) return RES_VIDE;
    // The executor and its scratch blocks end with this call, so nothing the caller keeps may
    // point into them.
    CJsonpathExecutor clExecuteur(clPath, pclContexte, pclSortie, clQuery, clNoeuds);
    ERESULT e;
    if (!clExecuteur.m_bLax && !pclSortie) {
        // A strict existence test evaluates the whole path: a later error
        // must not hide behind an item found earlier. Without an error the
        // items decide: a visit or sequence whose last step found nothing
        // answers 1 even when earlier steps found items.
        CJsonValueList clListe;
        // Here m_pclSortie is null, so clListe is not taken for the caller's list and no scalar is
        // copied into the caller's allocator; only the count is used.
        e = clExecuteur.__eRecursiveExecute(pclRacine, pclContexte, &clListe);
        if (!bIsError(e)) e = clListe.nGetNombre() ? RES_TROUVE : RES_VIDE;
    } else {
        // A null list reaching this call means a lax existence test: the walk then stops at the
        // first item found.
        e = clExecuteur.__eRecursiveExecute(pclRacine, pclContexte, pclSortie);
    }
    // Too deep anywhere, inside a predicate too (where errors only make the
    // predicate unknown), refuses the whole path.
    return clExecuteur.m_bTropProfond ? RES_TROP_PROFOND : e;
}

// Turns an error result into its message by its distance from RES_MEMBRE: RES_MEMBRE gives 9852,
// the next value 9853. The table must keep the order of the enumeration, and the numbers have gaps
// (9861 is absent), so they cannot be computed. A result outside the range adds no message.
void CJsonpathExecutor::CompleteError(CXError& clErreur, ERESULT e) {
    static const unsigned tabMessages[] = {9852, 9853, 9854, 9855, 9856, 9857, 9858,
                                           9859, 9860, 9862, 9864, 9866, 9867};
    if (e < RES_MEMBRE || e > RES_TROP_PROFOND) return;
    clErreur.AddUserMessage(&gstMyModuleInfo28, tabMessages[e - RES_MEMBRE]);
}

// ---- The walk

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eRecursiveExecute(const CJsonPathItem* pclItem,
                                                                  const CJsonNodeBase* pclNoeud,
                                                                  CJsonValueList* pclListe) {
    CGardeProfondeur clGarde(m_nProfondeur);
    // The flag stays set once raised. Each later step is then refused at once, even when a
    // predicate has swallowed the first error and the walk would otherwise go on.
    if (m_bTropProfond || clGarde.bTropProfond()) {
        m_bTropProfond = true;
        return RES_TROP_PROFOND;
    }
    if (m_bLax) {
        switch (pclItem->m_eType) {
            // These kinds apply to the elements of an array: in lax mode .a on [{"a":1},{"a":2}]
            // yields 1 and 2. SIZE and TYPE are left out on purpose of their meaning: they must
            // see the array itself.
            case CJsonPathItem::ABS: case CJsonPathItem::ANYKEY: case CJsonPathItem::CEILING:
            case CJsonPathItem::DATETIME: case CJsonPathItem::DOUBLE: case CJsonPathItem::FILTER:
            case CJsonPathItem::FLOOR: case CJsonPathItem::KEY: case CJsonPathItem::KEYVALUE:
                if (bEstTableau(pclNoeud))
                    return __eRecursiveExecuteUnwrapArray(pclItem, static_cast<const CJsonNodeArray*>(pclNoeud),
                                                          pclListe);
                break;
            case CJsonPathItem::ANYARRAY:
                // A lone value is treated as an array of one, so [*] on 5 yields 5. The wrapper is
                // made in the caller's allocator, which lets its element go to the output without
                // another copy.
                if (!bEstTableau(pclNoeud)) pclNoeud = __wrapNode(pclNoeud);
                break;
            default: break;
        }
    }
    return __eRecursiveExecuteNoUnwrap(pclItem, pclNoeud, pclListe);
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eRecursiveExecuteUnwrapArray(const CJsonPathItem* pclItem,
                                                                             const CJsonNodeArray* pclTableau,
                                                                             CJsonValueList* pclListe) {
    // One level: an element that is an array is taken as it is.
    ERESULT e = RES_VIDE;
    for (const CJsonNodeBase* p = pclTableau->m_pclPremier; p; p = p->m_pclSuivant) {
        // Calling the variant without unwrapping is what limits this to one level: .a on
        // [[{"a":1}]] meets the inner array as it is and finds no member.
        e = __eRecursiveExecuteNoUnwrap(pclItem, p, pclListe);
        if (bIsError(e)) return e;
        if (e == RES_TROUVE && !pclListe) return e;
    }
    // With a list, this is the result of the last element alone: .a on [{"a":1},{}] adds 1 to the
    // list and still answers RES_VIDE in lax mode.
    return e;
}

// Every item that produces a value hands it on here. If the chain goes on, the value becomes the
// input of the next item; otherwise it is a final result and joins the list. In $.a[1] the member
// a passes through here to reach the subscript, and only the element at index 1 is added. Callers
// must pass CLONE_SIMPLE for a value that may be a scratch scalar, or the output list would keep a
// pointer into freed blocks.
CJsonpathExecutor::ERESULT CJsonpathExecutor::__eRecursiveExecuteNext(const CJsonPathItem* pclItem,
                                                                      const CJsonNodeBase* pclResultat,
                                                                      CJsonValueList* pclListe, ECLONE eClone) {
    if (pclItem->m_pclSuivant) return __eRecursiveExecute(pclItem->m_pclSuivant, pclResultat, pclListe);
    // Without a list the existence of the item is the whole answer, so neither a copy nor an entry
    // is made.
    if (!pclListe) return RES_TROUVE;
    // Scalars made by this execution live in its scratch blocks: the
    // caller's list gets copies in the caller's allocator. Containers are
    // never made there, and temporary lists die with the execution.
    if (pclListe == m_pclSortie && eClone != CLONE_AUCUN && pclResultat->m_eType >= JSON_NODE_NULL)
        pclResultat = JsonClone(pclResultat, false, m_rclNoeuds);
    pclListe->Add(pclResultat);
    return RES_TROUVE;
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eVisite(const CJsonPathItem* pclItem,
                                                        const CJsonNodeBase* pclPremier, CJsonValueList* pclListe,
                                                        ECLONE eClone) {
    // The siblings are the elements of an array or the members of an object. As in the unwrapping
    // loop, an error ends the visit, a find ends it when there is no list, and otherwise the last
    // sibling's result is returned.
    ERESULT e = RES_VIDE;
    for (const CJsonNodeBase* p = pclPremier; p; p = p->m_pclSuivant) {
        e = __eRecursiveExecuteNext(pclItem, p, pclListe, eClone);
        if (bIsError(e)) return e;
        if (e == RES_TROUVE && !pclListe) return e;
    }
    return e;
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eRecursiveExecuteAndUnwrap(const CJsonPathItem* pclItem,
                                                                           const CJsonNodeBase* pclNoeud,
                                                                           CJsonValueList* pclCible) {
    // Counted as a step of its own: operands hold lists on the stack.
    CGardeProfondeur clGarde(m_nProfondeur);
    if (m_bTropProfond || clGarde.bTropProfond()) {
        m_bTropProfond = true;
        return RES_TROP_PROFOND;
    }
    // The operand goes through a list of its own so that arrays can be opened on the way to
    // pclCible. On an error pclCible is left untouched. Copying the pointers is enough, as the
    // list owns no node.
    CJsonValueList clListe;
    const ERESULT e = __eRecursiveExecute(pclItem, pclNoeud, &clListe);
    if (bIsError(e)) return e;
    for (CJsonValueListIterator it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext()) {
        const CJsonNodeBase* p = it.pclGet();
        // In lax mode an operand yielding [1,2] adds 1 and 2; in strict mode it adds the array as
        // a single item. Arrays nested inside are not opened.
        if (m_bLax && bEstTableau(p)) {
            for (const CJsonNodeBase* q = static_cast<const CJsonNodeArray*>(p)->m_pclPremier; q; q = q->m_pclSuivant)
                pclCible->Add(q);
        } else {
            pclCible->Add(p);
        }
    }
    // This is also the answer when the operand yields nothing: the caller must look at the count
    // of pclCible.
    return RES_TROUVE;
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eRecursiveExecuteNoUnwrap(const CJsonPathItem* pclItem,
                                                                          const CJsonNodeBase* pclNoeud,
                                                                          CJsonValueList* pclListe) {
    switch (pclItem->m_eType) {
        // The root ignores pclNoeud, so a $ inside a filter starts again from the context and not
        // from the candidate.
        case CJsonPathItem::ROOT: return __eRecursiveExecuteNext(pclItem, m_pclContexte, pclListe, CLONE_AUCUN);
        // The current item may be a scalar made by this execution, hence the request for a copy.
        case CJsonPathItem::CURRENT: return __eRecursiveExecuteNext(pclItem, pclNoeud, pclListe, CLONE_SIMPLE);
        case CJsonPathItem::VARIABLE: {
            const CJsonNodeBase* pclValeur =
                pclItem->m_arg1.pszTexte ? m_rclQuery.pclGetParameterValue(pclItem->m_arg1.pszTexte) : nullptr;
            // A variable with no value yields nothing in both modes, without an error.
            if (!pclValeur) return RES_VIDE;
            return __eRecursiveExecuteNext(pclItem, pclValeur, pclListe, CLONE_AUCUN);
        }
        case CJsonPathItem::KEY: {
            if (pclNoeud->m_eType == JSON_NODE_OBJECT && pclItem->m_arg1.pszTexte) {
                const CJsonNodeBase* pclValeur =
                    static_cast<const CJsonNodeObject*>(pclNoeud)->findMemberValue(pclItem->m_arg1.pszTexte);
                if (pclValeur) return __eRecursiveExecuteNext(pclItem, pclValeur, pclListe, CLONE_AUCUN);
            }
            // A node that is not an object and an object without the member end alike: nothing in
            // lax mode, RES_MEMBRE in strict mode.
            return m_bIgnoreStructuralErrors ? RES_VIDE : RES_MEMBRE;
        }
        case CJsonPathItem::ANYKEY:
            if (pclNoeud->m_eType == JSON_NODE_OBJECT)
                return __eVisite(pclItem, static_cast<const CJsonNodeObject*>(pclNoeud)->m_pclPremier, pclListe,
                                 CLONE_AUCUN);
            return m_bIgnoreStructuralErrors ? RES_VIDE : RES_OBJET;
        case CJsonPathItem::ANYARRAY:
            if (bEstTableau(pclNoeud))
                return __eVisite(pclItem, static_cast<const CJsonNodeArray*>(pclNoeud)->m_pclPremier, pclListe,
                                 CLONE_AUCUN);
            return m_bIgnoreStructuralErrors ? RES_VIDE : RES_TABLEAU;
        case CJsonPathItem::ARRAYSUBSCRIPTS:
            if (!bEstTableau(pclNoeud)) {
                if (!m_bIgnoreStructuralErrors) return RES_TABLEAU;
                // In lax mode [0] on 5 yields 5, through an array of one element.
                pclNoeud = __wrapNode(pclNoeud);
            }
            return __eExecuteSubscripts(pclItem, static_cast<const CJsonNodeArray*>(pclNoeud), pclListe);
        case CJsonPathItem::LAST:
            if (!pclItem->m_pclSuivant && !pclListe) return RES_TROUVE;
            // The size is that of the innermost array being subscripted: last is 3 for four
            // elements, and -1 for an empty array, which the range checks then deal with.
            return __eRecursiveExecuteNext(pclItem, _pclEntier64(m_nTailleTableau - 1), pclListe, CLONE_SIMPLE);
        case CJsonPathItem::FILTER:
            // Only VRAI lets the candidate through: an unknown predicate drops it just as a false
            // one does, and so does a filter without a predicate.
            if (!pclItem->m_arg1.pclItem || __eRecursiveExecuteBool(pclItem->m_arg1.pclItem, pclNoeud) != VRAI)
                return RES_VIDE;
            return __eRecursiveExecuteNext(pclItem, pclNoeud, pclListe, CLONE_SIMPLE);
        case CJsonPathItem::BOOL:
            // This value and the literals below are new nodes in the scratch blocks, so they must
            // be handed on with CLONE_SIMPLE.
            return __eRecursiveExecuteNext(pclItem, _pclBooleen(pclItem->m_arg1.bValeur), pclListe, CLONE_SIMPLE);
        case CJsonPathItem::DECIMAL:
            return __eRecursiveExecuteNext(pclItem, _pclReel(pclItem->m_arg1.dValeur), pclListe, CLONE_SIMPLE);
        case CJsonPathItem::INTEGER:
            return __eRecursiveExecuteNext(pclItem, _pclEntier64(pclItem->m_arg1.nValeur), pclListe, CLONE_SIMPLE);
        case CJsonPathItem::NULLVALUE:
            return __eRecursiveExecuteNext(pclItem, _pclNouveauScalaire(JSON_NODE_NULL), pclListe, CLONE_SIMPLE);
        case CJsonPathItem::STRING:
            return __eRecursiveExecuteNext(pclItem, _pclChaine(pclItem->m_arg1.pszTexte), pclListe, CLONE_SIMPLE);
        case CJsonPathItem::SEQUENCE: return __eExecuteSequence(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::AND: case CJsonPathItem::OR: case CJsonPathItem::NOT: case CJsonPathItem::ISUNKNOWN:
        case CJsonPathItem::EXISTS: case CJsonPathItem::EQUAL: case CJsonPathItem::NOTEQUAL:
        case CJsonPathItem::GREATER: case CJsonPathItem::GREATEREQUAL: case CJsonPathItem::LESS:
        case CJsonPathItem::LESSEQUAL: case CJsonPathItem::LIKEREGEX: case CJsonPathItem::STARTSWITH:
            // Reached when a predicate stands as a value in the path; a filter evaluates its own
            // through __eRecursiveExecuteBool instead.
            return __eExecutePredicateValue(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::PLUS: case CJsonPathItem::MINUS:
            return __eExecuteUnaryArithmExpr(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::ADD: case CJsonPathItem::SUB: case CJsonPathItem::MUL: case CJsonPathItem::DIV:
        case CJsonPathItem::MOD:
            return __eExecuteBinaryArithmExpr(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::ABS: case CJsonPathItem::CEILING: case CJsonPathItem::FLOOR: case CJsonPathItem::DOUBLE:
        case CJsonPathItem::SIZE: case CJsonPathItem::TYPE:
            return __eExecuteMethod(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::DATETIME: return __eExecuteDateTime(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::KEYVALUE: return __eExecuteKeyValue(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::ARRAY: return __eExecuteArrayConstructor(pclItem, pclNoeud, pclListe);
        case CJsonPathItem::OBJECT: return __eExecuteObjectConstructor(pclItem, pclNoeud, pclListe);
        default: return RES_VIDE;  // subscript and object-field records: parts of other items
    }
}

// ---- Subscripts

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eGetArrayIndex(const CJsonPathItem* pclExpression,
                                                               const CJsonNodeBase* pclTableau, int64_t& nIndice) {
    // The expression is evaluated with the array as current item, so an @ inside a subscript is
    // the array itself.
    CJsonValueList clListe;
    const ERESULT e = __eRecursiveExecute(pclExpression, pclTableau, &clListe);
    if (bIsError(e)) return e;
    // An index must be exactly one item: an expression that yields none or several is refused in
    // lax mode too.
    if (clListe.nGetNombre() != 1) return RES_INDICE;
    const auto* pcl = static_cast<const CJsonNodeNumber*>(clListe.pclGet(0));
    switch (pcl->m_eType) {
        case JSON_NODE_INT8: nIndice = pcl->m_v.i8; return RES_TROUVE;
        case JSON_NODE_INT16: nIndice = pcl->m_v.i16; return RES_TROUVE;
        case JSON_NODE_INT32: nIndice = pcl->m_v.i32; return RES_TROUVE;
        case JSON_NODE_INT64: nIndice = pcl->m_v.i64; return RES_TROUVE;
        case JSON_NODE_UINT8: nIndice = pcl->m_v.u8; return RES_TROUVE;
        case JSON_NODE_UINT16: nIndice = pcl->m_v.u16; return RES_TROUVE;
        case JSON_NODE_UINT32: nIndice = pcl->m_v.u32; return RES_TROUVE;
        case JSON_NODE_UINT64:
            // Capped because a larger value would turn negative in nIndice, and lax mode would
            // then read a negative start as 0.
            nIndice = pcl->m_v.u64 > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(pcl->m_v.u64);
            return RES_TROUVE;
        case JSON_NODE_REAL: {
            // Truncated; a value beyond 64 bits is taken at the nearest end
            // (an index that far is out of range either way).
            const double d = pcl->m_v.d;
            // A NaN fails both comparisons below and would reach the cast, whose result is then
            // undefined.
            if (std::isnan(d)) return RES_INDICE;
            // The bounds lie just inside the 64-bit range, so the cast always fits. 2.7 gives 2
            // and -0.5 gives 0.
            nIndice = d >= 9.2e18 ? INT64_MAX : d <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(d);
            return RES_TROUVE;
        }
        default: return RES_INDICE;
    }
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteSubscripts(const CJsonPathItem* pclItem,
                                                                   const CJsonNodeArray* pclTableau,
                                                                   CJsonValueList* pclListe) {
    // The path steps run from here may subscript other arrays and change the size. Each call puts
    // back the value it found, on every return, so that a last evaluated afterwards by the outer
    // subscripts still refers to their own array. The old value must be taken before the new one
    // is stored.
    struct CRestaure {
        int64_t& n;
        int64_t nAvant;
        ~CRestaure() { n = nAvant; }
    } clRestaure{m_nTailleTableau, m_nTailleTableau};
    const int64_t n = pclTableau->m_nNombre;
    m_nTailleTableau = n;
    ERESULT e = RES_VIDE;
    const int64_t nIndices = pclItem->m_arg1.nNombre;
    CJsonPathItem* const* ppPaires = pclItem->m_arg2.ppclTableau;
    for (int64_t k = 0; k < nIndices; ++k) {
        const CJsonPathItem* pclDe = ppPaires[2 * k];
        const CJsonPathItem* pclA = ppPaires[2 * k + 1];
        if (!pclDe) return RES_INDICE;
        int64_t nDe = 0, nA = 0;
        e = __eGetArrayIndex(pclDe, pclTableau, nDe);
        if (e != RES_TROUVE) return e;
        // A subscript without a "to" is the range from the index to itself.
        nA = nDe;
        if (pclA) {
            e = __eGetArrayIndex(pclA, pclTableau, nA);
            if (e != RES_TROUVE) return e;
        }
        if (!m_bIgnoreStructuralErrors) {
            // Strict mode needs 0 <= from <= to < n; a single bound outside refuses the whole
            // step.
            if (nDe < 0 || nA < nDe || nA >= n) return RES_INDICE;
        } else {
            // Lax mode cuts the range to the array. With three elements, [-1 to 5] becomes 0 to 2,
            // while [5] becomes 5 to 2 and [-1] becomes 0 to -1, both empty and skipped below.
            if (nDe < 0) nDe = 0;
            if (nA >= n) nA = n - 1;
        }
        // The index evaluation left RES_TROUVE in e; without this reset a skipped range would
        // answer that an item was found.
        e = RES_VIDE;
        if (nDe > nA) continue;
        const CJsonNodeBase* p = pclTableau->m_pclPremier;
        // Elements are linked, not indexed, so each range starts again from the head. This also
        // lets ranges go backwards or repeat: [2, 0] yields the third element, then the first.
        for (int64_t i = 0; p && i < nDe; ++i) p = p->m_pclSuivant;
        for (int64_t i = nDe; p && i <= nA; ++i, p = p->m_pclSuivant) {
            e = __eRecursiveExecuteNext(pclItem, p, pclListe, CLONE_AUCUN);
            if (bIsError(e)) return e;
            if (e == RES_TROUVE && !pclListe) return e;
        }
    }
    return e;
}

// ---- Sequences

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteSequence(const CJsonPathItem* pclItem,
                                                                 const CJsonNodeBase* pclNoeud,
                                                                 CJsonValueList* pclListe) {
    ERESULT e = RES_VIDE;
    const int32_t n = pclItem->m_arg1.nNombre32;
    for (int32_t i = 0; i < n; ++i) {
        const CJsonPathItem* pclElement = pclItem->m_arg2.ppclTableau[i];
        if (!pclElement) continue;
        // When nothing follows the sequence, its elements write straight to the caller's list, and
        // the end of each element's own chain takes care of the copies.
        if (!pclItem->m_pclSuivant) {
            e = __eRecursiveExecute(pclElement, pclNoeud, pclListe);
            if (bIsError(e)) return e;
            if (e == RES_TROUVE && !pclListe) return e;
            continue;
        }
        // An element is a chain of its own and does not lead to what follows the sequence. Its
        // items are gathered first, then each one is sent through the rest of the path. The
        // gathering is complete even for an existence test; only the second part stops at the
        // first find.
        CJsonValueList clTemp;
        e = __eRecursiveExecute(pclElement, pclNoeud, &clTemp);
        if (bIsError(e)) return e;
        for (CJsonValueListIterator it = clTemp.IteratorBegin(); !it.bFin(); it.IteratorNext()) {
            // This goes through __eRecursiveExecute so that lax unwrapping and the depth limit
            // apply to the following step.
            e = __eRecursiveExecute(pclItem->m_pclSuivant, it.pclGet(), pclListe);
            if (bIsError(e)) return e;
            if (e == RES_TROUVE && !pclListe) return e;
        }
    }
    return e;
}

// ---- New nodes

CJsonNodeBase* CJsonpathExecutor::__wrapNode(const CJsonNodeBase* pclNoeud) {
    // An array comes back as the very node it was, with const only cast away: the result must not
    // be modified.
    if (bEstTableau(pclNoeud)) return const_cast<CJsonNodeBase*>(pclNoeud);
    return JsonCreateArray(JsonClone(pclNoeud, false, m_rclNoeuds), m_rclNoeuds);
}

CJsonNodeArray* CJsonpathExecutor::__wrapInArray(const CJsonValueList& clListe) {
    CJsonNodeArray* pclTableau = JsonCreateArray(nullptr, m_rclNoeuds);
    CJsonNodeBase* pclDernier = nullptr;
    for (CJsonValueListIterator it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext()) {
        // The elements are chained through the node's own m_pclSuivant, so each item is copied:
        // linking the original would rewrite the siblings of the tree it belongs to, and an item
        // listed twice would close the chain on itself.
        CJsonNodeBase* pcl = JsonClone(it.pclGet(), false, m_rclNoeuds);
        if (pclDernier)
            pclDernier->m_pclSuivant = pcl;
        else
            pclTableau->m_pclPremier = pcl;
        pclDernier = pcl;
        // The count must follow the chain, as subscripts and last rely on m_nNombre.
        ++pclTableau->m_nNombre;
    }
    return pclTableau;
}

CJsonNodeBase* CJsonpathExecutor::_pclNouveauScalaire(EJSON_NODE_TYPE e) {
    // This head on the stack serves only to ask how many bytes a node of this type takes.
    CJsonNodeBase clTete{};
    clTete.m_eType = e;
    const size_t nTaille = clTete.getStorageSize();
    auto* pcl = static_cast<CJsonNodeBase*>(m_clTemporaires.Allocate(nTaille));
    // Zeroing leaves the sibling link null, so a loop over siblings ends at this node, and clears
    // the value until the caller sets it.
    std::memset(static_cast<void*>(pcl), 0, nTaille);
    pcl->m_eType = e;
    return pcl;
}

CJsonNodeBase* CJsonpathExecutor::_pclEntier64(int64_t n) {
    CJsonNodeBase* pcl = _pclNouveauScalaire(JSON_NODE_INT64);
    static_cast<CJsonNodeNumber*>(pcl)->m_v.i64 = n;
    return pcl;
}

CJsonNodeBase* CJsonpathExecutor::_pclReel(double d) {
    CJsonNodeBase* pcl = _pclNouveauScalaire(JSON_NODE_REAL);
    static_cast<CJsonNodeNumber*>(pcl)->m_v.d = d;
    return pcl;
}

CJsonNodeBase* CJsonpathExecutor::_pclBooleen(bool b) {
    CJsonNodeBase* pcl = _pclNouveauScalaire(JSON_NODE_BOOLEAN);
    static_cast<CJsonNodeBoolean*>(pcl)->m_bValeur = b ? 1 : 0;
    return pcl;
}

// Gives the text as the inside of a JSON string, with its length in bytes. For a"b the written
// literal is "a\"b", 6 bytes, and the body a\"b has 4.
const char* CJsonpathExecutor::_pszCorpsJson(const char* pszTexte, int32_t& nLongueur) {
    if (!pszTexte) pszTexte = "";
    bool bEchappe = false;
    size_t n = 0;
    // The cast to unsigned char keeps UTF-8 bytes from 0x80 up from looking negative, and so from
    // being taken for control characters.
    for (const char* p = pszTexte; *p; ++p, ++n)
        if (*p == '"' || *p == '\\' || static_cast<unsigned char>(*p) < 0x20) bEchappe = true;
    if (!bEchappe) {
        nLongueur = static_cast<int32_t>(n);
        // The text is returned uncopied: it must live as long as the nodes that point to it.
        return pszTexte;
    }
    // The escaped literal without its quotation marks, kept as long as the
    // caller's nodes; made once per text and execution (a literal in a
    // filter is met once per candidate).
    struct CCorps {
        const char* psz;
        int32_t n;
    };
    // The key is the address, not the characters: the text at an address must not change during
    // the execution, and equal texts at two addresses are escaped twice.
    if (void** pp = m_clCorpsJson.pGetElement(pszTexte)) {
        CCorps cl;  // the scratch blocks are packed: copied out
        std::memcpy(&cl, *pp, sizeof cl);
        nLongueur = cl.n;
        return cl.psz;
    }
    CXYString<char> s;
    JSONWriteStringUTF8(s, pszTexte);
    const int nTotal = s.nGetLength();
    nLongueur = nTotal >= 2 ? nTotal - 2 : 0;
    char* pszCorps = static_cast<char*>(m_rclNoeuds.Allocate(static_cast<unsigned long>(nLongueur) + 1));
    if (nLongueur) std::memcpy(pszCorps, s.pszGet() + 1, static_cast<size_t>(nLongueur));
    pszCorps[nLongueur] = 0;
    const CCorps cl{pszCorps, nLongueur};
    // Only the cache reads this record, so it can go with the scratch blocks, while the body it
    // points to stays in the caller's allocator.
    void* pCorps = m_clTemporaires.Allocate(sizeof cl);
    std::memcpy(pCorps, &cl, sizeof cl);
    // A refused insertion is reported as a lack of memory.
    if (!m_clCorpsJson.bAddElement(pszTexte, pCorps)) throw std::bad_alloc();
    return pszCorps;
}

CJsonNodeBase* CJsonpathExecutor::_pclChaine(const char* pszTexte) {
    CJsonNodeBase* pcl = _pclNouveauScalaire(JSON_NODE_STRING);
    auto* pclChaine = static_cast<CJsonNodeString*>(pcl);
    int32_t n = 0;
    // String nodes hold the escaped body, not the raw text. A null text gives an empty string of
    // length 0.
    pclChaine->m_pszTexte = _pszCorpsJson(pszTexte, n);
    pclChaine->m_nLongueur = n;
    return pcl;
}
