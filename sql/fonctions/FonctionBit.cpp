// The bitwise functions and operators: check, typing, evaluation on 64-bit
// values, SQL text and copies.
#include "sql/fonctions/FonctionBit.h"

#include <cerrno>
#include <cwchar>

#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"

namespace {

// Builds the syntax-tree node for the bitwise functions and operators. bVerifie checks the
// operands, then clears and refills the cached result type m_eTypeNQ, which nGetTaillePhysique
// reads and Evalue prefers when it is set. Evalue puts the operand values in m_clValeur1 and
// m_clValeur2, returns NULL if an operand it needs is NULL, computes on 64 bits and lets Stocke
// keep the low bits of the result width. NOT and the shifts take their type from operand 1, while
// the other kinds combine both operand types through s_eTypeResultat. The kind numbers are also
// compared as ranges when the SQL text is written, so their order matters.
constexpr int OPBITAND = 172, OPBITOR = 173, OPBITXOR = 174, OPBITNOT = 175, OPBITANDNOT = 176, OPET = 177,
              OPOU = 178, OPOUX = 179, OPNON = 180, OPGAUCHE = 181, OPDROITE = 182;

// The kinds whose type is operand 1's.
bool bUnOperande(int e) { return e == OPBITNOT || e == OPNON || e == OPGAUCHE || e == OPDROITE; }

// Automatic identifiers pass the check beside the plain integers. They have no case of their own
// in s_nTailleEntier, so they count there as 8 bytes.
bool bTypeEntierAccepte(eNQTYPES e) {
    switch (e) {
        case NQTYPE_I2: case NQTYPE_I1: case NQTYPE_I4: case NQTYPE_UI2: case NQTYPE_IDAUTO8: case NQTYPE_I8:
        case NQTYPE_UI4: case NQTYPE_UI8: case NQTYPE_UI1: case NQTYPE_IDAUTO4:
            return true;
        default: return false;
    }
}

// The width in bits of an integer value type (2-9); 0 for any other.
int nLargeurValeur(unsigned t) {
    switch (t) {
        case ANYTYPE_KLUI1: case ANYTYPE_KLI1: return 8;
        case ANYTYPE_KLUI2: case ANYTYPE_KLI2: return 16;
        case ANYTYPE_KLUI4: case ANYTYPE_KLI4: return 32;
        case ANYTYPE_KLUI8: case ANYTYPE_KLI8: return 64;
        default: return 0;
    }
}

// Width 64 has its own branch because shifting a 64-bit value by 64 is undefined in C++. Width 8
// gives 0xFF.
uint64_t nMasque(int nLargeur) { return nLargeur >= 64 ? ~0ull : (1ull << nLargeur) - 1; }

// Stores the low bits of n into pcl under the integer value type t.
void Stocke(CAny* pcl, unsigned t, uint64_t n) {
    pcl->__SetType(static_cast<uint16_t>(t));
    // Each case narrows n into a local of exactly the target width, which drops the upper bits:
    // 0x1FF stored under an 8-bit type becomes 0xFF. Callers may therefore pass a result whose
    // high bits are not cleared.
    switch (nLargeurValeur(t)) {
        case 8: { const uint8_t x = static_cast<uint8_t>(n); pcl->SetValue(&x); break; }
        case 16: { const uint16_t x = static_cast<uint16_t>(n); pcl->SetValue(&x); break; }
        case 32: { const uint32_t x = static_cast<uint32_t>(n); pcl->SetValue(&x); break; }
        default: pcl->SetValue(&n); break;
    }
    pcl->EffaceFlags();
}

// The bits of an integer value of type t (2-9), read as they are stored.
uint64_t nBits(const CAny& cl) {
    // The return code is not looked at, so callers must have established that the value is an
    // integer, as xnLit64 does by type code and Evalue by a nonzero width.
    uint64_t n = 0;
    cl.nGetBitField_64(n);
    return n;
}

bool bTexte(unsigned t) {
    return t == ANYTYPE_KLDSTRW || t == ANYTYPE_KLPSTRW || t == ANYTYPE_KLCARW || t == ANYTYPE_KLDSTRA ||
           t == ANYTYPE_KLPSTRA || t == ANYTYPE_KLCARA || t == 20 || t == 21 || t == 22 || t == 23;
}

// Being noreturn, it can end a branch of a function that returns a value, as at the end of
// xnLit64.
[[noreturn]] void xErreurBit(int eOp) {
    // Diagnostic 88 at run time: the execution error, the diagnostic and the
    // kind in its internal location.
    xThrowErrorSQL(88, static_cast<unsigned>(eOp), SQLERR_EXECUTION);
}

// A value as 64 bits: signed values (integers, reals, currency, decimal,
// durations) as a signed integer, the others as a bit pattern; a text that
// holds a number is read as that number. Throws 88 for anything else.
uint64_t xnLit64(const CAny& cl, int eOp) {
    const unsigned t = cl.nGetTypeCode();
    if ((t >= ANYTYPE_KLI1 && t <= ANYTYPE_KLI8) || (t >= ANYTYPE_KLUI1 && t <= ANYTYPE_KLUI8)) return nBits(cl);
    // Casts work in place and cl is const, so they are tried on a copy.
    CAny c = cl;
    const bool bSigne = (t >= ANYTYPE_KLI1 && t <= ANYTYPE_KLUIX) || t == ANYTYPE_KLDUREE;
    int64_t n = 0;
    if (bSigne || t == ANYTYPE_KLBOOL) {
        // Codes of 100 and above mean failure; the value is read only after the cast has
        // succeeded.
        if (c.__nCastTo(ANYTYPE_KLI8, nullptr, 0) >= 100 || c.nGetINT_64(&n) >= 100) xErreurBit(eOp);
        return static_cast<uint64_t>(n);
    }
    // A text: the integer it holds, whole.
    CXYString<wchar_t> s;
    if (bTexte(t) && cl.__nFillString(s, nullptr) < 100) {
        const wchar_t* psz = s.pszGet() ? s.pszGet() : L"";
        while (*psz == L' ') ++psz;
        wchar_t* pszFin = nullptr;
        // wcstoll sets errno on overflow but does not clear it on success, so an older ERANGE
        // would otherwise reject a valid number.
        errno = 0;
        const long long x = std::wcstoll(psz, &pszFin, 10);
        // No digits at all, as in an empty text, or a number outside the signed 64-bit range
        // raises 88.
        if (pszFin == psz || errno == ERANGE) xErreurBit(eOp);
        while (*pszFin == L' ') ++pszFin;
        // Trailing blanks are accepted and nothing else: "12 " gives 12, while "12.5" stops at the
        // point and raises 88.
        if (*pszFin) xErreurBit(eOp);
        return static_cast<uint64_t>(x);
    }
    // The remaining types try the signed reading first and the unsigned one second, which leaves
    // room for values above the signed 64-bit maximum.
    if (c.__nCastTo(ANYTYPE_KLI8, nullptr, 0) < 100 && c.nGetINT_64(&n) < 100) return static_cast<uint64_t>(n);
    // Starts again from the original value, since the failed attempt worked on c itself.
    c = cl;
    if (c.__nCastTo(ANYTYPE_KLUI8, nullptr, 0) < 100) {
        uint64_t u = 0;
        if (c.nGetBitField_64(u) < 100) return u;
    }
    xErreurBit(eOp);
}

// Turns the result item type into the value type that Stocke writes. The default is the signed
// 64-bit type, which covers NQTYPE_I8.
unsigned wTypeValeur(eNQTYPES e) {
    switch (e) {
        case NQTYPE_I1: return ANYTYPE_KLI1;
        case NQTYPE_I2: return ANYTYPE_KLI2;
        case NQTYPE_I4: return ANYTYPE_KLI4;
        case NQTYPE_UI1: return ANYTYPE_KLUI1;
        case NQTYPE_UI2: return ANYTYPE_KLUI2;
        case NQTYPE_UI4: return ANYTYPE_KLUI4;
        case NQTYPE_UI8: return ANYTYPE_KLUI8;
        default: return ANYTYPE_KLI8;
    }
}

}  // namespace

