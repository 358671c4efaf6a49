/*
 * Cuts the value of a barcode into elements and keeps three views of it in step: the elements, the
 * token each one came from, and the readable text. SetOptions must run first, since its flags
 * decide whether "<...>" is read as a token and which characters count as formatting; nSetChaine
 * then walks the value, and each token passes through _nGetCaract before _nAjouteElement stores
 * it. Errors are reported through m_pclCodeBarre, and a non-zero code stops the walk and travels
 * back to the caller. The remaining methods turn elements back into names or bytes, or choose
 * between a configured size and its default.
 */
#include "barcodes/symbologie/CodeBarreBase.h"

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <new>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/CodePage.h"

namespace {

// The control words, searched from the first row to the last.
struct STMotControle {
    // Stored negated in an element (FNC1 becomes -5), so a control word cannot collide with a
    // character code or a value from 0 to 255. Ids must stay positive and unique, because
    // _pszGetCtrlWordName finds the name again from the id.
    int nId;
    const wchar_t* pszNom;
};
constexpr STMotControle gtabCtrlWords[] = {
    {1, L"START"}, {2, L"STOP"}, {3, L"CENTER"}, {5, L"FNC1"}, {6, L"FNC2"}, {7, L"FNC3"}, {8, L"FNC4"},
    {9, L"SHIFT"}, {22, L"PAD"}, {23, L"STRUCTURED APPEND"}, {24, L"READER PROGRAMMING"}, {34, L"READER INIT"},
    {25, L"05 MACRO"}, {26, L"06 MACRO"}, {27, L"ECI"}, {10, L"CODE A"}, {11, L"CODE B"}, {12, L"CODE C"},
    {13, L"START A"}, {14, L"START B"}, {15, L"START C"}, {16, L"ASCII"}, {17, L"C40"}, {18, L"TEXT"},
    {19, L"X12"}, {20, L"EDIFACT"}, {21, L"BASE256"}, {28, L"TC ALPHA"}, {29, L"TC LOWER"}, {30, L"TC MIXED"},
    {31, L"TC PUNCTUATION"}, {32, L"BC"}, {33, L"NC"}, {4, L"NUL"},
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(sizeof(gtabCtrlWords) / sizeof(gtabCtrlWords[0]) == 34);

// The longest token between "<" and ">".
constexpr int TOKEN_MAX = 255;

// Accepts ASCII digits only; a digit of another script makes the token a control word, not a
// value.
bool s_bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A decimal integer as "%d" reads it: leading blanks, a sign, digits; 0 when
// nothing is readable. A number beyond the 32-bit range saturates, so that
// it is refused as out of range rather than wrapped into it.
long long s_llLitEntier(const wchar_t* psz) {
    while (*psz == L' ' || *psz == L'\t' || *psz == L'\n' || *psz == L'\r' || *psz == L'\v' || *psz == L'\f') ++psz;
    bool bNegatif = false;
    if (*psz == L'+' || *psz == L'-') bNegatif = *psz++ == L'-';
    long long n = 0;
    for (; s_bChiffre(*psz); ++psz) {
        n = n * 10 + (*psz - L'0');
        // The clamp is applied at each digit, so n * 10 stays near 43 billion and cannot overflow
        // however long the number is. Negated, the clamped value still lies below INT32_MIN and is
        // refused as well.
        if (n > 0xFFFFFFFFLL) n = 0xFFFFFFFFLL + 1;
    }
    return bNegatif ? -n : n;
}

}  // namespace

// pclCodeBarre must not be null: the error paths and the size getters call through it without a
// test.
CCodeBarreBase::CCodeBarreBase(CReglagesCodeBarre* pclCodeBarre) : m_tabCaract(16), m_pclCodeBarre(pclCodeBarre) {}

CCodeBarreBase::~CCodeBarreBase() = default;

// Every flag is rewritten, so a bit missing from dw switches its option off. Elements already
// split are not split again.
void CCodeBarreBase::SetOptions(unsigned int dw) {
    m_bTexteAI = (dw & CB_OPT_TEXTE_AI) != 0;
    m_bCaracteresFormatage = (dw & CB_OPT_FORMATAGE) != 0;
    m_bSansStop = (dw & CB_OPT_SANS_STOP) != 0;
    m_bBarresSeules = (dw & CB_OPT_BARRES_SEULES) != 0;
    const bool bBrut = (dw & CB_OPT_BRUT) != 0;
    m_bSansControle = bBrut;
    m_bBrut = bBrut;
    // The options imply one another: raw mode forces the manual set, which in turn forces control
    // words. Reading m_bJeuManuel on the next line depends on this order.
    m_bJeuManuel = bBrut || (dw & CB_OPT_JEU_MANUEL) != 0;
    m_bMotsDeControle = m_bJeuManuel || (dw & CB_OPT_MOTS_CONTROLE) != 0;
    m_bRetourne = (dw & CB_OPT_RETOURNE) != 0;
    m_bVertical = (dw & CB_OPT_VERTICAL) != 0;
    // This bit is inverted: dw = 0 gives proportional output.
    m_bProportionnel = (dw & CB_OPT_NON_PROPORTIONNEL) == 0;
    m_bAjouteCaractereVerification = (dw & CB_OPT_CONTROLE) != 0;
    m_bJeuEtendu = (dw & CB_OPT_JEU_ETENDU) != 0;
}

// ---- Splitting the value ----

int CCodeBarreBase::nSetChaine(const wchar_t* pszValeur) {
    // Only the pointer is kept, so the caller's buffer must stay alive while m_pszChaine is in
    // use. Null is treated as an empty value, which yields no element and returns 0.
    m_pszChaine = pszValeur ? pszValeur : L"";
    m_bSequenceGeneree = 0;
    m_tabCaract.SupprimeDernier(m_tabCaract.nGetNbElement());
    m_tabTexteCaract.SupprimeTout();
    m_sTexte.Vide();
    try {
        // Linear in the value's length: the element arrays get room for one
        // element per character at once (there are never more), and the text
        // is gathered apart and copied into m_sTexte once, however the walk
        // ends, rather than grown (and copied) one character at a time.
        const size_t nValeur = std::wcslen(m_pszChaine);
        // The bound protects the casts to int. A value outside it is still walked, just without
        // reserved room.
        if (nValeur > 0 && nValeur < static_cast<size_t>(INT32_MAX)) {
            m_tabCaract.xAgranditMemoire(static_cast<int>(nValeur));
            m_tabTexteCaract.xAgranditMemoire(static_cast<int>(nValeur));
        }
        std::wstring sTexte;
        sTexte.reserve(nValeur);
        const int nResultat = _nDecoupeValeur(sTexte);
        if (!sTexte.empty()) m_sTexte.Add(sTexte.c_str(), static_cast<int>(sTexte.size()));
        return nResultat;
    } catch (const std::bad_alloc&) {
        return m_pclCodeBarre->nMemoireInsuffisante();
    }
}

// With control words on, A<<B<FNC1><65> gives five elements: the character A, the character <, the
// character B, the control word -5 and the value 65. The text is A<B, since tokens add nothing to
// it. On an error the elements already added stay in place.
int CCodeBarreBase::_nDecoupeValeur(std::wstring& sTexte) {
    const wchar_t* p = m_pszChaine;
    while (*p) {
        if (m_bMotsDeControle && *p == L'<') {
            // Must be tested before the token scan, which would otherwise take the second "<" as
            // the first character of a name.
            if (p[1] == L'<') {
                if (const int n = _nAjouteCaract(L"<", CARACT_CARACTERE)) return n;
                sTexte.push_back(L'<');
                p += 2;
                continue;
            }
            const wchar_t* pDebut = p + 1;
            const wchar_t* pFin = pDebut;
            bool bChiffres = true;
            // Scans up to 256 characters, one more than allowed, so that a token of exactly 255
            // followed by ">" is accepted while a longer one is detected. A missing ">" ends on
            // the terminator and is refused below.
            while (*pFin && *pFin != L'>' && pFin - pDebut < TOKEN_MAX + 1) {
                bChiffres = bChiffres && s_bChiffre(*pFin);
                ++pFin;
            }
            const long nLongueur = static_cast<long>(pFin - pDebut);
            CTString sToken(pDebut, nLongueur > TOKEN_MAX ? TOKEN_MAX : nLongueur);
            if (*pFin != L'>' || nLongueur > TOKEN_MAX) return _nInvalidCaract(sToken.pszGet());
            // "<>" names nothing: there is no number to read in it.
            if (nLongueur == 0) return _nInvalidCaract(L"");
            if (const int n = _nAjouteCaract(sToken.pszGet(), bChiffres ? CARACT_VALEUR : CARACT_MOT_CONTROLE))
                return n;
            p = pFin + 1;
            continue;
        }
        const wchar_t c = *p++;
        sTexte.push_back(c);
        // A formatting character is already in the text but makes no element, so positions in
        // m_sTexte and m_tabCaract need not match.
        if (m_bCaracteresFormatage && vbCaractereFormatage(c)) continue;
        const wchar_t sz[2] = {c, 0};
        if (const int n = _nAjouteCaract(sz, CARACT_CARACTERE)) return n;
    }
    return 0;
}

// A negative nIndice appends; any other is used as the insertion position without a range check,
// which _nInsereCaract does beforehand.
int CCodeBarreBase::_nAjouteElement(const stCARACT& st, const wchar_t* pszToken, int nIndice) {
    // Both arrays grow together: an element without its text (or the
    // reverse) would shift every later index.
    const int nAvant = m_tabCaract.nGetNbElement();
    const bool bAjoute = nIndice < 0 ? m_tabCaract.Ajoute(&st) >= 0 : m_tabCaract.Insere(&st, nIndice);
    if (!bAjoute) return m_pclCodeBarre->nMemoireInsuffisante();
    try {
        if (nIndice < 0) m_tabTexteCaract.xAjoute(pszToken);
        else m_tabTexteCaract.xInsere(pszToken, nIndice);
    } catch (const std::bad_alloc&) {
        // Undoes the first insertion when the second fails. An appended element sits at the old
        // count, nAvant.
        m_tabCaract.Supprime(nIndice < 0 ? nAvant : nIndice, 1);
        return m_pclCodeBarre->nMemoireInsuffisante();
    }
    return 0;
}

// The token is converted before anything is stored, so a refused one leaves both arrays unchanged.
int CCodeBarreBase::_nAjouteCaract(const wchar_t* pszToken, eTYPECARACT eType) {
    stCARACT st = {};
    if (const int n = _nGetCaract(&st, pszToken, eType)) return n;
    return _nAjouteElement(st, pszToken, -1);
}

// An index outside the list means the end: with three elements, -1 and 7 both become 3. The
// readable text is not updated.
int CCodeBarreBase::_nInsereCaract(const wchar_t* pszToken, eTYPECARACT eType, int nIndice) {
    stCARACT st = {};
    if (const int n = _nGetCaract(&st, pszToken, eType)) return n;
    if (nIndice < 0 || nIndice > m_tabCaract.nGetNbElement()) nIndice = m_tabCaract.nGetNbElement();
    return _nAjouteElement(st, pszToken, nIndice);
}

// The meaning of nValeur depends on eType: a character code, a negated control word id, or a
// number. An unknown type returns -1 without reporting an error.
int CCodeBarreBase::_nGetCaract(stCARACT* pst, const wchar_t* pszToken, eTYPECARACT eType) {
    switch (eType) {
        case CARACT_CARACTERE:
            pst->eType = CARACT_CARACTERE;
            pst->nValeur = pszToken ? static_cast<int32_t>(pszToken[0]) : 0;
            return 0;
        case CARACT_MOT_CONTROLE:
            return _nGetCtrlWordValue(pst, pszToken ? pszToken : L"");
        case CARACT_VALEUR: {
            const long long ll = s_llLitEntier(pszToken ? pszToken : L"");
            // Out of the 32-bit range: refused like any value above 255.
            int n = (ll < INT32_MIN || ll > INT32_MAX) ? -1 : static_cast<int>(ll);
            // n is passed by address and stored afterwards, so a check that changes it changes the
            // element.
            if (const int nErreur = _vnIsValidValue(&n, pszToken)) return nErreur;
            pst->eType = CARACT_VALEUR;
            pst->nValeur = n;
            return 0;
        }
    }
    return -1;
}

int CCodeBarreBase::_vnIsValidValue(int* pnValeur, const wchar_t* pszToken) {
    // The unsigned cast turns -1 into 4294967295, so one comparison refuses negative numbers as
    // well as those above 255.
    if (static_cast<unsigned int>(*pnValeur) > 255) return m_pclCodeBarre->nInvalidCaract(pszToken);
    return 0;
}

int CCodeBarreBase::_nGetCtrlWordValue(stCARACT* pst, const wchar_t* pszMot) {
    // Comes before the table search, which also holds this name: here it must give the character
    // 0, not control word -4.
    if (std::wcscmp(pszMot, L"NUL") == 0) {
        pst->eType = CARACT_CARACTERE;
        pst->nValeur = 0;
        return 0;
    }
    if (std::wcsncmp(pszMot, L"asc=", 4) == 0) {
        const wchar_t* pszNombre = pszMot + 4;
        // At most three characters may follow the prefix: asc=065 gives the character 65, while
        // asc=0065 is refused for its length and asc=256 for its value.
        if (std::wcslen(pszNombre) < 4) {
            const long long n = s_llLitEntier(pszNombre);
            if (n >= 0 && n <= 255) {
                pst->eType = CARACT_CARACTERE;
                pst->nValeur = static_cast<int32_t>(n);
                return 0;
            }
        }
        return m_pclCodeBarre->nInvalidCaract(pszMot);
    }
    CTString sMajuscule(pszMot);
    // Table names are in capitals, so fnc1 and FNC1 give the same control word.
    sMajuscule.Majuscule();
    for (const STMotControle& st : gtabCtrlWords) {
        if (std::wcscmp(sMajuscule.pszGet(), st.pszNom) == 0) {
            pst->eType = CARACT_MOT_CONTROLE;
            pst->nValeur = -st.nId;
            return 0;
        }
    }
    return m_pclCodeBarre->nInvalidCaract(pszMot);
}

const wchar_t* CCodeBarreBase::_pszGetCtrlWordName(int nValeur) {
    if (nValeur >= 0) return nullptr;
    for (const STMotControle& st : gtabCtrlWords)
        if (st.nId == -nValeur) return st.pszNom;
    return nullptr;
}

// For anything but a control word the result points to m_szCaract, which the next call overwrites;
// copy it to keep it. With pstSuivant the string holds a pair, as some sets encode two characters
// together. A control word returns its table name, or null when the id is unknown.
const wchar_t* CCodeBarreBase::_pszGetCaract(const stCARACT* pst, const stCARACT* pstSuivant) {
    if (pst->eType == CARACT_MOT_CONTROLE) return _pszGetCtrlWordName(pst->nValeur);
    m_szCaract[0] = static_cast<wchar_t>(pst->nValeur);
    m_szCaract[1] = pstSuivant ? static_cast<wchar_t>(pstSuivant->nValeur) : 0;
    m_szCaract[2] = 0;
    return m_szCaract;
}

int CCodeBarreBase::_nInvalidCaract(stCARACT st) {
    // Codes from 32 up are shown as characters; 0 to 31 have no visible form and go out in
    // hexadecimal, as do numeric values and control words without a name.
    if (st.eType == CARACT_CARACTERE && st.nValeur >= 32) return m_pclCodeBarre->nInvalidCaractASCII(st.nValeur);
    if (st.eType == CARACT_CARACTERE && st.nValeur >= 0) return m_pclCodeBarre->nInvalidCaractHexa(st.nValeur);
    if (st.eType == CARACT_MOT_CONTROLE) {
        if (const wchar_t* pszNom = _pszGetCtrlWordName(st.nValeur)) return m_pclCodeBarre->nInvalidCaract(pszNom);
    }
    return m_pclCodeBarre->nInvalidCaractHexa(st.nValeur);
}

int CCodeBarreBase::_nInvalidCaract(const wchar_t* pszToken) { return m_pclCodeBarre->nInvalidCaract(pszToken); }

int CCodeBarreBase::_nGetValueLatin1(unsigned char* pby, stCARACT st) {
    const wchar_t sz[2] = {static_cast<wchar_t>(st.nValeur), 0};
    char ac[8] = {};
    int bSubstitut = 0;
    const int n = (st.nValeur < 0 || st.nValeur > 0x10FFFF)
                      ? 0
                      : WideCharToMultiByte(1252, 0, sz, 1, ac, static_cast<int>(sizeof ac), nullptr, &bSubstitut);
    // Without the substitution test, a character missing from code page 1252 would be encoded as
    // the replacement character instead of being refused. The euro sign does exist there and gives
    // 0x80.
    if (n != 1 || bSubstitut) return _nInvalidCaract(st);
    *pby = static_cast<unsigned char>(ac[0]);
    return 0;
}

// Control words and values pass through unconverted, so FNC1 comes out as -5 and callers must
// expect negative results. A character that cannot be converted leaves 0 in *pn and returns the
// error.
int CCodeBarreBase::_nGetValueBinary(int* pn, stCARACT st) {
    if (st.eType != CARACT_CARACTERE) {
        *pn = st.nValeur;
        return 0;
    }
    *pn = 0;
    unsigned char by = 0;
    if (const int n = _nGetValueLatin1(&by, st)) return n;
    *pn = by;
    return 0;
}

// Returns 0 when the options mask has no ratio bit, whatever is configured. Otherwise a configured
// ratio of 0 or less selects the default.
double CCodeBarreBase::_fGetRatio() {
    if (!(vnGetOptionsMask() & CB_OPT_RATIO)) return 0;
    const double d = m_pclCodeBarre->fGetRatio();
    return d > 0 ? d : vfGetDefaultRatio();
}

double CCodeBarreBase::_fGetRowHeight() {
    const double d = m_pclCodeBarre->fGetRowHeight();
    return d > 0 ? d : vfGetDefaultRowHeight();
}

void CCodeBarreBase::_vSetErrorPoliceCreationFailed(CXError* pclErreur) {
    pclErreur->SetUserError(&gstMyModuleInfo40, CB_ERR_POLICE);
}

// Writes every element as a number: the character A followed by FNC1 gives <65><-5>.
int CCodeBarreBase::_vnCommentReadMatrix(CTString* psTexte, int) {
    psTexte->Vide();
    for (int i = 0; i < m_tabCaract.nGetNbElement(); ++i) psTexte->AddPrintf(L"<%d>", m_tabCaract[i].nValeur);
    return 0;
}
