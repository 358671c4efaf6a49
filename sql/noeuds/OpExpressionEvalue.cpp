// Evaluation of the base expression node and the comparison machinery the
// other node classes reuse: NULL propagation, three-valued logic, the
// common type and key form of the two sides of a comparison, Unicode
// comparisons through a collator, fixed-length texts. Arithmetic and the
// plain comparisons are the virtual machine's value operators.
#include <cstring>
#include <cwchar>

#include "base/abi/IDataAccess.h"
#include "base/abi/INQUtil.h"
#include "base/abi/ITableDesc.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"

namespace {

// Tells whether a virtual-machine type code counts as text. _ConversionFoncComparaison2 relies on
// it: a common type outside this set is compared by its value, with no key form, so a text type
// left out of the list would skip the key form and its ordering rules.
bool bTypeTexteKL(unsigned t) { return (t >= 16 && t <= 23) || t == 81 || t == 110 || t == 134; }

bool bUnicodeNQ(eNQTYPES e) { return e == NQTYPE_TEXTE_UNICODE || e == NQTYPE_MEMO_UNICODE; }

// A boolean above 1 counts as true: set back to 1.

// A NULL of the type of the side that has one.
void ResultatNull(CAny* pclResultat, const CAny& a, const CAny& b) {
    // Type code 0 means the first value has no type, so the second one's is taken. The unary minus
    // passes the same value twice and so keeps that operand's type.
    const uint16_t w = a.nGetTypeCode() ? a.nGetTypeCode() : b.nGetTypeCode();
    pclResultat->__SetType(w);
    pclResultat->SetNull();
}

// Arithmetic beyond the result type's range and division by zero are module
// errors: a result computed from them would be wrong.
void VerifieCodeArithmetique(int nCode, int eOp) {
    // Both cases leave by an SQL error. Any other code, success included, comes back to the
    // caller, which goes on with its own handling.
    if (nCode == 107) xThrowErrorSQL(10, 5, SQLERR_DIVISION_ZERO);
    if (nCode == 106) xThrowErrorSQL(10, 6, SQLERR_DEPASSEMENT, COpExpression::s_pszGetOperateur(eOp));
}

// The wide text of a value (empty when it has none).
CXYString<wchar_t> sTexteLarge(const CAny& cl) {
    CXYString<wchar_t> s;
    if (!cl.bIsNull()) cl.__nFillString(s, nullptr);
    return s;
}

// The bytes of a key form (binary value), empty otherwise.
void CleDe(const CAny& cl, const uint16_t** ppw, uint32_t* pn) {
    *ppw = nullptr;
    *pn = 0;
    // Nothing is copied here: the caller gets the address that nGetDataAdr returns and a size in
    // bytes, so the value must stay alive and unchanged while the pointer is read. A NULL or a
    // value of another type gives a null pointer with size 0.
    if (cl.bIsNull() || cl.nGetTypeCode() != ANYTYPE_KLBIN) return;
    const void* p = nullptr;
    TAILLEANY n = 0;
    cl.nGetDataAdr(&p);
    cl.nGetUtilDataSize(&n);
    *ppw = static_cast<const uint16_t*>(p);
    *pn = static_cast<uint32_t>(n);
}

int nSigne(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

// An operand of arithmetic: a literal's value is read where the node keeps
// it (no copy of it made for each row), any other node is evaluated into
// the work value and its boolean set back to 0 or 1. A literal boolean, or
// one without a value (whose evaluation leaves the work value alone), goes
// the general way.
const CAny* pclOperandeCalcul(COpExpression* pclOp, CAny* pclTravail) {
    // The caller must read the operand through the returned pointer, since for a literal the work
    // value is not filled. Two operands of one operation need two different work values, or the
    // second evaluation would overwrite the first.
    const CAny* pcl = pclOp->vpclValeurFixe();
    if (pcl && pcl->nGetTypeCode() != ANYTYPE_KLBOOL) return pcl;
    pclOp->Evalue(pclTravail);
    NormaliseBooleen(pclTravail);
    return pclTravail;
}

}  // namespace

// Brings a boolean back to 0 or 1: 5 and -1 both become 1. Values of other types and NULL are left
// alone, so callers can apply it without testing the type first.
void NormaliseBooleen(CAny* pcl) {
    if (pcl->nGetTypeCode() != ANYTYPE_KLBOOL || pcl->bIsNull()) return;
    int n = 0;
    if (pcl->nGetI4(&n) < 100 && n != 0 && n != 1) SetBooleen(pcl, true);
}

// True when the wanted type is an 8-bit text, the value is a non-NULL wide text and the current
// code page is 0 or 1252. _ConversionFoncComparaison2 then skips the cast to 8 bits and builds the
// key form from the wide text itself.
bool bTexteLargeEnForme8(uint16_t wKL, const CAny& cl) {
    if (wKL != ANYTYPE_KLPSTRA && wKL != ANYTYPE_KLDSTRA) return false;
    const uint8_t n = cl.nGetTypeCode();
    if ((n != ANYTYPE_KLDSTRW && n != ANYTYPE_KLPSTRW) || cl.bIsNull()) return false;
    const int nPage = STR_nGetCurrentCodePage();
    return nPage == 0 || nPage == 1252;
}

void SetBooleen(CAny* pcl, bool b) {
    const int32_t n = b ? 1 : 0;
    pcl->__SetType(ANYTYPE_KLBOOL);
    pcl->SetValue(&n);
}

// Reads a value as a truth number. Booleans and 32-bit integers are read directly; other types are
// converted on a copy, so the argument keeps its type. The number is not reduced to 0 or 1 (an
// integer 5 gives 5), so callers test it against 0. When the conversion fails *pn is not written,
// which is why callers set it to 0 beforehand.
bool bLitBooleen(const CAny& cl, int* pn) {
    if (cl.nGetTypeCode() == ANYTYPE_KLBOOL || cl.nGetTypeCode() == ANYTYPE_KLI4 ||
        cl.nGetTypeCode() == ANYTYPE_KLUI4)
        return cl.nGetI4(pn) < 100;
    CAny c(cl);
    if (c.__nCastTo(ANYTYPE_KLBOOL, nullptr, 1) >= 100) return false;
    return c.nGetI4(pn) < 100;
}

// True for a column of type NQTYPE_TEXTE whose database reports that fixed texts come with their
// spaces, and whose described size is above 0. A missing link on the way from the item to the
// database gives false. *pnLongueur is written only when the answer is true.
bool bRecupTypeRubriqueEspace(const COpExpression* pcl, int* pnLongueur) {
    if (!pcl || pcl->eGetOp() != OPCOL || pcl->eGetTypeNQ() != NQTYPE_TEXTE) return false;
    IItemData* piItem = static_cast<const COpColonne*>(pcl)->piGetItemData();
    if (!piItem) return false;
    IDataAccess* piAcces = piItem->piGetDataAccess();
    ITableDesc* piTable = piAcces ? piAcces->piGetTableDesc() : nullptr;
    INQDatabaseDesc* piBase = piTable ? piTable->piGetDatabaseDesc() : nullptr;
    // The question is put to the database before the table reference is given back, because piBase
    // was reached through that table.
    const bool bAvecEspaces = piBase && piBase->vbTexteFixeAvecEspaces();
    if (piTable) piTable->vRelease();  // the caller's reference
    if (!bAvecEspaces) return false;
    IItem* piDesc = piItem->piGetItem();
    INAItemDescription* piNA = piDesc ? piDesc->piGetDescription() : nullptr;
    const int n = piNA ? piNA->nGetTaille(-1) : 0;
    if (n <= 0) return false;
    *pnLongueur = n;
    return true;
}

// ---- Evaluation ----

void COpExpression::_SetResultatBOOLNull(CAny* pclResultat, int* pnFlag) const {
    // The type is set before the NULL so that the result is a NULL of boolean type, which the AND,
    // OR and NOT nodes above can combine by three-valued logic.
    pclResultat->__SetType(ANYTYPE_KLBOOL);
    pclResultat->SetNull();
    if (pnFlag) *pnFlag = 0;
}

// Computes the node for the current row by evaluating its operands recursively. The operands go
// into m_clValeur1 and m_clValeur2, which belong to the node, so one node cannot be evaluated
// again while an evaluation of it is still running. Each node of the tree has its own pair, so
// recursion into the children does not disturb the parent's.
void COpExpression::Evalue(CAny* pclResultat) {
    CAny& v1 = m_clValeur1;
    CAny& v2 = m_clValeur2;
    // A tree built without the operands its kind needs gives NULL.
    switch (static_cast<int>(m_eOp)) {
        case OPPLUS: case OPMOINS: case OPMULTIPLIE: case OPDIVISE: case OPEGAL: case OPDIFFERENT: case OPINFERIEUR:
        case OPINFERIEUREGAL: case OPSUPERIEUR: case OPSUPERIEUREGAL: case OPEGALSOUPLE: case OPEGALTRESSOUPLE:
        case OPAND: case OPOR: case OPXOR: case OPNULLIF:
            if (!m_pclOperande1 || !m_pclOperande2) {
                _SetResultatBOOLNull(pclResultat);
                return;
            }
            break;
        // These kinds need their first operand here. The second operand of OPNVL, OPISNULL and
        // OPIFNULL may be missing: it is tested where it would be used.
        case OPPLUSUNAIRE: case OPMOINSUNAIRE: case OPNVL: case OPISNULL: case OPIFNULL: case OPNOT: case OPNULL:
            if (!m_pclOperande1) {
                _SetResultatBOOLNull(pclResultat);
                return;
            }
            break;
        default: break;
    }
    switch (static_cast<int>(m_eOp)) {
        case OPPLUS: case OPMOINS: case OPMULTIPLIE: case OPDIVISE: {
            const CAny& a = *pclOperandeCalcul(m_pclOperande1, &v1);
            const CAny& b = *pclOperandeCalcul(m_pclOperande2, &v2);
            // NULL is settled before the value operators are called, so that the result is a NULL
            // carrying an operand's type instead of a computed value.
            if (a.bIsNull() || b.bIsNull()) {
                ResultatNull(pclResultat, a, b);
                return;
            }
            int nCode = 0;
            switch (static_cast<int>(m_eOp)) {
                case OPPLUS: nCode = nAjoute(a, b, pclResultat, 0); break;
                case OPMOINS: nCode = nSoustrait(a, b, pclResultat, 0); break;
                case OPMULTIPLIE: nCode = nMultiplie(a, b, pclResultat, 0); break;
                default: nCode = nDivise(a, b, pclResultat, 0); break;
            }
            // Codes from 100 up are failures. Division by zero and overflow do not get past the
            // next call, which throws, so the 0 below never stands for a division by zero.
            if (nCode >= 100) {
                VerifieCodeArithmetique(nCode, m_eOp);
                if (m_eOp == OPDIVISE) {
                    // Any other refusal of a division gives the real 0.
                    const double d = 0;
                    pclResultat->__SetType(ANYTYPE_KLR8);
                    pclResultat->SetValue(&d);
                }
            }
            return;
        }
        case OPPLUSUNAIRE:
            m_pclOperande1->Evalue(&v1);
            nPositif(v1, pclResultat, 0);
            return;
        case OPMOINSUNAIRE: {
            m_pclOperande1->Evalue(&v1);
            if (v1.bIsNull()) {
                ResultatNull(pclResultat, v1, v1);
                return;
            }
            VerifieCodeArithmetique(nNegatif(v1, pclResultat, 0), m_eOp);
            return;
        }
        case OPNVL: case OPISNULL: case OPIFNULL: {
            m_pclOperande1->Evalue(pclResultat);
            // The second operand is evaluated only when the first is NULL, and directly over the
            // result. With a first operand of 5, the second is not touched for this row.
            if (pclResultat->bIsNull() && m_pclOperande2) m_pclOperande2->Evalue(pclResultat);
            // The negated form turns the chosen value into its opposite truth value: 3 reads as
            // true and gives false, 0 gives true. A NULL stays NULL.
            if ((m_nFlagsB & FLAGB_NEGATION) && !pclResultat->bIsNull()) {
                int n = 0;
                bLitBooleen(*pclResultat, &n);
                SetBooleen(pclResultat, n == 0);
            }
            return;
        }
        case OPEGAL: case OPDIFFERENT: case OPINFERIEUR: case OPINFERIEUREGAL: case OPSUPERIEUR:
        case OPSUPERIEUREGAL: {
            // A literal side is compared where its converted value is kept.
            CAny* p1 = &v1;
            CAny* p2 = &v2;
            // The sides must be read through p1 and p2 afterwards. For a literal, the conversion
            // points them at the value the literal keeps and leaves v1 or v2 unfilled.
            _ConversionFoncComparaison2(&v1, &v2, nullptr, &p1, &p2);
            CAny& a = *p1;
            CAny& b = *p2;
            if (a.bIsNull() || b.bIsNull()) {
                _SetResultatBOOLNull(pclResultat);
                return;
            }
            // This flag can be set by the conversion just made, when it works out the common type
            // for the first time, so it has to be tested after that call.
            if (m_nFlagsB & FLAGB_COMPARAISON_UNICODE) {
                switch (static_cast<int>(m_eOp)) {
                    case OPEGAL: _nEgaliteUnicode(a, b, pclResultat); break;
                    case OPDIFFERENT: _nDifferentUnicode(a, b, pclResultat); break;
                    case OPINFERIEUR: _nInferieurUnicode(a, b, pclResultat); break;
                    case OPINFERIEUREGAL: _nInfEgalUnicode(a, b, pclResultat); break;
                    case OPSUPERIEUR: _nSuperieurUnicode(a, b, pclResultat); break;
                    default: _nSupEgalUnicode(a, b, pclResultat); break;
                }
                return;
            }
            switch (static_cast<int>(m_eOp)) {
                case OPEGAL: nEgalite(a, b, pclResultat, 0); break;
                case OPDIFFERENT: nDifferent(a, b, pclResultat, 0); break;
                case OPINFERIEUR: nInferieur(a, b, pclResultat, 0); break;
                case OPINFERIEUREGAL: nInfEgal(a, b, pclResultat, 0); break;
                case OPSUPERIEUR: nSuperieur(a, b, pclResultat, 0); break;
                default: nSupEgal(a, b, pclResultat, 0); break;
            }
            return;
        }
        case OPEGALSOUPLE: case OPEGALTRESSOUPLE: {
            m_pclOperande1->Evalue(&v1);
            m_pclOperande2->Evalue(&v2);
            if (v1.bIsNull() || v2.bIsNull()) {
                _SetResultatBOOLNull(pclResultat);
                return;
            }
            PrepareValeurAvecEspace(&v2);
            NormaliseBooleen(&v1);
            NormaliseBooleen(&v2);
            if (m_eOp == OPEGALSOUPLE) nPresqueEgal(v1, v2, pclResultat, 0);
            else nSoupleEgal(v1, v2, pclResultat, 0);
            return;
        }
        case OPAND: case OPOR: {
            const bool bEt = m_eOp == OPAND;
            // Evaluates one side and reads its truth number. A text search gives a value that is
            // not yet a boolean, so it is cast first. For NULL the number stays 0, the same as
            // false, so the callers below test bIsNull separately.
            auto Lit = [](COpExpression* pcl, CAny* pclValeur, int* pn) {
                pcl->Evalue(pclValeur);
                if (pcl->m_eOp == OPRECHERCHETEXTE && !pclValeur->bIsNull())
                    pclValeur->__nCastTo(ANYTYPE_KLBOOL, nullptr, 1);
                *pn = 0;
                if (!pclValeur->bIsNull()) bLitBooleen(*pclValeur, pn);
            };
            int p = 0, q = 0;
            Lit(m_pclOperande1, &v1, &p);
            const bool bNull1 = v1.bIsNull();
            // One false decides an AND and one true decides an OR, whatever the other side is. The
            // second operand is then not evaluated at all for this row.
            if (!bNull1 && (bEt ? p == 0 : p != 0)) {
                SetBooleen(pclResultat, !bEt);
                return;
            }
            Lit(m_pclOperande2, &v2, &q);
            const bool bNull2 = v2.bIsNull();
            // The second side can decide even when the first is NULL: NULL AND false is false,
            // NULL OR true is true. Swapping is allowed because AND and OR give the same result in
            // either order, and nothing after the swap reads the operands again in this call.
            if (!bNull2 && (bEt ? q == 0 : q != 0)) {
                // The operand that decided goes first for the next rows.
                SwapOperande12();
                SetBooleen(pclResultat, !bEt);
                return;
            }
            // Both sides are known and neither decided, so an AND has two trues and gives true,
            // and an OR has two falses and gives false: the value of bEt in both cases.
            if (!bNull1 && !bNull2) {
                SetBooleen(pclResultat, bEt);
                return;
            }
            // What remains has at least one NULL and no deciding side, such as true AND NULL or
            // false OR NULL: the result is unknown.
            _SetResultatBOOLNull(pclResultat);
            return;
        }
        case OPNOT: {
            m_pclOperande1->Evalue(&v1);
            if (v1.bIsNull()) {
                _SetResultatBOOLNull(pclResultat);
                return;
            }
            // A boolean stored as 5 becomes 1 before it is inverted, so that nNot works on a plain
            // 0 or 1.
            NormaliseBooleen(&v1);
            nNot(v1, pclResultat, 0);
            return;
        }
        case OPNULL: {
            m_pclOperande1->Evalue(&v1);
            // Unlike the comparisons, this test answers true or false even for a NULL operand. The
            // negation flag makes it the "is not NULL" form.
            const bool b = v1.bIsNull();
            SetBooleen(pclResultat, (m_nFlagsB & FLAGB_NEGATION) ? !b : b);
            return;
        }
        case OPXOR: {
            m_pclOperande1->Evalue(&v1);
            m_pclOperande2->Evalue(&v2);
            if (m_pclOperande1->m_eOp == OPRECHERCHETEXTE && !v1.bIsNull()) v1.__nCastTo(ANYTYPE_KLBOOL, nullptr, 1);
            if (m_pclOperande2->m_eOp == OPRECHERCHETEXTE && !v2.bIsNull()) v2.__nCastTo(ANYTYPE_KLBOOL, nullptr, 1);
            // No single side can decide an exclusive or, so both are evaluated and one NULL is
            // enough to make the result NULL.
            if (v1.bIsNull() || v2.bIsNull()) {
                _SetResultatBOOLNull(pclResultat);
                return;
            }
            int a = 0, b = 0;
            bLitBooleen(v1, &a);
            bLitBooleen(v2, &b);
            // The truth values are compared, not the numbers: 2 and 1 are both true and give
            // false.
            SetBooleen(pclResultat, (a != 0) != (b != 0));
            return;
        }
        case OPSYSTEM_USER: case OPUSER_NAME: case OPCURRENT_USER:
            GetUserNameDepuis(nullptr, pclResultat);
            return;
        case OPNULLIF: {
            CAny clNonConverti;
            // The conversion may cast the first operand or replace it by its key form, so v1 is no
            // longer fit to be returned. The raw value is asked for separately and becomes the
            // result when the sides differ.
            _ConversionFoncComparaison2(&v1, &v2, &clNonConverti);
            *pclResultat = clNonConverti;
            if (clNonConverti.bIsNull()) {
                _SetResultatBOOLNull(pclResultat);
                return;
            }
            // A NULL second operand equals nothing, so the first operand, already in the result,
            // stands.
            if (v2.bIsNull()) return;
            // Starts at 0 because _nEgaliteUnicode does not write it when the two texts give no
            // order. The first operand is then kept.
            int bEgal = 0;
            if (m_nFlagsB & FLAGB_COMPARAISON_UNICODE) _nEgaliteUnicode(v1, v2, &bEgal);
            else nEgalite(v1, v2, &bEgal, 0);
            if (bEgal) _SetResultatBOOLNull(pclResultat);
            return;
        }
        default: return;
    }
}

// ---- Held-value evaluation ----

CAny* COpExpression::pclEvalueAndGetValeur() {
    bEvalue();
    return pclGetValeur();
}

// Computes the node from values held by its operands and keeps the result in the node, where
// Evalue writes to a value of the caller's. A node without operands succeeds at once with whatever
// value it holds. Both operands are computed first, with no short cut for AND and OR. On false,
// the value this node held before is unchanged.
bool COpExpression::bEvalue() {
    if (!m_pclOperande1 && !m_pclOperande2) return true;
    if (m_pclOperande1 && !m_pclOperande1->bEvalue()) return false;
    if (m_pclOperande2 && !m_pclOperande2->bEvalue()) return false;
    CAny clVide;
    CAny* a = m_pclOperande1 ? m_pclOperande1->pclGetValeur() : nullptr;
    CAny* b = m_pclOperande2 ? m_pclOperande2->pclGetValeur() : nullptr;
    // An operand that is absent or holds no value is replaced by an empty one, so that the cases
    // below can use both pointers without testing them.
    if (!a) a = &clVide;
    if (!b) b = &clVide;
    CAny* pclNouveau = new CAny;
    // Every failure after the allocation has to go through here, since the new value belongs to
    // this method until SetValeur receives it.
    auto Echec = [&] {
        delete pclNouveau;
        return false;
    };
    int nCode = 0;
    switch (static_cast<int>(m_eOp)) {
        case OPPLUS: case OPMOINS: case OPMULTIPLIE: case OPDIVISE:
            if (a->bIsNull() || b->bIsNull()) {
                ResultatNull(pclNouveau, *a, *b);
                break;
            }
            // Arithmetic failures are not raised as SQL errors on this path. The code is tested
            // after the switch and makes the method return false, for a division by zero too.
            nCode = m_eOp == OPPLUS        ? nAjoute(*a, *b, pclNouveau, 0)
                    : m_eOp == OPMOINS     ? nSoustrait(*a, *b, pclNouveau, 0)
                    : m_eOp == OPMULTIPLIE ? nMultiplie(*a, *b, pclNouveau, 0)
                                           : nDivise(*a, *b, pclNouveau, 0);
            break;
        case OPPLUSUNAIRE: nCode = nPositif(*a, pclNouveau, 0); break;
        case OPMOINSUNAIRE:
            if (a->bIsNull()) ResultatNull(pclNouveau, *a, *a);
            else nCode = nNegatif(*a, pclNouveau, 0);
            break;
        case OPNVL: case OPISNULL: case OPIFNULL: *pclNouveau = a->bIsNull() ? *b : *a; break;
        case OPEGAL: case OPDIFFERENT: case OPINFERIEUR: case OPINFERIEUREGAL: case OPSUPERIEUR: case OPSUPERIEUREGAL:
        case OPEGALSOUPLE: case OPEGALTRESSOUPLE:
            if (a->bIsNull() || b->bIsNull()) {
                _SetResultatBOOLNull(pclNouveau);
                break;
            }
            switch (static_cast<int>(m_eOp)) {
                case OPEGAL: nCode = nEgalite(*a, *b, pclNouveau, 0); break;
                case OPDIFFERENT: nCode = nDifferent(*a, *b, pclNouveau, 0); break;
                case OPINFERIEUR: nCode = nInferieur(*a, *b, pclNouveau, 0); break;
                case OPINFERIEUREGAL: nCode = nInfEgal(*a, *b, pclNouveau, 0); break;
                case OPSUPERIEUR: nCode = nSuperieur(*a, *b, pclNouveau, 0); break;
                case OPSUPERIEUREGAL: nCode = nSupEgal(*a, *b, pclNouveau, 0); break;
                case OPEGALSOUPLE: nCode = nPresqueEgal(*a, *b, pclNouveau, 0); break;
                default: nCode = nSoupleEgal(*a, *b, pclNouveau, 0); break;
            }
            break;
        case OPNOT:
            if (a->bIsNull()) _SetResultatBOOLNull(pclNouveau);
            else nCode = nNot(*a, pclNouveau, 0);
            break;
        case OPXOR: {
            if (a->bIsNull() || b->bIsNull()) {
                _SetResultatBOOLNull(pclNouveau);
                break;
            }
            int x = 0, y = 0;
            if (!bLitBooleen(*a, &x) || !bLitBooleen(*b, &y)) return Echec();
            SetBooleen(pclNouveau, (x != 0) != (y != 0));
            break;
        }
        case OPNULLIF: {
            if (a->bIsNull()) {
                _SetResultatBOOLNull(pclNouveau);
                break;
            }
            int bEgal = 0;
            // With a NULL second operand no comparison is made and bEgal stays 0, so the result is
            // a copy of the first. A failed comparison leaves the switch with its code and ends in
            // Echec.
            if (!b->bIsNull()) nCode = nEgalite(*a, *b, &bEgal, 0);
            if (nCode >= 100) break;
            if (bEgal) _SetResultatBOOLNull(pclNouveau);
            else *pclNouveau = *a;
            break;
        }
        case OPAND: case OPOR: {
            int x = 0, y = 0;
            // bA and bB mean that the side is known. NULL and a value that cannot be read as a
            // boolean both count as unknown, so NULL AND false still gives false through bB, while
            // NULL AND true gives NULL.
            const bool bA = !a->bIsNull() && bLitBooleen(*a, &x);
            const bool bB = !b->bIsNull() && bLitBooleen(*b, &y);
            if (m_eOp == OPAND) {
                if ((bA && !x) || (bB && !y)) SetBooleen(pclNouveau, false);
                else if (bA && bB) SetBooleen(pclNouveau, true);
                else _SetResultatBOOLNull(pclNouveau);
            } else {
                if ((bA && x) || (bB && y)) SetBooleen(pclNouveau, true);
                else if (bA && bB) SetBooleen(pclNouveau, false);
                else _SetResultatBOOLNull(pclNouveau);
            }
            break;
        }
        // Kinds not listed above cannot be computed from held values. The caller learns it from
        // false.
        default: return Echec();
    }
    if (nCode >= 100) return Echec();
    // The new value is handed to the node here and must not be deleted or used by this method
    // afterwards.
    SetValeur(pclNouveau);
    return true;
}

// ---- Comparable form ----

uint16_t COpExpression::swMergeKLTypeForComp(eNQTYPES a, eNQTYPES b) {
    // Finds the virtual-machine type in which two column types can be compared. A side without a
    // type takes the other's, a date with a date-time goes to date-time, and two enumerations or
    // two combinations get their own object type. Other pairs take the type the virtual machine
    // would give to their sum.
    if (a == NQTYPE_AUCUN) return CGetType::wGetKLTypeFromNQType(b);
    if (b == NQTYPE_AUCUN) return CGetType::wGetKLTypeFromNQType(a);
    if ((a == NQTYPE_DATE && b == NQTYPE_DATEHEURE) || (a == NQTYPE_DATEHEURE && b == NQTYPE_DATE))
        return ANYTYPE_KLDATETIME;
    if (a == NQTYPE_ENUMERATION && b == NQTYPE_ENUMERATION) return ANYTYPE_KLOBJET_135;
    if (a == NQTYPE_COMBINAISON && b == NQTYPE_COMBINAISON) return ANYTYPE_KLOBJET_136;
    return wTypeOperationVM(OPPLUS, CGetType::wGetKLTypeFromNQType(a), CGetType::wGetKLTypeFromNQType(b));
}

// Merges the key types of the operands, each of which answers for its own subtree. The first is
// taken as it is, since merging it with the starting 0 could change it. A node without operands
// gives 0, and without the INQUtil service the first operand's type is kept.
int COpExpression::wGetTypeCle() const {
    int w = 0;
    bool bPremier = true;
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) {
        const int wOp = pcl->wGetTypeCle();
        if (bPremier) w = wOp;
        else if (INQUtil* pi = CSQLManager::ms_piNQUtil)
            w = pi->vwFusionneTypeCle(static_cast<uint16_t>(w), static_cast<uint16_t>(wOp));
        bPremier = false;
    }
    return w;
}

