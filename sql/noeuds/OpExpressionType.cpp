// Typing and checking of the base expression node: the result item type,
// the language type, the dynamic-type test, the storage size, the integer
// and decimal digits, the check with its errors and warnings, the HAVING
// check and the argument helpers of the function nodes.
#include <cwchar>
#include <cstdlib>

#include "base/component/KVExtern.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/noeuds/detail/BornesGenres.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"
#include "sql/types/MapTypeRubrique.h"
#include "base/abi/INQUtil.h"

using noeuds_detail::bEntre;

namespace {

// Kinds whose language type is an ANSI string whatever their operands.
bool bGenreChaineANSI(int e) {
    return bEntre(e, 42, 46) || bEntre(e, 50, 57) || bEntre(e, 75, 96) || e == 108 || bEntre(e, 118, 130) ||
           bEntre(e, 143, 148);
}

// Kinds whose result is a boolean.
bool bGenreBooleen(int e) {
    return bEntre(e, 9, 14) || e == 19 || bEntre(e, 21, 26) || e == 32 || e == 33 || e == 133;
}

// Leading tabs and spaces skipped; null when nothing remains.
const wchar_t* pszApresBlancs(const wchar_t* psz) {
    // The result points into the caller's buffer, so it lives no longer than that string. "  12"
    // gives "12", while "" and "   " give null, which lets the callers refuse an empty constant
    // with one test.
    if (!psz) return nullptr;
    while (*psz == L' ' || *psz == L'\t') ++psz;
    return *psz ? psz : nullptr;
}

// The type of arithmetic between t1 and t2 (fnOperation), where an untyped
// NULL side (bNul1, bNul2) takes the other side's type, as SQL types a
// NULL by its context: the operation's type over that type on both sides,
// else that type itself, the result being NULL whatever it is.
template <class T, class F>
T TypeArithmetique(T t1, T t2, bool bNul1, bool bNul2, F fnOperation) {
    // With no NULL side, or with two, neither side has a type to lend and the operation gets the
    // types as they are.
    if (bNul1 == bNul2) return fnOperation(t1, t2);
    const T t = bNul1 ? t2 : t1;
    // The side that is not NULL may itself have no type, as with a dynamic column. Zero is then
    // returned without calling fnOperation, so the fallback types that __eGetTypeNQOperation gives
    // to dynamic operands are not reached for NULL + such a column.
    if (!t) return t;
    const T r = fnOperation(t, t);
    return r ? r : t;
}

}  // namespace

// The test on eGetTypeNQ comes first and the recursion relies on it: a node that found a type is
// never reported here, even when a NULL lies below it. The call may also store the type in the
// node, as eGetTypeNQ does.
bool bNullSansType(COpExpression* pcl) {
    if (!pcl || pcl->eGetTypeNQ() != NQTYPE_AUCUN) return false;
    switch (static_cast<int>(pcl->eGetOp())) {
        case OPLIT: {
            const CAny* pclValeur = pcl->vpclValeurFixe();
            return pclValeur && pclValeur->bIsNull();
        }
        case OPPLUS: case OPMOINS: case OPMULTIPLIE: case OPDIVISE:
            // One NULL side is enough, because the whole is already known to have no type. NULL +
            // an I4 column took the type I4 and stopped at the first test; NULL + NULL, or NULL *
            // a dynamic column, gets this far and is NULL on every row.
            return bNullSansType(pcl->pclGetOperande1()) || bNullSansType(pcl->pclGetOperande2());
        case OPPLUSUNAIRE: case OPMOINSUNAIRE: return bNullSansType(pcl->pclGetOperande1());
        default: return false;
    }
}

// Finds the type by running the virtual machine's own type function on two blank values, so that
// the check agrees with it. Zero stands for every failure: another operator, a function pointer
// not set, a side without a type, or a non-zero code from the function.
uint16_t wTypeOperationVM(int eOp, uint16_t a, uint16_t b) {
    PFN_OpArithmetique pfn = eOp == OPPLUS        ? gpfnGetTypeAjouteEx
                             : eOp == OPMOINS     ? gpfnGetTypeSoustraitEx
                             : eOp == OPMULTIPLIE ? gpfnGetTypeMultiplieEx
                             : eOp == OPDIVISE    ? gpfnGetTypeDiviseEx
                                                  : nullptr;
    if (!pfn || !a || !b) return 0;
    // The type functions only look at the types: blank values of each.
    CAny clA, clB;
    clA.__SetType(a);
    clB.__SetType(b);
    const void* pA = nullptr;
    const void* pB = nullptr;
    clA.nGetAdr(const_cast<void**>(&pA));
    clB.nGetAdr(const_cast<void**>(&pB));
    unsigned char abyResultat[CAny::TAILLE_VALEUR] = {};
    uint16_t w = 0;
    // The types go in as single bytes and only the low byte of the answer is kept. The result
    // buffer has to be supplied but is not read afterwards.
    if (pfn(pA, static_cast<uint8_t>(a), pB, static_cast<uint8_t>(b), abyResultat, &w, 0, nullptr) != 0) return 0;
    return static_cast<uint16_t>(w & 0xFF);
}

