/*
 * Holds a constant of an SQL expression tree, casts it to the type of the column it is compared
 * with, derives its LIKE upper bound and key form, and writes it back as SQL text. The check
 * (bVerifie) changes the held value in place or fills m_clValeurConvertie, and evaluation, sizing
 * and text output then read the result. The bound and the converted form are built on demand and
 * kept in the node. CastPourComparaionTypeSimple clears neither of them, so it has to run before
 * the first request for a bound or a key form. FLAGA_LITTERAL_ENUMERE makes pclGetValeur answer
 * the converted value instead of the written one.
 */
#include "sql/operandes/OpLitteral.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "base/strings/kldstr.h"
#include "base/abi/INQUtil.h"
#include "base/abi/IResolveurKL.h"
#include "base/errors/XError.h"
#include "base/values/AnyCalc.h"
#include "base/text/Echappement.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/TabValParser.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"
#include "sql/expressions/CopieContexte.h"

namespace {

// Language types written between quotes.
bool bTypeQuote(uint16_t w) {
    // A type missing from this list is written bare by LiteralVersSQL, so a new text or date type
    // has to be added here to get its quotes and escaping.
    return (w >= 16 && w <= 27) || w == 81 || w == 110 || w == 128 || w == 129 || w == 134 || w == 135 ||
           w == 136 || w == 148 || w == 149 || w == 154 || w == 155;
}

// Counts decimal digits: 0 and 9 give 1, 10 gives 2. The result is at least 1, so a zero still
// takes one digit.
int nChiffres(uint64_t n) {
    int k = 1;
    while (n >= 10) {
        n /= 10;
        ++k;
    }
    return k;
}

// A text the 8-bit type cannot hold stays wide (see nSQLCastAny).
void Cast(CAny* pcl, uint16_t w) {
    // The refusal is silent: a caller that needs to know whether the cast took place must look at
    // the type code afterwards.
    if (!bCastTexte8Perd(*pcl, w)) pcl->__nCastTo(w, nullptr, 1);
}

}  // namespace

// The node works on its own copy of clValeur, so later casts do not reach the caller's value. A
// NULL m_clValeurConvertie means "not converted yet" to pclGetValeurConvert2.
COpLitteral::COpLitteral(const CAny& clValeur, int bBorneSupLike, int bCalculeType, ICommandeForOp* piRequete)
    : COpExpression(OPLIT, nullptr, nullptr, piRequete), m_bBorneSupLike(bBorneSupLike) {
    m_clValeurConvertie.SetNull();
    m_pclValeur = new CAny(clValeur);
    if (bCalculeType) eCalculeTypeNQ();
}

// Keeps the pointer itself, without a copy: the casts made by the check change that very object.
// The type is left uncomputed and no statement is attached.
COpLitteral::COpLitteral(CAny* pclValeur, int bBorneSupLike)
    : COpExpression(OPLIT, nullptr, nullptr, nullptr), m_bBorneSupLike(bBorneSupLike) {
    m_clValeurConvertie.SetNull();
    m_pclValeur = pclValeur;
}

COpLitteral::COpLitteral() { m_clValeurConvertie.SetNull(); }

COpLitteral::~COpLitteral() { delete m_pclValeurSupLike; }

CAny* COpLitteral::pclGetValeur() {
    // With the flag set, the answer is NULL until bCastToEnumeration or bCastToCombinaison has
    // filled the converted value.
    return (m_nFlagsA & FLAGA_LITTERAL_ENUMERE) ? &m_clValeurConvertie : m_pclValeur;
}

void COpLitteral::Evalue(CAny* pclSortie) {
    CAny* pcl = pclGetValeur();
    // Without a value pclSortie is left untouched, so the caller must not take its content for a
    // result. The second test avoids assigning the value to itself.
    if (pcl && pcl != pclSortie) *pclSortie = *pcl;
}

uint16_t COpLitteral::vwGetKLType() const { return m_pclValeur ? m_pclValeur->nGetTypeCode() : 0; }

eNQTYPES COpLitteral::eGetTypeNQ() const {
    // A type already stored wins over the value's own, which lets a literal be typed as its column
    // while its value keeps another type.
    if (m_eTypeNQ != NQTYPE_AUCUN || !m_pclValeur) return m_eTypeNQ;
    return CGetType::klGetNQTypeFromKLType(m_pclValeur->nGetTypeCode());
}

