// CAST: the conversion to the target type, the date completion and the cuts
// to the declared size.
#include "sql/fonctions/FonctionCast.h"

#include <cstring>

#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/fonctions/detail/OutilsFonctions.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/SQLType.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/types/ConversionTypes.h"

using fonctions_detail::Puissance10;
using fonctions_detail::u128;

namespace {

// Evaluates and describes CAST. The constructor derives from the target m_eCible both the value
// type m_wTypeKL, used by the conversion, and the item type m_eTypeNQ, used for sizes and SQL
// text. Evalue works in place on the result: it evaluates the operand, turns a buffer into a
// binary, rewrites date texts into digits, converts through nSQLCastAny, then applies the declared
// size. That size must be valid by then, which bVerifie checks beforehand. The copy methods have
// to carry the target along with the operand.
constexpr int CIBLE_TEXTE = 2, CIBLE_DATE = 14, CIBLE_BINAIRE = 23, CIBLE_DATEHEURE = 24, CIBLE_UNICODE = 29,
              CIBLE_DECIMAL = 31;

// An ISO date or date-time text ("2024-03-05", "2024-03-05 10:20:30.5")
// replaced by the digit form the date conversions read (YYYYMMDD, then
// HHMMSSmmm for a date-time); false, the text untouched, when it is not one
// or names no valid date.
bool bTexteDateISO(CXYString<wchar_t>& s, bool bDateSeule) {
    const int n = s.nGetLength();
    const wchar_t* psz = s.pszGet();
    // The minimum of 10 makes the reads at positions 4 and 7 valid, and the maximum of 40 matches
    // the buffer of 41 with its terminator.
    if (n < 10 || n > 40 || !psz || psz[4] != L'-' || psz[7] != L'-') return false;
    char sz[41];
    for (int i = 0; i < n; ++i) {
        // Anything beyond ASCII is refused before the narrowing to char, which could otherwise
        // turn it into a different character.
        if (psz[i] > 0x7F) return false;
        sz[i] = static_cast<char>(psz[i]);
    }
    sz[n] = 0;
    CDateTimeBase dt;
    dt.InitDate();
    if (dt.nFromStringXMLValide(sz) == DATE_ERREUR_DATE) return false;
    // Holds 17 digits, YYYYMMDDHHMMSSmmm, and a terminator.
    wchar_t szChiffres[18];
    dt.VersChaine(szChiffres, 17);
    // For a date alone the text is ended after YYYYMMDD: 20240305102030500 becomes 20240305.
    if (bDateSeule) szChiffres[8] = 0;
    s = szChiffres;
    return true;
}

// The narrow text codes. With bFamilleTexteW they tell Evalue whether the operand is a text at
// all, and in which form a rewritten date goes back.
bool bFamilleTexteA(unsigned t) {
    return (t >= 17 && t <= 19) || (t >= 21 && t <= 23) || t == 128 || t == 129 || t == 134;
}
bool bFamilleTexteW(unsigned t) { return t == 16 || t == 20 || t == 24 || t == 25 || t == 81 || t == 110; }

// Bytes of a decimal of P digits: ceil((P * log2(10) + 1) / 8); 18 for 0.
int nOctetsDecimal(int nPrecision) {
    if (nPrecision <= 0) return 18;
    // Indexed by the number of digits, each entry being the bytes needed by the largest number of
    // that many digits: 7 digits reach 9999999, which fits in 3 bytes, and 10 digits need 5.
    static constexpr uint8_t tab[39] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8, 8,
                                        9, 9, 10, 10, 10, 11, 11, 12, 12, 13, 13, 13, 14, 14, 15, 15, 15, 16, 16};
    // Precisions above 38 use the last entry, 16 bytes.
    return tab[nPrecision > 38 ? 38 : nPrecision];
}

