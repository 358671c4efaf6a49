/*
 * Answers questions about SQL item types and converts values between them. The type predicates are
 * plain switches on the type code, while sizes and SQL texts are read from the type row that
 * pstGetLigneTypeNQ returns. Value conversion goes through nSQLCastAny, which first asks
 * bCastTexte8Perd whether characters would be lost, then sends large objects asked as binary to a
 * local routine and leaves the rest to the value's own cast. bCastNombrePerd is a separate
 * question that nSQLCastAny does not ask, so a caller who cares about fractions or ranges asks it
 * before casting. Casts work in place on the value they are given.
 */
#include "sql/types/ConversionTypes.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/dates/Money.h"
#include "base/files/DiskFile.h"
#include "base/strings/KLBIN.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/text/CodePage.h"
#include "base/text/STRCP1252.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "sql/types/GetType.h"
#include "sql/types/TablesTypes.h"

bool bIsTypeMemo(eNQTYPES e) {
    switch (e) {
        case 15: case 16: case 18: case 29: case 30: case 40: return true;
        default: return false;
    }
}

bool bIsNQTypeTexte(eNQTYPES e) {
    switch (e) {
        case 2: case 15: case 16: case 29: case 39: case 40: return true;
        default: return false;
    }
}

// Holds all the codes of bIsNQTypeTexte plus 11, 14 and 34; the two lists are written out
// separately, so a new text code has to be added to both.
bool bIsNQTypeTextOrDateTime(eNQTYPES e) {
    switch (e) {
        case 2: case 11: case 14: case 15: case 16: case 29: case 34: case 39: case 40: return true;
        default: return false;
    }
}

// The signed subset and the numeric list repeat these codes by hand, and only
// bIsNQTypeIntegerOrBool calls this function. A new integer code therefore also belongs in
// bIsNQTypeNumeric and, if signed, in bIsNQTypeSignedInteger.
bool bIsNQTypeInteger(eNQTYPES e) {
    switch (e) {
        case 3: case 4: case 5: case 9: case 25: case 26: case 27: case 36: return true;
        default: return false;
    }
}

bool bIsNQTypeSignedInteger(eNQTYPES e) {
    switch (e) {
        case 3: case 4: case 5: case 25: return true;
        default: return false;
    }
}

bool bIsNQTypeIntegerOrBool(eNQTYPES e) { return e == NQTYPE_BOOLEEN || bIsNQTypeInteger(e); }

bool bIsNQTypeNumeric(eNQTYPES e) {
    switch (e) {
        case 3: case 4: case 5: case 6: case 7: case 9: case 13: case 17: case 24: case 25: case 26: case 27:
        case 36: case 37: case 38: case 41: return true;
        default: return false;
    }
}

bool bIsNQTypeEnumerationCombinaison(eNQTYPES e) { return e == NQTYPE_ENUMERATION || e == NQTYPE_COMBINAISON; }

int nNQTypeToSize(eNQTYPES e) {
    // Codes outside the range never reach the table; they give the same -1 as a type whose size
    // varies, so a caller cannot tell the two apart.
    if (e < 3 || e > 47) return -1;
    const STLigneTypeNQ* pst = pstGetLigneTypeNQ(e);
    return pst ? pst->nTailleValeur : -1;
}

// The tests go from the most certain answer to the least: a fixed target size wins whatever the
// source, then an unchanged type keeps its size, and only then does the source type decide.
int nGetSizeAfterConversion(eNQTYPES eCible, eNQTYPES eSource, unsigned nTaille, int bExtra) {
    const int nFixe = nNQTypeToSize(eCible);
    if (nFixe != -1) return nFixe;
    if (eCible == eSource) return static_cast<int>(nTaille);
    if (eCible == NQTYPE_NUMERIQUE) return 16;
    // These sources count one byte per character and 39 counts two, so the size only changes when
    // the width does: 10 bytes of type 2 become 20 in type 39, and 20 bytes of type 39 become 10
    // in type 2.
    switch (eSource) {
        case 2: case 10: case 11: case 14: case 28:
            return static_cast<int>(eCible == NQTYPE_TEXTE_UNICODE ? nTaille * 2 : nTaille);
        case 39: return static_cast<int>(eCible == NQTYPE_TEXTE_UNICODE ? nTaille : nTaille / 2);
        default: break;
    }
    int m = CGetType::nGetSizeMaxAfterStringAConversion(eSource);
    // A source without a longest text keeps its size whatever the target
    // (the sentinel is tested before it could be adjusted into 0 or -2).
    if (m == -1) return static_cast<int>(nTaille);
    // The extra character is added before the doubling so that it is also counted in wide
    // characters: a longest text of 11 gives 12, then 24 bytes for a Unicode target.
    if (bExtra) ++m;
    if (eCible == NQTYPE_TEXTE_UNICODE) m *= 2;
    return m;
}