eNQTYPES eTypeNQDepuisKL(uint16_t wKL) {
    return wKL ? CGetType::klGetNQTypeFromKLType(wKL) : NQTYPE_AUCUN;
}

// ---- Result item type ----

eNQTYPES COpExpression::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                   IDataAccessSqlOp* piAcces) {
    // The first type found is kept in the node, and later calls return it whatever their
    // arguments. Code that changes an operand after that must also reset m_eTypeNQ, or the old
    // type stays. NQTYPE_AUCUN does not count as found, so an untyped node is worked out again at
    // each call.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    auto Type = [&](COpExpression* pcl) {
        return pcl ? pcl->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
    };
    eNQTYPES e = NQTYPE_AUCUN;
    if (!m_pclOperande1 && !m_pclOperande2) {
        // Among nodes without operands only the user name kinds have a type at this level;
        // vwGetKLType gives the same range a wide string.
        e = bEntre(m_eOp, OPSYSTEM_USER, OPCURRENT_USER) ? NQTYPE_MEMO_UNICODE : NQTYPE_AUCUN;
    } else {
        bool bIdentifiant = false;
        switch (static_cast<int>(m_eOp)) {
            case OPPLUS: case OPMOINS: case OPMULTIPLIE: case OPDIVISE: {
                const eNQTYPES t1 = Type(m_pclOperande1);
                const eNQTYPES t2 = Type(m_pclOperande2);
                // The NULL test is asked only of a side without a type. For NULL + I4, t1 is none
                // and bNul1 true, so the operation is typed as I4 + I4.
                const bool bNul1 = !t1 && bNullSansType(m_pclOperande1);
                const bool bNul2 = !t2 && bNullSansType(m_pclOperande2);
                e = TypeArithmetique(t1, t2, bNul1, bNul2,
                                     [this](eNQTYPES a, eNQTYPES b) { return __eGetTypeNQOperation(a, b); });
                // A type taken from an automatic identifier is a plain integer.
                bIdentifiant = bNul1 != bNul2;
                break;
            }
            case OPPLUSUNAIRE: case OPMOINSUNAIRE: case OPNULLIF:
                e = Type(m_pclOperande1);
                bIdentifiant = true;
                break;
            case OPNVL: case OPISNULL: case OPIFNULL:
                e = Type(m_pclOperande1);
                // The second operand counts only when the first has no type: with NULL first and a
                // text column second the result is text, but with an I4 column first it stays I4
                // whatever follows.
                if (e == NQTYPE_AUCUN) e = Type(m_pclOperande2);
                bIdentifiant = true;
                break;
            default:
                e = bGenreBooleen(m_eOp) ? NQTYPE_BOOLEEN : NQTYPE_AUCUN;
                break;
        }
        // An automatic identifier gives a plain integer once computed on.
        if (bIdentifiant) {
            if (e == NQTYPE_IDAUTO8) e = NQTYPE_I8;
            if (e == NQTYPE_IDAUTO4) e = NQTYPE_I4;
        }
    }
    m_eTypeNQ = e;
    return e;
}