// Gives a decimal value the scale S, cutting the extra decimals; a value
// whose integer digits do not fit P - S (P above 0) overflows.
void AjusteDecimal(CAny* pcl, int nPrecision, int nEchelle) {
    uint8_t aby[18] = {};
    pcl->nFillDataBuffer(aby);
    u128 m = 0;
    // Bytes 0 to 15 hold the digits as one integer, lowest byte first, hence the loop from the
    // top. Byte 16 is the scale, and byte 17 is carried through unchanged unless the result is
    // zero.
    for (int i = 15; i >= 0; --i) m = (m << 8) | aby[i];
    const int nActuelle = aby[16];
    if (nActuelle > nEchelle) {
        // Integer division drops the extra decimals without rounding: 12.345 taken to scale 1 is
        // 12345 / 100 = 123, so 12.3.
        m /= Puissance10(nActuelle - nEchelle);
    } else if (nActuelle < nEchelle) {
        const u128 f = Puissance10(nEchelle - nActuelle);
        // Tested by division before multiplying, so that the product cannot pass 38 digits.
        if (m > (Puissance10(38) - 1) / f) xThrowErrorSQL(10, 7, SQLERR_DEPASSEMENT, L"CAST");
        m *= f;
    }
    // Compared once the scale is final, so one test covers the integer digits. With precision 5
    // and scale 2, 999.99 is 99999 and passes, while 1000.00 is 100000 and overflows.
    if (nPrecision > 0 && m >= Puissance10(nPrecision)) xThrowErrorSQL(10, 7, SQLERR_DEPASSEMENT, L"CAST");
    for (int i = 0; i < 16; ++i) aby[i] = static_cast<uint8_t>(m >> (8 * i));
    aby[16] = static_cast<uint8_t>(nEchelle);
    // A value cut down to zero, such as 0.004 at scale 2, must not keep what byte 17 held for the
    // original number.
    if (m == 0) aby[17] = 0;
    pcl->SetValue(aby, 18);
}

}  // namespace

// Several targets share a value type, so m_wTypeKL cannot replace m_eCible: 2, 15 and 38 all give
// ANYTYPE_KLDSTRA, yet Evalue cuts only target 2 to its size. An unlisted target gives 0.
uint16_t CFonctionCast::s_wTypeKLCible(int eCible) {
    switch (eCible) {
        case 2: case 15: case 38: return ANYTYPE_KLDSTRA;
        case 3: return ANYTYPE_KLI2;
        case 4: return ANYTYPE_KLI1;
        case 5: return ANYTYPE_KLI4;
        case 6: return ANYTYPE_KLR4;
        case 7: return ANYTYPE_KLR8;
        case 9: return ANYTYPE_KLUI2;
        case 11: return ANYTYPE_KLTIMEA;
        case 12: return ANYTYPE_KLUI1;
        case 14: return ANYTYPE_KLDATEA;
        case 17: return ANYTYPE_KLCY;
        case 18: case 23: return ANYTYPE_KLBIN;
        case 19: return ANYTYPE_KLI8;
        case 20: return ANYTYPE_KLUI8;
        case 22: return ANYTYPE_KLUI4;
        case 24: return ANYTYPE_KLDATETIME;
        case 26: return ANYTYPE_KLCARA;
        case 29: case 30: return ANYTYPE_KLDSTRW;
        case 31: return ANYTYPE_KLDECIMAL;
        case 34: case 35: return ANYTYPE_KLUUID_128;
        case 36: case 37: return ANYTYPE_KLUUID_256;
        default: return 0;
    }
}

CFonctionCast::CFonctionCast(eOPEXPRESSION eOp, COpExpression* pclOp, _eHITEMTYPE eCible, int nTaille,
                             int nDecimales, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp, nullptr, piRequete), m_eCible(eCible), m_wTypeKL(s_wTypeKLCible(eCible)) {
    // The declared size is stored as integer digits and decimals: size 10 with 2 decimals is kept
    // as 8 and 2.
    m_nPartieEntiere = nTaille - nDecimales;
    m_nPartieDecimale = nDecimales;
    // The item type is looked up only for targets 2 to 38; any other leaves NQTYPE_AUCUN.
    m_eTypeNQ = static_cast<int>(eCible) >= 2 && static_cast<int>(eCible) <= 38 ? eConvertHITEMTYPE2NQTYPES(eCible)
                                                                                 : NQTYPE_AUCUN;
}

CFonctionCast::CFonctionCast(eOPEXPRESSION eOp, COpExpression* pclOp, CSQLType* pclType, ICommandeForOp* piRequete)
    : CFonctionCast(eOp, pclOp, static_cast<_eHITEMTYPE>(pclType ? pclType->nGetType() : 0),
                    pclType ? pclType->nGetTaille() : 0, pclType ? pclType->nGetDecimales() : 0, piRequete) {
    // This constructor takes ownership of pclType and deletes it once the delegated constructor
    // has received its type, size and decimals. A null pointer stands for type 0 with no size.
    delete pclType;
}

CFonctionCast::CFonctionCast() = default;

CFonctionCast::~CFonctionCast() = default;

// Storage size, including what goes with the characters or bytes: a declared size of 10 takes 11
// bytes as text, 22 as Unicode text and 12 as binary. For a decimal, the declared size is the
// number of digits.
int CFonctionCast::nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const {
    const int nTaille = nGetTailleDeclaree();
    switch (static_cast<int>(m_eTypeNQ)) {
        case NQTYPE_TEXTE: return nTaille + 1;
        case NQTYPE_HEURE: return 5;
        case NQTYPE_DATE: return 9;
        case NQTYPE_BINAIRE: return nTaille + 2;
        case NQTYPE_TEXTE_UNICODE: return nTaille * 2 + 2;
        case NQTYPE_NUMERIQUE: return nOctetsDecimal(nTaille);
        default: return nNQTypeToSize(m_eTypeNQ);
    }
}

