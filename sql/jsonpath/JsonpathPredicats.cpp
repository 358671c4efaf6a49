// The executor's three-valued predicates, predicates used as values, unary
// and binary arithmetic, the item methods and the array and object
// constructors. A predicate never fails: an error among its operands makes
// it unknown, which a filter takes as false.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/dates/DateTimeBase.h"
#include "base/format/ztaStrtod.h"
#include "base/strings/kldstr.h"
#include "base/text/xEmulUnicode.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/JsonPathItem.h"
#include "sql/jsonpath/JsonpathExecutor.h"

namespace {

// Tests a range, so it relies on the enum keeping the integer types and JSON_NODE_REAL contiguous
// between JSON_NODE_INT8 and JSON_NODE_REAL. A non-numeric type inserted there would be read as a
// CJsonNodeNumber.
bool bNumerique(const CJsonNodeBase* p) { return p->m_eType >= JSON_NODE_INT8 && p->m_eType <= JSON_NODE_REAL; }
bool bConteneur(const CJsonNodeBase* p) { return p->m_eType == JSON_NODE_OBJECT || p->m_eType == JSON_NODE_ARRAY; }

// Widens a signed integer node to 64 bits. On false n is left untouched, so callers may read it
// only after true. The cast ahead of the type test is harmless because the union is read only
// inside the matching cases.
bool bEntierSigne(const CJsonNodeBase* p, int64_t& n) {
    const auto* pcl = static_cast<const CJsonNodeNumber*>(p);
    switch (p->m_eType) {
        case JSON_NODE_INT8: n = pcl->m_v.i8; return true;
        case JSON_NODE_INT16: n = pcl->m_v.i16; return true;
        case JSON_NODE_INT32: n = pcl->m_v.i32; return true;
        case JSON_NODE_INT64: n = pcl->m_v.i64; return true;
        default: return false;
    }
}

// Counterpart of bEntierSigne for the unsigned types. For any one node at most one of the two
// returns true, and a JSON_NODE_REAL gets false from both.
bool bEntierNonSigne(const CJsonNodeBase* p, uint64_t& n) {
    const auto* pcl = static_cast<const CJsonNodeNumber*>(p);
    switch (p->m_eType) {
        case JSON_NODE_UINT8: n = pcl->m_v.u8; return true;
        case JSON_NODE_UINT16: n = pcl->m_v.u16; return true;
        case JSON_NODE_UINT32: n = pcl->m_v.u32; return true;
        case JSON_NODE_UINT64: n = pcl->m_v.u64; return true;
        default: return false;
    }
}

// The date sits directly behind the node base, where __eExecuteDateTime writes it. It is fetched
// with memcpy because no typed member exists to read it through; the offset must stay the same in
// all three places.
uint64_t nDateTime(const CJsonNodeBase* p) {
    uint64_t n;
    std::memcpy(&n, reinterpret_cast<const char*>(p) + sizeof(CJsonNodeBase), sizeof n);
    return n;
}

CDateTimeBase clDateTime(const CJsonNodeBase* p) {
    CDateTimeBase cl;
    std::memcpy(static_cast<void*>(&cl), reinterpret_cast<const char*>(p) + sizeof(CJsonNodeBase), sizeof cl);
    return cl;
}

// The decoded text of a string node.
CXYString<wchar_t> sTexte(const CJsonNodeBase* p) { return static_cast<const CJsonNodeString*>(p)->csGetDecodedStringW(); }

// Orders two wide texts by code point, the shorter first when one begins
// the other.
int nCompareTextes(const CXYString<wchar_t>& a, const CXYString<wchar_t>& b) {
    // The units are compared as unsigned values, so the order does not depend on whether wchar_t
    // is signed on the platform. "ab" against "abc" agrees on two characters and gives -1 by
    // length; "b" against "abc" gives 1 at the first character.
    const int na = a.nGetLength(), nb = b.nGetLength();
    const wchar_t* pa = a.pszGet();
    const wchar_t* pb = b.pszGet();
    for (int i = 0; i < na && i < nb; ++i) {
        const uint32_t ca = static_cast<uint32_t>(pa[i]), cb = static_cast<uint32_t>(pb[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return na < nb ? -1 : na > nb ? 1 : 0;
}

// The sign of a - b for two numbers; false when the values cannot be
// compared.
bool bCompareNombres(const CJsonNodeBase* a, const CJsonNodeBase* b, int& nSigne) {
    int64_t ia, ib;
    uint64_t ua, ub;
    // Integer pairs are settled here without rounding, whatever their widths. Only a pair with a
    // JSON_NODE_REAL in it falls through to the CAny operator at the end.
    if (bEntierSigne(a, ia) && bEntierSigne(b, ib)) {
        nSigne = ia < ib ? -1 : ia > ib ? 1 : 0;
        return true;
    }
    if (bEntierNonSigne(a, ua) && bEntierNonSigne(b, ub)) {
        nSigne = ua < ub ? -1 : ua > ub ? 1 : 0;
        return true;
    }
    // A signed against an unsigned integer (a path's integer literal against
    // a non-negative number of the document, the common case) compares
    // exactly without the language's operators.
    if (bEntierSigne(a, ia) && bEntierNonSigne(b, ub)) {
        // The sign is tested before the cast: -1 cast to uint64_t would become
        // 18446744073709551615 and rank above every smaller unsigned value. With ia = -1 and ub =
        // 5 the first test alone gives -1.
        nSigne = ia < 0 || static_cast<uint64_t>(ia) < ub ? -1 : static_cast<uint64_t>(ia) > ub ? 1 : 0;
        return true;
    }
    if (bEntierNonSigne(a, ua) && bEntierSigne(b, ib)) {
        nSigne = ib < 0 || ua > static_cast<uint64_t>(ib) ? 1 : ua < static_cast<uint64_t>(ib) ? -1 : 0;
        return true;
    }
    CAny va, vb;
    static_cast<const CJsonNodeNumber*>(a)->getAny(va);
    static_cast<const CJsonNodeNumber*>(b)->getAny(vb);
    // The value operators return a status, and 100 or more means that they failed. nSigne is
    // meaningful only when this returns true.
    return nCompare(va, vb, &nSigne, 0) < 100;
}

}  // namespace

// ---- Predicates

CJsonpathExecutor::EBOOL CJsonpathExecutor::__eRecursiveExecuteBool(const CJsonPathItem* pclItem,
                                                                    const CJsonNodeBase* pclNoeud) {
    // Counted like every other evaluation step.
    ++m_nProfondeur;
    // The destructor undoes the increment on every return path below, so the depth counter stays
    // balanced however a predicate ends.
    struct CFin {
        int& n;
        ~CFin() { --n; }
    } clFin{m_nProfondeur};
    // The flag is sticky: once one step has gone too deep, every later predicate gives up at once.
    // It is needed besides INCONNU because a predicate has no error code to return, and an
    // enclosing ISUNKNOWN would turn that INCONNU into true.
    if (m_bTropProfond || m_nProfondeur > PROFONDEUR_MAX) {
        m_bTropProfond = true;
        return INCONNU;
    }
    const CJsonPathItem* a = pclItem->m_arg1.pclItem;
    const CJsonPathItem* b = pclItem->m_arg2.pclItem;
    switch (pclItem->m_eType) {
        case CJsonPathItem::AND: {
            // An unknown left side does not end the evaluation, since a false right side still
            // makes the whole AND false. A missing operand counts as unknown.
            const EBOOL g = a ? __eRecursiveExecuteBool(a, pclNoeud) : INCONNU;
            if (g == FAUX) return FAUX;
            const EBOOL d = b ? __eRecursiveExecuteBool(b, pclNoeud) : INCONNU;
            // g is VRAI or INCONNU here. Unknown AND true gives g, unknown; unknown AND false
            // gives d, false; true AND unknown gives d, unknown.
            return d == VRAI ? g : d;
        }
        case CJsonPathItem::OR: {
            const EBOOL g = a ? __eRecursiveExecuteBool(a, pclNoeud) : INCONNU;
            if (g == VRAI) return VRAI;
            const EBOOL d = b ? __eRecursiveExecuteBool(b, pclNoeud) : INCONNU;
            // Mirror of AND, with g being FAUX or INCONNU: unknown OR false stays unknown, while
            // unknown OR true is true.
            return d == FAUX ? g : d;
        }
        case CJsonPathItem::NOT: {
            const EBOOL v = a ? __eRecursiveExecuteBool(a, pclNoeud) : INCONNU;
            return v == INCONNU ? INCONNU : v == VRAI ? FAUX : VRAI;
        }
        // Turns the three-valued answer into a two-valued one: errors inside the operand, which
        // predicates report as INCONNU, come out as true.
        case CJsonPathItem::ISUNKNOWN:
            return (a ? __eRecursiveExecuteBool(a, pclNoeud) : INCONNU) == INCONNU ? VRAI : FAUX;
        case CJsonPathItem::EXISTS: {
            if (!a) return INCONNU;
            // Lax needs only existence, so no list is passed and the walk may stop at the first
            // item. Strict collects into a list, which makes the walk go on and meet errors behind
            // the first item; such an error makes the answer unknown.
            if (m_bLax) {
                const ERESULT e = __eRecursiveExecute(a, pclNoeud, nullptr);
                return bIsError(e) ? INCONNU : e == RES_TROUVE ? VRAI : FAUX;
            }
            CJsonValueList clListe;
            const ERESULT e = __eRecursiveExecute(a, pclNoeud, &clListe);
            return bIsError(e) ? INCONNU : clListe.nGetNombre() ? VRAI : FAUX;
        }
        case CJsonPathItem::EQUAL: case CJsonPathItem::NOTEQUAL: case CJsonPathItem::GREATER:
        case CJsonPathItem::GREATEREQUAL: case CJsonPathItem::LESS: case CJsonPathItem::LESSEQUAL:
            return __eExecuteComparison(pclItem, pclNoeud);
        case CJsonPathItem::LIKEREGEX: return __eExecuteLikeRegexPredicate(pclItem, pclNoeud);
        case CJsonPathItem::STARTSWITH: return __eExecuteStartsWithPredicate(pclItem, pclNoeud);
        default: return INCONNU;
    }
}

CJsonpathExecutor::EBOOL CJsonpathExecutor::__eExecuteComparison(const CJsonPathItem* pclItem,
                                                                 const CJsonNodeBase* pclNoeud) {
    if (!pclItem->m_arg1.pclItem || !pclItem->m_arg2.pclItem) return INCONNU;
    CJsonValueList clGauche, clDroite;
    if (bIsError(__eRecursiveExecuteAndUnwrap(pclItem->m_arg1.pclItem, pclNoeud, &clGauche))) return INCONNU;
    if (bIsError(__eRecursiveExecuteAndUnwrap(pclItem->m_arg2.pclItem, pclNoeud, &clDroite))) return INCONNU;
    bool bVrai = false, bInconnu = false;
    // Existential comparison: each left item meets each right item, and one true pair is enough.
    // Lax returns at the first true pair even after an unknown one; strict returns at the first
    // unknown pair even after a true one. For the left items ("a", 1) == 1, lax gives true and
    // strict unknown.
    for (CJsonValueListIterator g = clGauche.IteratorBegin(); !g.bFin(); g.IteratorNext()) {
        for (CJsonValueListIterator d = clDroite.IteratorBegin(); !d.bFin(); d.IteratorNext()) {
            EBOOL e;
            if (pclItem->m_eType == CJsonPathItem::EQUAL || pclItem->m_eType == CJsonPathItem::NOTEQUAL)
                e = __eEquality(g.pclGet(), d.pclGet(), pclItem->m_eType == CJsonPathItem::NOTEQUAL);
            else
                e = __eCompare(pclItem, g.pclGet(), d.pclGet());
            if (e == VRAI) {
                if (m_bLax) return VRAI;
                bVrai = true;
            } else if (e == INCONNU) {
                if (!m_bLax) return INCONNU;
                bInconnu = true;
            }
        }
    }
    // Reached when no pair decided early. An empty operand gives no pair at all and so FAUX, not
    // unknown. In lax mode bVrai is still false here; in strict mode bInconnu is.
    return bVrai ? VRAI : bInconnu ? INCONNU : FAUX;
}

// The types are sorted out in a fixed order: null, containers, booleans, strings, numbers, dates.
// Each branch either sets bEgal or returns INCONNU, so a type mismatch is unknown for both == and
// !=, and the negation applies to definite answers only.
CJsonpathExecutor::EBOOL CJsonpathExecutor::__eEquality(const CJsonNodeBase* g, const CJsonNodeBase* d, bool bNegation) {
    bool bEgal;
    const uint8_t tg = g->m_eType, td = d->m_eType;
    if (tg == JSON_NODE_NULL || td == JSON_NODE_NULL) {
        if (tg != td) return INCONNU;
        bEgal = true;
    } else if (bConteneur(g) || bConteneur(d)) {
        return INCONNU;
    } else if (tg == JSON_NODE_BOOLEAN || td == JSON_NODE_BOOLEAN) {
        if (tg != td) return INCONNU;
        // Both flags are reduced to 0 or 1 first, so two different non-zero bytes still count as
        // the same true.
        bEgal = (static_cast<const CJsonNodeBoolean*>(g)->m_bValeur != 0) ==
                (static_cast<const CJsonNodeBoolean*>(d)->m_bValeur != 0);
    } else if (tg == JSON_NODE_STRING || td == JSON_NODE_STRING) {
        if (tg != td) return INCONNU;
        bEgal = nCompareTextes(sTexte(g), sTexte(d)) == 0;
    } else if (bNumerique(g) && bNumerique(d)) {
        int64_t ig;
        uint64_t ug;
        int nSigne = 0;
        // ig and ug serve only as scratch for the type tests; bCompareNombres reads the values
        // again. It returns true for every pair of integers, so its result needs no check here.
        if ((bEntierSigne(g, ig) || bEntierNonSigne(g, ug)) && (bEntierSigne(d, ig) || bEntierNonSigne(d, ug))) {
            // Two integers of any signs: exactly.
            bCompareNombres(g, d, nSigne);
            bEgal = nSigne == 0;
        } else {
            // At least one side is a JSON_NODE_REAL, so the equality operator for CAny values
            // decides. It has two outputs: a status, where 100 or more makes the answer unknown,
            // and n, non-zero when the values are equal.
            CAny vg, vd;
            static_cast<const CJsonNodeNumber*>(g)->getAny(vg);
            static_cast<const CJsonNodeNumber*>(d)->getAny(vd);
            int n = 0;
            if (nEgalite(vg, vd, &n, 0) >= 100) return INCONNU;
            bEgal = n != 0;
        }
    } else if (tg == JSON_NODE_DATETIME && td == JSON_NODE_DATETIME) {
        // Equality compares the eight stored bytes directly, whereas __eCompare orders dates
        // through CDateTimeBase::nCompare.
        bEgal = nDateTime(g) == nDateTime(d);
    } else {
        return INCONNU;
    }
    // Flips the answer for !=. For 1 != 2, bEgal is false and bNegation true, which differ, so the
    // result is VRAI.
    return bEgal != bNegation ? VRAI : FAUX;
}

// Reduces every comparable pair to a sign, negative when g comes before d, and lets the operator
// read that sign at the end. Null is answered before that, because it has no order relative to
// other types.
CJsonpathExecutor::EBOOL CJsonpathExecutor::__eCompare(const CJsonPathItem* pclItem, const CJsonNodeBase* g,
                                                      const CJsonNodeBase* d) {
    const uint8_t tg = g->m_eType, td = d->m_eType;
    const CJsonPathItem::ETYPE eOp = pclItem->m_eType;
    int nSigne = 0;
    if (tg == JSON_NODE_NULL || td == JSON_NODE_NULL) {
        // Ordering null against another type is a definite false, not unknown. Two nulls count as
        // equal, so null <= null and null >= null are true while null < null is false.
        if (tg != td) return FAUX;
        return eOp == CJsonPathItem::LESSEQUAL || eOp == CJsonPathItem::GREATEREQUAL ? VRAI : FAUX;
    }
    if (bConteneur(g) || bConteneur(d)) return INCONNU;
    if (tg == JSON_NODE_BOOLEAN || td == JSON_NODE_BOOLEAN) {
        if (tg != td) return INCONNU;
        // Gives false < true: true against false is 1 - 0 = 1, and two equal booleans give 0.
        nSigne = static_cast<int>(static_cast<const CJsonNodeBoolean*>(g)->m_bValeur != 0) -
                 static_cast<int>(static_cast<const CJsonNodeBoolean*>(d)->m_bValeur != 0);
    } else if (tg == JSON_NODE_STRING || td == JSON_NODE_STRING) {
        if (tg != td) return INCONNU;
        nSigne = nCompareTextes(sTexte(g), sTexte(d));
    } else if (tg == JSON_NODE_DATETIME && td == JSON_NODE_DATETIME) {
        nSigne = CDateTimeBase::nCompare(clDateTime(g), clDateTime(d));
    } else if (bNumerique(g) && bNumerique(d)) {
        if (!bCompareNombres(g, d, nSigne)) return INCONNU;
    } else {
        return INCONNU;
    }
    // Only the four ordering operators arrive here, since __eExecuteComparison sends EQUAL and
    // NOTEQUAL to __eEquality.
    switch (eOp) {
        case CJsonPathItem::GREATER: return nSigne > 0 ? VRAI : FAUX;
        case CJsonPathItem::GREATEREQUAL: return nSigne >= 0 ? VRAI : FAUX;
        case CJsonPathItem::LESS: return nSigne < 0 ? VRAI : FAUX;
        case CJsonPathItem::LESSEQUAL: return nSigne <= 0 ? VRAI : FAUX;
        default: return INCONNU;
    }
}

template <typename F>
CJsonpathExecutor::EBOOL CJsonpathExecutor::__eSurChaines(const CJsonValueList& clListe, F&& fCorrespond) const {
    // In strict mode a match is only remembered, because a later unknown item must still win: for
    // ("ab", 5) starts with "a", strict ends unknown and lax returns true at "ab". An empty list
    // gives FAUX.
    bool bTrouve = false, bInconnu = false;
    for (CJsonValueListIterator it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext()) {
        const CJsonNodeBase* p = it.pclGet();
        // fCorrespond is called for string nodes only. The lambdas passed in depend on this, since
        // they hand the node to sTexte, which casts without checking.
        const int n = p->m_eType == JSON_NODE_STRING ? fCorrespond(p) : -1;
        if (n > 0) {
            if (m_bLax) return VRAI;
            bTrouve = true;
        } else if (n < 0) {
            if (!m_bLax) return INCONNU;
            bInconnu = true;
        }
    }
    return bTrouve ? VRAI : bInconnu ? INCONNU : FAUX;
}

CJsonpathExecutor::EBOOL CJsonpathExecutor::__eExecuteLikeRegexPredicate(const CJsonPathItem* pclItem,
                                                                         const CJsonNodeBase* pclNoeud) {
    if (!pclItem->m_arg1.pclItem) return INCONNU;
    CJsonValueList clListe;
    if (bIsError(__eRecursiveExecuteAndUnwrap(pclItem->m_arg1.pclItem, pclNoeud, &clListe))) return INCONNU;
    // A null engine is not refused here but inside the lambda, item by item, so an empty list
    // still answers FAUX when the pattern has no engine.
    IRegExp* piRegExp = m_rclPath.piGetRegExp(pclItem);
    // A match anywhere in the string (XQuery's fn:matches; anchors ask for
    // the whole string). A pattern that did not compile, or a match the
    // engine gave up on, cannot answer: unknown, as a non-string item.
    return __eSurChaines(clListe, [piRegExp](const CJsonNodeBase* p) {
        if (!piRegExp) return -1;
        // The decoded text is a temporary that lives until the end of this statement, so its
        // pointer is valid for the call and must not be kept afterwards.
        const int n = piRegExp->vnCorrespond(sTexte(p).pszGet(), 0);
        // Brings the engine's result to the 1, 0, -1 convention of __eSurChaines: negative means
        // that no answer was reached.
        return n < 0 ? -1 : n ? 1 : 0;
    });
}

CJsonpathExecutor::EBOOL CJsonpathExecutor::__eExecuteStartsWithPredicate(const CJsonPathItem* pclItem,
                                                                          const CJsonNodeBase* pclNoeud) {
    if (!pclItem->m_arg1.pclItem || !pclItem->m_arg2.pclItem) return INCONNU;
    CJsonValueList clPrefixe;
    // The prefix is evaluated before the left side and must be exactly one string. An error, no
    // item, several items or another type makes the predicate unknown without looking at the left
    // side.
    if (bIsError(__eRecursiveExecute(pclItem->m_arg2.pclItem, pclNoeud, &clPrefixe)) || clPrefixe.nGetNombre() != 1 ||
        clPrefixe.pclGet(0)->m_eType != JSON_NODE_STRING)
        return INCONNU;
    // Decoded once and captured by reference below. That holds because __eSurChaines runs the
    // lambda before this method returns.
    const CXYString<wchar_t> sPrefixe = sTexte(clPrefixe.pclGet(0));
    const int nPrefixe = sPrefixe.nGetLength();
    CJsonValueList clListe;
    if (bIsError(__eRecursiveExecute(pclItem->m_arg1.pclItem, pclNoeud, &clListe))) return INCONNU;
    return __eSurChaines(clListe, [&sPrefixe, nPrefixe](const CJsonNodeBase* p) {
        const CXYString<wchar_t> s = sTexte(p);
        // The length test must come before memcmp, which would otherwise read past a shorter text.
        // The size is in bytes, hence the sizeof factor. An empty prefix matches every string.
        return nPrefixe == 0 || (s.nGetLength() >= nPrefixe &&
                                 std::memcmp(s.pszGet(), sPrefixe.pszGet(), nPrefixe * sizeof(wchar_t)) == 0)
                   ? 1
                   : 0;
    });
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecutePredicateValue(const CJsonPathItem* pclItem,
                                                                       const CJsonNodeBase* pclNoeud,
                                                                       CJsonValueList* pclListe) {
    // A predicate used as a value yields one item whatever its answer, even unknown, so existence
    // is known without evaluating it.
    if (!pclItem->m_pclSuivant && !pclListe) return RES_TROUVE;
    const EBOOL e = __eRecursiveExecuteBool(pclItem, pclNoeud);
    // Unknown becomes a JSON null, the other two answers a boolean. The node is scratch memory,
    // hence CLONE_SIMPLE when it goes on to the caller's list.
    CJsonNodeBase* pcl = e == INCONNU ? _pclNouveauScalaire(JSON_NODE_NULL) : _pclBooleen(e == VRAI);
    return __eRecursiveExecuteNext(pclItem, pcl, pclListe, CLONE_SIMPLE);
}

// ---- Arithmetic

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteUnaryArithmExpr(const CJsonPathItem* pclItem,
                                                                        const CJsonNodeBase* pclNoeud,
                                                                        CJsonValueList* pclListe) {
    if (!pclItem->m_arg1.pclItem) return RES_UNAIRE;
    CJsonValueList clOperande;
    ERESULT e = __eRecursiveExecuteAndUnwrap(pclItem->m_arg1.pclItem, pclNoeud, &clOperande);
    if (bIsError(e)) return e;
    // Existence mode applies only when nothing follows this item and no list is wanted. A
    // following step must see the computed value, so the calculation then runs even without a
    // list.
    const bool bExistence = !pclItem->m_pclSuivant && !pclListe;
    bool bTrouve = false;
    for (CJsonValueListIterator it = clOperande.IteratorBegin(); !it.bFin(); it.IteratorNext()) {
        const CJsonNodeBase* p = it.pclGet();
        if (!bNumerique(p)) {
            // For existence a non-number is passed over and the first number answers; when values
            // are wanted the same item ends the path with an error, even after earlier items have
            // been passed on.
            if (bExistence) continue;
            return RES_UNAIRE;
        }
        if (bExistence) return RES_TROUVE;
        // Unary plus passes the operand node itself on; only MINUS makes a new one.
        const CJsonNodeBase* pclResultat = p;
        if (pclItem->m_eType == CJsonPathItem::MINUS) {
            int64_t i;
            uint64_t u;
            if (bEntierSigne(p, i))
                pclResultat = _pclEntier64(static_cast<int64_t>(0 - static_cast<uint64_t>(i)));
            else if (bEntierNonSigne(p, u))
                pclResultat = _pclEntier64(static_cast<int64_t>(0 - u));
            else
                pclResultat = _pclReel(-static_cast<const CJsonNodeNumber*>(p)->m_v.d);
        }
        e = __eRecursiveExecuteNext(pclItem, pclResultat, pclListe, CLONE_SIMPLE);
        if (bIsError(e)) return e;
        if (e == RES_TROUVE) {
            bTrouve = true;
            // Without a list one successful continuation is enough; with a list every operand item
            // must be processed.
            if (!pclListe) return e;
        }
    }
    return bTrouve ? RES_TROUVE : RES_VIDE;
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteBinaryArithmExpr(const CJsonPathItem* pclItem,
                                                                         const CJsonNodeBase* pclNoeud,
                                                                         CJsonValueList* pclListe) {
    if (!pclItem->m_arg1.pclItem || !pclItem->m_arg2.pclItem) return RES_OPERANDE;
    CJsonValueList clGauche, clDroite;
    // An operand's own error is not passed through.
    if (__eRecursiveExecuteAndUnwrap(pclItem->m_arg1.pclItem, pclNoeud, &clGauche) != RES_TROUVE ||
        __eRecursiveExecuteAndUnwrap(pclItem->m_arg2.pclItem, pclNoeud, &clDroite) != RES_TROUVE ||
        clGauche.nGetNombre() != 1 || clDroite.nGetNombre() != 1 || !bNumerique(clGauche.pclGet(0)) ||
        !bNumerique(clDroite.pclGet(0)))
        return RES_OPERANDE;
    // The operands are checked before this shortcut, so a bad operand is reported in existence
    // mode too. The operator itself has not run, so RES_CALCUL arises only when a value is needed.
    if (!pclItem->m_pclSuivant && !pclListe) return RES_TROUVE;
    CAny a, b, r;
    static_cast<const CJsonNodeNumber*>(clGauche.pclGet(0))->getAny(a);
    static_cast<const CJsonNodeNumber*>(clDroite.pclGet(0))->getAny(b);
    int nStatut;
    // Every type other than the four named ones is computed as a modulo, so a new arithmetic
    // operator needs its own case here.
    switch (pclItem->m_eType) {
        case CJsonPathItem::ADD: nStatut = nAjoute(a, b, &r, 0); break;
        case CJsonPathItem::SUB: nStatut = nSoustrait(a, b, &r, 0); break;
        case CJsonPathItem::MUL: nStatut = nMultiplie(a, b, &r, 0); break;
        case CJsonPathItem::DIV: nStatut = nDivise(a, b, &r, 0); break;
        default: nStatut = nModulo(a, b, &r, 0); break;
    }
    if (nStatut > 99) return RES_CALCUL;
    // The result node belongs to this local storage and disappears with it. Its bytes, as many as
    // its own type needs, are therefore copied to the scratch allocator before it is passed on,
    // and the sibling link is cleared so that it stands alone.
    CJsonNodeStorage clStockage;
    clStockage.setAny(r);
    const CJsonNodeBase* pclValeur = clStockage.pclGetNoeud();
    const size_t nTaille = pclValeur->getStorageSize();
    auto* pcl = static_cast<CJsonNodeBase*>(m_clTemporaires.Allocate(nTaille));
    std::memcpy(static_cast<void*>(pcl), pclValeur, nTaille);
    pcl->m_pclSuivant = nullptr;
    // A decimal result keeps its text: copied where the caller's nodes live.
    auto* pclNombre = static_cast<CJsonNodeNumber*>(pcl);
    if ((pcl->m_eType == JSON_NODE_REAL && pclNombre->m_pszTexte) || pcl->m_eType == JSON_NODE_STRING) {
        // A reference to the pointer field inside the copied node, so that the assignment at the
        // end of the block redirects the node to its own text. A shallow clone copies only the
        // pointer, which is why the text must outlive the scratch blocks.
        const char*& pszTexte =
            pcl->m_eType == JSON_NODE_REAL ? pclNombre->m_pszTexte : static_cast<CJsonNodeString*>(pcl)->m_pszTexte;
        const int32_t n = pcl->m_eType == JSON_NODE_REAL ? pclNombre->m_nLongueur
                                                         : static_cast<CJsonNodeString*>(pcl)->m_nLongueur;
        // One byte more for the terminating zero; a negative length is treated as an empty text.
        char* psz = static_cast<char*>(m_rclNoeuds.Allocate(static_cast<unsigned long>(n > 0 ? n : 0) + 1));
        if (n > 0) std::memcpy(psz, pszTexte, static_cast<size_t>(n));
        psz[n > 0 ? n : 0] = 0;
        pszTexte = psz;
    }
    return __eRecursiveExecuteNext(pclItem, pcl, pclListe, CLONE_SIMPLE);
}

// ---- Methods

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteMethod(const CJsonPathItem* pclItem,
                                                               const CJsonNodeBase* pclNoeud,
                                                               CJsonValueList* pclListe) {
    // Cast before the type is known; each case tests the node's type before reading through this
    // pointer. pclResultat starts as the input node, so a case that has nothing to change passes
    // it on as it is.
    const auto* pclNombre = static_cast<const CJsonNodeNumber*>(pclNoeud);
    const CJsonNodeBase* pclResultat = pclNoeud;
    switch (pclItem->m_eType) {
        case CJsonPathItem::ABS: {
            if (!bNumerique(pclNoeud)) return RES_METHODE;
            int64_t i;
            if (bEntierSigne(pclNoeud, i) && i < 0) {
                CJsonNodeBase* pcl = _pclNouveauScalaire(JSON_NODE_UINT64);
                // The magnitude is stored unsigned because that of INT64_MIN, 9223372036854775808,
                // does not fit in int64_t. For -5, the cast gives 18446744073709551611 and 0 minus
                // that wraps to 5.
                static_cast<CJsonNodeNumber*>(pcl)->m_v.u64 = 0 - static_cast<uint64_t>(i);
                pclResultat = pcl;
            } else if (pclNoeud->m_eType == JSON_NODE_REAL && pclNombre->m_v.d < 0) {
                pclResultat = _pclReel(-pclNombre->m_v.d);
            }
            break;
        }
        case CJsonPathItem::CEILING: case CJsonPathItem::FLOOR:
            if (!bNumerique(pclNoeud)) return RES_METHODE;
            // Integers are already whole and pass unchanged. For -1.5, CEILING gives -1 and FLOOR
            // gives -2, still as JSON_NODE_REAL nodes.
            if (pclNoeud->m_eType == JSON_NODE_REAL)
                pclResultat = _pclReel(pclItem->m_eType == CJsonPathItem::CEILING ? std::ceil(pclNombre->m_v.d)
                                                                                  : std::floor(pclNombre->m_v.d));
            break;
        // Only strings are converted. A number passes through with its own node type, so an
        // integer stays an integer node.
        case CJsonPathItem::DOUBLE:
            if (pclNoeud->m_eType == JSON_NODE_STRING) {
                // The raw body, bounded by its length.
                const auto* pclChaine = static_cast<const CJsonNodeString*>(pclNoeud);
                // The copy supplies the terminating zero that strtod needs, as the node's text is
                // delimited by its length.
                const std::string s(pclChaine->m_pszTexte ? pclChaine->m_pszTexte : "",
                                    pclChaine->m_nLongueur > 0 ? static_cast<size_t>(pclChaine->m_nLongueur) : 0);
                // A text beyond the range of a double gives no number that
                // JSON can hold.
                const double d = zta::strtod(s.c_str(), nullptr);
                if (!std::isfinite(d)) return RES_METHODE;
                pclResultat = _pclReel(d);
            } else if (!bNumerique(pclNoeud)) {
                return RES_METHODE;
            }
            break;
        case CJsonPathItem::SIZE:
            if (pclNoeud->m_eType == JSON_NODE_ARRAY)
                pclResultat = _pclEntier64(static_cast<const CJsonNodeArray*>(pclNoeud)->m_nNombre);
            else if (m_bIgnoreStructuralErrors)
                pclResultat = _pclEntier64(1);  // lax: a single value counts as an array of one
            else
                return RES_TABLEAU;
            break;
        case CJsonPathItem::TYPE: {
            const char* psz;
            switch (pclNoeud->m_eType) {
                case JSON_NODE_OBJECT: psz = "object"; break;
                case JSON_NODE_ARRAY: psz = "array"; break;
                case JSON_NODE_NULL: psz = "null"; break;
                case JSON_NODE_STRING: psz = "string"; break;
                case JSON_NODE_BOOLEAN: psz = "boolean"; break;
                case JSON_NODE_DATETIME: psz = "timestamp without time zone"; break;
                // All integer widths and reals share the one name "number".
                default: psz = bNumerique(pclNoeud) ? "number" : "unknown"; break;
            }
            pclResultat = _pclChaine(psz);
            break;
        }
        default: return RES_VIDE;
    }
    return __eRecursiveExecuteNext(pclItem, pclResultat, pclListe, CLONE_SIMPLE);
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteDateTime(const CJsonPathItem* pclItem,
                                                                 const CJsonNodeBase* pclNoeud,
                                                                 CJsonValueList* pclListe) {
    const CJsonPathItem* pclModele = pclItem->m_arg1.pclItem;
    CDateTime dt;
    dt.InitDate();
    if (pclNoeud->m_eType == JSON_NODE_STRING) {
        // Must stay alive while pszTexte is used, since that pointer leads into its buffer.
        const CXYString<wchar_t> s = sTexte(pclNoeud);
        const wchar_t* pszTexte = s.pszGet();
        if (pclModele) {
            const char* pszModele =
                pclModele->m_eType == CJsonPathItem::STRING && pclModele->m_arg1.pszTexte ? pclModele->m_arg1.pszTexte : "";
            // The wide length is asked for first, and one more element is added for the
            // terminator.
            std::vector<wchar_t> sModele(static_cast<size_t>(UTF8ToWideLen(pszModele)) + 1);
            UTF8ToWide(sModele.data(), sModele.size(), pszModele);
            if (!m_rclQuery.bParseDate(sModele.data(), pszTexte, dt)) return RES_DATETIME;
        } else {
            // Without a template the formats are tried in this order and the first that fits wins.
            // Changing the order could change how a text that fits several is read.
            static const wchar_t* const tabFormats[] = {L"yyyy-mm-dd HH24:MI:SS", L"yyyy-mm-dd", L"HH24:MI:SS"};
            bool bLu = false;
            for (const wchar_t* pszFormat : tabFormats)
                if ((bLu = m_rclQuery.bParseDate(pszFormat, pszTexte, dt))) break;
            if (!bLu) return RES_DATETIME;
        }
    } else if (bNumerique(pclNoeud) && !pclModele) {
        int64_t n = 0;
        uint64_t u;
        // The body is empty because the test itself has already stored the value in n.
        if (bEntierSigne(pclNoeud, n)) {
        } else if (bEntierNonSigne(pclNoeud, u)) {
            // Values above INT64_MAX are clamped: 9223372036854775808 becomes 9223372036854775807
            // rather than turning negative in the cast.
            n = u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
        } else {
            const double d = static_cast<const CJsonNodeNumber*>(pclNoeud)->m_v.d;
            // NaN fails both range comparisons below and would reach the integer cast, which is
            // undefined for it.
            if (std::isnan(d)) return RES_DATETIME;
            // The bounds lie just inside the int64_t limits of about 9.223e18, so whatever reaches
            // the cast fits. The cast drops the fraction: 1.9 becomes 1.
            n = d >= 9.2e18 ? INT64_MAX : d <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(d);
        }
        dt.InitDateFromTime_t(n);
    } else {
        return RES_DATETIME;
    }
    // Placed after the parsing so that an unreadable value is still an error when only existence
    // is asked.
    if (!pclItem->m_pclSuivant && !pclListe) return RES_TROUVE;
    CJsonNodeBase* pcl = _pclNouveauScalaire(JSON_NODE_DATETIME);
    // Stored right behind the node base, the place from which nDateTime and clDateTime read it
    // back.
    std::memcpy(reinterpret_cast<char*>(pcl) + sizeof(CJsonNodeBase), &dt, sizeof dt);
    return __eRecursiveExecuteNext(pclItem, pcl, pclListe, CLONE_SIMPLE);
}

// Numbers objects from 1 in the order in which keyvalue() first meets them. The key is the node's
// address, so the same node keeps its id for the life of the executor, and two equal objects at
// different addresses get different ids.
uint32_t CJsonpathExecutor::__GetObjectId(const CJsonNodeObject* pclObjet) {
    if (void** pp = m_clIdsObjets.pGetElement(pclObjet))
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(*pp));
    const uint32_t nId = m_nProchainId++;
    if (!m_clIdsObjets.bAddElement(pclObjet, reinterpret_cast<void*>(static_cast<uintptr_t>(nId))))
        throw std::bad_alloc();
    return nId;
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteKeyValue(const CJsonPathItem* pclItem,
                                                                 const CJsonNodeBase* pclNoeud,
                                                                 CJsonValueList* pclListe) {
    // Refused in lax mode as well: there is no test of the mode here.
    if (pclNoeud->m_eType != JSON_NODE_OBJECT) return RES_OBJET;
    const auto* pclObjet = static_cast<const CJsonNodeObject*>(pclNoeud);
    // Fetched once, so all the triples of one object carry the same id and can be grouped by it.
    const uint32_t nId = __GetObjectId(pclObjet);
    ERESULT e = RES_VIDE;
    // The children are chained through their value nodes, and pclDe goes from a value back to the
    // member that carries its key. An empty object skips the loop and gives RES_VIDE.
    for (const CJsonNodeBase* p = pclObjet->m_pclPremier; p; p = p->m_pclSuivant) {
        const CJsonNodeMember* pclMembre = CJsonNodeMember::pclDe(p);
        // { "key": <key>, "value": <value>, "id": <id> }, made where the
        // caller's nodes live.
        CJsonNodeNumber clId{};
        clId.m_eType = JSON_NODE_UINT32;
        clId.m_v.u32 = nId;
        CJsonNodeString clCle{};
        clCle.m_eType = JSON_NODE_STRING;
        // The member's key goes into the string node without escaping, as both hold a raw JSON
        // body.
        clCle.m_pszTexte = pclMembre->m_pszCle;
        clCle.m_nLongueur = pclMembre->m_nCle;
        // Built from the last member to the first, because each call takes the member that follows
        // it. For {"a": 1}, as the first object met, the result is {"key": "a", "value": 1, "id":
        // 1}.
        CJsonNodeMember* pclMembreId = JsonCreateMember("id", 2, &clId, nullptr, m_rclNoeuds);
        CJsonNodeMember* pclMembreValeur = JsonCreateMember("value", 5, p, pclMembreId, m_rclNoeuds);
        CJsonNodeMember* pclMembreCle = JsonCreateMember("key", 3, &clCle, pclMembreValeur, m_rclNoeuds);
        auto* pclKV = static_cast<CJsonNodeObject*>(m_rclNoeuds.Allocate(sizeof(CJsonNodeObject)));
        pclKV->m_eType = JSON_NODE_OBJECT;
        pclKV->m_pclSuivant = nullptr;
        // The object points to the value node of its first member, not to the member itself,
        // matching the way the loop above walks the children.
        pclKV->m_pclPremier = pclMembreCle->pclValeur();
        e = __eRecursiveExecuteNext(pclItem, pclKV, pclListe, CLONE_PROFOND);
        if (bIsError(e)) return e;
        // Without a list the first pair that satisfies the rest of the path is enough.
        if (e == RES_TROUVE && !pclListe) return e;
    }
    return e;
}

// ---- Constructors

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteArrayConstructor(const CJsonPathItem* pclItem,
                                                                         const CJsonNodeBase* pclNoeud,
                                                                         CJsonValueList* pclListe) {
    // All the items of the inner expression go into a single array. Over {"a": [1, 2]}, [$.a[*]]
    // gives one item, [1, 2]. No expression, or one that yields nothing, gives an empty array,
    // since RES_VIDE is not an error.
    CJsonValueList clElements;
    if (pclItem->m_arg1.pclItem) {
        const ERESULT e = __eRecursiveExecute(pclItem->m_arg1.pclItem, pclNoeud, &clElements);
        if (bIsError(e)) return e;
    }
    // Passed on with CLONE_AUCUN, since the array is already built in the caller's allocator.
    return __eRecursiveExecuteNext(pclItem, __wrapInArray(clElements), pclListe, CLONE_AUCUN);
}

CJsonpathExecutor::ERESULT CJsonpathExecutor::__eExecuteObjectConstructor(const CJsonPathItem* pclItem,
                                                                          const CJsonNodeBase* pclNoeud,
                                                                          CJsonValueList* pclListe) {
    CJsonNodeMember* pclTete = nullptr;
    // For this item m_arg1 holds the number of fields and m_arg2 the table of field items. With 0
    // the loop is skipped and the result is an empty object.
    const int32_t n = pclItem->m_arg1.nNombre32;
    for (int32_t i = 0; i < n; ++i) {
        const CJsonPathItem* pclChamp = pclItem->m_arg2.ppclTableau[i];
        if (!pclChamp || pclChamp->m_eType != CJsonPathItem::OBJECTFIELD || !pclChamp->m_arg2.pclItem)
            return RES_OPERANDE;
        CJsonValueList clValeur;
        const ERESULT e = __eRecursiveExecute(pclChamp->m_arg2.pclItem, pclNoeud, &clValeur);
        // A field needs exactly one item: none or several are refused, and an error of the value
        // expression is replaced by RES_OPERANDE. An array that arrives as one item is accepted as
        // the value.
        if (bIsError(e) || clValeur.nGetNombre() != 1) return RES_OPERANDE;
        // Each member goes in front of the previous ones: the object lists
        // its fields from the last to the first. The key is kept as a raw
        // JSON body, like the keys read from text.
        int32_t nCle = 0;
        const char* pszCle = _pszCorpsJson(pclChamp->m_arg1.pszTexte, nCle);
        // For {"a": 1, "b": 2} the chain is a after the first turn and b, a after the second.
        pclTete = JsonCreateMember(pszCle, nCle, clValeur.pclGet(0), pclTete, m_rclNoeuds);
    }
    auto* pclObjet = static_cast<CJsonNodeObject*>(m_rclNoeuds.Allocate(sizeof(CJsonNodeObject)));
    pclObjet->m_eType = JSON_NODE_OBJECT;
    pclObjet->m_pclSuivant = nullptr;
    // The children start at the value node of the head member, as in __eExecuteKeyValue. With no
    // field the pointer is null, which is how an empty object ends a walk at once.
    pclObjet->m_pclPremier = pclTete ? pclTete->pclValeur() : nullptr;
    return __eRecursiveExecuteNext(pclItem, pclObjet, pclListe, CLONE_AUCUN);
}