// Searches the operands in order, each with its whole subtree, and gives the first collator found.
// When two columns have different collators, the leftmost wins. Null sends xpiGetCollatorWithError
// to the statement's global collator.
ILocale* COpExpression::xpiGetCollator() const {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (ILocale* pi = pcl->xpiGetCollator()) return pi;
    return nullptr;
}

// Gives both operands in a form that can be compared directly: values of a common type, or key
// forms for texts that need them. The types are settled on the first call and kept in the node.
// Later rows go straight to the evaluation, so a change of operand types would need
// FLAGA_TYPES_COMPARAISON cleared.
void COpExpression::_ConversionFoncComparaison2(CAny* pclPremier, CAny* pclSecond, CAny* pclNonConverti,
                                                CAny** ppclPremier, CAny** ppclSecond) {
    // The out pointers start on the caller's own values. Only a literal side moves them, so the
    // path for dynamic types can return without setting them.
    if (ppclPremier) *ppclPremier = pclPremier;
    if (ppclSecond) *ppclSecond = pclSecond;
    // Two flags are needed: one says the question has been asked, the other holds the answer.
    // Without the first, operands of fixed type would be asked again for each row.
    if (!(m_nFlagsA & FLAGA_TEST_DYNAMIQUE)) {
        if (m_pclOperande1->vbTypeDynamique() || m_pclOperande2->vbTypeDynamique()) m_nFlagsA |= FLAGA_TYPE_DYNAMIQUE;
        m_nFlagsA |= FLAGA_TEST_DYNAMIQUE;
    }
    if (m_nFlagsA & FLAGA_TYPE_DYNAMIQUE) {
        // The first operand is evaluated once more for its raw value, because the call below casts
        // its own copy.
        if (pclNonConverti) {
            m_pclOperande1->Evalue(pclNonConverti);
        }
        _ConversionFoncComparaison2Dyn(pclPremier, pclSecond);
        return;
    }
    if (!(m_nFlagsA & FLAGA_TYPES_COMPARAISON)) {
        ICommandeForOp* piRequete = pclGetRequete();
        const eNQTYPES t1 = m_pclOperande1->eGetTypeNQ(nullptr, piRequete, nullptr);
        const eNQTYPES t2 = m_pclOperande2->eGetTypeNQ(nullptr, piRequete, nullptr);
        uint16_t wKL;
        if (t1 == t2) {
            m_eTypeComparaison = t1;
            wKL = CGetType::wGetKLTypeFromNQType(t1);
        } else {
            wKL = swMergeKLTypeForComp(t1, t2);
            m_eTypeComparaison = eTypeNQDepuisKL(wKL);
        }
        m_nTypeKLComparaison = static_cast<int16_t>(wKL);
        // The flag needs both a wide common type and a Unicode column type on at least one side.
        // It selects the collator comparisons in Evalue.
        if ((wKL == ANYTYPE_KLPSTRW || wKL == ANYTYPE_KLDSTRW) && (bUnicodeNQ(t1) || bUnicodeNQ(t2)))
            m_nFlagsB |= FLAGB_COMPARAISON_UNICODE;
        const int w1 = m_pclOperande1->wGetTypeCle();
        const int w2 = m_pclOperande2->wGetTypeCle();
        INQUtil* piUtil = CSQLManager::ms_piNQUtil;
        m_wTypeCleComparaison = piUtil ? piUtil->vwFusionneTypeCle(static_cast<uint16_t>(w1), static_cast<uint16_t>(w2))
                                       : static_cast<uint16_t>(w1 | w2);
        // The flag is cleared before being worked out. Non-text types are compared by value.
        // Unicode texts are too when the merged key type has none of the bits of 0x63. Other texts
        // go through the key form.
        m_nFlagsA &= static_cast<uint8_t>(~FLAGA_COMPARE_TEL_QUEL);
        if (!bTypeTexteKL(wKL)) m_nFlagsA |= FLAGA_COMPARE_TEL_QUEL;
        else if ((m_nFlagsB & FLAGB_COMPARAISON_UNICODE) && !(m_wTypeCleComparaison & 0x63))
            m_nFlagsA |= FLAGA_COMPARE_TEL_QUEL;
        m_nFlagsA |= FLAGA_TYPES_COMPARAISON;
    }
    const bool bTelQuel = (m_nFlagsA & FLAGA_COMPARE_TEL_QUEL) != 0;
    const uint16_t wKL = static_cast<uint16_t>(m_nTypeKLComparaison);
    // Prepares one side. pclBrut, when given, receives the value before conversion. ppclLu, when
    // given, may be pointed at a literal's kept value in place of filling pclSortie.
    auto Cote = [&](COpExpression* pcl, CAny* pclSortie, int bGauche, CAny* pclBrut, CAny** ppclLu) {
        if (pcl->m_eOp == OPLIT) {
            auto* pclLit = static_cast<COpLitteral*>(pcl);
            // The qualified name calls the base version whatever COpLitteral overrides, giving the
            // value as held, before any conversion for the comparison.
            CAny* pclPropre = pclLit->COpExpression::pclGetValeur();
            if (pclBrut) {
                if (pclPropre) *pclBrut = *pclPropre;
                else pclBrut->SetNull();
            }
            if (!pclPropre || pclPropre->bIsNull()) {
                // NULL has no key form: it stays NULL.
                *pclSortie = pclPropre ? *pclPropre : CAny();
                pclSortie->SetNull();
                return;
            }
            CAny* pclConverti =
                pclLit->pclGetValeurConvert2(this, m_wTypeCleComparaison, bGauche, bTelQuel, wKL, m_eTypeComparaison);
            // Read in place for each row where the caller allows it.
            if (ppclLu) *ppclLu = pclConverti;
            else *pclSortie = *pclConverti;
            return;
        }
        CAny clTemp;
        pcl->Evalue(&clTemp);
        if (pclBrut) *pclBrut = clTemp;
        // The spaces are adjusted on the right side only, and before the cast and the key form: a
        // key built from the unadjusted text would not match.
        if (!bGauche) PrepareValeurAvecEspace(&clTemp);
        if (clTemp.bIsNull()) {
            *pclSortie = clTemp;
            return;
        }
        INQUtil* piUtil = CSQLManager::ms_piNQUtil;
        // A wide text compared by the key form of an 8-bit type is given as
        // it is: under code page 1252 the form of its 8-bit copy is the
        // form of the wide text itself (a text the page cannot hold keeps
        // its wide form either way), so each row is not copied to 8 bits.
        const bool bFormeDirecte = !bTelQuel && piUtil && bTexteLargeEnForme8(wKL, clTemp);
        // No cast is made when there is no common type, when the value already has it, or when the
        // key form accepts the wide text directly.
        if (wKL && clTemp.nGetTypeCode() != wKL && !bFormeDirecte) nSQLCastAny(clTemp, wKL);
        NormaliseBooleen(&clTemp);
        if (bTelQuel || !piUtil) *pclSortie = clTemp;
        else piUtil->vxGetFormeCle(pclSortie, &clTemp, m_eTypeComparaison, m_wTypeCleComparaison, 0);
    };
    // The left side is evaluated first, and it alone supplies the unconverted value, which
    // OPNULLIF returns.
    Cote(m_pclOperande1, pclPremier, 1, pclNonConverti, ppclPremier);
    Cote(m_pclOperande2, pclSecond, 0, nullptr, ppclSecond);
}

