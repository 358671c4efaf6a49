#include "base/files/KVFile.h"
#include "base/platform/PolitiqueModule.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/files/KVFileBinary.h"
#include "base/platform/UTF8.h"

// ===========================================================================
// Text header
// ===========================================================================

namespace {

// Skips comment lines (optional spaces, "#", up to and including the LF).
void SauteCommentaires(const char* p, size_t n, size_t& nPos) {
    for (;;) {
        size_t i = nPos;
        while (i < n && p[i] == ' ') ++i;
        if (i >= n || p[i] != '#') return;
        while (i < n && p[i] != '\n') ++i;
        nPos = i < n ? i + 1 : n;
    }
}

bool CleIci(const char* p, size_t n, size_t nPos, const char* pszCle) {
    const size_t nCle = strlen(pszCle);
    return nPos <= n && n - nPos >= nCle && memcmp(p + nPos, pszCle, nCle) == 0;
}

// End of the line starting at nPos (the LF or n), and the end of its value
// (a CR before the LF excluded).
void FinLigne(const char* p, size_t n, size_t nPos, size_t& nLF, size_t& nFinValeur) {
    nLF = nPos;
    while (nLF < n && p[nLF] != '\n') ++nLF;
    nFinValeur = nLF;
    if (nLF < n && nFinValeur > nPos && p[nFinValeur - 1] == '\r') --nFinValeur;
}

void AjouteUTF8(std::wstring& s, const char* p, size_t n) {
    if (n == 0) return;
    const int nLong = UTF8_nDecodedLength(p, int(n));
    if (nLong <= 0) return;
    std::vector<wchar_t> tab(size_t(nLong) + 1);
    const int nEcrit = UTF8_nDecode(p, int(n), tab.data(), nLong);
    if (nEcrit > 0) s.append(tab.data(), size_t(nEcrit));
}

}  // namespace

bool CKVFile::bCXStringFromPropUTF8(CXYString<wchar_t>& sValeur, const char* p, size_t n) {
    std::wstring s;
    if (n == 0 || p[0] != '"') {
        AjouteUTF8(s, p, n);
        sValeur = s.c_str();
        return true;
    }
    size_t i = 1, nDebut = 1;
    for (; i < n; ++i) {
        const char c = p[i];
        if (c == '"') break;
        if (c == '\0' || c == '\n') return false;
        if (c != '\\') continue;
        AjouteUTF8(s, p + nDebut, i - nDebut);
        if (i + 1 >= n) return false;  // a backslash with nothing after it
        wchar_t w;
        switch (p[++i]) {
            case 't': case '\t': w = L'\t'; break;
            case ' ': w = L' '; break;
            case '"': w = L'"'; break;
            case '/': w = L'/'; break;
            case '\\': w = L'\\'; break;
            case 'a': w = 7; break;
            case 'b': w = 8; break;
            case 'e': w = 27; break;
            case 'f': w = 12; break;
            case 'n': w = 10; break;
            case 'r': w = 13; break;
            case 'v': w = 11; break;
            case 'N': w = 0x85; break;
            case '_': w = 0xA0; break;
            case 'L': w = 0x2028; break;
            case 'P': w = 0x2029; break;
            default: return false;
        }
        s.push_back(w);
        nDebut = i + 1;
    }
    // Without its closing quote the value is kept as read.
    AjouteUTF8(s, p + nDebut, i - nDebut);
    sValeur = s.c_str();
    return true;
}

bool CKVFile::bGetPropTexteKVTexte(const char* p, size_t n, size_t* pnPos, const char* pszCle,
                                   CXYString<wchar_t>& sValeur) {
    size_t nPos = *pnPos;
    SauteCommentaires(p, n, nPos);
    if (!CleIci(p, n, nPos, pszCle)) return false;
    const size_t nDebut = nPos + strlen(pszCle);
    size_t nLF, nFin;
    FinLigne(p, n, nDebut, nLF, nFin);
    if (!bCXStringFromPropUTF8(sValeur, p + nDebut, nFin - nDebut)) return false;
    *pnPos = nLF < n ? nLF + 1 : n;
    return true;
}