// Types one operator from the item types of its two sides. Either may be NQTYPE_AUCUN, which
// becomes language type 0 and makes wTypeOperationVM answer 0, so a half-known pair is settled
// only by the concatenation rules or by the dynamic fallback at the end.
eNQTYPES COpExpression::__eGetTypeNQOperation(eNQTYPES a, eNQTYPES b) const {
    const uint16_t ka = a ? CGetType::wGetKLTypeFromNQType(a) : 0;
    const uint16_t kb = b ? CGetType::wGetKLTypeFromNQType(b) : 0;
    uint16_t wKL = 0;
    switch (static_cast<int>(m_eOp)) {
        case OPMOINS: wKL = wTypeOperationVM(OPMOINS, ka, kb); break;
        case OPPLUS:
            // Large objects and texts concatenate; dates and times as texts.
            if (a == NQTYPE_MEMO_BINAIRE || b == NQTYPE_MEMO_BINAIRE) return NQTYPE_MEMO_BINAIRE;
            // The order of these tests ranks the types: binary memo, then Unicode memo, then text
            // memo, then dates and times. A text memo + a Unicode memo is a Unicode memo, and a
            // memo + a date stays a memo because the date test comes later. One matching side is
            // enough, even if the other has no type.
            if (a == NQTYPE_MEMO_UNICODE || b == NQTYPE_MEMO_UNICODE) return NQTYPE_MEMO_UNICODE;
            if (a == NQTYPE_MEMO_TEXTE || b == NQTYPE_MEMO_TEXTE) return NQTYPE_MEMO_TEXTE;
            if (a == NQTYPE_DATE6 || a == NQTYPE_HEURE || a == NQTYPE_DATE || b == NQTYPE_DATE6 ||
                b == NQTYPE_HEURE || b == NQTYPE_DATE)
                return NQTYPE_TEXTE;
            wKL = wTypeOperationVM(OPPLUS, ka, kb);
            break;
        case OPMULTIPLIE: wKL = wTypeOperationVM(OPMULTIPLIE, ka, kb); break;
        case OPDIVISE: wKL = wTypeOperationVM(OPDIVISE, ka, kb); break;
        default: return NQTYPE_AUCUN;
    }
    const eNQTYPES e = eTypeNQDepuisKL(wKL);
    // With a dynamic operand the real type is known only at run time, so a wide enough type is
    // assumed: dynamic + I4 is text, since + may concatenate, and dynamic * I4 is monetary.
    // Without this, bVerifie would see an untyped operation; NQTYPE_AUCUN is left for pairs that
    // really have no type.
    if (e == NQTYPE_AUCUN && vbTypeDynamique()) return m_eOp == OPPLUS ? NQTYPE_TEXTE : NQTYPE_MONETAIRE;
    return e;
}

// ---- Language type ----

uint16_t COpExpression::vwGetKLType(CCorrecteurSql* pclCorrecteur) {
    const int e = m_eOp;
    // Tested before the operands are looked at, so these kinds are strings with or without
    // operands.
    if (bGenreChaineANSI(e)) return ANYTYPE_KLDSTRA;
    if (!m_pclOperande1 && !m_pclOperande2) {
        if (e == 31) return ANYTYPE_KLI4;
        if (bEntre(e, OPSYSTEM_USER, OPCURRENT_USER)) return ANYTYPE_KLDSTRW;
        return ANYTYPE_KLCONVOYEUR;
    }
    auto KL = [&](COpExpression* pcl) -> uint16_t { return pcl ? pcl->vwGetKLType(pclCorrecteur) : 0; };
    switch (e) {
        case OPPLUS: case OPMOINS: case OPMULTIPLIE: case OPDIVISE: {
            const uint16_t w1 = KL(m_pclOperande1);
            const uint16_t w2 = KL(m_pclOperande2);
            // Works from the operands' language types and not from the node's item type: the memo
            // and date rules of __eGetTypeNQOperation and its dynamic fallback do not apply here.
            // Nothing is stored, so each call walks the operands again.
            return TypeArithmetique(w1, w2, !w1 && bNullSansType(m_pclOperande1), !w2 && bNullSansType(m_pclOperande2),
                                    [e](uint16_t a, uint16_t b) { return wTypeOperationVM(e, a, b); });
        }
        case OPMOINSUNAIRE: {
            const uint16_t w = KL(m_pclOperande1);
            // The sign is typed as a subtraction of the operand's type from itself, so a type that
            // cannot be subtracted gives 0. Unary plus, below, hands on the operand's type
            // unchanged.
            return wTypeOperationVM(OPMOINS, w, w);
        }
        case OPPLUSUNAIRE: case OPNVL: case OPISNULL: case OPIFNULL: case 28: case 29: case 30: case OPNULLIF:
            return KL(m_pclOperande1);
        case 27: case 137: case 138: case 139: case 140: case 141: case 142: return ANYTYPE_KLR8;
        case 31: return ANYTYPE_KLI4;
        case 136: {
            const uint16_t w = KL(m_pclOperande1);
            // The result is wide only for the two wide string types; any other operand, even one
            // of type 0, gives an ANSI string.
            return (w == ANYTYPE_KLPSTRW || w == ANYTYPE_KLDSTRW) ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;
        }
        case 185: case 187: return ANYTYPE_KLDSTRA;
        default: break;
    }
    if (bGenreBooleen(e) || e == 156) return ANYTYPE_KLBOOL;
    return ANYTYPE_KLCONVOYEUR;
}