void TypeVersChaine(CXYString<wchar_t>* ps, eNQTYPES e, int nLongueur, int nEchelle) {
    const STLigneTypeNQ* pst = pstGetLigneTypeNQ(e);
    if (!pst || !pst->pszTypeSQL) return;
    switch (e) {
        // For these types and the numeric one the table text is a printf format that takes the
        // length, or the precision and scale; any other type's text is appended as it stands,
        // without being read as a format.
        case NQTYPE_TEXTE: case NQTYPE_BINAIRE: case NQTYPE_TEXTE_UNICODE:
            ps->nAddPrintf(pst->pszTypeSQL, static_cast<unsigned>(nLongueur));
            break;
        case NQTYPE_NUMERIQUE:
            ps->nAddPrintf(pst->pszTypeSQL, static_cast<unsigned>(nLongueur), static_cast<unsigned>(nEchelle));
            break;
        default: ps->nConcat(pst->pszTypeSQL); break;
    }
}

namespace {

// Failure codes are all 100 or more, in line with the callers here that test a cast's result with
// >= 100.
constexpr int CAST_OK = 0;
constexpr int CAST_NULL = 103;
constexpr int CAST_NON_APPLICABLE = 105;
constexpr int CAST_LECTURE = 114;
constexpr int CAST_IMAGE = 999;

// The value becomes a binary value of the bytes, flags cleared.
void DevientBinaire(CAny& clValeur, const CKLBIN& clDonnees) {
    // A counted copy: the large object that owns the bytes goes with the
    // old content.
    CKLBIN clCopie(clDonnees);
    clValeur.__SetType(ANYTYPE_KLBIN);
    clValeur.SetValue(&clCopie);
    clValeur.EffaceFlags();
}

// The value is only rewritten by DevientBinaire, once the bytes are in hand, so each error return
// leaves it as it was. The first source that is present decides: if it fails, its error is
// returned and the later ones are not tried.
int nCastObjetVersBinaire(CAny& clValeur) {
    const uint16_t wType = clValeur.wGetType();
    // Tested before the other state flags, so that a NULL gets its own code, 103, rather than the
    // general 105.
    if (wType & ANY_FLAG_NULL) return CAST_NULL;
    if (wType & 0xFF00) return CAST_NON_APPLICABLE;
    void* pv = nullptr;
    clValeur.nFillBuffer(&pv);
    if (!pv) return CAST_NON_APPLICABLE;
    // The pointer passes through CKVUnknown because a void pointer must be cast back to the type
    // it was made from; the second cast then adjusts the address if that base does not lie at the
    // start of the object.
    auto* pclObjet = static_cast<CKLMemoImage*>(static_cast<CKVUnknown*>(pv));
    // The sources are tried in this order: content in memory, image,
    // record item, file.
    const uint32_t dwFlags = pclObjet->dwGetFlags();
    if (dwFlags & CKLMemoImage::FLAG_DONNEES) {
        DevientBinaire(clValeur, pclObjet->clGetBinData());
        return CAST_OK;
    }
    // The flag alone is not enough: without the image pointer the search goes on to the next
    // source. The same holds for the binary source below.
    if ((dwFlags & CKLMemoImage::FLAG_IMAGE_KL) && pclObjet->piGetKLImage()) {
        IImageKL* piImage = pclObjet->piGetKLImage();
        CKLBIN clDonnees;
        // Saving into a buffer exists from version 8 of the image object.
        if (piImage->vnGetVersion() < 8 || !piImage->vbSauveDansBuffer(&clDonnees)) return CAST_IMAGE;
        DevientBinaire(clValeur, clDonnees);
        return CAST_OK;
    }
    if ((dwFlags & CKLMemoImage::FLAG_SOURCE_BINAIRE) && pclObjet->piGetSourceBinaire()) {
        CKLBIN clDonnees;
        if (!pclObjet->piGetSourceBinaire()->vbRemplitBuffer(&clDonnees)) return CAST_LECTURE;
        DevientBinaire(clValeur, clDonnees);
        return CAST_OK;
    }
    // The file is the last resort, and one that does not load answers 105, as if there were no
    // content; 114 is kept for the binary source.
    const wchar_t* pszChemin = pclObjet->pszGetNomImage();
    if (pszChemin && *pszChemin) {
        CKLBIN clDonnees;
        if (!CDiskFile::bChargeFichier(clDonnees, pszChemin, nullptr)) return CAST_NON_APPLICABLE;
        DevientBinaire(clValeur, clDonnees);
        return CAST_OK;
    }
    return CAST_NON_APPLICABLE;
}

}  // namespace

