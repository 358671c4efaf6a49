/*
 * Edits key=value pairs inside a connection string and converts a parameter's value between clear
 * and ciphered text. Finding, reading, removing and replacing a pair share one search, whose
 * offsets refer to the caller's text and are stale once that text is edited. An instance deciphers
 * its value on entry when a key is passed, and ciphers a copy when it is written out with one. The
 * two static cipher functions mirror each other, so byte order, round count and encoding must
 * change together.
 */
#include "odbc/connexion/StringParameter.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <vector>

#include "base/codecs/CryptRC5.h"
#include "base/codecs/UUEncode.h"

namespace {

constexpr int nTOURS_RC5 = 8;
// Groups of four characters per line of the ciphered text, at least.
constexpr int nGROUPES_LIGNE = 200;

bool bEspace(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring sMajuscules(const std::wstring& s) {
    std::wstring r(s);
    // One character in, one out: the search relies on this to use positions of the uppercase copy
    // in the original text.
    for (wchar_t& c : r) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return r;
}

std::wstring sSansEspaces(const std::wstring& s) {
    size_t d = 0, f = s.size();
    while (d < f && bEspace(s[d])) ++d;
    while (f > d && bEspace(s[f - 1])) --f;
    return s.substr(d, f - d);
}

// Whether position n starts a pair: only spaces between it and the start
// of the text or the ";" before it.
bool bDebutPaire(const std::wstring& s, size_t n) {
    while (n > 0 && bEspace(s[n - 1])) --n;
    return n == 0 || s[n - 1] == L';';
}

}  // namespace

// In "DSN=a;UID=bob", UID starts at 6 and its value runs from 10 to 12. In "UID=" the value starts
// at 4 and ends at 3, so callers compare the two positions before computing a length.
bool CStringParameter::_s_bGetParameterPos(size_t* pnDebut, int64_t* pnDebutValeur, int64_t* pnFinValeur,
                                           const std::wstring& sTexte, const wchar_t* pszNom) {
    *pnDebut = 0;
    *pnDebutValeur = *pnFinValeur = -1;
    if (sTexte.empty() || !pszNom || !*pszNom) return false;
    const std::wstring sHaut = sMajuscules(sTexte), sNom = sMajuscules(pszNom);
    size_t nDepart = 0;
    for (;;) {
        const size_t n = sHaut.find(sNom, nDepart);
        if (n == std::wstring::npos) return false;
        size_t k = n + sNom.size();
        while (k < sHaut.size() && bEspace(sHaut[k])) ++k;
        // A key only at the start of a pair: a name inside another key or
        // inside a value is not that key.
        if (k >= sHaut.size() || sHaut[k] != L'=' || !bDebutPaire(sHaut, n)) {
            // Resumes one character on, not past the pair: for UID in "XUID=1;UID=2" the match at
            // 1 is refused and the one at 7 accepted.
            nDepart = n + 1;
            continue;
        }
        ++k;
        while (k < sHaut.size() && bEspace(sHaut[k])) ++k;
        const size_t nPointVirgule = sHaut.find(L';', k);
        *pnDebut = n;
        *pnDebutValeur = static_cast<int64_t>(k);
        *pnFinValeur = static_cast<int64_t>(nPointVirgule == std::wstring::npos ? sHaut.size() : nPointVirgule) - 1;
        return true;
    }
}

bool CStringParameter::s_bGetParameterValue(std::wstring* psValeur, bool* pbDefini, std::wstring* psTexte,
                                            const wchar_t* pszNom, bool bRetire) {
    psValeur->clear();
    size_t nDebut = 0;
    int64_t nDebutValeur = -1, nFinValeur = -1;
    *pbDefini = _s_bGetParameterPos(&nDebut, &nDebutValeur, &nFinValeur, *psTexte, pszNom);
    if (!*pbDefini) return true;
    if (nFinValeur >= nDebutValeur)
        *psValeur = sSansEspaces(psTexte->substr(static_cast<size_t>(nDebutValeur),
                                                 static_cast<size_t>(nFinValeur - nDebutValeur + 1)));
    if (bRetire) {
        // The separator before the pair stays and the one after it goes: taking B out of "A=1; B=2
        // ;C=3" erases positions 4 to 9 and leaves "A=1;C=3".
        size_t d = nDebut;
        while (d > 0 && bEspace((*psTexte)[d - 1])) --d;
        size_t f = static_cast<size_t>(nFinValeur + 1);
        while (f < psTexte->size() && ((*psTexte)[f] == L';' || bEspace((*psTexte)[f]))) ++f;
        psTexte->erase(d, f - d);
        // No separator may open the remaining text: taking B out of ";B=2;C=3" leaves ";C=3" after
        // the first erase and "C=3" after this one.
        size_t n = 0;
        while (n < psTexte->size() && ((*psTexte)[n] == L';' || bEspace((*psTexte)[n]))) ++n;
        psTexte->erase(0, n);
    }
    return true;
}

bool CStringParameter::s_bParameterDefined(const std::wstring& sTexte, const wchar_t* pszNom) {
    size_t n;
    int64_t a, b;
    return _s_bGetParameterPos(&n, &a, &b, sTexte, pszNom);
}

bool CStringParameter::s_bReplaceParameterValue(std::wstring* psTexte, const std::wstring& sValeur,
                                                const wchar_t* pszNom) {
    size_t nDebut = 0;
    int64_t nDebutValeur = -1, nFinValeur = -1;
    if (_s_bGetParameterPos(&nDebut, &nDebutValeur, &nFinValeur, *psTexte, pszNom)) {
        // Zero for an empty value, which turns the replace into an insertion just after the "="
        // and its spaces.
        const size_t nLongueur = nFinValeur >= nDebutValeur ? static_cast<size_t>(nFinValeur - nDebutValeur + 1) : 0;
        psTexte->replace(static_cast<size_t>(nDebutValeur), nLongueur, sValeur);
        return true;
    }
    if (!psTexte->empty()) *psTexte += L";";
    *psTexte += pszNom;
    *psTexte += L"=";
    *psTexte += sValeur;
    return true;
}

bool CStringParameter::bInitParameterValue(std::wstring* psTexte, bool bRetire, const uint8_t* pbyCle,
                                           int nLongueurCle) {
    bool bDefini = false;
    s_bGetParameterValue(&m_sValeur, &bDefini, psTexte, m_pszNom, bRetire);
    m_bDefini = bDefini ? 1 : 0;
    // A text that cannot be decoded leaves the value empty yet still defined: bDefini then answers
    // true and bDefiniNonVide false.
    if (pbyCle && m_bDefini && !m_sValeur.empty()) _bUncrypt(pbyCle, nLongueurCle);
    return true;
}

void CStringParameter::SetParameterValue(const wchar_t* pszTexte, int64_t nLongueur, const uint8_t* pbyCle,
                                         int nLongueurCle) {
    if (!pszTexte) {
        SetUndefined();
        return;
    }
    std::wstring s;
    if (nLongueur < 0) {
        s = pszTexte;
    } else {
        // The length is an upper limit: a zero character met earlier ends the text. A length of 0
        // gives a value that is defined but empty.
        size_t n = 0;
        while (n < static_cast<size_t>(nLongueur) && pszTexte[n]) ++n;
        s.assign(pszTexte, n);
    }
    m_sValeur = sSansEspaces(s);
    m_bDefini = 1;
    if (pbyCle && !m_sValeur.empty()) _bUncrypt(pbyCle, nLongueurCle);
}

void CStringParameter::SetParameterValueRep(const wchar_t* pszTexte, int64_t nLongueur) {
    SetParameterValue(pszTexte, nLongueur, nullptr, 0);
    // Null or blank input stays empty and gets no backslash, so it does not turn into a root
    // directory.
    if (!m_sValeur.empty() && m_sValeur.back() != L'\\') m_sValeur += L'\\';
}

std::wstring CStringParameter::s_sCrypt(const std::wstring& sClair, const uint8_t* pbyCle, int nLongueurCle) {
    std::vector<uint8_t> octets(sClair.size() * 4);
    for (size_t i = 0; i < sClair.size(); ++i) {
        // Least significant byte first, whatever the machine: "A" becomes 41 00 00 00 in
        // hexadecimal. s_sUncrypt rebuilds characters in the same order.
        const uint32_t c = static_cast<uint32_t>(sClair[i]);
        for (int k = 0; k < 4; ++k) octets[i * 4 + k] = static_cast<uint8_t>(c >> (8 * k));
    }
    CCryptRC5 clRC5(nTOURS_RC5);
    if (!clRC5.bSetCryptKey(pbyCle, nLongueurCle)) return std::wstring();
    clRC5.Crypt(octets.data(), static_cast<int>(octets.size()), nullptr);
    // One line whatever the length: a line break in the value would end
    // its line of ODBC.INI (200 groups hold 150 characters).
    const int nOctets = static_cast<int>(octets.size());
    // A group of four characters carries three bytes: 160 characters make 640 bytes, hence 214
    // groups, above the minimum of 200.
    const int nGroupes = std::max(nGROUPES_LIGNE, nOctets / 3 + 1);
    const int n = CUUEncode::nEncode(octets.data(), nOctets, nGroupes, nullptr);
    if (n < 0) return std::wstring();
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    CUUEncode::nEncode(octets.data(), nOctets, nGroupes, s.data());
    s.resize(static_cast<size_t>(n));
    return s;
}

std::wstring CStringParameter::s_sUncrypt(const std::wstring& sChiffre, const uint8_t* pbyCle, int nLongueurCle) {
    // Zero-filled and larger than the decoded bytes, so that the loop below meets a zero character
    // after the last real one: two characters are 8 bytes, 11 characters of Base64 and a 48-byte
    // buffer.
    std::vector<uint8_t> octets(4 * (sChiffre.size() + 1), 0);
    const int n = CUUEncode::nDecode(sChiffre.c_str(), nullptr);
    // Checked before the pass that writes, which is given no buffer size to stop at.
    if (n < 0 || static_cast<size_t>(n) > octets.size()) return std::wstring();
    CUUEncode::nDecode(sChiffre.c_str(), octets.data());
    CCryptRC5 clRC5(nTOURS_RC5);
    if (!clRC5.bSetCryptKey(pbyCle, nLongueurCle)) return std::wstring();
    clRC5.Uncrypt(octets.data(), n, nullptr);
    std::wstring s;
    for (size_t i = 0; i + 4 <= octets.size(); i += 4) {
        uint32_t c = 0;
        for (int k = 0; k < 4; ++k) c |= static_cast<uint32_t>(octets[i + k]) << (8 * k);
        if (c == 0) break;
        s += static_cast<wchar_t>(c);
    }
    return s;
}

bool CStringParameter::bCrypt(std::wstring* psSortie, const uint8_t* pbyCle, int nLongueurCle) const {
    *psSortie = s_sCrypt(m_sValeur, pbyCle, nLongueurCle);
    // An empty result is a failure only when there was something to cipher.
    return m_sValeur.empty() || !psSortie->empty();
}

bool CStringParameter::_bUncrypt(const uint8_t* pbyCle, int nLongueurCle) {
    m_sValeur = s_sUncrypt(m_sValeur, pbyCle, nLongueurCle);
    return true;
}

bool CStringParameter::bCompleteConnectionString(std::wstring* psTexte, const uint8_t* pbyCle,
                                                 int nLongueurCle) const {
    if (m_bDefini != 1) return true;
    if (!psTexte->empty()) *psTexte += L";";
    *psTexte += m_pszNom;
    *psTexte += L"=";
    if (pbyCle) {
        std::wstring s;
        bCrypt(&s, pbyCle, nLongueurCle);
        *psTexte += s;
    } else {
        *psTexte += m_sValeur;
    }
    return true;
}