// Serves operands whose type is known only from their values. The common type is worked out again
// on each call, since it may differ from row to row. Here FLAGA_TYPES_COMPARAISON covers just the
// merged key type, which is computed once.
void COpExpression::_ConversionFoncComparaison2Dyn(CAny* pclPremier, CAny* pclSecond) {
    m_pclOperande1->Evalue(pclPremier);
    m_pclOperande2->Evalue(pclSecond);
    if (!(m_nFlagsA & FLAGA_TYPES_COMPARAISON)) {
        const int w1 = m_pclOperande1->wGetTypeCle();
        const int w2 = m_pclOperande2->wGetTypeCle();
        INQUtil* piUtil = CSQLManager::ms_piNQUtil;
        m_wTypeCleComparaison = piUtil ? piUtil->vwFusionneTypeCle(static_cast<uint16_t>(w1), static_cast<uint16_t>(w2))
                                       : static_cast<uint16_t>(w1 | w2);
        m_nFlagsA |= FLAGA_TYPES_COMPARAISON;
    }
    // Nothing is converted when one side is NULL. The callers test for NULL themselves before
    // comparing.
    if (pclPremier->bIsNull() || pclSecond->bIsNull()) return;
    const uint16_t t1 = pclPremier->nGetTypeCode();
    const uint16_t t2 = pclSecond->nGetTypeCode();
    const uint16_t wKL = t1 == t2 ? t1 : wTypeOperationVM(OPPLUS, t1, t2);
    m_nTypeKLComparaison = static_cast<int16_t>(wKL);
    m_eTypeComparaison = eTypeNQDepuisKL(wKL);
    PrepareValeurAvecEspace(pclSecond);
    if (wKL) {
        if (pclPremier->nGetTypeCode() != wKL) nSQLCastAny(*pclPremier, wKL);
        if (pclSecond->nGetTypeCode() != wKL) nSQLCastAny(*pclSecond, wKL);
    }
    const bool bTexte = wKL == ANYTYPE_KLPSTRW || wKL == ANYTYPE_KLDSTRW || wKL == ANYTYPE_KLPSTRA ||
                        wKL == ANYTYPE_KLDSTRA;
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    // Key forms are built for texts outside the Unicode comparison, and only if the service is
    // present. In the other cases the cast values themselves are compared.
    if (!bTexte || (m_nFlagsB & FLAGB_COMPARAISON_UNICODE) || !piUtil) {
        NormaliseBooleen(pclPremier);
        NormaliseBooleen(pclSecond);
        return;
    }
    // The keys are built in separate values and copied back afterwards, so the source text is not
    // overwritten while its key form is being made.
    CAny clCle1, clCle2;
    piUtil->vxGetFormeCle(&clCle1, pclPremier, m_eTypeComparaison, m_wTypeCleComparaison, 0);
    piUtil->vxGetFormeCle(&clCle2, pclSecond, m_eTypeComparaison, m_wTypeCleComparaison, 0);
    *pclPremier = clCle1;
    *pclSecond = clCle2;
}