bool CFonctionCast::vbPrecise() const {
    if (m_eTypeNQ == NQTYPE_R4 || m_eTypeNQ == NQTYPE_R8) return false;
    if (!m_pclOperande1) return true;
    // A column or a literal directly under the CAST counts as precise even if its own vbPrecise
    // answers false. A real target has already answered false above.
    return m_pclOperande1->vbPrecise() || m_pclOperande1->eGetOp() == OPCOL || m_pclOperande1->eGetOp() == OPLIT;
}

void CFonctionCast::__TypeVersChaine(CXYString<wchar_t>* ps) const {
    TypeVersChaine(ps, m_eTypeNQ, nGetTailleDeclaree(), m_nPartieDecimale);
}

bool CFonctionCast::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"CAST( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L" AS ");
    // The type is spelled from the item type m_eTypeNQ, not from m_eCible, and by the same helper
    // as the normalised text.
    __TypeVersChaine(ps);
    ps->nConcat(L" ) ");
    return true;
}

void CFonctionCast::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L"CAST( ");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L" AS ");
    __TypeVersChaine(ps);
    ps->nConcat(L" )");
}

bool CFonctionCast::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionCast*>(&cl);
    if (!pcl || pcl->m_eCible != m_eCible) return false;
    // Decimals must agree on both parts: sizes 10 and 11 with 2 decimals hold 8 and 9 integer
    // digits, so those two casts differ.
    if (m_eTypeNQ == NQTYPE_NUMERIQUE)
        return pcl->m_nPartieEntiere == m_nPartieEntiere && pcl->m_nPartieDecimale == m_nPartieDecimale;
    return true;
}

bool CFonctionCast::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    const int nTaille = nGetTailleDeclaree(), nDecimales = m_nPartieDecimale;
    int nErreur = 0;
    switch (static_cast<int>(m_eCible)) {
        case CIBLE_DECIMAL:
            // More decimals than total digits would leave a negative integer part, as with size 5
            // and 7 decimals. The limit of 38 is also the most digits AjusteDecimal can scale to.
            if (nDecimales < 0 || nDecimales > nTaille || nTaille > 38) nErreur = 50;
            break;
        case CIBLE_TEXTE: case CIBLE_BINAIRE: case CIBLE_UNICODE:
            // Zero is accepted: Evalue then cuts the value to nothing.
            if (nTaille < 0) nErreur = 51;
            break;
        default: break;
    }
    if (!nErreur) return true;
    // The error is placed at the CAST's own token, and false is returned even if there is nowhere
    // to record it.
    if (CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr)
        pclErreurs->bLeveErreur(nErreur, m_clTokenOp.stGetPosition());
    return false;
}

