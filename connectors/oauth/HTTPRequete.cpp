#include "connectors/oauth/HTTPRequete.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/abi/IEntetesHTTP.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"

// ---- Texts ----

std::string COAuthTexte::s_sVersUTF8(const wchar_t* psz) { return UTF8_sEncodeValide(psz); }

std::wstring COAuthTexte::s_sDepuisUTF8(const char* pOctets, size_t nTaille) {
    return UTF8_sDecodeValide(pOctets, nTaille);
}

std::wstring COAuthTexte::s_sEncodeFormulaire(const wchar_t* psz) {
    static const wchar_t kHEXA[] = L"0123456789ABCDEF";
    std::wstring r;
    for (unsigned char c : s_sVersUTF8(psz)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("-_.~", c)) {
            r += static_cast<wchar_t>(c);
        } else if (c == ' ') {
            r += L'+';
        } else {
            r += L'%';
            r += kHEXA[c >> 4];
            r += kHEXA[c & 15];
        }
    }
    return r;
}

// ---- Tables ----

const wchar_t* const CHTTPRequete::s_stTabIdServices[6] = {L"none",         L"calendar",   L"contact",
                                                            L"documentlist", L"staticmaps", L"picasa"};

const wchar_t* const CHTTPRequete::s_szTabMIMEType[eCT_NOMBRE] = {
    L"application/vnd.google-apps.unknown",
    L"application/x-www-form-urlencoded",
    L"application/atom+xml",
    L"multipart/form-data",
    L"text/plain",
    L"text/csv",
    L"text/tab-separated-values",
    L"text/html",
    L"application/msword",
    L"application/vnd.oasis.opendocument.spreadsheet",
    L"application/vnd.oasis.opendocument.text",
    L"application/rtf",
    L"application/vnd.sun.xml.writer",
    L"application/vnd.ms-excel",
    L"application/vnd.ms-powerpoint",
    L"image/gif",
    L"image/png",
    L"image/jpeg",
    L"multipart/related; boundary=\"vbhsik745z6d_84eo0pmlk__987\"",
    L"image/bmp",
    L"application/pdf",
    L"application/json",
    L"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    L"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    L"application/vnd.openxmlformats-officedocument.presentationml.presentation",
    L"application/vnd.oasis.opendocument.presentation",
};

const CHTTPRequete::STExtensionMIME CHTTPRequete::s_stTabMIME[24] = {
    {L".CSV", eCT_CSV},   {L".TSV", eCT_TSV},        {L".TAB", eCT_TSV},   {L".HTML", eCT_HTML},
    {L".HTM", eCT_HTML},  {L".DOC", eCT_MSWORD},     {L".ODS", eCT_ODS},   {L".ODT", eCT_ODT},
    {L".RTF", eCT_RTF},   {L".SXW", eCT_SXW},        {L".TXT", eCT_TEXTE}, {L".XLS", eCT_EXCEL},
    {L".PPT", eCT_POWERPOINT}, {L".PPS", eCT_POWERPOINT}, {L".GIF", eCT_GIF}, {L".PNG", eCT_PNG},
    {L".JPG", eCT_JPEG},  {L".JPEG", eCT_JPEG},      {L".BMP", eCT_BMP},   {L".PDF", eCT_PDF},
    {L".DOCX", eCT_DOCX}, {L".XLSX", eCT_XLSX},      {L".PPTX", eCT_PPTX}, {L".ODP", eCT_ODP},
};

// ---- CHTTPRequete ----

CHTTPRequete::CHTTPRequete(eSERVICESGOOGLE eService, const wchar_t* pszURL, eHTTPCONTENTTYPE eType)
    : m_sURL(pszURL ? pszURL : L""), m_sContentType(s_pszGetMIMEType(eType)), m_eService(eService) {
    m_tabParametres.reserve(10);
    m_tabNomsEntetes.reserve(10);
    m_tabValeursEntetes.reserve(10);
    if (eService == eSERVICE_CONTACT) AjouteHeader(L"GData-Version", L"3.0");
}

CHTTPRequete::CHTTPRequete(const CHTTPRequete& cl)
    : m_tabParametres(cl.m_tabParametres),
      m_tabNomsEntetes(cl.m_tabNomsEntetes),
      m_tabValeursEntetes(cl.m_tabValeursEntetes),
      m_tabBlocs(cl.m_tabBlocs),
      m_sURL(cl.m_sURL),
      m_sContentType(cl.m_sContentType),
      m_eService(cl.m_eService) {}

