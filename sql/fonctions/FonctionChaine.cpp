// The character-code functions and the evaluation frame of the string
// families.
#include "sql/fonctions/FonctionChaine.h"

#include <cstdint>

#include "base/strings/kldstr.h"
#include "sql/fonctions/OutilsChaines.h"
#include "base/text/STRLocale.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"

namespace {

// Computes the functions that turn characters into codes and numbers into text, and gives the
// other string families a common evaluation path. Evalue puts the operand's value in the caller's
// result and _Applique transforms it there; bEvalue does the same on a copy held by the node.
// Kinds listed in the switch of _Applique are computed on the spot, while other kinds go to the
// _vbGetEval hook in the character width that eGetTypeNQ chooses. The result type is cached in
// m_eTypeNQ, and the current code page decides whether CHR yields UTF-8 text or a single
// character.
constexpr int OPASCII = 90, OPBIN = 91, OPHEX = 92, OPOCT = 93, OPUNICODE = 108, OPSPACE = 121, OPCHAR = 150,
              OPCHR = 151;

// A kind outside this list gives null, and vbGetSQL and vxNormalize then write nothing for the
// node.
const wchar_t* pszNom(int eOp) {
    switch (eOp) {
        case OPASCII: return L"ASCII";
        case OPBIN: return L"BIN";
        case OPHEX: return L"HEX";
        case OPOCT: return L"OCT";
        case OPUNICODE: return L"UNICODE";
        case OPSPACE: return L"SPACE";
        case OPCHAR: return L"CHAR";
        case OPCHR: return L"CHR";
        default: return nullptr;
    }
}

// SetValue receives a bare address, so wType must describe exactly the type T: uint16_t goes with
// ANYTYPE_KLUI2, for example.
template <typename T>
void EcritEntier(CAny* pcl, uint16_t wType, T n) {
    pcl->__SetType(wType);
    pcl->SetValue(&n);
}

void EcritTexteA(CAny* pcl, const char* p, int n) { EcritTexte(pcl, p, n); }

// The value converted to a language type; false when the conversion fails.
template <typename T>
bool bConvertit(const CAny& cl, uint16_t wType, T* pn) {
    // The cast changes its object, so it runs on a copy and the caller's value survives a failed
    // conversion. Codes of 100 and above count as failures.
    CAny c = cl;
    if (c.__nCastTo(wType, nullptr, 0) >= 100) return false;
    *pn = T{};
    return c.nFillBuffer(pn) < 100;
}

// The UTF-8 bytes of a code point (code 0: none).
int nEncodeUTF8(uint32_t c, char* p) {
    if (c == 0) return 0;
    if (c < 0x80) {
        p[0] = static_cast<char>(c);
        return 1;
    }
    // Two bytes: 0xE9 gives C3 A9.
    if (c < 0x800) {
        p[0] = static_cast<char>(0xC0 | (c >> 6));
        p[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    // Three bytes: 0x20AC gives E2 82 AC.
    if (c < 0x10000) {
        p[0] = static_cast<char>(0xE0 | (c >> 12));
        p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    // Keeping 21 bits leaves at most three for the lead byte, so a larger number cannot spill into
    // its 0xF0 prefix.
    c &= 0x1FFFFF;
    p[0] = static_cast<char>(0xF0 | (c >> 18));
    p[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    p[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    p[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace

CFonctionChaine::CFonctionChaine(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, nullptr, piRequete) {}

CFonctionChaine::CFonctionChaine(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2,
                                 ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete) {}

CFonctionChaine::CFonctionChaine() = default;

CFonctionChaine::~CFonctionChaine() { m_clTampon = CAny(); }

bool CFonctionChaine::s_bJeuUTF8() { return STR_nGetCurrentCodePage() == 65001; }

bool CFonctionChaine::_vbGetEval(CXYString<char>*) const { return true; }
bool CFonctionChaine::_vbGetEval(CXYString<wchar_t>*) const { return true; }

eNQTYPES CFonctionChaine::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    // The first answer stands until m_eTypeNQ is reset, even if the operand or the code page
    // changes afterwards.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    switch (static_cast<int>(m_eOp)) {
        case OPASCII: m_eTypeNQ = NQTYPE_UI2; break;
        case OPBIN: case OPHEX: case OPOCT: m_eTypeNQ = NQTYPE_MEMO_TEXTE; break;
        case OPUNICODE: m_eTypeNQ = NQTYPE_UI4; break;
        case OPSPACE:
            // A constant count gives a length known in advance, hence an ordinary text. Otherwise
            // the result is a memo, for which nGetTaillePhysique answers a fixed 8.
            m_eTypeNQ = m_pclOperande1 && m_pclOperande1->vbConstant(1) ? NQTYPE_TEXTE : NQTYPE_MEMO_TEXTE;
            break;
        case OPCHAR: m_eTypeNQ = NQTYPE_CARACTERE; break;
        case OPCHR: m_eTypeNQ = s_bJeuUTF8() ? NQTYPE_TEXTE : NQTYPE_CARACTERE; break;
        default: break;
    }
    return m_eTypeNQ;
}

int CFonctionChaine::nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*,
                                        int bAvecTerminateur) const {
    switch (static_cast<int>(m_eOp)) {
        case OPASCII: return 2;
        case OPBIN: case OPHEX: case OPOCT: return 8;
        case OPUNICODE: return 4;
        case OPCHAR: return 1;
        case OPCHR: return s_bJeuUTF8() ? (bAvecTerminateur ? 7 : 6) : 1;
        case OPSPACE: {
            if (!m_pclOperande1 || !m_pclOperande1->vbConstant(1)) return 8;
            // This method is const, so the count is evaluated into the mutable buffer.
            m_pclOperande1->Evalue(&m_clTampon);
            if (m_clTampon.bIsNull()) return 4;
            int32_t n = 0;
            if (!bConvertit(m_clTampon, ANYTYPE_KLI4, &n) || n <= 0) return 4;
            // SPACE(3) takes 12, or 16 with the terminator. The product is made in 64 bits because
            // a count of 600000000 gives 2400000000, which is then capped at INT32_MAX.
            const int64_t nTaille = 4 * static_cast<int64_t>(n) + (bAvecTerminateur ? 4 : 0);
            return nTaille > INT32_MAX ? INT32_MAX : static_cast<int>(nTaille);
        }
        default: return 0;
    }
}

uint16_t CFonctionChaine::_wTypeKLNull() {
    const eNQTYPES e = eGetTypeNQ(nullptr, pclGetRequete(), nullptr);
    return e > NQTYPE_MAX ? 0 : CGetType::wGetKLTypeFromNQType(e);
}

void CFonctionChaine::_Applique(CAny* pcl) {
    // An empty value is treated like NULL. The result takes the type of the function, not that of
    // the operand, so ASCII of a NULL text is a NULL number.
    if (pcl->bIsNull() || pcl->nGetTypeCode() == ANYTYPE_VIDE) {
        pcl->__SetType(_wTypeKLNull());
        pcl->SetNull();
        return;
    }
    switch (static_cast<int>(m_eOp)) {
        case OPASCII: {
            CXYString<char> s;
            pcl->__nFillString(s, nullptr);
            // Without the unsigned cast, byte 0xE9 would become 65513 instead of 233 where char is
            // signed. An empty text gives 0.
            EcritEntier<uint16_t>(pcl, ANYTYPE_KLUI2, s.bEstVide() ? 0 : static_cast<unsigned char>(s.pszGet()[0]));
            return;
        }
        case OPUNICODE: {
            CXYString<wchar_t> s;
            pcl->__nFillString(s, nullptr);
            EcritEntier<uint32_t>(pcl, ANYTYPE_KLUI4, s.bEstVide() ? 0 : static_cast<uint32_t>(s.pszGet()[0]));
            return;
        }
        case OPCHAR: {
            int32_t n = -1;
            // The operand is read before __SetType, because pcl is both the source and the
            // destination.
            const bool bOk = bConvertit(*pcl, ANYTYPE_KLI4, &n);
            pcl->__SetType(ANYTYPE_KLCARA);
            // CHAR refuses a code outside 0 to 255 and answers NULL, whereas CHR in a single-byte
            // set keeps the low byte.
            if (!bOk || n < 0 || n > 255) {
                pcl->SetNull();
                return;
            }
            const char c = static_cast<char>(n);
            pcl->SetValue(&c);
            return;
        }
        case OPCHR: {
            uint32_t n = 0;
            if (!bConvertit(*pcl, ANYTYPE_KLUI4, &n)) {
                pcl->__SetType(s_bJeuUTF8() ? ANYTYPE_KLDSTRA : ANYTYPE_KLCARA);
                pcl->SetNull();
                return;
            }
            if (s_bJeuUTF8()) {
                // Four bytes suffice: the encoder writes no terminator and returns the length.
                // Code 0 gives length 0, so an empty text.
                char tab[4];
                EcritTexteA(pcl, tab, nEncodeUTF8(n, tab));
            } else {
                // Code 321 (0x141) gives 0x41, the letter A.
                const char c = static_cast<char>(n & 0xFF);
                pcl->__SetType(ANYTYPE_KLCARA);
                pcl->SetValue(&c);
            }
            return;
        }
        case OPBIN: case OPOCT: case OPHEX: {
            uint64_t n = 0;
            // A value that does not convert gives an empty text here, not NULL.
            if (!bConvertit(*pcl, ANYTYPE_KLUI8, &n)) {
                EcritTexte<wchar_t>(pcl, L"", 0);
                return;
            }
            const unsigned nBase = m_eOp == OPBIN ? 2 : m_eOp == OPOCT ? 8 : 16;
            // Room for the 64 binary digits of a uint64_t and the terminator. Digits are filled in
            // from the end, since division yields the lowest one first.
            char tab[65];
            int i = 64;
            tab[i] = 0;
            // The body runs at least once, so 0 is written "0". HEX(255) produces F, then F again
            // from 15, and stops with i at 62, a length of 2.
            do {
                tab[--i] = "0123456789ABCDEF"[n % nBase];
                n /= nBase;
            } while (n);
            EcritTexteA(pcl, tab + i, 64 - i);
            return;
        }
        case OPSPACE: {
            int32_t n = 0;
            // A negative or unconvertible count is taken as 0 and gives an empty text.
            if (!bConvertit(*pcl, ANYTYPE_KLI4, &n) || n < 0) n = 0;
            CXYString<char> s;
            if (n > 0 && s.nComplete(n, ' ') >= 100) {
                pcl->__SetType(ANYTYPE_KLDSTRA);
                pcl->SetNull();
                return;
            }
            EcritTexteA(pcl, s.pszGet(), s.nGetLength());
            return;
        }
        default: break;
    }
    // The derived families: the text in the width of the result type.
    const eNQTYPES e = eGetTypeNQ(nullptr, pclGetRequete(), nullptr);
    // Starting from true makes a failed text conversion NULL without calling the hook.
    bool bNull = true;
    if (e == NQTYPE_TEXTE_UNICODE || e == NQTYPE_MEMO_UNICODE) {
        CXYString<wchar_t> s;
        if (pcl->__nFillString(s, nullptr) < 100) bNull = _vbGetEval(&s);
        if (bNull) pcl->__SetType(ANYTYPE_KLDSTRW);
        else EcritTexte(pcl, s);
    } else {
        CXYString<char> s;
        if (pcl->__nFillString(s, nullptr) < 100) bNull = _vbGetEval(&s);
        if (bNull) pcl->__SetType(ANYTYPE_KLDSTRA);
        else EcritTexte(pcl, s);
    }
    if (bNull) pcl->SetNull();
}

void CFonctionChaine::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1) return;
    m_pclOperande1->Evalue(pclResultat);
    _Applique(pclResultat);
}

bool CFonctionChaine::bEvalue() {
    if (!m_pclOperande1) return false;
    m_pclOperande1->bEvalue();
    CAny* pclSource = m_pclOperande1->pclGetValeur();
    if (!pclSource) return false;
    // The operand's value is copied because _Applique overwrites what it receives, and the operand
    // must keep its own value.
    if (!m_pclValeur) SetValeur(new CAny);
    *m_pclValeur = *pclSource;
    // A result beyond the string limit or a failed allocation is a failed
    // evaluation for the held value's callers.
    try {
        _Applique(m_pclValeur);
    } catch (...) {
        return false;
    }
    return true;
}

bool CFonctionChaine::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    const wchar_t* pszFonction = pszNom(m_eOp);
    CXYString<wchar_t> s;
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(&s, piCible, clFlags);
    if (pszFonction) ps->nAddPrintf(L"%s(%s) ", pszFonction, s.pszGet());
    return true;
}

void CFonctionChaine::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    const wchar_t* pszFonction = pszNom(m_eOp);
    if (!pszFonction) return;
    ps->nConcat(L" ");
    ps->nConcat(pszFonction);
    ps->nConcat(L"(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L")");
}

COpExpression* CFonctionChaine::Duplique(int a, int b) const {
    // The copy is a plain CFonctionChaine. A derived family has to override this method, and
    // vxpclCopyContext likewise, or its copies lose their text hook.
    CFonctionChaine* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression* pcl2) {
        return new CFonctionChaine(m_eOp, pcl1, pcl2, pclGetRequete());
    });
    return pclNouveau;
}

COpExpression* CFonctionChaine::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionChaine(), this, pclContexte, pclTable, piInfo, nOptions);
}