eNQTYPES COpLitteral::eCalculeTypeNQ() {
    // Freezes the type: once it is stored, eGetTypeNQ answers it again, so a second call after a
    // cast does not derive a new one.
    m_eTypeNQ = eGetTypeNQ();
    return m_eTypeNQ;
}

int COpLitteral::_bTousUnicode() const {
    // The statement's all-Unicode setting is not reachable through the node's
    // statement interface yet: wide texts keep their L prefix.
    return 0;
}

// ---- LIKE upper bound ----

CAny* COpLitteral::pclGetValeurSupLike() {
    if (!m_bBorneSupLike) return pclGetValeur();
    // The bound is built once from the value as it is at that time; a later cast of m_pclValeur
    // does not change it.
    if (m_pclValeurSupLike) return m_pclValeurSupLike;
    if (!m_pclValeur) return nullptr;
    auto pclBorne = std::make_unique<CAny>();
    const eNQTYPES eType = eGetTypeNQ();
    if (eType == NQTYPE_TEXTE_UNICODE || eType == NQTYPE_MEMO_UNICODE) {
        CXYString<wchar_t> s;
        m_pclValeur->__nFillString(s, nullptr);
        s.AddUTF32(static_cast<wchar_t>(0xFFFFFFFFu));
        pclBorne->__SetType(ANYTYPE_KLDSTRW);
        pclBorne->SetValueFromUNICODE(s.pszGet(), static_cast<TAILLEANY>(s.nGetLength() * sizeof(wchar_t)));
    } else {
        CXYString<char> s;
        m_pclValeur->__nFillString(s, nullptr);
        if (s.nGetLength() >= 100) {
            // The engine's key conversion of a LIKE range end gives the
            // highest key form that starts with a long prefix.
            *pclBorne = *m_pclValeur;
        } else {
            const char c = static_cast<char>(0xFF);
            s.nConcat(&c, 1);
            // The prefix abc becomes abc followed by the byte 0xFF, which sorts after the texts
            // that continue abc with a lower byte. The text is built as ANYTYPE_KLDSTRA, then
            // brought back to the value's own type when that type can hold it.
            pclBorne->__SetType(ANYTYPE_KLDSTRA);
            pclBorne->SetValue(s.pszGet(), s.nGetLength());
            if (m_pclValeur->nGetTypeCode() != ANYTYPE_KLCARA) Cast(pclBorne.get(), m_pclValeur->nGetTypeCode());
        }
    }
    // The node takes the bound over only when it is complete; until then the unique_ptr frees it
    // if a step throws.
    m_pclValeurSupLike = pclBorne.release();
    return m_pclValeurSupLike;
}

// ---- Sizes and digits ----

COpLitteral* COpLitteral::s_pclNull(const COpExpression& clSource) {
    // The NULL keeps the token of the expression it stands for but has no statement and no
    // computed type; the caller attaches the statement if it needs one.
    CAny clNul;
    clNul.SetNull();
    auto* pcl = new COpLitteral(clNul, 0, 0, nullptr);
    pcl->SetTokenExpression(clSource.clGetTokenExpression());
    return pcl;
}

int COpLitteral::s_nGetTaillePhysique(const CAny* pclValeur, int bAvecTerminateur) {
    if (!pclValeur) return 0;
    TAILLEANY n = 0;
    pclValeur->nGetUtilDataSize(&n);
    const uint16_t w = pclValeur->nGetTypeCode();
    // A binary value counts 2 bytes more than its data whether or not a terminator is asked for: 5
    // bytes of data give 7.
    if (w == ANYTYPE_KLBIN) return static_cast<int>(n) + 2;
    if (bAvecTerminateur) {
        // The room for a terminator depends on the type: 6 bytes of data give 10 for type 16 or
        // 110, and 7 for the types of the next test. Other types add nothing.
        if (w == 16 || w == 110) n += 4;
        else if (w == 17 || w == 128 || w == 129 || w == 18 || w == 19 || (w >= 21 && w <= 23)) n += 1;
    }
    return static_cast<int>(n);
}