void CHTTPRequete::AjouteParametre(const wchar_t* pszNom, const wchar_t* pszTexte) {
    std::wstring s = pszNom ? pszNom : L"";
    s += L'=';
    s += pszTexte ? pszTexte : L"";
    m_tabParametres.push_back(std::move(s));
}

void CHTTPRequete::AjouteParametre(const wchar_t* pszNom, int nValeur) {
    AjouteParametre(pszNom, std::to_wstring(nValeur).c_str());
}

void CHTTPRequete::AjouteHeader(const wchar_t* pszNom, const wchar_t* pszValeur) {
    m_tabNomsEntetes.emplace_back(pszNom ? pszNom : L"");
    m_tabValeursEntetes.emplace_back(pszValeur ? pszValeur : L"");
}

void CHTTPRequete::AjouteDonnees(const void* pDonnees, size_t nTaille) {
    if (!pDonnees) nTaille = 0;
    m_tabBlocs.emplace_back(static_cast<const char*>(pDonnees), nTaille);
}

size_t CHTTPRequete::nGetTailleDonnees() const {
    size_t n = 0;
    for (const std::string& s : m_tabBlocs) n += s.size();
    return n;
}

const unsigned char* CHTTPRequete::pGetDonnees(size_t* pnTaille) {
    m_sDonneesJointes.clear();
    m_sDonneesJointes.reserve(nGetTailleDonnees());
    for (const std::string& s : m_tabBlocs) m_sDonneesJointes += s;
    if (pnTaille) *pnTaille = m_sDonneesJointes.size();
    if (m_sDonneesJointes.empty()) return nullptr;
    return reinterpret_cast<const unsigned char*>(m_sDonneesJointes.data());
}

namespace {

// The virtual machine's URL-encoding (its built-in 297 of component 8) of
// one text; false, the output untouched, for an empty text or a failed call.
bool bUrlEncodeVM(IVM* piVM, CXError* pclErreur, const std::wstring& s, std::wstring& sEncode) {
    if (s.empty() || !piVM) return false;
    const std::string sUTF8 = COAuthTexte::s_sVersUTF8(s.c_str());
    piVM->bEmpileArgumentA(sUTF8.c_str());
    CAny clResultat;
    piVM->bRecoitResultat(&clResultat);
    if (!piVM->bAppelleFonction(8, 297, 0, 1, pclErreur)) return false;
    CXYString<wchar_t> sTexte;
    if (clResultat.nGetTypeCode() == 0 || clResultat.__nFillString(sTexte, nullptr) >= 100) return false;
    sEncode = sTexte.pszGet();
    return true;
}

void Remplace(std::wstring& s, const wchar_t* pszQuoi, const wchar_t* pszPar) {
    const size_t n = std::wcslen(pszQuoi), m = std::wcslen(pszPar);
    for (size_t i = s.find(pszQuoi); i != std::wstring::npos; i = s.find(pszQuoi, i + m)) s.replace(i, n, pszPar);
}

}  // namespace

// Each entry's name and value are encoded apart and joined by "=": the
// whole entry given to the encoder would have its "=" escaped too, and the
// server would then read one name without a value. An entry without "="
// is encoded whole. An "&" the encoder leaves becomes "%26".
std::wstring CHTTPRequete::csGetParametres(bool bEncode, IVM* piVM, CXError* pclErreur) const {
    std::wstring r;
    for (size_t i = 0; i < m_tabParametres.size(); ++i) {
        const std::wstring& sEntree = m_tabParametres[i];
        if (!bEncode) {
            r += sEntree;
        } else {
            const size_t nEgal = sEntree.find(L'=');
            std::wstring sNom = nEgal == std::wstring::npos ? sEntree : sEntree.substr(0, nEgal), sNomEncode;
            bool bOk = sNom.empty() || bUrlEncodeVM(piVM, pclErreur, sNom, sNomEncode);
            std::wstring sValeurEncodee;
            if (bOk && nEgal != std::wstring::npos) {
                const std::wstring sValeur = sEntree.substr(nEgal + 1);
                bOk = sValeur.empty() || bUrlEncodeVM(piVM, pclErreur, sValeur, sValeurEncodee);
            }
            if (bOk) {
                std::wstring s = sNomEncode;
                if (nEgal != std::wstring::npos) s += L"=" + sValeurEncodee;
                Remplace(s, L"&", L"%26");
                r += s;
            }
        }
        if (i + 1 < m_tabParametres.size()) r += L'&';
    }
    return r;
}