bool CKVFile::bGetPropINTKVTexte(const char* p, size_t n, size_t* pnPos, const char* pszCle, int32_t* pnValeur) {
    size_t nPos = *pnPos;
    SauteCommentaires(p, n, nPos);
    if (!CleIci(p, n, nPos, pszCle)) return false;
    size_t i = nPos + strlen(pszCle);
    bool bNegatif = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) bNegatif = p[i++] == '-';
    int64_t nValeur = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') {
        nValeur = nValeur * 10 + (p[i++] - '0');
        if (nValeur > INT32_MAX) nValeur = INT32_MAX;  // saturates like a long conversion cut to 32 bits
    }
    size_t nLF, nFin;
    FinLigne(p, n, i, nLF, nFin);
    if (nLF >= n || nLF + 1 >= n) return false;  // no more text after this line
    *pnValeur = int32_t(bNegatif ? -nValeur : nValeur);
    *pnPos = nLF + 1;
    return true;
}

bool CKVFile::bGetInfoFichierKVTexte(STInfoFichierTexte* pst, const char* p, size_t n) {
    if (n <= 47) return false;
    size_t nPos = 0;
    SauteCommentaires(p, n, nPos);
    if (!CleIci(p, n, nPos, "info :")) return false;
    nPos += 6;
    if (CleIci(p, n, nPos, "\r\n")) nPos += 2;
    else if (CleIci(p, n, nPos, "\n")) nPos += 1;
    else return false;

    STInfoFichierTexte st;
    int32_t nMajeure = 0, nMineure = 0, nType = 0;
    if (!bGetPropTexteKVTexte(p, n, &nPos, " name : ", st.sNom)) return false;
    if (!bGetPropINTKVTexte(p, n, &nPos, " major_version : ", &nMajeure)) return false;
    if (!bGetPropINTKVTexte(p, n, &nPos, " minor_version : ", &nMineure)) return false;
    if (!bGetPropINTKVTexte(p, n, &nPos, " type : ", &nType)) return false;
    if (!bGetPropTexteKVTexte(p, n, &nPos, " description : ", st.sDescription)) return false;
    int32_t nSousType = 0;
    if (!bGetPropINTKVTexte(p, n, &nPos, " subtype : ", &nSousType)) nSousType = 0;
    st.dwIdFichier = uint32_t(nType);
    st.byVersionMajeure = uint8_t(nMajeure);
    st.wVersionMineure = uint16_t(nMineure);
    st.nSousType = nSousType;
    if (pst) *pst = st;
    return true;
}

bool CKVFile::_bGetInfoFichierKVTexte(STInfoFichierTexte* pst, IXStream* piStream, const wchar_t* pszChemin,
                                      bool bLeve) {
    std::vector<char> tab(nTAILLE_MAX_ENTETE_TEXTE);
    uint32_t nLu = 0;
    if (piStream && piStream->bIsOpen()) {
        if (bLeve)
            piStream->xRead(int64_t(0), tab.data(), uint32_t(tab.size()), &nLu);
        else if (!piStream->bRead(int64_t(0), tab.data(), uint32_t(tab.size()), &nLu))
            return false;
    } else if (bLeve) {
        CXFile clFichier;
        clFichier.xOpen(pszChemin ? pszChemin : L"", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                        IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr);
        clFichier.xRead(tab.data(), uint32_t(tab.size()), &nLu);
    } else {
        CXFile clFichier;
        if (pszChemin == nullptr || !clFichier.bOpen(pszChemin, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                                                     IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr))
            return false;
        if (!clFichier.bRead(tab.data(), uint32_t(tab.size()), &nLu)) return false;
    }
    return bGetInfoFichierKVTexte(pst, tab.data(), nLu);
}