// Arithmetic is dynamic as soon as one side is, while the kinds that hand on their first operand's
// type look at that operand alone. Other kinds answer false even over a dynamic operand. As a node
// without operands also answers false here, a true answer can come only from an operand that has
// its own version of this test.
bool COpExpression::vbTypeDynamique() const {
    if (!m_pclOperande1 && !m_pclOperande2) return false;
    switch (static_cast<int>(m_eOp)) {
        case OPPLUS: case OPMOINS: case OPMULTIPLIE: case OPDIVISE:
            return (m_pclOperande1 && m_pclOperande1->vbTypeDynamique()) ||
                   (m_pclOperande2 && m_pclOperande2->vbTypeDynamique());
        case OPPLUSUNAIRE: case OPMOINSUNAIRE: case OPNVL: case OPISNULL: case OPIFNULL: case 28: case 29: case 30:
        case OPNULLIF:
            return m_pclOperande1 && m_pclOperande1->vbTypeDynamique();
        default: return false;
    }
}

// ---- Sizes and digits ----

int COpExpression::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                      IDataAccessSqlOp* piAcces, int bAvecTerminateur) const {
    // The stored type is read, not computed, since the method is const: eGetTypeNQ must have run
    // on this node and on its operands before, or the size comes out as 0.
    const eNQTYPES t = m_eTypeNQ;
    if (t == NQTYPE_AUCUN) return 0;
    const bool bTexteMinMax = t == NQTYPE_TEXTE || t == NQTYPE_MEMO_TEXTE || t == NQTYPE_DATE6 ||
                              t == NQTYPE_HEURE || t == NQTYPE_DATE || t == NQTYPE_VALEUR_260;
    // These kinds return a value of their first operand, so its size is theirs. It is asked with
    // its terminator whatever bAvecTerminateur says.
    if (((m_eOp == 29 || m_eOp == 30) && bTexteMinMax) || m_eOp == OPNULLIF)
        return m_pclOperande1 ? m_pclOperande1->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 1) : 0;
    int64_t u = 0;
    if (t == NQTYPE_BINAIRE || t == NQTYPE_TEXTE_UNICODE || t == NQTYPE_TEXTE) {
        unsigned n = 0;
        while (COpExpression* pcl = pclOperandeSuivant(n)) {
            if (m_eOp == OPPLUS) {
                // A concatenation adds the sizes without terminators, each one first converted to
                // the result's type, and one terminator is added at the end. Two 8-bit texts of 10
                // and 20 bytes give 30, or 31 with the terminator. A negative size counts as 0 so
                // that the unsigned cast does not turn it into a huge one.
                const int nTaille = pcl->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 0);
                u += nGetSizeAfterConversion(t, pcl->eGetTypeNQ(), nTaille > 0 ? static_cast<unsigned>(nTaille) : 0,
                                             0);
            } else {
                u += pcl->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 1);
            }
        }
    }
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    // Without the utility object only the type's default size is available, and the sum made above
    // is dropped, for texts as well.
    if (!piUtil) return nNQTypeToSize(t);
    if (t == NQTYPE_TEXTE) return static_cast<int>(bAvecTerminateur ? u + 1 : u);
    // A wide terminator takes two bytes, against one for 8-bit text.
    if (t == NQTYPE_TEXTE_UNICODE) return static_cast<int>(bAvecTerminateur ? u + 2 : u);
    return static_cast<int>(piUtil->vnGetTaillePhysique(t, static_cast<uint32_t>(u), 38));
}

void COpExpression::_GetIntegerAndDecimalPart(eNQTYPES e, int* pnEntiere, int* pnDecimale) {
    // These defaults serve every type not listed below, floating types included. The integer
    // widths hold the longest value of each size: 255 has 3 digits, 65535 has 5, 4294967295 has 10
    // and 18446744073709551615 has 20.
    int n = 32, d = 6;
    switch (e) {
        case NQTYPE_I2: case NQTYPE_UI2: n = 5, d = 0; break;
        case NQTYPE_I1: case NQTYPE_UI1: n = 3, d = 0; break;
        case NQTYPE_I4: case NQTYPE_UI4: case NQTYPE_IDAUTO4: n = 10, d = 0; break;
        case NQTYPE_MONETAIRE: n = 23, d = 6; break;
        case NQTYPE_IDAUTO8: case NQTYPE_I8: case NQTYPE_UI8: n = 20, d = 0; break;
        default: break;
    }
    *pnEntiere = n;
    *pnDecimale = d;
}