// Only asks, and never changes the value. NULL, empty or unreadable texts answer false, which
// leaves their outcome to the cast itself.
bool bCastTexte8Perd(const CAny& clValeur, uint16_t wTypeKL) {
    if (wTypeKL != ANYTYPE_KLCARA && wTypeKL != ANYTYPE_KLPSTRA && wTypeKL != ANYTYPE_KLDSTRA) return false;
    switch (clValeur.nGetTypeCode()) {
        case ANYTYPE_KLDSTRW: case ANYTYPE_KLPSTRW: case ANYTYPE_KLCARW: case ANYTYPE_KLDSTRW_148:
        case ANYTYPE_KLDSTRW_149: break;
        default: return false;
    }
    if (clValeur.bIsNull()) return false;
    const int nPage = STR_nGetCurrentCodePage();
    // A wide text (asked for each row a comparison of an 8-bit item reads)
    // is checked where it lies, not copied first.
    const uint8_t nCode = clValeur.nGetTypeCode();
    if ((nPage == 0 || nPage == 1252) && (nCode == ANYTYPE_KLDSTRW || nCode == ANYTYPE_KLPSTRW)) {
        const wchar_t* psz = nullptr;
        TAILLEANY nLongueur = 0;
        // If the text cannot be reached in place, control falls through to the copy below instead
        // of answering.
        if (clValeur.nGetPCWSTR(&psz) == 0 && clValeur.nGetSTRLEN(&nLongueur) == 0 && psz) {
            for (TAILLEANY i = 0; i < nLongueur; ++i)
                if (!STR_bIsCp1252(psz[i])) return true;
            return false;
        }
    }
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) >= 100 || s.nGetLength() == 0) return false;
    if (nPage == 0 || nPage == 1252) {
        for (int i = 0; i < s.nGetLength(); ++i)
            if (!STR_bIsCp1252(s.pszGet()[i])) return true;
        return false;
    }
    // UTF-8 can encode the whole Unicode range, so no replacement character is needed.
    if (nPage == 65001) return false;
    int bDefaut = 0;
    // The first call only measures. The second converts into a buffer that is then dropped, since
    // all that matters is whether a default character had to be used. A text that cannot be
    // measured counts as lost.
    const int n = WideCharToMultiByte(static_cast<unsigned>(nPage), 0, s.pszGet(), s.nGetLength(), nullptr, 0, nullptr,
                                      nullptr);
    if (n <= 0) return true;
    std::vector<char> ab(static_cast<size_t>(n));
    WideCharToMultiByte(static_cast<unsigned>(nPage), 0, s.pszGet(), s.nGetLength(), ab.data(), n, nullptr, &bDefaut);
    return bDefaut != 0;
}