void COpLitteral::InitializeIntegerAndDecimalPart() {
    if (!m_pclValeur) return;
    const uint16_t w = m_pclValeur->nGetTypeCode();
    const bool bNull = m_pclValeur->bIsNull();
    if (w == 0) {
        // An untyped NULL takes no digits at all, while -1 says that the digits are unknown.
        SetPartiesEntiereDecimale(bNull ? 0 : -1, bNull ? 0 : -1);
    } else if (w >= 2 && w <= 9) {
        uint64_t n = 0;
        // Type codes up to ANYTYPE_KLUI8 are read as unsigned, the rest of the range as signed. A
        // NULL leaves n at 0 and so counts one digit.
        if (!bNull && w <= ANYTYPE_KLUI8) {
            m_pclValeur->nGetBitField_64(n);
        } else if (!bNull) {
            int64_t ll = 0;
            m_pclValeur->nGetINT_64(&ll);
            // The magnitude is taken in unsigned arithmetic because the lowest 64-bit integer has
            // no positive counterpart. The sign is not counted: -128 gives 128, hence 3 digits.
            n = ll >= 0 ? static_cast<uint64_t>(ll) : 0 - static_cast<uint64_t>(ll);
        }
        SetPartiesEntiereDecimale(nChiffres(n), 0);
    } else if (w == ANYTYPE_KLCY) {
        SetPartiesEntiereDecimale(23, 6);
    } else if (w == ANYTYPE_KLR4 || w == ANYTYPE_KLR8) {
        double d = 0;
        if (!bNull) m_pclValeur->nGetREAL(&d);
        const double m = std::floor(std::fabs(d));
        // Counts the digits of the integer part plus one, so a value that rounds up still fits:
        // 9.5 gives 9 + 1 = 10, hence 2 digits and 36 decimals. From 1e19 on, the logarithm
        // replaces the integer count, since larger values would soon exceed 64 bits.
        const int n = m + 1 >= 1e19 ? static_cast<int>(std::floor(std::log10(m + 1))) + 1
                                    : nChiffres(static_cast<uint64_t>(m) + 1);
        SetPartiesEntiereDecimale(n, 38 - n);
    } else if (w == ANYTYPE_KLDECIMAL) {
        int nPrecision = 1, nEchelle = 0;
        if (!bNull) {
            CXYString<char> s;
            m_pclValeur->__nFillString(s, nullptr);
            nPrecision = 0;
            bool bPoint = false;
            // The digits are counted in the written form, with a point or a comma as separator:
            // -12.50 has 4 digits, 2 of them after the point, and gives 2 and 2. The sign is
            // skipped.
            for (const char* p = s.pszGet(); *p; ++p) {
                if (*p == '.' || *p == ',') bPoint = true;
                else if (*p >= '0' && *p <= '9') {
                    ++nPrecision;
                    if (bPoint) ++nEchelle;
                }
            }
        }
        SetPartiesEntiereDecimale(nPrecision - nEchelle, nEchelle);
    } else {
        SetPartiesEntiereDecimale(-1, -1);
    }
}

// ---- Casts for a comparison ----

void COpLitteral::CastPourComparaionTypeSimple(eNQTYPES eType, int bExecuteADO, bool bEcrite) {
    const uint16_t W = CGetType::wGetKLTypeFromNQType(eType);
    if (m_pclValeur) {
        CAny* v = m_pclValeur;
        // Wide dates and times are first brought to their 8-bit form, so that the comparison of t
        // with W below sees them as the column's type.
        if (v->nGetTypeCode() == ANYTYPE_KLDATEW) Cast(v, ANYTYPE_KLDATEA);
        else if (v->nGetTypeCode() == ANYTYPE_KLTIMEW) Cast(v, ANYTYPE_KLTIMEA);
        const uint16_t t = v->nGetTypeCode();
        if (bExecuteADO) {
            // In this mode the cast is made without the test for numbers that lose their value;
            // only a text the 8-bit type cannot hold is kept, by Cast itself.
            if (t != W && W != 128 && W != 129 && W != 26) Cast(v, W);
        } else if (t == W || W == 135 || W == 136) {
        } else if (W == 128 || W == 129 || (W == 26 && m_bBorneSupLike)) {
            // For these targets only a value of type 110 or 16 is changed, and it becomes
            // ANYTYPE_KLDSTRA rather than W; any other value stays as it is.
            if (t == 110 || t == 16) Cast(v, ANYTYPE_KLDSTRA);
        } else if (bCastTexte8Perd(*v, W)) {
            // A text the 8-bit item cannot hold stays wide but is typed as the
            // item: compared, it equals none of its values; written, the
            // engine refuses it by the item's name.
            eCalculeTypeNQ();
            m_eTypeNQ = eType;
            return;
        } else if (!bEcrite && bCastNombrePerd(*v, W)) {
            // Compared, a number an integer item cannot hold (42.5, or 300
            // for 8 bits) keeps its value and type: cast, it would equal
            // one of the item's values and give a key bound on it.
        } else {
            Cast(v, W);
        }
    }
    eCalculeTypeNQ();
}