void CHTTPRequete::RemplitEntetesHTTP(IEntetesHTTP* piEntetes) const {
    if (!piEntetes || m_tabNomsEntetes.size() != m_tabValeursEntetes.size()) return;
    for (size_t i = 0; i < m_tabNomsEntetes.size(); ++i)
        piEntetes->vSetEntete(m_tabNomsEntetes[i].c_str(), m_tabValeursEntetes[i].c_str());
}

eHTTPCONTENTTYPE CHTTPRequete::s_eGetContentType(const wchar_t* pszExtension) {
    if (!pszExtension || !*pszExtension) return eCT_INCONNU;
    for (const STExtensionMIME& st : s_stTabMIME)
        if (wcscasecmp(st.pszExtension, pszExtension) == 0) return st.eType;
    return eCT_INCONNU;
}

const wchar_t* CHTTPRequete::s_pszGetMIMEType(int nCode) {
    if (nCode < 0 || nCode >= eCT_NOMBRE) return L"";
    return s_szTabMIMEType[nCode];
}

const char* CHTTPRequete::s_pszGetMIME(int nTypeImage) {
    switch (nTypeImage) {
    case 1: return "image/bmp";
    case 2: return "image/jpeg";
    case 3: return "image/gif";
    case 8: return "image/png";
    default: return nullptr;
    }
}

// ---- CHTTPResponse ----

void CHTTPResponse::SetEntete(const CAny& clValeur) {
    m_sEntete.clear();
    if (clValeur.nGetTypeCode() == 0) return;
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) >= 100) return;
    m_sEntete = s.pszGet();
}

void CHTTPResponse::SetMessage(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() == 0) {
        m_clCorps = CAny();
        return;
    }
    m_clCorps = clValeur;
}

eHTTPCODE CHTTPResponse::s_eCodeDepuisEntete(const wchar_t* pszEntete) {
    if (!pszEntete) return eHTTPCODE_INVALIDE;
    const wchar_t* pEspace = std::wcschr(pszEntete, L' ');
    if (!pEspace) return eHTTPCODE_INVALIDE;
    // The second field of the text cut at single spaces: its leading digits.
    const wchar_t* p = pEspace + 1;
    long n = 0;
    int nChiffres = 0;
    while (*p >= L'0' && *p <= L'9' && nChiffres < 9) {
        n = n * 10 + (*p - L'0');
        ++p;
        ++nChiffres;
    }
    return static_cast<eHTTPCODE>(n);
}

eHTTPCODE CHTTPResponse::eGetCodeRetour() const {
    return s_eCodeDepuisEntete(m_sEntete.c_str());
}

bool CHTTPResponse::bGetMessage(CAny& cl) const {
    if (m_clCorps.nGetTypeCode() == 0) return false;
    cl = m_clCorps;
    return true;
}

bool CHTTPResponse::bGetMessage(CXYString<char>& s) const {
    if (m_clCorps.nGetTypeCode() == 0) return false;
    if (m_clCorps.nGetTypeCode() == ANYTYPE_KLBIN) {
        CKLBIN cl;
        if (bGetMessage(cl)) s.nAffecteBinaire(cl);
        return true;
    }
    CXYString<char> sTexte;
    if (m_clCorps.__nFillString(sTexte, nullptr) < 100) s = sTexte;
    return true;
}

bool CHTTPResponse::bGetMessage(CXYString<wchar_t>& s) const {
    CXYString<char> s8;
    if (!bGetMessage(s8)) return false;
    const char* p = s8.pszGet();
    const std::wstring sw = COAuthTexte::s_sDepuisUTF8(p, p ? std::strlen(p) : 0);
    s = sw.c_str();
    return true;
}

bool CHTTPResponse::bGetMessage(CKLBIN& cl) const {
    if (m_clCorps.nGetTypeCode() == 0) return false;
    if (m_clCorps.nGetTypeCode() == ANYTYPE_KLBIN) {
        STManipAUB st{};
        m_clCorps.nGetManipAUB(&st);
        unsigned long n = 0;
        const unsigned char* p = st.pbyGetContenuUtile(n);
        cl = CKLBIN(p, static_cast<int>(n));
    }
    return true;
}

namespace {

// The part of the text after the first occurrence of the opening (up to its
// next occurrence), then before the first occurrence of the closing; false
// when the opening does not occur.
bool bExtrait(const std::wstring& sTexte, const std::wstring& sOuverture, const std::wstring& sFermeture,
              std::wstring& sSortie) {
    const size_t n = sTexte.find(sOuverture);
    if (n == std::wstring::npos || sOuverture.empty()) return false;
    const size_t nDebut = n + sOuverture.size();
    const size_t nSuivant = sTexte.find(sOuverture, nDebut);
    std::wstring s = sTexte.substr(nDebut, nSuivant == std::wstring::npos ? std::wstring::npos : nSuivant - nDebut);
    const size_t nFin = s.find(sFermeture);
    if (nFin != std::wstring::npos) s.resize(nFin);
    sSortie = std::move(s);
    return true;
}

}  // namespace