void COpExpression::InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                    IDataAccessSqlOp* piAcces) {
    const eNQTYPES t = eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
    // Only the numeric type takes its digits from the operands; for any other type the table is
    // enough and the operands' digits are not set by this call.
    if (t != NQTYPE_NUMERIQUE) {
        _GetIntegerAndDecimalPart(t, &m_nPartieEntiere, &m_nPartieDecimale);
        return;
    }
    int e = 0, d = 0;
    if (m_pclOperande1) {
        m_pclOperande1->InitializeIntegerAndDecimalPart(pclCorrecteur, piRequete, piAcces);
        e = m_pclOperande1->m_nPartieEntiere;
        d = m_pclOperande1->m_nPartieDecimale;
    }
    // NULLIF returns its first operand or NULL, so the second one's digits cannot appear in the
    // result. Otherwise the larger count of each part is kept: 10 and 2 with 8 and 4 gives 10 and
    // 4.
    if (m_pclOperande2 && m_eOp != OPNULLIF) {
        m_pclOperande2->InitializeIntegerAndDecimalPart(pclCorrecteur, piRequete, piAcces);
        if (m_pclOperande2->m_nPartieEntiere > e) e = m_pclOperande2->m_nPartieEntiere;
        if (m_pclOperande2->m_nPartieDecimale > d) d = m_pclOperande2->m_nPartieDecimale;
    }
    // The total is held to 38 digits and the decimals give way first: 30 and 12 becomes 30 and 8.
    // Kinds 27 and 28 then fill the 38 digits, one with decimals and the other with integer
    // digits: from 10 and 2, kind 27 gives 10 and 28, kind 28 gives 36 and 2.
    if (e + d > 38) d = 38 - e;
    if (m_eOp == 27) d = 38 - e;
    if (m_eOp == 28) e = 38 - d;
    m_nPartieEntiere = e;
    m_nPartieDecimale = d;
}

// ---- Check ----

bool COpExpression::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // The order matters. The first operand's check leaves its type in the corrector, the second
    // operand is checked against it, and only then are literals cast and the node's own type
    // tested, since both steps need checked operands. The first failure stops the check.
    ICommandeForOp* piRequete = pclGetRequete();
    const bool bComparaison = bEntre(m_eOp, OPEGAL, OPBETWEEN);
    // A signed literal written to an item (-3.75) is checked as the literal
    // is: its value takes the item's type before the sign applies.
    const bool bSigneEcrit = (m_eOp == OPMOINSUNAIRE || m_eOp == OPPLUSUNAIRE) &&
                             pclCorrecteur->bFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE);
    // For a signed literal being written, the corrector still holds the target item's type.
    // Clearing it here would leave the literal below the sign nothing to take its type from.
    if (!bComparaison && !bSigneEcrit) pclCorrecteur->RAZInfoDerniereColonne();
    if (m_pclOperande1) {
        m_pclOperande1->m_nFlagsA &= static_cast<uint8_t>(~FLAGA_CAST_RESULTAT);
        if (!m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
        // A column's check left its type with its enumeration and
        // combination; any other operand gives its type alone.
        const eNQTYPES t1 = m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
        // When the types already agree nothing is set, because the call would replace the column's
        // enumeration and combination with null, and a literal on the other side could no longer
        // be matched to them.
        if (pclCorrecteur->eGetTypeDerniereColonne() != t1) pclCorrecteur->SetInfoDerniereColonne(t1, nullptr, nullptr);
        // The other side of a comparison is checked against this one's type.
        if (!bComparaison || m_pclOperande1->vbTypeDynamique()) pclCorrecteur->RAZInfoDerniereColonne();
    }
    if (m_pclOperande2) {
        m_pclOperande2->m_nFlagsA &= static_cast<uint8_t>(~FLAGA_CAST_RESULTAT);
        if (!m_pclOperande2->bVerifie(pclCorrecteur, nMode)) return false;
    }
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    if (m_eOp == OPNULLIF && m_pclOperande1 && m_pclOperande1->m_eOp == OPLIT) {
        CAny* pclValeur = m_pclOperande1->pclGetValeur();
        // NULLIF takes its type from its first operand, and a literal that is missing, NULL or
        // empty of type has none to give.
        if (!pclValeur || pclValeur->bIsNull() || pclValeur->nGetTypeCode() == ANYTYPE_VIDE) {
            if (pclErreurs) pclErreurs->bLeveErreur(90, m_pclOperande1->clGetPosition().stGetPosition());
            return false;
        }
    }
    if (!__bVerifieCast(pclCorrecteur)) return false;
    const bool bSansVerifType = m_eOp == 134 || m_eOp == 170 || bEntre(m_eOp, 59, 74) || bEntre(m_eOp, 110, 116);
    // An untyped operation is an error only if nothing explains it: no dynamic operand, no untyped
    // NULL, and no server that will run the request itself. With FLAG_EXECUTION_CLIENT the
    // operation is tested even for a server request.
    if (!bSansVerifType && (m_eOp == OPPLUS || m_eOp == OPMOINS || m_eOp == OPMULTIPLIE || m_eOp == OPDIVISE) &&
        eGetTypeNQ(pclCorrecteur, piRequete, nullptr) == NQTYPE_AUCUN && !vbTypeDynamique() && !bNullSansType(this) &&
        (!piRequete || !piRequete->vbExecuteOnNexquilServer() ||
         (pclCorrecteur->nGetFlags() & CCorrecteurSql::FLAG_EXECUTION_CLIENT))) {
        const eNQTYPES t1 = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ() : NQTYPE_AUCUN;
        const eNQTYPES t2 = m_pclOperande2 ? m_pclOperande2->eGetTypeNQ() : NQTYPE_AUCUN;
        const CTString s1 = TYPERUB_csGetNomTypeFromNQType(t1);
        const CTString s2 = TYPERUB_csGetNomTypeFromNQType(t2);
        // The error object is optional: without it no message is raised, but the check still
        // fails.
        if (pclErreurs)
            pclErreurs->bLeveErreur(55, m_clTokenExpression.stGetPosition(), s_pszGetOperateur(m_eOp), s1.pszGet(),
                                    s2.pszGet());
        return false;
    }
    // Warnings come last, on a node that has passed every test, and do not change the result.
    if (pclErreurs && pclErreurs->bTraiteWarning()) __CheckWarning(pclCorrecteur);
    return true;
}