bool COpLitteral::bVerifie(CCorrecteurSql* pclCorrecteur, int) {
    ICommandeForOp* piRequete = pclGetRequete();
    // Enumerations and combinations are checked by the comparison, which
    // asks the other side for them (the cast check).
    auto eAttendu = static_cast<eNQTYPES>(pclCorrecteur->eGetTypeDerniereColonne());
    if (eAttendu == NQTYPE_ENUMERATION || eAttendu == NQTYPE_COMBINAISON) eAttendu = NQTYPE_AUCUN;
    // The expected type is that of the last column the checker met. No enumeration or combination
    // is passed, so this path ends in a plain cast or in computing the literal's own type.
    return bVerifie(pclCorrecteur->pclGetErreur(), eAttendu, nullptr, nullptr,
                    piRequete && piRequete->vbExecuteOnNexquilServer(), piRequete && piRequete->vbExecuteADO(),
                    pclCorrecteur->bFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE));
}

bool COpLitteral::bVerifie(CGestionErreur* pclErreurs, eNQTYPES eAttendu, IEnumerationVM* piEnumeration,
                           ICombinaisonVM* piCombinaison, int bServeur, int bExecuteADO, bool bEcrite) {
    // With bServeur the literal stays exactly as written: it is neither cast nor typed here.
    if (bServeur) return true;
    if (eAttendu == NQTYPE_ENUMERATION && piEnumeration) return bCastToEnumeration(pclErreurs, piEnumeration);
    if (eAttendu == NQTYPE_COMBINAISON && piCombinaison) return bCastToCombinaison(pclErreurs, piCombinaison);
    // With no column to compare with, the value keeps its type and only the node's type is
    // computed.
    if (eAttendu == NQTYPE_AUCUN) {
        eCalculeTypeNQ();
        return true;
    }
    CastPourComparaionTypeSimple(eAttendu, bExecuteADO, bEcrite);
    return true;
}

bool COpLitteral::bCastToEnumeration(CGestionErreur* pclErreurs, IEnumerationVM* piEnumeration) {
    if (!piEnumeration) return true;
    CXYString<wchar_t> sTexte;
    if (m_pclValeur) m_pclValeur->__nFillString(sTexte, nullptr);
    CAny clValeur;
    CXError clErreur(nullptr);
    // The literal's text is what gets checked, so a number is looked up by its written form. On
    // failure the error is raised at the literal's position and the node stays unchanged.
    if (!piEnumeration->vbVerifie(sTexte.pszGet(), &clValeur, &clErreur)) {
        if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, clGetPosition().stGetPosition());
        return false;
    }
    m_eTypeNQ = NQTYPE_ENUMERATION;
    // Without the flag the literal is only validated and typed; pclGetValeur goes on answering the
    // written value.
    if (m_nFlagsA & FLAGA_LITTERAL_ENUMERE) {
        const uint32_t n = static_cast<uint32_t>(piEnumeration->vnGetNumero(&clValeur));
        m_clValeurConvertie.__SetType(ANYTYPE_KLUI4);
        m_clValeurConvertie.SetValue(&n);
    }
    return true;
}

