/*
 * Makes XML names out of arbitrary text along two separate routes. The compatibility route
 * converts to Windows-1252 and filters byte by byte in NormaliseCompat1252, whereas the other
 * filters decoded UTF-8 characters in NormaliseRespecteNorme, after a quick test that lets valid
 * ASCII names through untouched. The two NormaliseNomBaliseXML entry points convert the wide
 * input, take a route and write the CXYString. No state is kept between calls.
 */
#include "xml/noms/NormaliseNomXML.h"

#include <libxml/chvalid.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"
#include "base/text/CodePage.h"

namespace kvxml {
namespace {

bool bLettreAscii(unsigned c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool bChiffreAscii(unsigned c) { return c >= '0' && c <= '9'; }

// A letter in the sense of XML 1.0 (BaseChar or Ideographic).
bool bLettre(unsigned c) {
    // Below 256 the letters are the ASCII ones and 0xC0 to 0xFF without the multiplication and
    // division signs; libxml2's tables answer for the rest.
    if (c < 256) return bLettreAscii(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    return xmlIsBaseChar(c) || xmlIsIdeographic(c);
}
bool bPremier(unsigned c) { return c == '_' || bLettre(c); }
bool bSuivant(unsigned c) {
    if (c < 256) return bLettre(c) || bChiffreAscii(c) || c == '_' || c == '-' || c == '.' || c == 0xB7;
    return bLettre(c) || xmlIsDigit(c) || xmlIsCombining(c) || xmlIsExtender(c);
}

bool bSimpleAscii(unsigned c) { return bLettreAscii(c) || bChiffreAscii(c) || c == '-' || c == '.' || c == '_'; }

// The fast path: plain ASCII names that are already valid.
bool bDejaValide(const unsigned char* p, bool bQualifie) {
    if (!(bLettreAscii(*p) || *p == '_')) return false;
    bool bColon = false;
    for (++p; *p; ++p) {
        if (bSimpleAscii(*p)) continue;
        // Reading p[1] stays within the string: at worst it is the terminator, which refuses "a:".
        // Names such as "a:1" or "a:b:c" also leave the fast path here.
        if (*p == ':' && bQualifie && !bColon && (bLettreAscii(p[1]) || p[1] == '_')) {
            bColon = true;
            continue;
        }
        return false;
    }
    return true;
}

std::string Utf8(const wchar_t* psz) {
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)), '\0');
    const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    // The encoded count includes the terminator, so "ab" gives 3 and a string of 2.
    s.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return s;
}

std::string En1252(const wchar_t* psz) {
    const int n = static_cast<int>(wcslen(psz));
    if (n == 0) return {};
    std::string s(static_cast<size_t>(n) * 2 + 4, '\0');
    // The explicit length keeps the terminator out of the count; a character without a
    // Windows-1252 mapping comes out as "_".
    const int nEcrit = WideCharToMultiByte(1252, 0, psz, n, s.data(), static_cast<int>(s.size()), "_", nullptr);
    s.resize(nEcrit > 0 ? static_cast<size_t>(nEcrit) : 0);
    return s;
}

std::string Utf8Depuis1252(const std::string& s) {
    if (s.empty()) return {};
    std::wstring w(s.size(), L'\0');
    const int n = MultiByteToWideChar(1252, 0, s.data(), static_cast<int>(s.size()), w.data(), static_cast<int>(w.size()));
    w.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return Utf8(w.c_str());
}

void Remplace(CXYString<char>* ps, const std::string& s) {
    *ps = CXYString<char>();
    if (!s.empty()) ps->nConcat(s.data(), static_cast<int>(s.size()));
}

}  // namespace

// Works byte for byte, so the length never changes: "1a b" gives "_a_b", the digit being refused
// only because it comes first.
std::string NormaliseCompat1252(const std::string& s, bool bSlash) {
    std::string r(s);
    for (size_t i = 0; i < r.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(r[i]);
        bool bGarde = c == '_' || bLettreAscii(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7) || (bSlash && c == '/');
        if (i > 0 && (bChiffreAscii(c) || c == '-' || c == '.')) bGarde = true;
        if (!bGarde) r[i] = '_';
    }
    return r;
}

// A refused character gives one cRemplacement, however many bytes it took. With bQualifie,
// "a:1b:c" becomes "a:_b_c": the first colon stays, "1" cannot start the local name, and the
// second colon is refused.
std::string NormaliseRespecteNorme(const unsigned char* psz, char cRemplacement, bool bQualifie) {
    if (bDejaValide(psz, bQualifie)) return reinterpret_cast<const char*>(psz);
    std::string r;
    const char* p = reinterpret_cast<const char*>(psz);
    size_t nReste = strlen(p);
    bool bPremierCar = true;
    bool bColon = false;
    while (nReste > 0) {
        wchar_t c = 0;
        int n = UTF8_nDecodeChar(p, nReste, c);
        if (n <= 0) n = static_cast<int>(nReste);  // a sequence cut by the end
        const unsigned u = static_cast<unsigned>(c);
        // A leading colon does not count as a prefix separator: ":a" becomes "_a".
        if (!bPremierCar && u == ':' && bQualifie && !bColon) {
            bColon = true;
            r += ':';
            p += n;
            nReste -= static_cast<size_t>(n);
            // A colon at the very end still needs a local name: "a:" becomes "a:_".
            if (nReste == 0) r += cRemplacement;
            bPremierCar = true;  // the character after the colon starts the local name
            continue;
        }
        // The last test refuses a final sequence whose lead byte announces more bytes than remain.
        const bool bGarde = n > 0 && u != 0xFFFD && (bPremierCar ? bPremier(u) : bSuivant(u)) &&
                            !(n == static_cast<int>(nReste) && UTF8_nSequenceLength(static_cast<unsigned char>(*p)) > n);
        if (bGarde)
            r.append(p, static_cast<size_t>(n));
        else
            r += cRemplacement;
        bPremierCar = false;
        p += n;
        nReste -= static_cast<size_t>(n);
    }
    return r;
}

void NormaliseNomBaliseXML(const wchar_t* pszNom, CXYString<char>* psSortie, int eMode) {
    if (!psSortie) return;
    if (eMode == eNORMALISE_COMPATIBILITE) {
        Remplace(psSortie, pszNom ? Utf8Depuis1252(NormaliseCompat1252(En1252(pszNom), false)) : std::string());
        return;
    }
    if (!pszNom || !*pszNom) return;
    const std::string s = Utf8(pszNom);
    const std::string r =
        NormaliseRespecteNorme(reinterpret_cast<const unsigned char*>(s.c_str()), '_', eMode == eNORMALISE_NOM_QUALIFIE);
    if (!r.empty()) psSortie->nConcat(r.data(), static_cast<int>(r.size()));
}

void NormaliseNomBaliseXML_CompatLatin1(const wchar_t* pszNom, CXYString<char>* psSortie, bool bSlash) {
    if (!psSortie) return;
    Remplace(psSortie, pszNom ? NormaliseCompat1252(En1252(pszNom), bSlash) : std::string());
}

}  // namespace kvxml