// ---- Fixed-length texts ----

void COpExpression::PrepareValeurAvecEspace(CAny* pclValeur) {
    // The test uses the order of the operator enumeration: the operators from OPINFERIEUR to
    // OPSUPERIEUREGAL must stay next to each other, or the spaces would be adjusted for the wrong
    // kinds.
    if (m_eOp != OPEGAL && (m_eOp < OPINFERIEUR || m_eOp > OPSUPERIEUREGAL)) return;
    if (!m_pclOperande1 || pclValeur->bIsNull()) return;
    switch (static_cast<int>(m_pclOperande1->m_eOp)) {
        case 42: case 43: case 44: case 50: case 51: case 75: case 76: return;
        default: break;
    }
    // If the first operand is a fixed-length column, the value is padded to the column's length.
    // If the second one is, the value loses its trailing spaces, so that it can match a first
    // operand stored without them.
    int nLongueur = 0;
    if (bRecupTypeRubriqueEspace(m_pclOperande1, &nLongueur)) _CompleteEspace(pclValeur, nLongueur);
    else if (bRecupTypeRubriqueEspace(m_pclOperande2, &nLongueur)) _RetireEspace(pclValeur);
}

// Pads with spaces up to the column's length: "AB" for a column of 5 becomes "AB" and three
// spaces. A longer text is not cut. The value becomes an 8-bit text whatever type it had.
void COpExpression::_CompleteEspace(CAny* pclValeur, int nLongueur) {
    CXYString<char> s;
    pclValeur->__nFillString(s, nullptr);
    if (s.nGetLength() < nLongueur) s.nComplete(nLongueur, ' ');
    pclValeur->__SetType(ANYTYPE_KLPSTRA);
    pclValeur->SetValueFromANSI(s.pszGet() ? s.pszGet() : "");
}