bool COpLitteral::bCastToCombinaison(CGestionErreur* pclErreurs, ICombinaisonVM* piCombinaison) {
    if (!piCombinaison) return true;
    CXYString<wchar_t> sTexte;
    if (m_pclValeur) m_pclValeur->__nFillString(sTexte, nullptr);
    CAny clValeur;
    CXError clErreur(nullptr);
    if (!piCombinaison->vbVerifie(sTexte.pszGet(), &clValeur, &clErreur)) {
        if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, clGetPosition().stGetPosition());
        return false;
    }
    m_eTypeNQ = NQTYPE_COMBINAISON;
    if (m_nFlagsA & FLAGA_LITTERAL_ENUMERE) {
        const uint32_t nTaille = piCombinaison->vnGetTailleStockage();
        // A stored form of up to 8 bytes is kept as an integer, a longer one as binary. Both
        // buffers start at zero, so bytes the stored form does not fill stay 0.
        if (nTaille > 8) {
            std::unique_ptr<unsigned char[]> p(new unsigned char[nTaille]());
            piCombinaison->vGetFormeStockee(&clValeur, p.get());
            m_clValeurConvertie.__SetType(ANYTYPE_KLBIN);
            m_clValeurConvertie.SetValue(p.get(), static_cast<TAILLEANY>(nTaille));
        } else {
            uint64_t n = 0;
            piCombinaison->vGetFormeStockee(&clValeur, &n);
            m_clValeurConvertie.__SetType(ANYTYPE_KLUI8);
            m_clValeurConvertie.SetValue(&n);
        }
    }
    return true;
}

CAny* COpLitteral::pclGetValeurConvert2(COpExpression*, unsigned short wTypeCle, int bGauche, int bTelQuel,
                                        unsigned short wTypeKL, eNQTYPES eTypeRubrique) {
    // The first conversion that gives a value serves all later calls, whatever types they pass: a
    // node must not be asked for key forms of two different columns. A value set by the
    // enumeration or combination cast is answered here too. A NULL result is computed again at
    // each call.
    if (!m_clValeurConvertie.bIsNull()) return &m_clValeurConvertie;
    m_bGauche = bGauche;
    if (!m_pclValeur) return &m_clValeurConvertie;
    const bool bUnicode = eTypeRubrique == NQTYPE_TEXTE_UNICODE || eTypeRubrique == NQTYPE_MEMO_UNICODE;
    // The LIKE bound of a Unicode item without folding bits is its bounded
    // text; any other bound leaves the widening to the engine (mode 0).
    const bool bSupLike = m_bBorneSupLike && !bGauche;
    // For the prefix abc as an upper bound, a Unicode item without folding bits starts from the
    // bounded text and uses mode 0; an 8-bit item starts from abc itself and uses mode 1. With
    // bGauche set, the plain prefix goes out in mode 0, as the lower end.
    const bool bSource = bSupLike && bUnicode && (m_wTypeCleComparaison & 0x03) == 0;
    // The work is done on a copy, so the cast below leaves the literal's value, and the text
    // written from it, unchanged. The bound cannot be null here, since m_pclValeur was tested
    // above.
    CAny clTravail(bTelQuel ? (m_bBorneSupLike ? *pclGetValeurSupLike() : *m_pclValeur)
                            : (bSource ? *pclGetValeurSupLike() : *m_pclValeur));
    if (wTypeKL && clTravail.nGetTypeCode() != wTypeKL) Cast(&clTravail, wTypeKL);
    if (bTelQuel) {
        m_clValeurConvertie = clTravail;
    } else if (INQUtil* pi = CSQLManager::ms_piNQUtil) {
        // The key form for the compared item and key types. The end of a
        // LIKE range whose source is the prefix itself (8-bit text, or a
        // folding key) asks the engine for the highest form that begins with
        // it (mode 1), which keeps the longer texts of any prefix length.
        const int nMode = (bSupLike && !bSource) ? 1 : 0;
        pi->vxGetFormeCle(&m_clValeurConvertie, &clTravail, eTypeRubrique, wTypeCle, nMode);
    } else {
        // Without the engine's utility object, the cast value itself stands in for the key form.
        m_clValeurConvertie = clTravail;
    }
    if (wTypeKL == ANYTYPE_KLBOOL && !m_clValeurConvertie.bIsNull()) {
        const uint16_t t = m_clValeurConvertie.nGetTypeCode();
        int n = 0;
        // A boolean key must be 0 or 1 to match by value, so 5 becomes 1. The unsigned comparison
        // sends negative numbers the same way: -1 becomes 1 too.
        if ((t == 1 || t == 4 || t == 8) && m_clValeurConvertie.nGetI4(&n) == 0 && static_cast<unsigned>(n) > 1) {
            const int32_t bVrai = 1;
            m_clValeurConvertie.__SetType(ANYTYPE_KLBOOL);
            m_clValeurConvertie.SetValue(&bVrai);
        }
    }
    return &m_clValeurConvertie;
}