bool COpExpression::__bVerifieCast(CCorrecteurSql* pclCorrecteur) {
    if (!bEntre(m_eOp, OPEGAL, OPBETWEEN) || !m_pclOperande1 || !m_pclOperande2) return true;
    return _s_bVerifieCastComp(m_pclOperande1, m_pclOperande2, m_eOp, pclGetRequete(), pclCorrecteur);
}

bool COpExpression::_s_bVerifieCastComp(COpExpression* a, COpExpression* b, eOPEXPRESSION eOp,
                                        ICommandeForOp* piRequete, CCorrecteurSql* pclCorrecteur) {
    // The right side is tried first, so between two literals the right one is converted and the
    // left one gives the type. With no literal on either side there is nothing to convert and the
    // comparison is accepted.
    COpExpression* pclLitteral = b;
    COpExpression* pclAutre = a;
    if (b->m_eOp != OPLIT) {
        if (a->m_eOp != OPLIT) return true;
        pclLitteral = a;
        pclAutre = b;
    }
    auto* pclLit = static_cast<COpLitteral*>(pclLitteral);
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    const eNQTYPES eAutre = pclAutre->eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
    // The mark is set on both sides, and only when the other side is a column and the request is
    // not being rewritten. The literal's cast is tried with or without it.
    const bool bMarque = pclAutre->m_eOp == OPCOL && !(pclCorrecteur->nGetFlags() & CCorrecteurSql::FLAG_REECRITURE);
    switch (eAutre) {
        case NQTYPE_ENUMERATION:
            if (bMarque) {
                pclAutre->m_nFlagsA |= FLAGA_LITTERAL_ENUMERE;
                pclLit->m_nFlagsA |= FLAGA_LITTERAL_ENUMERE;
            }
            return pclLit->bCastToEnumeration(pclErreurs, pclAutre->piGetEnumerationVM(piRequete, nullptr));
        case NQTYPE_COMBINAISON:
            if (bMarque) {
                pclAutre->m_nFlagsA |= FLAGA_LITTERAL_ENUMERE;
                pclLit->m_nFlagsA |= FLAGA_LITTERAL_ENUMERE;
            }
            return pclLit->bCastToCombinaison(pclErreurs, pclAutre->piGetCombinaisonVM(piRequete, nullptr));
        case NQTYPE_UUID:
        case NQTYPE_UUID256: {
            // Only equality and difference convert the literal to a UUID; with any other
            // comparison it keeps the type it was written with.
            if (eOp != OPEGAL && eOp != OPDIFFERENT) return true;
            const uint16_t wType = eAutre == NQTYPE_UUID ? ANYTYPE_KLUUID_128 : ANYTYPE_KLUUID_256;
            CAny* pclValeur = pclLit->COpExpression::pclGetValeur();
            if (!pclValeur) return true;
            // The type is read before the cast, as the error message must name the type the
            // literal had and the cast works on the value itself. Codes from 100 up are failures,
            // here as in the other calls of this code.
            const uint16_t wSource = pclValeur->nGetTypeCode();
            const int nCode = pclValeur->__nCastTo(wType, nullptr, 1);
            if (nCode < 100) return true;
            CXError clErreur(&gstMyModuleInfo28);
            clErreur.SetAnyError(&gstMyModuleInfo28, nCode, wSource, wType);
            if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, pclLit->m_clTokenExpression.stGetPosition());
            return false;
        }
        default: return true;
    }
}