int CFonctionBit::s_nTailleEntier(eNQTYPES e) {
    switch (e) {
        case NQTYPE_I1: case NQTYPE_UI1: return 1;
        case NQTYPE_I2: case NQTYPE_UI2: return 2;
        case NQTYPE_I4: case NQTYPE_UI4: return 4;
        default: return 8;
    }
}

eNQTYPES CFonctionBit::s_eTailleVersType(int nTaille, bool bSigne) {
    switch (nTaille) {
        case 1: return bSigne ? NQTYPE_I1 : NQTYPE_UI1;
        case 2: return bSigne ? NQTYPE_I2 : NQTYPE_UI2;
        case 4: return bSigne ? NQTYPE_I4 : NQTYPE_UI4;
        default: return bSigne ? NQTYPE_I8 : NQTYPE_UI8;
    }
}

// The larger size wins and the result is signed only if both sides are. NQTYPE_I2 with NQTYPE_UI4
// gives 4 bytes unsigned, NQTYPE_UI4; two NQTYPE_I1 stay NQTYPE_I1.
eNQTYPES CFonctionBit::s_eTypeResultat(eNQTYPES a, eNQTYPES b) {
    const int na = s_nTailleEntier(a), nb = s_nTailleEntier(b);
    return s_eTailleVersType(na > nb ? na : nb, bIsNQTypeSignedInteger(a) && bIsNQTypeSignedInteger(b));
}