// ---- Text ----

void COpLitteral::__BinaireVersSQL(const CAny* pclValeur, CXYString<wchar_t>* ps, int* pnPosition,
                                   unsigned* pnLongueur) {
    const int nAvant = ps->nGetLength();
    ps->nConcat(L"UNHEX('");
    // The bytes 0A FF give UNHEX('0AFF'), reported with a length of 13, the function name and
    // quotes included. A NULL or empty value gives UNHEX(''). Here and in LiteralVersSQL,
    // pnLongueur must be given whenever pnPosition is.
    if (!pclValeur->bIsNull()) {
        static const wchar_t HEX[] = L"0123456789ABCDEF";
        TAILLEANY n = 0;
        pclValeur->nGetUtilDataSize(&n);
        const void* p = nullptr;
        pclValeur->nGetDataAdr(&p);
        const auto* pby = static_cast<const unsigned char*>(p);
        for (TAILLEANY i = 0; pby && i < n; ++i) {
            const wchar_t a[2] = {HEX[pby[i] >> 4], HEX[pby[i] & 15]};
            ps->nConcat(a, 2);
        }
    }
    ps->nConcat(L"')");
    if (pnPosition) {
        *pnPosition = nAvant;
        *pnLongueur = static_cast<unsigned>(ps->nGetLength() - nAvant);
    }
}

void COpLitteral::LiteralVersSQL(int bTousUnicode, const CAny* pclValeur, CXYString<wchar_t>* ps, int* pnPosition,
                                 unsigned* pnLongueur, int bBorneSupLike) {
    const uint16_t w = pclValeur->nGetTypeCode();
    if (w == ANYTYPE_KLBIN) {
        __BinaireVersSQL(pclValeur, ps, pnPosition, pnLongueur);
        return;
    }
    CXYString<wchar_t> sTexte;
    pclValeur->__nFillString(sTexte, nullptr);
    if (!bTypeQuote(w)) {
        ps->nConcat(L" ");
        ps->nConcat(sTexte);
        if (pnPosition) {
            *pnPosition = ps->nGetLength();
            *pnLongueur = static_cast<unsigned>(sTexte.nGetLength());
        }
        return;
    }
    // Twice the text plus room: every character may be doubled. Up to 2048
    // bytes on the stack.
    const size_t nTaille = 2 * static_cast<size_t>(sTexte.nGetLength()) + 2;
    wchar_t szPile[512];
    std::unique_ptr<wchar_t[]> pTas;
    wchar_t* psz = szPile;
    // A text of 255 characters needs 512 places and still fits on the stack; with 256 it needs 514
    // and goes to the heap.
    if (nTaille > sizeof szPile / sizeof *szPile) {
        pTas.reset(new wchar_t[nTaille]);
        psz = pTas.get();
    }
    Escape(sTexte.pszGet(), psz, 1, 1, 0, 0, 0, 0, 0, 0, L'\'', L'\'');
    // The length is measured again because escaping may have lengthened the text.
    const int nEchappe = static_cast<int>(std::wcslen(psz));
    ps->nConcat((!bTousUnicode && (w == ANYTYPE_KLPSTRW || w == ANYTYPE_KLDSTRW)) ? L" L'" : L" '");
    ps->nConcat(psz, nEchappe);
    if (pnPosition) {
        *pnPosition = ps->nGetLength() - 1;
        *pnLongueur = static_cast<unsigned>(nEchappe + 2);
    }
    ps->nConcat(L"'");
    // The LIKE mark follows the closing quote, so it is not part of the literal's reported length,
    // which covers the escaped text and its two quotes.
    if (bBorneSupLike) ps->nConcat(L"+hValMax");
}

bool COpLitteral::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    if (clFlags.bFlag(CGetSqlFlags::FLAG_LITTERAL_PARAMETRE)) {
        // In parameter mode only a numbered marker such as {param3} is written; the value, even a
        // NULL, does not appear in the text.
        ps->nAddPrintf(L" {param%u} ", clFlags.nProchainParametre());
    } else if (!m_pclValeur || m_pclValeur->bIsNull()) {
        ps->nConcat(L" NULL ");
    } else {
        LiteralVersSQL(!piCible && _bTousUnicode(), m_pclValeur, ps, nullptr, nullptr, m_bBorneSupLike);
    }
    return true;
}