// Removes spaces at the end only: "A B" followed by two spaces has length 5, goes down to 3 and
// keeps its inner space. A text made of spaces becomes empty.
void COpExpression::_RetireEspace(CAny* pclValeur) {
    CXYString<char> s;
    pclValeur->__nFillString(s, nullptr);
    int n = s.nGetLength();
    const char* psz = s.pszGet();
    while (n > 0 && psz[n - 1] == ' ') --n;
    pclValeur->__SetType(ANYTYPE_KLPSTRA);
    pclValeur->SetValueFromANSI(psz ? psz : "", n);
}

// ---- Unicode comparisons ----

void COpExpression::xpiGetCollatorWithError(ILocale** ppiLocale, ICollator** ppiCollator, unsigned nLieu) const {
    *ppiLocale = xpiGetCollator();
    *ppiCollator = nullptr;
    // The operands' own collator has priority over the statement's. On return exactly one of the
    // two pointers is set, since finding neither throws, so callers may use the second without a
    // test when the first is null.
    if (*ppiLocale) return;
    if (ICommandeForOp* pi = pclGetRequete()) *ppiCollator = pi->piGetGlobalCollator();
    if (!*ppiCollator) xThrowErrorSQL(10, nLieu, SQLERR_COLLATION);
}

// Compares two values through the collator, as wide texts when bModeCle is 0 and as binary key
// forms otherwise. The collation error is thrown when no collator can be found.
int COpExpression::_eCompUnicode(CAny& a, CAny& b, int bModeCle) const {
    ILocale* piLocale = nullptr;
    ICollator* piCollator = nullptr;
    xpiGetCollatorWithError(&piLocale, &piCollator, 4);
    int n = 0;
    if (!bModeCle) {
        const CXYString<wchar_t> sa = sTexteLarge(a);
        // The two strings must live as long as pa and pb, which point into them. A NULL value or
        // an empty text is compared as an empty string.
        const CXYString<wchar_t> sb = sTexteLarge(b);
        const wchar_t* pa = sa.pszGet() ? sa.pszGet() : L"";
        const wchar_t* pb = sb.pszGet() ? sb.pszGet() : L"";
        n = piLocale ? piLocale->nCompareTexte(pa, pb) : piCollator->vnCompare(pa, -1, pb, -1);
    } else {
        const uint16_t *pa = nullptr, *pb = nullptr;
        uint32_t na = 0, nb = 0;
        CleDe(a, &pa, &na);
        CleDe(b, &pb, &nb);
        if (piLocale) {
            n = piLocale->nCompareCle(pa, na, pb, nb);
        } else {
            // The engine's key forms order as their bytes do, a prefix first.
            const uint32_t nMin = na < nb ? na : nb;
            // Sizes are in bytes although the pointers are to 16-bit units. With equal first bytes
            // the shorter key comes first: sizes 4 and 6 with the same 4 bytes give -1. The test
            // on nMin keeps memcmp from receiving the null pointer of an empty key.
            const int r = nMin ? std::memcmp(pa, pb, nMin) : 0;
            n = r ? r : (na < nb ? -1 : na > nb ? 1 : 0);
        }
    }
    if (n == 2) return 2;
    return nSigne(n);
}