CFonctionBit::CFonctionBit(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete) {}

CFonctionBit::CFonctionBit() = default;
CFonctionBit::~CFonctionBit() = default;

bool CFonctionBit::vbTypeDynamique() const {
    return (m_pclOperande1 && m_pclOperande1->vbTypeDynamique()) ||
           (m_pclOperande2 && m_pclOperande2->vbTypeDynamique());
}

bool CFonctionBit::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // The last-column information is reset before each operand and after the second, so that what
    // one operand's check leaves in the corrector does not reach the next one or the caller.
    pclCorrecteur->RAZInfoDerniereColonne();
    if (m_pclOperande1 && !m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
    pclCorrecteur->RAZInfoDerniereColonne();
    if (m_pclOperande2 && !m_pclOperande2->bVerifie(pclCorrecteur, nMode)) return false;
    pclCorrecteur->RAZInfoDerniereColonne();
    for (COpExpression* pcl : {m_pclOperande1, m_pclOperande2}) {
        if (!pcl) continue;
        // NULL takes the other side's type: the result is NULL.
        if (!bTypeEntierAccepte(pcl->eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr)) && !bNullSansType(pcl)) {
            // The diagnostic points at the faulty operand's own token. The check fails even when
            // the corrector has no error object, and it stops at the first bad operand.
            if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
                pclErreurs->bLeveErreur(88, pcl->clGetTokenExpression().stGetPosition());
            return false;
        }
    }
    // A type cached before the check would be returned unchanged by eGetTypeNQ, so it is cleared
    // first. The call after it is made for its effect on m_eTypeNQ, and its return value is not
    // needed.
    m_eTypeNQ = NQTYPE_AUCUN;
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    return true;
}

eNQTYPES CFonctionBit::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) {
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    const eNQTYPES a = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
    if (bUnOperande(m_eOp)) {
        // For a shift, the type of the count has no influence on the result type.
        m_eTypeNQ = a;
    } else {
        const eNQTYPES b =
            m_pclOperande2 ? m_pclOperande2->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
        // A bare NULL has no type and would count as 8 bytes, so the typed side is used twice:
        // NULL & an NQTYPE_UI2 operand gives NQTYPE_UI2.
        if (!a && b && bNullSansType(m_pclOperande1)) m_eTypeNQ = s_eTypeResultat(b, b);
        else if (a && !b && bNullSansType(m_pclOperande2)) m_eTypeNQ = s_eTypeResultat(a, a);
        else m_eTypeNQ = s_eTypeResultat(a, b);
    }
    return m_eTypeNQ;
}