namespace {

// A number's integer part toward minus infinity and whether a fraction
// remains; magnitudes past 2^100 are held as +-2^100 (past every 64-bit
// integer either way). False for a value that is no number.
bool bPlancherNombre(const CAny& clValeur, __int128* pnPlancher, bool* pbFraction) {
    constexpr __int128 nLimite = static_cast<__int128>(1) << 100;
    *pbFraction = false;
    const uint16_t t = clValeur.nGetTypeCode();
    if (t >= ANYTYPE_KLUI1 && t <= ANYTYPE_KLUI8) {
        uint64_t u = 0;
        if (clValeur.nGetBitField_64(u) != 0) return false;
        *pnPlancher = u;
        return true;
    }
    if (t >= ANYTYPE_KLI1 && t <= ANYTYPE_KLI8) {
        int64_t ll = 0;
        if (clValeur.nGetINT_64(&ll) != 0) return false;
        *pnPlancher = ll;
        return true;
    }
    if (t == ANYTYPE_KLR4 || t == ANYTYPE_KLR8) {
        double d = 0;
        // A NaN is the only value that differs from itself; it has no integer part, so it is
        // refused as no number.
        if (clValeur.nGetREAL(&d) != 0 || d != d) return false;
        // Rounds down for negatives too: -2.5 gives -3 with a fraction. The limits are compared
        // before the cast because converting an infinity or a too large double to __int128 is
        // undefined.
        const double f = std::floor(d);
        *pbFraction = f != d;
        *pnPlancher = f >= 0x1p100 ? nLimite : f <= -0x1p100 ? -nLimite : static_cast<__int128>(f);
        return true;
    }
    if (t != ANYTYPE_KLCY && t != ANYTYPE_KLDECIMAL) return false;
    // Currency and decimal: their exact decimal text.
    std::wstring s;
    if (t == ANYTYPE_KLCY) {
        CMoney m{};
        wchar_t sz[MONETAIRE_TAILLE_CHAINE];
        if (clValeur.nFillDataBuffer(&m) != 0) return false;
        s = pszMonetaireVersChaineC(sz, &m);
    } else {
        // 16 bytes of magnitude (little-endian), the scale, the sign (0x80).
        uint8_t ab[18] = {};
        // 10^38 is the largest power of ten an unsigned __int128 can hold, so a larger scale would
        // overflow the divisor.
        if (clValeur.nFillDataBuffer(ab) != 0 || ab[16] > 38) return false;
        unsigned __int128 u = 0;
        // Goes from the highest byte down. Bytes 0x39, 0x30 give 12345; with scale 2 the integer
        // part is 123 and the remainder 45, so a negative value yields -124 with a fraction.
        for (int i = 15; i >= 0; --i) u = (u << 8) | ab[i];
        unsigned __int128 nDiviseur = 1;
        for (int i = 0; i < ab[16]; ++i) nDiviseur *= 10;
        const unsigned __int128 nEntier = u / nDiviseur;
        const bool bFraction = u % nDiviseur != 0;
        // Clamped while still unsigned, because a magnitude of 2^127 or more does not fit the
        // signed type.
        const __int128 n = nEntier > static_cast<unsigned __int128>(nLimite) ? nLimite : static_cast<__int128>(nEntier);
        const bool bNegatif = (ab[17] & 0x80) != 0 && u != 0;
        *pbFraction = bFraction;
        *pnPlancher = bNegatif ? -n - (bFraction ? 1 : 0) : n;
        return true;
    }
    const bool bNegatif = !s.empty() && s[0] == L'-';
    __int128 n = 0;
    size_t i = bNegatif ? 1 : 0;
    // Digits stop being added once the limit is reached, which keeps n far from overflow; the
    // value is brought back to the limit after the loop.
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i)
        if (n < nLimite) n = n * 10 + (s[i] - L'0');
    if (i < s.size() && s[i] != L'.') return false;
    bool bFraction = false;
    // Skips the point, then looks for anything but zeros: "42.5000" has a fraction, "42.0000" has
    // none. Without a point the index is already past the end and the loop does not run.
    for (++i; i < s.size(); ++i) bFraction = bFraction || s[i] != L'0';
    if (n > nLimite) n = nLimite;
    *pbFraction = bFraction;
    *pnPlancher = bNegatif ? -n - (bFraction ? 1 : 0) : n;
    return true;
}

}  // namespace