void CFonctionCast::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1) return;
    m_pclOperande1->Evalue(pclResultat);
    // A NULL operand is returned as it stands, before any conversion, so it keeps the operand's
    // type.
    if (pclResultat->bIsNull()) return;
    const unsigned t = pclResultat->nGetTypeCode();
    if (t == ANYTYPE_KLBUFFER) {
        // A buffer becomes a binary of the same bytes.
        TAILLEANY n = 0;
        pclResultat->nGetUtilDataSize(&n);
        CXYString<char> s;
        if (n > 0) {
            // The bytes go through s because the same value is both source and target: they must
            // be out before its type is changed.
            if (s.nSetLength(static_cast<int>(n)) >= 100) xThrowErrorSQL(10, 7, SQLERR_INTERNE);
            pclResultat->nFillUtilDataBuffer(s.pGetBuffer());
        }
        pclResultat->__SetType(ANYTYPE_KLBIN);
        pclResultat->SetValue(s.pszGet(), n);
    }
    const bool bCibleDate = static_cast<int>(m_eCible) == CIBLE_DATE || static_cast<int>(m_eCible) == CIBLE_DATEHEURE;
    if (bCibleDate && (bFamilleTexteA(t) || bFamilleTexteW(t))) {
        // A year becomes its first of January, a year and month its first
        // day; an ISO text (YYYY-MM-DD, then a time after 'T' or a blank)
        // is read by the base library's XML date reader into the digit form.
        const bool bDateSeule = static_cast<int>(m_eCible) == CIBLE_DATE;
        CXYString<wchar_t> s;
        pclResultat->__nFillString(s, nullptr);
        const int n = s.nGetLength();
        bool bChange = bTexteDateISO(s, bDateSeule);
        // Applies to a date target alone and after the ISO form has been refused: "2024" becomes
        // "20240101" and "202402" becomes "20240201".
        if (!bChange && bDateSeule && (n == 4 || n == 6)) {
            s.nConcat(n == 4 ? L"0101" : L"01");
            bChange = true;
        }
        if (bChange) {
            // The digits are written back in the width of the source text, wide or narrow, so the
            // conversion below still starts from a text.
            if (bFamilleTexteW(t)) {
                EcritTexte(pclResultat, s);
            } else {
                pclResultat->__SetType(ANYTYPE_KLDSTRA);
                pclResultat->__nSetString(s.pszGet(), s.nGetLength(), nullptr);
            }
        }
    }
    // Noted before the conversion, which works in place, so that the error can name the source
    // type as well as the target.
    const uint16_t wSource = pclResultat->nGetTypeCode();
    const int nCode = nSQLCastAny(*pclResultat, m_wTypeKL);
    if (nCode >= 100) {
        // A value that does not convert is an error, not a wrong value.
        CXError clErreur(&gstMyModuleInfo28);
        clErreur.SetAnyError(&gstMyModuleInfo28, nCode, wSource, m_wTypeKL);
        xThrowErrorSQL(&clErreur, 0);
    }
    // The sizes are applied after the conversion, so they count characters, bytes or digits of the
    // target form, not of the source.
    const int nTaille = nGetTailleDeclaree();
    switch (static_cast<int>(m_eCible)) {
        case CIBLE_TEXTE: {
            CXYString<char> s;
            pclResultat->__nFillString(s, nullptr);
            // A text that is too long is cut without an error: 'abcdef' with size 3 gives 'abc'.
            if (nTaille >= 0 && s.nGetLength() > nTaille) s.Tronque(nTaille);
            EcritTexte(pclResultat, s);
            break;
        }
        case CIBLE_UNICODE: {
            CXYString<wchar_t> s;
            pclResultat->__nFillString(s, nullptr);
            if (nTaille >= 0 && s.nGetLength() > nTaille) s.Tronque(nTaille);
            EcritTexte(pclResultat, s);
            break;
        }
        case CIBLE_BINAIRE: {
            TAILLEANY n = 0;
            pclResultat->nGetUtilDataSize(&n);
            // As with texts, longer data is shortened and shorter data is left without padding.
            if (nTaille >= 0 && n > nTaille) {
                CXYString<char> s;
                if (nTaille > 0) {
                    // The buffer is sized for all n bytes, since the fill call is given no limit;
                    // SetValue then takes the first nTaille. With size 0 nothing is copied and an
                    // empty binary is stored.
                    s.nSetLength(static_cast<int>(n));
                    pclResultat->nFillUtilDataBuffer(s.pGetBuffer());
                }
                pclResultat->__SetType(ANYTYPE_KLBIN);
                pclResultat->SetValue(s.pszGet(), nTaille);
            }
            break;
        }
        case CIBLE_DECIMAL: AjusteDecimal(pclResultat, nTaille, m_nPartieDecimale); break;
        default: break;
    }
}

bool CFonctionCast::bEvalue() {
    return _bEvalueDansValeur();
}

COpExpression* CFonctionCast::Duplique(int a, int b) const {
    COpExpression* pcl1 = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    // This reference keeps the operand's copy alive while the new node is built, and it is given
    // back on both the normal and the failing path.
    if (pcl1) pcl1->AddRef();
    CFonctionCast* pclNouveau = nullptr;
    try {
        // The full size is passed, since the constructor subtracts the decimals again: 10 and 2
        // give back 8 and 2.
        pclNouveau = new CFonctionCast(m_eOp, pcl1, m_eCible, nGetTailleDeclaree(), m_nPartieDecimale, pclGetRequete());
    } catch (...) {
        if (pcl1) pcl1->dwRelease();
        throw;
    }
    if (pcl1) pcl1->dwRelease();
    pclNouveau->m_wTypeKL = m_wTypeKL;
    return pclNouveau;
}

void CFonctionCast::vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // The base class copies its own part first; the target and its value type belong to this class
    // and are added here. A source that is not a CFonctionCast leaves both fields as they were.
    if (const auto* pcl = dynamic_cast<const CFonctionCast*>(pclSource)) {
        m_eCible = pcl->m_eCible;
        m_wTypeKL = pcl->m_wTypeKL;
    }
}

COpExpression* CFonctionCast::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    // The copy starts from an empty node without a target, so it depends on vxCopyContext to
    // receive m_eCible and m_wTypeKL.
    return _pclCopieContexteVers(new CFonctionCast(), this, pclContexte, pclTable, piInfo, nOptions);
}