uint16_t CFonctionBit::vwGetKLType(CCorrecteurSql* pclCorrecteur) {
    const uint16_t u1 = m_pclOperande1 ? m_pclOperande1->vwGetKLType(pclCorrecteur) : 0;
    if (bUnOperande(m_eOp)) return u1;
    const uint16_t u2 = m_pclOperande2 ? m_pclOperande2->vwGetKLType(pclCorrecteur) : 0;
    // Value types outside 1 to 136 are not looked up but treated as NQTYPE_I4. Such an operand
    // beside an NQTYPE_I2 one therefore gives a signed 4-byte result.
    auto NQ = [](uint16_t u) { return u >= 1 && u <= 136 ? CGetType::klGetNQTypeFromKLType(u) : NQTYPE_I4; };
    return CGetType::wGetKLTypeFromNQType(s_eTypeResultat(NQ(u1), NQ(u2)));
}

// Reads the cached type without computing it, so bVerifie or eGetTypeNQ must have run before; with
// NQTYPE_AUCUN the answer is 8.
int CFonctionBit::nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const {
    return s_nTailleEntier(m_eTypeNQ);
}

void CFonctionBit::Evalue(CAny* pclResultat) {
    const int e = m_eOp;
    if (!m_pclOperande1) xErreurBit(e);
    m_pclOperande1->Evalue(&m_clValeur1);
    if (e == OPBITNOT || e == OPNON) {
        if (m_clValeur1.bIsNull()) {
            *pclResultat = m_clValeur1;
            return;
        }
        const unsigned t = m_clValeur1.nGetTypeCode();
        // NOT needs a real integer value: a text holding a number raises 88 here, although xnLit64
        // would read it for the two-operand kinds.
        if (!nLargeurValeur(t)) xErreurBit(e);
        // The inversion covers all 64 bits and Stocke cuts it back: 0x0F in an 8-bit type gives
        // 0xF0.
        Stocke(pclResultat, t, ~nBits(m_clValeur1));
        return;
    }
    if (!m_pclOperande2) xErreurBit(e);
    m_pclOperande2->Evalue(&m_clValeur2);
    if (m_clValeur1.bIsNull() || m_clValeur2.bIsNull()) {
        // The NULL result takes the type of the operand that is NULL, operand 1 first when both
        // are.
        const uint16_t w = m_clValeur1.bIsNull() ? m_clValeur1.nGetTypeCode() : m_clValeur2.nGetTypeCode();
        pclResultat->__SetType(w);
        pclResultat->SetNull();
        return;
    }
    if (e == OPGAUCHE || e == OPDROITE) {
        const unsigned t = m_clValeur1.nGetTypeCode();
        const int w = nLargeurValeur(t);
        if (!w) xErreurBit(e);
        const int64_t nCompte = static_cast<int64_t>(xnLit64(m_clValeur2, e));
        // The count is reduced modulo the width of operand 1, so a 32-bit 1 << 33 shifts by 1 and
        // gives 2. The C++ remainder keeps the sign of the count: -33 % 32 is -1.
        int64_t r = nCompte % w;
        // A negative count shifts the other way: a << -n is a >> n.
        bool bGauche = e == OPGAUCHE;
        // After the remainder, r lies strictly between -w and w, so negating it cannot overflow
        // and the shifts below stay under 64.
        if (r < 0) {
            r = -r;
            bGauche = !bGauche;
        }
        const uint64_t m = nMasque(w);
        const uint64_t v = nBits(m_clValeur1) & m;
        uint64_t n;
        if (bGauche) {
            n = v << r;
        } else if (t >= ANYTYPE_KLI1 && t <= ANYTYPE_KLI8) {
            // Arithmetic shift: the value sign-extended from its width.
            const int64_t s = static_cast<int64_t>(v << (64 - w)) >> (64 - w);
            // For the 8-bit value -8, stored as 0xF8, the sign extension gives -8 and a shift by 1
            // gives -4, stored as 0xFC.
            n = static_cast<uint64_t>(s >> r);
        } else {
            n = v >> r;
        }
        // The mask removes what a left shift pushed past the width: 0x81 << 1 is 0x102, kept as
        // 0x02 in 8 bits.
        Stocke(pclResultat, t, n & m);
        return;
    }
    const uint64_t a = xnLit64(m_clValeur1, e), b = xnLit64(m_clValeur2, e);
    uint64_t n = 0;
    switch (e) {
        case OPBITAND: case OPET: n = a & b; break;
        case OPBITOR: case OPOU: n = a | b; break;
        case OPBITXOR: case OPOUX: n = a ^ b; break;
        // Keeps the bits of a that are absent from b: 12 and 10 give 1100 & 0101, which is 4.
        case OPBITANDNOT: n = a & ~b; break;
        default: xErreurBit(e);
    }
    eNQTYPES eType = m_eTypeNQ;
    // A node evaluated without having been typed derives its result type from the two actual
    // values.
    if (eType == NQTYPE_AUCUN)
        eType = s_eTypeResultat(CGetType::klGetNQTypeFromKLType(m_clValeur1.nGetTypeCode()),
                                CGetType::klGetNQTypeFromKLType(m_clValeur2.nGetTypeCode()));
    Stocke(pclResultat, wTypeValeur(eType), n);
}