// Header names are case-insensitive in HTTP: the name is matched without
// case, at the start of a line, and the spaces after the colon are skipped.
bool CHTTPResponse::bExtraitEntete(const wchar_t* pszNom, std::wstring& sValeur) const {
    if (m_sEntete.empty() || !pszNom || !*pszNom) return false;
    const size_t nNom = std::wcslen(pszNom);
    size_t nLigne = 0;
    while (nLigne < m_sEntete.size()) {
        size_t nFin = m_sEntete.find_first_of(L"\r\n", nLigne);
        if (nFin == std::wstring::npos) nFin = m_sEntete.size();
        if (nFin - nLigne > nNom && m_sEntete[nLigne + nNom] == L':' &&
            wcsncasecmp(m_sEntete.c_str() + nLigne, pszNom, nNom) == 0) {
            size_t v = nLigne + nNom + 1;
            while (v < nFin && (m_sEntete[v] == L' ' || m_sEntete[v] == L'\t')) ++v;
            size_t f = nFin;
            while (f > v && (m_sEntete[f - 1] == L' ' || m_sEntete[f - 1] == L'\t')) --f;
            sValeur = m_sEntete.substr(v, f - v);
            return true;
        }
        nLigne = nFin + 1;
    }
    return false;
}

bool CHTTPResponse::bExtraitEntete(const wchar_t* pszNom, CTString& sValeur) const {
    std::wstring s;
    if (!bExtraitEntete(pszNom, s)) return false;
    sValeur.Set(s.c_str());
    return true;
}

bool CHTTPResponse::bExtraitMessage(const wchar_t* pszNom, CAny& clValeur) const {
    CXYString<wchar_t> sCorps;
    if (!bGetMessage(sCorps) || !pszNom) return false;
    const std::wstring sTexte = sCorps.pszGet();
    if (sTexte.empty()) return false;
    std::wstring s;
    if (!bExtrait(sTexte, std::wstring(pszNom) + L"=", L"\n", s)) return false;
    clValeur = CAny();
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValue(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
    return true;
}

const wchar_t* CHTTPResponse::s_pszGetLibelle(int nCode) {
    switch (nCode) {
    case 100: return L"HTTPContinue";
    case 101: return L"HTTPSwitchingProtocols";
    case 200: return L"HTTPOK";
    case 201: return L"HTTPCreated";
    case 202: return L"HTTPAccepted";
    case 203: return L"HTTPNonAuthoritative";
    case 204: return L"HTTPNoContent";
    case 205: return L"HTTPResetContent";
    case 206: return L"HTTPPartielContent";
    case 300: return L"HTTPMultipleChoices";
    case 301: return L"HTTPMovedPermanently";
    case 302: return L"HTTPMovedTemporarily";
    case 303: return L"HTTPSeeOther";
    case 304: return L"HTTPNotModified";
    case 305: return L"HTTPUseProxy";
    case 307: return L"HTTPTemporaryRedirect";
    case 308: return L"HTTPResumeIncomplete";
    case 400: return L"HTTPBadRequest";
    case 401: return L"HTTPUnauthorized";
    case 402: return L"HTTPPaymentRequired";
    case 403: return L"HTTPForbidden";
    case 404: return L"HTTPNotFound";
    case 405: return L"HTTPMethodNotAllowed";
    case 406: return L"HTTPNotAcceptable";
    case 407: return L"HTTPProxyAuthRequired";
    case 408: return L"HTTPRequestTimeOut";
    case 409: return L"HTTPConflict";
    case 410: return L"HTTPGone";
    case 411: return L"HTTPLengthRequired";
    case 412: return L"HTTPPreconditionFailed";
    case 413: return L"HTTPRequestEntityTooLarge";
    case 414: return L"HTTPRequestURITooLarge";
    case 415: return L"HTTPUnsupportedMediaType";
    case 416: return L"HTTPRequestedRangeNotSatisfiable";
    case 417: return L"HTTPExpactationFailed";
    case 500: return L"HTTPInternalServerError";
    case 501: return L"HTTPNotImplemented";
    case 502: return L"HTTPBadGateway";
    case 503: return L"HTTPServiceUnavailable";
    case 504: return L"HTTPGatewayTimeOut";
    case 505: return L"HTTPVersionNotSupported";
    case -1: return L"Code HTTP Invalide";
    default: return L"";
    }
}