// Takes the mode from the node: key forms unless the flag for comparing as is was set by
// _ConversionFoncComparaison2 when it settled the types.
int COpExpression::_eCompUnicode(CAny& a, CAny& b) const {
    return _eCompUnicode(a, b, !(m_nFlagsA & FLAGA_COMPARE_TEL_QUEL));
}

// Generates the six comparisons used by Evalue. The test is an expression on the local e, so that
// name must not change. When e is 2 the method returns 105 and leaves the result as it was.
#define KV_COMP_UNICODE(nom, test)                                  \
    int COpExpression::nom(CAny& a, CAny& b, CAny* pclResultat) {   \
        const int e = _eCompUnicode(a, b);                          \
        if (e == 2) return 105;                                     \
        SetBooleen(pclResultat, test);                              \
        return 0;                                                   \
    }
KV_COMP_UNICODE(_nEgaliteUnicode, e == 0)
KV_COMP_UNICODE(_nDifferentUnicode, e != 0)
KV_COMP_UNICODE(_nInferieurUnicode, e < 0)
KV_COMP_UNICODE(_nInfEgalUnicode, e <= 0)
KV_COMP_UNICODE(_nSuperieurUnicode, e > 0)
KV_COMP_UNICODE(_nSupEgalUnicode, e >= 0)
#undef KV_COMP_UNICODE