bool CFonctionBit::bEvalue() {
    CAny* pcl = new CAny;
    try {
        // Any exception becomes false: the new value is deleted, its diagnostic goes no further,
        // and SetValeur is not reached, so this method leaves the node's stored value alone.
        Evalue(pcl);
    } catch (...) {
        delete pcl;
        return false;
    }
    SetValeur(pcl);
    return true;
}

void CFonctionBit::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                           CTabValParser* pclValeurs) const {
    // One writer serves both texts. The operands recurse through vxNormalize or vbGetSQL according
    // to bNormalise, so the layout around them is the same in both forms.
    auto Operande = [&](COpExpression* pcl) {
        if (!pcl) return;
        if (bNormalise) pcl->vxNormalize(ps, pclValeurs);
        else pcl->vbGetSQL(ps, piCible, clFlags);
    };
    const int e = m_eOp;
    if (e < OPBITAND || e > OPDROITE) return;
    // BITNOT lies inside the range tested by the next branch but has a single operand, so it must
    // be handled first.
    if (e == OPBITNOT) {
        ps->nConcat(L"BITNOT");
        ps->nConcat(L"(");
        Operande(m_pclOperande1);
        ps->nConcat(L")");
    } else if (e <= OPBITANDNOT) {
        ps->nConcat(s_pszGetOperateur(e));
        ps->nConcat(L"(");
        Operande(m_pclOperande1);
        ps->nConcat(L",");
        Operande(m_pclOperande2);
        ps->nConcat(L")");
    } else if (e == OPNON) {
        ps->nConcat(L"( ");
        ps->nConcat(L"~");
        Operande(m_pclOperande1);
        ps->nConcat(L") ");
    } else {
        // The parentheses keep the grouping of the tree whatever surrounds the text, so no
        // operator precedence has to be worked out.
        ps->nConcat(L"( ");
        Operande(m_pclOperande1);
        ps->nConcat(s_pszGetOperateur(e));
        Operande(m_pclOperande2);
        ps->nConcat(L") ");
    }
}

bool CFonctionBit::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionBit::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags{}, pclValeurs);
}

COpExpression* CFonctionBit::Duplique(int a, int b) const {
    // The kind and the request are handed to the copy; the cached type and the operand values are
    // not.
    return _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression* pcl2) {
        return new CFonctionBit(m_eOp, pcl1, pcl2, pclGetRequete());
    });
}

COpExpression* CFonctionBit::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                              ICopyContextInfo* piInfo, unsigned nOptions) {
    // The class declares no data of its own, so the copy is made at the COpExpression level,
    // starting from an empty node.
    return _pclCopieContexteVers<COpExpression>(new CFonctionBit(), this, pclContexte, pclTable, piInfo, nOptions);
}