void COpLitteral::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    // A node without a value writes and records nothing here, whereas vbGetSQL writes NULL for it.
    if (!m_pclValeur) return;
    int nPosition = 0;
    unsigned nLongueur = 0;
    if (m_pclValeur->bIsNull()) {
        // NULL is written as the keyword (its text would be empty, which
        // leaves the condition unreadable to the database it goes to).
        ps->nConcat(L" ");
        nPosition = ps->nGetLength();
        ps->nConcat(L"NULL");
        nLongueur = 4;
    } else {
        // The last argument is 0 so that the normalized text never carries the LIKE mark, even for
        // a bound.
        LiteralVersSQL(_bTousUnicode(), m_pclValeur, ps, &nPosition, &nLongueur, 0);
    }
    if (pclValeurs) pclValeurs->xAjoute(*m_pclValeur, nPosition, static_cast<int>(nLongueur));
}

// ---- Equality, duplication, copy ----

bool COpLitteral::operator==(const COpExpression& cl) const {
    if (cl.eGetOp() != OPLIT) return false;
    const auto* pcl = dynamic_cast<const COpLitteral*>(&cl);
    // Two nodes without a value are equal; a node with one never equals a node without.
    if (!pcl || !m_pclValeur || !pcl->m_pclValeur) return pcl && !m_pclValeur && !pcl->m_pclValeur;
    // The types must match exactly: an integer 1 and a real 1 are different literals, even though
    // they compare equal as values.
    if (m_pclValeur->nGetTypeCode() != pcl->m_pclValeur->nGetTypeCode()) return false;
    // Converted values are compared only when both sides use them; otherwise the written values
    // decide.
    const bool bConvertis = (m_nFlagsA & FLAGA_LITTERAL_ENUMERE) && (pcl->m_nFlagsA & FLAGA_LITTERAL_ENUMERE);
    const CAny& a = bConvertis ? m_clValeurConvertie : *m_pclValeur;
    const CAny& b = bConvertis ? pcl->m_clValeurConvertie : *pcl->m_pclValeur;
    // Two NULLs are the same literal (GROUP BY Compte + NULL finds its
    // SELECT item), though as values they compare unknown.
    if (a.bIsNull() || b.bIsNull()) return a.bIsNull() && b.bIsNull();
    int nReponse = 0;
    // The answer counts only when the comparison's status is below 100; any other status makes the
    // literals different.
    return nEgalite(a, b, &nReponse, 0) < 100 && nReponse != 0;
}

COpExpression* COpLitteral::Duplique(int, int) const {
    // The value is copied, so a cast of the duplicate leaves this node alone. The LIKE bound is
    // not carried over: the duplicate builds its own on first request.
    auto* pcl = m_pclValeur ? new COpLitteral(*m_pclValeur, m_bBorneSupLike, 0, nullptr) : new COpLitteral();
    pcl->m_bBorneSupLike = m_bBorneSupLike;
    // The type is copied rather than computed again, since it may differ from the value's own type
    // after a refused cast.
    pcl->m_eTypeNQ = m_eTypeNQ;
    // Only the enumeration bit is taken from this node; the other flags stay as the constructor
    // set them.
    pcl->m_nFlagsA = static_cast<uint8_t>((pcl->m_nFlagsA & ~FLAGA_LITTERAL_ENUMERE) |
                                          (m_nFlagsA & FLAGA_LITTERAL_ENUMERE));
    pcl->m_clValeurConvertie = m_clValeurConvertie;
    pcl->SetRequete(pclGetRequete());
    return pcl;
}

void COpLitteral::vxCopyContext(CContext* pclContexte, COpLitteral* pclSource, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_bBorneSupLike = pclSource->m_bBorneSupLike;
    m_clValeurConvertie = pclSource->m_clValeurConvertie;
    if (pclSource->m_pclValeurSupLike) {
        // Each node deletes its bound in its destructor, so the copy needs one of its own: a
        // shared pointer would be freed twice. Any bound already held is released first.
        delete m_pclValeurSupLike;
        m_pclValeurSupLike = new CAny(*pclSource->m_pclValeurSupLike);
    }
}

COpExpression* COpLitteral::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new COpLitteral(), pclContexte, this, pclTable, piInfo, nOptions);
}