int COpExpression::_nEgaliteUnicode(CAny& a, CAny& b, int* pnEgal) {
    // *pnEgal is not written when the code is 105, so the caller has to give it a starting value,
    // as OPNULLIF does.
    const int e = _eCompUnicode(a, b);
    if (e == 2) return 105;
    *pnEgal = e == 0;
    return 0;
}

int COpExpression::nEgaliteUnicode(CAny& a, CAny& b, int* pnResultat, int bModeCle) {
    *pnResultat = _eCompUnicode(a, b, bModeCle) == 0;
    return 0;
}

// Compares as plain texts, whatever mode the node has settled on, for values that come from the
// caller. Unlike the generated methods above, these also write the result, 0, when they return
// 105.
#define KV_COMP_UNICODE_PLEIN(nom, test)                          \
    int COpExpression::nom(CAny& a, CAny& b, int* pnResultat) {   \
        const int e = _eCompUnicode(a, b, 0);                     \
        if (e == 2) {                                             \
            *pnResultat = 0;                                      \
            return 105;                                           \
        }                                                         \
        *pnResultat = test;                                       \
        return 0;                                                 \
    }
KV_COMP_UNICODE_PLEIN(nInferieurUnicode, e < 0)
KV_COMP_UNICODE_PLEIN(nInfEgalUnicode, e <= 0)
KV_COMP_UNICODE_PLEIN(nSuperieurUnicode, e > 0)
KV_COMP_UNICODE_PLEIN(nSupEgalUnicode, e >= 0)
#undef KV_COMP_UNICODE_PLEIN