bool CKVFile::bGetInfoFichierKVTexte(STInfoFichierTexte* pst, IXStream* piStream, const wchar_t* pszChemin) {
    return _bGetInfoFichierKVTexte(pst, piStream, pszChemin, KV_stGetPolitiqueModule().bInfoFichierParException);
}

bool CKVFile::bGetInfoFichierKVTexte(STInfoFichier* pstInfo, IXStream* piStream, const wchar_t* pszChemin) {
    STInfoFichierTexte st;
    if (!bGetInfoFichierKVTexte(&st, piStream, pszChemin)) return false;
    pstInfo->dwIdFichier = st.dwIdFichier;
    pstInfo->wVersionMineure = st.wVersionMineure;
    pstInfo->byVersionMajeure = st.byVersionMajeure;
    pstInfo->eFormat = eFORMAT_TEXTE;
    return true;
}

bool CKVFile::bGetInfoFichierKVTexte(STInfoFichier* pstInfo, const wchar_t* pszChemin) {
    return bGetInfoFichierKVTexte(pstInfo, nullptr, pszChemin);
}

// ===========================================================================
// Any product file
// ===========================================================================

bool CKVFile::bGetInfoFichierKV(STInfoFichier* pstInfo, IXStream* piStream, const wchar_t* pszChemin) {
    return _bGetInfoFichierKV(pstInfo, piStream, pszChemin, KV_stGetPolitiqueModule().bInfoFichierParException);
}

bool CKVFile::_bGetInfoFichierKV(STInfoFichier* pstInfo, IXStream* piStream, const wchar_t* pszChemin, bool bLeve) {
    _stENTETE_FICHIER_KORVAN st{};
    const int e = bLeve ? CKVFileBinary::s_xeGetEnteteFichierInconnu(&st, piStream, pszChemin)
                        : CKVFileBinary::s_eGetEnteteFichierInconnu(&st, piStream, pszChemin);
    if (e == 0) return false;
    if (e == 2) {
        pstInfo->dwIdFichier = st.dwIdFichier;
        pstInfo->wVersionMineure = st.wVersionMineure;
        pstInfo->byVersionMajeure = st.byVersionMajeure;
        pstInfo->eFormat = eFORMAT_BINAIRE;
        return true;
    }
    STInfoFichierTexte stTexte;
    if (_bGetInfoFichierKVTexte(&stTexte, piStream, pszChemin, bLeve)) {
        pstInfo->dwIdFichier = stTexte.dwIdFichier;
        pstInfo->wVersionMineure = stTexte.wVersionMineure;
        pstInfo->byVersionMajeure = stTexte.byVersionMajeure;
        pstInfo->eFormat = eFORMAT_TEXTE;
    } else {
        *pstInfo = STInfoFichier{0, 0, 0, eFORMAT_INCONNU};
    }
    return true;
}

bool CKVFile::bGetInfoFichierKV(STInfoFichier* pstInfo, const wchar_t* pszChemin) {
    return bGetInfoFichierKV(pstInfo, nullptr, pszChemin);
}

uint32_t CKVFile::dwIdFichierInconnu(IXStream* piStream, const wchar_t* pszChemin) {
    STInfoFichier st{};
    return bGetInfoFichierKV(&st, piStream, pszChemin) ? st.dwIdFichier : 0;
}
uint32_t CKVFile::dwIdFichierInconnu(const wchar_t* pszChemin) { return dwIdFichierInconnu(nullptr, pszChemin); }

uint32_t CKVFile::xdwIdFichierInconnu(IXStream* piStream, const wchar_t* pszChemin) {
    STInfoFichier st{};
    return _bGetInfoFichierKV(&st, piStream, pszChemin, true) ? st.dwIdFichier : 0;
}