// Warns when two text columns with different key options are compared. It uses the error object
// without testing it, so it may be called only when there is one, as bVerifie makes sure.
void COpExpression::__CheckWarning(CCorrecteurSql* pclCorrecteur) {
    if (!(bEntre(m_eOp, OPEGAL, OPSUPERIEUREGAL) || m_eOp == OPEGALSOUPLE || m_eOp == OPEGALTRESSOUPLE)) return;
    if (!m_pclOperande1 || !m_pclOperande2 || m_pclOperande1->m_eOp != OPCOL || m_pclOperande2->m_eOp != OPCOL) return;
    if (!bIsNQTypeTexte(m_pclOperande1->eGetTypeNQ()) || !bIsNQTypeTexte(m_pclOperande2->eGetTypeNQ())) return;
    const unsigned w1 = static_cast<unsigned>(m_pclOperande1->wGetTypeCle());
    const unsigned w2 = static_cast<unsigned>(m_pclOperande2->wGetTypeCle());
    // Both key types must have a bit of 0xF000 set, and they must differ in a bit of 0xA0. 0x1020
    // against 0x1000 differs by 0x20 and warns; 0x1001 against 0x1000 differs by 0x01 and does
    // not.
    if (!(w1 & 0xF000) || !(w2 & 0xF000) || !((w1 ^ w2) & 0xA0)) return;
    // The casts rest on the OPCOL tests above. The names are held in local strings so that their
    // text is still there when the warning is added.
    const CXYString<wchar_t> s1 = static_cast<COpColonne*>(m_pclOperande1)->clGetColonne().csGetNomComplet();
    const CXYString<wchar_t> s2 = static_cast<COpColonne*>(m_pclOperande2)->clGetColonne().csGetNomComplet();
    pclCorrecteur->pclGetErreur()->AjouteWarning(SQLWRN_COMPARAISON, m_clTokenExpression.stGetPosition(),
                                                  s1.pszGet(), s2.pszGet());
}

bool COpExpression::vbVerifieHaving(CCorrecteurSql* pclCorrecteur) {
    ICommandeForOp* piRequete = pclGetRequete();
    // Under either flag, an expression that is itself a column of the SELECT is accepted whole,
    // without visiting its operands. Otherwise every operand must pass, and a node without
    // operands passes at this level.
    if ((pclCorrecteur->nGetFlags() & (CCorrecteurSql::FLAG_REECRITURE | CCorrecteurSql::FLAG_REFUS_ENUMERATION)) && piRequete &&
        piRequete->vnGetNumColonneSELECT(this) != -1)
        return true;
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (!pcl->vbVerifieHaving(pclCorrecteur)) return false;
    return true;
}

// ---- Arguments of the function nodes ----

bool COpExpression::_bVerifieExpressionConvertibleEntier(CCorrecteurSql* pclCorrecteur, COpExpression* pclArgument,
                                                         int nArgument, const wchar_t* pszFonction) {
    const eNQTYPES t = pclArgument->eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    if (bIsNQTypeNumeric(t)) return true;
    if (bIsNQTypeTexte(t)) {
        // Text that varies from row to row cannot be judged here and is let through;
        // _xbGetValeurEntier refuses a bad value when the row is evaluated.
        if (!pclArgument->vbConstant(1)) return true;
        // The constant is evaluated into this node's own m_clValeur1, so whatever that value held
        // before is lost.
        pclArgument->Evalue(&m_clValeur1);
        CXYString<wchar_t> s;
        if (!m_clValeur1.bIsNull() && m_clValeur1.__nFillString(s, nullptr) < 100) {
            if (const wchar_t* psz = pszApresBlancs(s.pszGet())) {
                wchar_t* pszFin = nullptr;
                std::wcstod(psz, &pszFin);
                // The number must take up the whole text after the leading blanks: "12" and "
                // 12.5" pass, "12a" and "12 " do not. A NULL, an empty or a blank constant ends in
                // the error below too.
                if (pszFin != psz && *pszFin == 0) return true;
            }
        }
    }
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->bLeveErreur(96, pclArgument->m_clTokenExpression.stGetPosition(), nArgument, pszFonction);
    return false;
}

bool COpExpression::_bVerifieExpressionConvertibleDate(CCorrecteurSql* pclCorrecteur, COpExpression* pclArgument,
                                                       int nArgument, const wchar_t* pszFonction) {
    const eNQTYPES t = pclArgument->eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    if (t == NQTYPE_DATEHEURE || t == NQTYPE_DATE) return true;
    if (bIsNQTypeTexte(t)) {
        // As for integers, text that is not constant waits for evaluation, where _xbGetValeurDate
        // reads it. A constant must already hold a date that bLitDateAAAAMMJJ accepts.
        if (!pclArgument->vbConstant(1)) return true;
        pclArgument->Evalue(&m_clValeur1);
        CXYString<wchar_t> s;
        if (!m_clValeur1.bIsNull() && m_clValeur1.__nFillString(s, nullptr) < 100) {
            CDateTime dt;
            if (pszApresBlancs(s.pszGet()) && bLitDateAAAAMMJJ(s.pszGet(), dt)) return true;
        }
    }
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->bLeveErreur(97, pclArgument->m_clTokenExpression.stGetPosition(), nArgument, pszFonction);
    return false;
}