int COpExpression::nEgaliteUnicode(ILocale* piLocale, CAny* a, CAny* b, int* pnResultat) {
    *pnResultat = 0;
    const wchar_t *pa = nullptr, *pb = nullptr;
    // The result was set to 0 first, so a missing locale or a value that cannot be read as text
    // gives "not equal" along with code 105. The locale is tested before either value is touched.
    if (!piLocale || a->__nCastToString(&pa, nullptr) >= 100 || b->__nCastToString(&pb, nullptr) >= 100) return 105;
    *pnResultat = piLocale->nCompareTexte(pa ? pa : L"", pb ? pb : L"") == 0;
    return 0;
}

int COpExpression::nSuperieurUnicode(ILocale* piLocale, CAny* a, CAny* b, int* pnResultat) {
    *pnResultat = 0;
    const wchar_t *pa = nullptr, *pb = nullptr;
    if (!piLocale || a->__nCastToString(&pa, nullptr) >= 100 || b->__nCastToString(&pb, nullptr) >= 100) return 105;
    *pnResultat = piLocale->nCompareTexte(pa ? pa : L"", pb ? pb : L"") > 0;
    return 0;
}

namespace {
// Looks at the node's direct operands, not deeper. One Unicode operand is enough to send the
// comparison to the collator.
bool bOperandeUnicode(const COpExpression* pcl) {
    unsigned n = 0;
    while (COpExpression* p = pcl->pclOperandeSuivant(n))
        if (bUnicodeNQ(p->eGetTypeNQ())) return true;
    return false;
}
}  // namespace

// Compares two values supplied by the caller without evaluating the operands, which serve only to
// choose between the collator and the virtual machine's operator. The texts are compared directly,
// with mode 0, because the values have not been turned into key forms.
int COpExpression::nOpEgalite(CAny& a, CAny& b, int* pnResultat) {
    if (bOperandeUnicode(this)) return nEgaliteUnicode(a, b, pnResultat, 0);
    return nEgalite(a, b, pnResultat, 0);
}
int COpExpression::nOpInferieur(CAny& a, CAny& b, int* pnResultat) {
    if (bOperandeUnicode(this)) return nInferieurUnicode(a, b, pnResultat);
    return nInferieur(a, b, pnResultat, 0);
}
int COpExpression::nOpInfEgal(CAny& a, CAny& b, int* pnResultat) {
    if (bOperandeUnicode(this)) return nInfEgalUnicode(a, b, pnResultat);
    return nInfEgal(a, b, pnResultat, 0);
}
int COpExpression::nOpSuperieur(CAny& a, CAny& b, int* pnResultat) {
    if (bOperandeUnicode(this)) return nSuperieurUnicode(a, b, pnResultat);
    return nSuperieur(a, b, pnResultat, 0);
}
int COpExpression::nOpSupEgal(CAny& a, CAny& b, int* pnResultat) {
    if (bOperandeUnicode(this)) return nSupEgalUnicode(a, b, pnResultat);
    return nSupEgal(a, b, pnResultat, 0);
}

// ---- Dates of the argument readers ----

bool bLitDateAAAAMMJJ(const wchar_t* psz, CDateTime& dt) {
    // Reads a date written year, month, day, with or without separators, such as 20240315 or
    // 2024-03-15. Leading spaces and tabs are skipped. On false, dt keeps its former value.
    if (!psz) return false;
    while (*psz == L' ' || *psz == L'\t') ++psz;
    unsigned nChiffres[8];
    int n = 0;
    const wchar_t* p = psz;
    for (; *p && n < 8; ++p) {
        // A separator is accepted only after the year (4 digits) or the month (6 digits). In
        // 2024-3-15 the second dash comes after 5 digits, stops the loop and the text is refused,
        // so months and days need two digits.
        if (*p >= L'0' && *p <= L'9') nChiffres[n++] = static_cast<unsigned>(*p - L'0');
        else if ((*p == L'-' || *p == L'/' || *p == L'.') && (n == 4 || n == 6)) continue;
        else break;
    }
    if (n != 8) return false;
    while (*p == L' ') ++p;
    // After the date the text may end, or go on with a T or a digit, as a time would. The time is
    // not read: 2024-03-15 10:20 gives the date alone, while 20240315x is refused.
    if (*p && *p != L'T' && !(*p >= L'0' && *p <= L'9')) return false;
    // The digits are weighted by position: 2, 0, 2, 4 give 2000 + 0 + 20 + 4 = 2024.
    const unsigned a = nChiffres[0] * 1000 + nChiffres[1] * 100 + nChiffres[2] * 10 + nChiffres[3];
    const unsigned m = nChiffres[4] * 10 + nChiffres[5];
    const unsigned j = nChiffres[6] * 10 + nChiffres[7];
    // The date alone: its time is midnight.
    CDateTime d;
    d.InitDate();
    // The date is built in a local value and copied once it is accepted, so a refused day or month
    // does not leave dt half changed.
    if (!d.bSetPartieDateValide(a, m, j)) return false;
    dt = d;
    return true;
}