CKVFile::eFORMAT_FICHIER CKVFile::eGetFormatFichier(IXStream* piStream, const wchar_t* pszChemin) {
    STInfoFichier st{};
    return bGetInfoFichierKV(&st, piStream, pszChemin) ? st.eFormat : eFORMAT_INCONNU;
}
CKVFile::eFORMAT_FICHIER CKVFile::eGetFormatFichier(const wchar_t* pszChemin) {
    return eGetFormatFichier(nullptr, pszChemin);
}

// ===========================================================================
// Kinds
// ===========================================================================

bool CKVFile::s_bIsProjet(uint32_t dw) { return (dw & ~0x10000u) == 1 || dw == 257 || dw == 4097; }

bool CKVFile::s_bTypeFenetreToutProduit(uint32_t dw, const wchar_t*) {
    return dw == 2 || dw == 8 || dw == 18 || dw == 20 || (dw >= 258 && dw <= 261);
}

bool CKVFile::s_bTypePageToutProduit(uint32_t dw) { return dw == 65538 || (dw >= 65541 && dw <= 65543); }

bool CKVFile::s_bTypeCompatible(uint32_t dw, uint32_t dwVoulu, const wchar_t*) {
    if (dw == dwVoulu) return true;
    return (dwVoulu == 2 && dw == 258) || (dwVoulu == 8 && dw == 259) || (dwVoulu == 18 && dw == 260) ||
           (dwVoulu == 20 && dw == 261);
}

uint32_t CKVFile::s_dwMigreTypeFenetreMobile_AVERIFIER(uint32_t dw) {
    switch (dw) {
        case 258: return 2;
        case 259: return 8;
        case 260: return 18;
        case 261: return 20;
        default: return dw;
    }
}

uint32_t CKVFile::s_dwMigreAncienType(uint32_t dw) { return dw == 65540 ? 7 : s_dwMigreTypeFenetreMobile_AVERIFIER(dw); }

bool CKVFile::bIdReconnu(uint32_t dw) {
    struct Plage { uint32_t d, f; };
    static const Plage s_tab[] = {
        {1, 65543},           {0x60001, 0x60001},   {0x70001, 0x70006},   {0x80001, 0x80002},
        {0xA0001, 0xA0001},   {0xB0001, 0xB0005},   {0xC0001, 0xC0006},   {0xD0001, 0xD0007},
        {0xE0001, 0xE0003},   {0xF0001, 0xF0002},   {0x100001, 0x100002}, {0x110001, 0x110006},
        {0x120001, 0x120001}, {0x130001, 0x130001}, {0x160001, 0x160001},
    };
    for (const Plage& p : s_tab)
        if (dw >= p.d && dw <= p.f) return true;
    return false;
}

// The extensions of this product's object files, by kind. Kinds of the same
// family (a window and its mobile form, the forms of a project) share one.
const wchar_t* CKVFile::s_pszGetExtensionObjet(uint32_t dw) {
    struct Ext { uint32_t d, f; const wchar_t* psz; };
    static const Ext s_tab[] = {
        {1, 1, L"kvp"},             {0x10001, 0x10001, L"kvp"}, {257, 257, L"kvp"},       {4097, 4097, L"kvp"},
        {2, 2, L"kvw"},             {8, 8, L"kvw"},             {18, 18, L"kvw"},         {20, 20, L"kvw"},
        {258, 261, L"kvw"},         {3, 3, L"kvr"},             {4, 4, L"kvq"},           {5, 5, L"kvl"},
        {6, 6, L"kvc"},             {7, 7, L"kvd"},             {65538, 65538, L"kvg"},   {65541, 65543, L"kvg"},
        {0x70001, 0x70005, L"kvt"}, {0x70006, 0x70006, L"ftx"},
    };
    for (const Ext& e : s_tab)
        if (dw >= e.d && dw <= e.f) return e.psz;
    return L"";
}

const wchar_t* CKVFile::s_pszVerNomProduit(uint8_t by) {
    switch (by) {
        case 0: return L"KV250";
        case 1: return L"KV250 Mobile";
        case 2: return L"KV250 Web";
        default: return L"";
    }
}