bool COpExpression::_xbGetValeurEntier(COpExpression* pclArgument, int nArgument, const wchar_t* pszFonction,
                                       int& nValeur) const {
    // The argument is evaluated into this node's m_clValeur1, hence the const_cast. There are
    // three outcomes: true with nValeur set, false for a NULL with nValeur untouched, and an SQL
    // error thrown for anything that is not an integer value. Callers must therefore treat false
    // as NULL and not as a failure.
    CAny& cl = const_cast<COpExpression*>(this)->m_clValeur1;
    pclArgument->Evalue(&cl);
    if (cl.bIsNull()) return false;
    const uint8_t t = cl.nGetTypeCode();
    const bool bAnsi = bEntre(t, 17, 19) || bEntre(t, 21, 23) || t == 134;
    const bool bLarge = t == 16 || t == 20 || t == 81 || t == 110;
    if (bAnsi || bLarge) {
        CXYString<wchar_t> s;
        if (cl.__nFillString(s, nullptr) < 100 && s.pszGet() && *s.pszGet()) {
            wchar_t* pszFin = nullptr;
            const double d = std::wcstod(s.pszGet(), &pszFin);
            // The cast drops the decimals, so the open bounds accept just what still fits an int
            // afterwards: "2147483647.9" gives 2147483647 and "-3.7" gives -3, while "2147483648"
            // is refused. Casting a double outside this range would be undefined.
            if (pszFin && *pszFin == 0 && d > -2147483649.0 && d < 2147483648.0) {
                nValeur = static_cast<int>(d);
                return true;
            }
        }
    } else if (bEntre(t, 2, 15)) {
        // The cast is made on a copy, which leaves the evaluated value in m_clValeur1 with its own
        // type.
        CAny clEntier(cl);
        int n = 0;
        if (clEntier.__nCastTo(ANYTYPE_KLI4, nullptr, 1) < 100 && clEntier.nGetI4(&n) < 100) {
            nValeur = n;
            return true;
        }
    }
    xThrowErrorSQL(10, 2, SQLERR_OPERANDE_ENTIER, nArgument, pszFonction);
}

bool COpExpression::_xbGetValeurDate(COpExpression* pclArgument, int nArgument, const wchar_t* pszFonction,
                                     bool bHeurePermise, CDateTime& clValeur) const {
    // Same contract as _xbGetValeurEntier: true with clValeur set, false for a NULL, an error
    // thrown otherwise. clValeur is written only once the date has been accepted.
    CAny& cl = const_cast<COpExpression*>(this)->m_clValeur1;
    pclArgument->Evalue(&cl);
    if (cl.bIsNull()) return false;
    const uint8_t t = cl.nGetTypeCode();
    if (t == ANYTYPE_KLDATETIME) {
        CDateTime dt;
        cl.nFillBuffer(&dt);
        // Year 0 marks an empty date, which is refused here and in the text branch; only a time
        // accepted through bHeurePermise may go without a date.
        if (dt.nGetAnnee() != 0 && dt.bIsPartieDateValide()) {
            clValeur = dt;
            return true;
        }
    } else {
        CXYString<wchar_t> s;
        const bool bTexte = bEntre(t, 17, 19) || bEntre(t, 21, 23) || t == 128 || t == 129 || t == 134 || t == 16 ||
                            t == 20 || t == 24 || t == 25 || t == 81 || t == 110;
        if (bTexte && cl.__nFillString(s, nullptr) < 100) {
            // The item type decides, not the text: a time argument is read as a time and never
            // tried as a date. When times are not allowed it goes to the date reader like any
            // other text.
            if (bHeurePermise && pclArgument->eGetTypeNQ() == NQTYPE_HEURE) {
                CXYString<char> sA;
                // The value is filled a second time as 8-bit text because the time reader takes
                // char and not wchar_t.
                cl.__nFillString(sA, nullptr);
                // A time has the empty date.
                CDateTime dt;
                dt.InitDate();
                if (sA.pszGet() && dt.__bSetPartieHeureValide(sA.pszGet())) {
                    clValeur = dt;
                    return true;
                }
            } else {
                CDateTime dt;
                if (bLitDateAAAAMMJJ(s.pszGet(), dt) && dt.nGetAnnee() != 0) {
                    clValeur = dt;
                    return true;
                }
            }
        }
    }
    xThrowErrorSQL(10, 3, SQLERR_OPERANDE_DATE, nArgument, pszFonction);
}