bool bCastNombrePerd(const CAny& clValeur, uint16_t wTypeKL) {
    // Relies on the integer type codes being contiguous from KLUI1 to KLI8, as does the switch
    // below, whose default stands for KLI8.
    if (wTypeKL < ANYTYPE_KLUI1 || wTypeKL > ANYTYPE_KLI8 || clValeur.bIsNull()) return false;
    __int128 n = 0;
    bool bFraction = false;
    if (!bPlancherNombre(clValeur, &n, &bFraction)) return false;
    if (bFraction) return true;
    // 128 bits hold both the lowest signed and the highest unsigned 64-bit bounds. Unsigned types
    // keep 0 as minimum, so -1 is a loss for them; 200 fits KLUI1 (255) but not KLI1 (127).
    __int128 nMin = 0, nMax = 0;
    switch (wTypeKL) {
        case ANYTYPE_KLUI1: nMax = UINT8_MAX; break;
        case ANYTYPE_KLUI2: nMax = UINT16_MAX; break;
        case ANYTYPE_KLUI4: nMax = UINT32_MAX; break;
        case ANYTYPE_KLUI8: nMax = UINT64_MAX; break;
        case ANYTYPE_KLI1: nMin = INT8_MIN, nMax = INT8_MAX; break;
        case ANYTYPE_KLI2: nMin = INT16_MIN, nMax = INT16_MAX; break;
        case ANYTYPE_KLI4: nMin = INT32_MIN, nMax = INT32_MAX; break;
        default: nMin = INT64_MIN, nMax = INT64_MAX; break;
    }
    return n < nMin || n > nMax;
}

int nSQLCastAny(CAny& clValeur, uint16_t wTypeKL) {
    // Asked before anything is converted, so a refused text is still wide and whole.
    if (bCastTexte8Perd(clValeur, wTypeKL)) return 104;
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMEMOIMG || (wTypeKL != ANYTYPE_KLBIN && wTypeKL != ANYTYPE_KLBUFFER))
        return clValeur.__nCastTo(wTypeKL, nullptr, 0);
    return nCastObjetVersBinaire(clValeur);
}

int64_t nGetInterger64FromAny(const CAny& clValeur) {
    // The cast changes its object in place, so it is done on a copy and the caller's value keeps
    // its type. A result of -1 may also be the value's own.
    CAny clCopie(clValeur);
    if (clCopie.__nCastTo(ANYTYPE_KLI8, nullptr, 0) >= 100 || clCopie.bIsNull()) return -1;
    int64_t n = -1;
    if (clCopie.nGetINT_64(&n) != 0) return -1;
    return n;
}

// Works on length alone: characters already there are neither checked nor changed, and a text
// already at full length gains nothing.
bool bBorneUUIDPrefixe(CXYString<wchar_t>& s, eNQTYPES eType, bool bInferieure) {
    const wchar_t c = bInferieure ? L'0' : L'f';
    auto Complete = [&](int n) {
        while (s.nGetLength() < n) s.nConcat(&c, 1);
    };
    switch (eType) {
        case NQTYPE_UUID:
        case NQTYPE_UUID_AUTO:
            // Five groups of 8, 4, 4, 4 and 12 digits; a dash the prefix
            // already has stays where it is.
            for (int nFin : {8, 13, 18, 23}) {
                // nFin is the index of each dash. The lower bound of "12345678-9" skips the first
                // dash, is padded to "12345678-9000", gets its dash at 13, and ends as
                // "12345678-9000-0000-0000-000000000000".
                Complete(nFin);
                if (s.nGetLength() <= nFin) s.nConcat(L"-", 1);
            }
            Complete(36);
            return true;
        case NQTYPE_UUID256:
        case NQTYPE_UUID256_AUTO: Complete(64); return true;
        default: return false;
    }
}

void GetUserNameDepuis(const wchar_t* pszUtilisateurConnexion, CAny* pclResultat) {
    pclResultat->__SetType(ANYTYPE_KLDSTRW);
    if (pszUtilisateurConnexion && *pszUtilisateurConnexion) {
        pclResultat->SetValueFromUNICODE(pszUtilisateurConnexion);
    } else {
        CTString sNom;
        passwd stCompte{};
        passwd* pstTrouve = nullptr;
        char szBuffer[1024];
        // getpwuid_r also returns 0 when the user has no entry, leaving pstTrouve null, hence both
        // tests. The name points into szBuffer, so it is copied into sNom while the buffer is
        // alive; on failure sNom stays empty.
        if (getpwuid_r(geteuid(), &stCompte, szBuffer, sizeof szBuffer, &pstTrouve) == 0 && pstTrouve &&
            pstTrouve->pw_name)
            sNom.SetANSIEx(pstTrouve->pw_name, -1, static_cast<unsigned>(-1));
        pclResultat->SetValueFromUNICODE(sNom.pszGet());
    }
    pclResultat->EffaceFlags();
}
