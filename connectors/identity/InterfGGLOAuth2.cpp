#include "connectors/identity/InterfGGLOAuth2.h"

#include <cwctype>

#include "base/abi/IEntetesHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/abi/IJSON.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/random/KVSystemRandom.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OpenIDIdentite.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/entry/DelaiRequeteGGL.h"

using namespace ggloauth;

namespace {
constexpr int knRUNTIME_SERVEUR_WEB = 30;

bool bCleEgale(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

int nHex(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Percent-decoding of a query value ("+" is a space), as UTF-8.
std::wstring sDecodePourcent(const std::wstring& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'+') {
            r += ' ';
        } else if (c == L'%' && i + 2 < s.size() && nHex(s[i + 1]) >= 0 && nHex(s[i + 2]) >= 0) {
            r += static_cast<char>(nHex(s[i + 1]) * 16 + nHex(s[i + 2]));
            i += 2;
        } else {
            r += sVersUTF8(std::wstring(1, c));
        }
    }
    return sDepuisUTF8(r);
}

std::wstring sBase64(const std::string& s) {
    static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::wstring r;
    size_t i = 0;
    for (; i + 2 < s.size(); i += 3) {
        const uint32_t v = (static_cast<uint8_t>(s[i]) << 16) | (static_cast<uint8_t>(s[i + 1]) << 8) |
                           static_cast<uint8_t>(s[i + 2]);
        r += k[(v >> 18) & 63];
        r += k[(v >> 12) & 63];
        r += k[(v >> 6) & 63];
        r += k[v & 63];
    }
    if (i + 1 == s.size()) {
        const uint32_t v = static_cast<uint8_t>(s[i]) << 16;
        r += k[(v >> 18) & 63];
        r += k[(v >> 12) & 63];
        r += L"==";
    } else if (i + 2 == s.size()) {
        const uint32_t v = (static_cast<uint8_t>(s[i]) << 16) | (static_cast<uint8_t>(s[i + 1]) << 8);
        r += k[(v >> 18) & 63];
        r += k[(v >> 12) & 63];
        r += k[(v >> 6) & 63];
        r += L'=';
    }
    return r;
}

bool bContientSouple(const std::wstring& sTexte, const std::wstring& sCherche) {
    return CXYString<wchar_t>::__s_bContientSouple(sTexte.c_str(), static_cast<int>(sTexte.size()), sCherche.c_str(),
                                                   static_cast<int>(sCherche.size()));
}

bool bCommenceSouple(const std::wstring& sTexte, const std::wstring& sDebut) {
    return CXYString<wchar_t>::__s_nCompareSouple(sTexte.c_str(), static_cast<int>(sTexte.size()), sDebut.c_str(),
                                                  static_cast<int>(sDebut.size()),
                                                  CXYString<wchar_t>::COMPARAISON_DEBUT) == 0;
}

class CVisiteurJSONGetIdentite final : public IVisiteurJSON {
public:
    explicit CVisiteurJSONGetIdentite(IOpenIDIdentite* pi) : m_piIdentite(pi) {}
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny& cl) override {
        const wchar_t* p = m_sNom.c_str();
        CXYString<wchar_t> s;
        const int t = cl.nGetTypeCode();
        const bool bTexte = !cl.bIsNull() && (t == ANYTYPE_KLDSTRW || t == ANYTYPE_KLDSTRA || t == 110) &&
                            cl.__nFillString(s, nullptr) == 0;
        if (bNomEgalSouple(p, L"error") || bNomEgalSouple(p, L"message")) {
            if (bTexte) m_sMessage = sLarge(s);
        } else if (bNomEgalSouple(p, L"family_name")) {
            m_piIdentite->vSetNom(bTexte ? s : CXYString<wchar_t>());
        } else if (bNomEgalSouple(p, L"given_name")) {
            m_piIdentite->vSetPrenom(bTexte ? s : CXYString<wchar_t>());
        } else if (bNomEgalSouple(p, L"email")) {
            m_piIdentite->vSetEmail(bTexte ? s : CXYString<wchar_t>());
        }
        return JSONPARCOURS_SUIVANT;
    }
    int veVisiteObjet(IObjetJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON&) override {
        m_sNom = clNom.pszGetNom() ? clNom.pszGetNom() : L"";
        return JSONPARCOURS_ENTRE;
    }
    int veVisiteTableau(ITableauJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteElement(IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    std::wstring m_sMessage;

private:
    std::wstring m_sNom;
    IOpenIDIdentite* m_piIdentite;
};
}  // namespace

// ---- CParametresRequeteOAuth ----

void CParametresRequeteOAuth::Affecte(const std::wstring& sCle, const std::wstring& sValeur) {
    for (auto& e : m_tab)
        if (bCleEgale(e.first, sCle)) {
            e.second = sValeur;
            return;
        }
    m_tab.emplace_back(sCle, sValeur);
}

const std::wstring* CParametresRequeteOAuth::psGet(const std::wstring& sCle) const {
    for (const auto& e : m_tab)
        if (bCleEgale(e.first, sCle)) return &e.second;
    return nullptr;
}

std::wstring CParametresRequeteOAuth::sVersTexte() const {
    std::wstring r;
    for (const auto& e : m_tab) {
        if (e.first.empty()) continue;
        if (!r.empty()) r += L'&';
        r += e.first;
        if (!e.second.empty()) {
            r += L'=';
            r += e.second;
        }
    }
    return r;
}

void CParametresRequeteOAuth::AjouteTexte(const std::wstring& sTexte) {
    if (sTexte.empty()) return;
    size_t nDebut = 0;
    while (true) {
        const size_t nFin = sTexte.find(L'&', nDebut);
        const std::wstring sPiece = sTexte.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
        const size_t nEgal = sPiece.find(L'=');
        const std::wstring sCle = sPiece.substr(0, nEgal);
        const std::wstring sValeur = nEgal == std::wstring::npos ? std::wstring() : sPiece.substr(nEgal + 1);
        // The state is ours alone: a settings text never replaces it.
        if (sCle != L"state") Affecte(sCle, sValeur);
        if (nFin == std::wstring::npos) break;
        nDebut = nFin + 1;
    }
}

// ---- Encodings ----

std::wstring CInterfGGLOAuth2::s_sURLEncode(const std::wstring& s) {
    static const char* const kHex = "0123456789ABCDEF";
    const std::string s8 = sVersUTF8(s);
    std::wstring r;
    for (unsigned char c : s8) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            r += static_cast<wchar_t>(c);
        } else {
            r += L'%';
            r += static_cast<wchar_t>(kHex[c >> 4]);
            r += static_cast<wchar_t>(kHex[c & 15]);
        }
    }
    return r;
}

std::wstring CInterfGGLOAuth2::s_sFormEncode(const std::wstring& s) {
    std::wstring r = s_sURLEncode(s);
    std::wstring sSortie;
    for (size_t i = 0; i < r.size(); ++i) {
        if (r.compare(i, 3, L"%20") == 0) {
            sSortie += L'+';
            i += 2;
        } else {
            sSortie += r[i];
        }
    }
    return sSortie;
}

std::wstring CInterfGGLOAuth2::s_sNouvelEtat() {
    unsigned char aby[16];
    CKVSystemRandom::GenerateBuffer(aby, sizeof(aby));
    static const wchar_t* const kHex = L"0123456789abcdef";
    std::wstring r;
    for (unsigned char c : aby) {
        r += kHex[c >> 4];
        r += kHex[c & 15];
    }
    return r;
}

// ---- CInterfGGLOAuth2 ----

CInterfGGLOAuth2::CInterfGGLOAuth2(IVM* piVM, IHTTP* piHTTP, IOAuth2Parametres* piParametres)
    : m_piParametres(piParametres), m_piVM(piVM), m_piHTTP(piHTTP) {
    if (m_piParametres) m_piParametres->vAddRef();
}

CInterfGGLOAuth2::~CInterfGGLOAuth2() {
    if (m_piProcedure) m_piProcedure->nRelease();
    if (m_piToken) m_piToken->vRelease();
    if (m_piParametres) m_piParametres->vRelease();
}

int CInterfGGLOAuth2::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

void CInterfGGLOAuth2::vSetCallback(IAppelMethode* piProcedure) {
    if (piProcedure == m_piProcedure) return;
    if (m_piProcedure) m_piProcedure->nRelease();
    m_piProcedure = piProcedure;
    if (m_piProcedure) m_piProcedure->nAddRef();
}

CXYString<wchar_t> CInterfGGLOAuth2::sGetClientID() {
    m_sClientID = m_piParametres ? m_piParametres->vczGetClientID() : CXYString<wchar_t>();
    return m_sClientID;
}

CXYString<wchar_t> CInterfGGLOAuth2::sGetClientSecret() {
    m_sClientSecret = m_piParametres ? m_piParametres->vczGetClientSecret() : CXYString<wchar_t>();
    return m_sClientSecret;
}

CXYString<wchar_t> CInterfGGLOAuth2::sGetURLRedirection() {
    m_sURLRedirection = m_piParametres ? m_piParametres->vczGetURLRedirection() : CXYString<wchar_t>();
    return m_sURLRedirection;
}

void CInterfGGLOAuth2::__SetToken(IAuthToken* piToken) {
    if (m_piToken) m_piToken->vRelease();
    m_piToken = piToken;
}

CXYString<wchar_t> CInterfGGLOAuth2::sGetURLLogin() {
    if (!m_piParametres) return m_sURLLogin = CXYString<wchar_t>();
    CParametresRequeteOAuth clTable;
    const std::wstring sClientID = sLarge(m_piParametres->vczGetClientID());
    const std::wstring sSecret = sLarge(m_piParametres->vczGetClientSecret());
    const std::wstring sURLAuth = sLarge(m_piParametres->vczGetURLAuth());
    const std::wstring sScope = sLarge(m_piParametres->vczGetScope());
    const std::wstring sType = sLarge(m_piParametres->vczGetResponseType());
    const bool bServeurWeb = CInformationDLL::ms_nCodeProduitExecution == knRUNTIME_SERVEUR_WEB;
    if (!sClientID.empty()) clTable.Affecte(L"client_id", s_sURLEncode(sClientID));
    // The payment provider needs its secret in the authorisation address.
    const std::wstring sPaiement =
        std::wstring(GGL_pszGetAdresse(EAdresseGGL::OAuthPaiement)) + L"/webapps/auth/protocol/openidconnect/v1/tokenservice";
    if (!sSecret.empty() && bContientSouple(sURLAuth, sPaiement)) clTable.Affecte(L"client_secret", s_sURLEncode(sSecret));
    // The scope's words are percent-encoded one by one and joined by "%20",
    // so that a word holding "&", "#" or "=" stays inside the parameter.
    if (!sScope.empty()) {
        std::wstring sEncode;
        size_t nDebut = 0;
        while (true) {
            const size_t nFin = sScope.find(L' ', nDebut);
            if (nDebut) sEncode += L"%20";
            sEncode += s_sURLEncode(sScope.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut));
            if (nFin == std::wstring::npos) break;
            nDebut = nFin + 1;
        }
        clTable.Affecte(L"scope", sEncode);
    }
    if (!bServeurWeb) {
        m_sState = sXY(s_sNouvelEtat());
        clTable.Affecte(L"state", sLarge(m_sState));
    } else if (sType == L"token") {
        clTable.Affecte(L"response_mode", L"form_post");
    }
    clTable.Affecte(L"response_type", s_sURLEncode(sType));
    clTable.AjouteTexte(sLarge(m_piParametres->vczGetParamEnPlus()));
    std::wstring sBase;
    const size_t nQuestion = sURLAuth.find(L'?');
    if (nQuestion != std::wstring::npos) {
        sBase = sURLAuth.substr(0, nQuestion + 1);
        clTable.AjouteTexte(sURLAuth.substr(nQuestion + 1));
    } else {
        sBase = sURLAuth + L"?";
    }
    m_sURLLogin = sXY(sBase + clTable.sVersTexte());
    return m_sURLLogin;
}

bool CInterfGGLOAuth2::bProcessRedirectionHTTP(const CXYString<wchar_t>& sReponse, const CXYString<wchar_t>& sRedirection,
                                               CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    stInfoResHTTP stInfo;
    if (!GGL_bExtraitInfoResHTTP(sReponse.pszGet(), stInfo)) {
        pclErreur->SetUserError(&gstMyModuleInfo60, 600001, stInfo.m_sError.pszGet());
        return false;
    }
    if (!m_sState.bEstVide() && sLarge(m_sState) != sLarge(stInfo.m_sState)) {
        pclErreur->SetUserError(&gstMyModuleInfo60, 600058);
        return false;
    }
    if (m_eMode == eMODE_CODE) {
        m_sCode = stInfo.m_sCode;
        return true;
    }
    if (!stInfo.m_sAccessToken.bEstVide()) {
        const CXYString<wchar_t> sType = stInfo.m_sTokenType.bEstVide() ? CXYString<wchar_t>(L"Bearer") : stInfo.m_sTokenType;
        __SetToken(CAuthToken::s_pclCreateTokenOAuth2(stInfo.m_sAccessToken, sType, sReponse.pszGet(), m_piParametres,
                                                      pclErreur));
        return true;
    }
    return bRecupToken(stInfo.m_sCode.pszGet(), sRedirection.pszGet(), pclErreur);
}

bool CInterfGGLOAuth2::bRecupToken(const wchar_t* pszCode, const wchar_t* pszRedirection, CXError* pclErreur) {
    if (!m_piParametres) return false;
    CParametresRequeteOAuth clTable;
    // Every value form-encoded (a code or an address may hold "&", "+", "=").
    clTable.Affecte(L"code", s_sFormEncode(pszCode ? pszCode : L""));
    clTable.Affecte(L"client_id", s_sFormEncode(sLarge(m_piParametres->vczGetClientID())));
    clTable.Affecte(L"client_secret", s_sFormEncode(sLarge(m_piParametres->vczGetClientSecret())));
    clTable.Affecte(L"redirect_uri", s_sFormEncode(pszRedirection ? pszRedirection : L""));
    clTable.Affecte(L"grant_type", L"authorization_code");
    return __bRecupToken(clTable, pclErreur);
}

bool CInterfGGLOAuth2::bRefreshToken(const wchar_t* pszRefresh, const wchar_t* pszRedirection, CXError* pclErreur) {
    if (!m_piParametres) return false;
    CParametresRequeteOAuth clTable;
    clTable.Affecte(L"refresh_token", s_sFormEncode(pszRefresh ? pszRefresh : L""));
    clTable.Affecte(L"client_id", s_sFormEncode(sLarge(m_piParametres->vczGetClientID())));
    clTable.Affecte(L"client_secret", s_sFormEncode(sLarge(m_piParametres->vczGetClientSecret())));
    clTable.Affecte(L"redirect_uri", s_sFormEncode(pszRedirection ? pszRedirection : L""));
    clTable.Affecte(L"grant_type", L"refresh_token");
    return __bRecupToken(clTable, pclErreur);
}

bool CInterfGGLOAuth2::__bRecupToken(CParametresRequeteOAuth& clTable, CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!m_piHTTP) {
        pclErreur->SetUserError(&gstMyModuleInfo60, 600033);
        return false;
    }
    std::wstring sAdresse = sLarge(m_piParametres->vczGetURLToken());
    const size_t nQuestion = sAdresse.find(L'?');
    if (nQuestion != std::wstring::npos) {
        clTable.AjouteTexte(sAdresse.substr(nQuestion + 1));
        sAdresse.resize(nQuestion);
    }
    CParametresHTTPRequete clRequete;
    clRequete.m_nGenre = 3;
    clRequete.m_sAdresse = sAdresse;
    clRequete.m_nMethode = 0;
    clRequete.m_nAuthentification = 16;
    clRequete.m_sTypeContenu = L"application/x-www-form-urlencoded";
    const std::wstring sVehicule = GGL_pszGetAdresse(EAdresseGGL::OAuthVehicule);
    if (bCommenceSouple(sAdresse, L"https://" + sVehicule) || bCommenceSouple(sAdresse, L"http://" + sVehicule)) {
        if (IEntetesHTTP* piEntetes = m_piHTTP->piNouvellesEntetes()) {
            const std::string sIdent =
                sVersUTF8(sLarge(m_piParametres->vczGetClientID())) + ":" + sVersUTF8(sLarge(m_piParametres->vczGetClientSecret()));
            piEntetes->vSetEntete(L"Authorization", (L"Basic " + sBase64(sIdent)).c_str());
            clRequete.SetEntetes(piEntetes);
            piEntetes->vRelease();
        }
    }
    const std::string sCorps = sVersUTF8(clTable.sVersTexte());
    clRequete.m_clCorps = CKLBIN(reinterpret_cast<const unsigned char*>(sCorps.data()), static_cast<int>(sCorps.size()));
    const CDelaiRequeteGGL clDelai(m_piHTTP);
    if (!m_piHTTP->bExecuteRequete(clRequete, 0, m_piVM)) {
        CopieDerniereErreur(m_piHTTP, pclErreur);
        clDelai.bExpire(pclErreur);
        return false;
    }
    int nStatut = 0;
    if (!bLitStatut(m_piHTTP, nStatut)) {
        CopieDerniereErreur(m_piHTTP, pclErreur);
        return false;
    }
    std::string sReponse;
    if (!bLitCorps(m_piHTTP, sReponse)) {
        CopieDerniereErreur(m_piHTTP, pclErreur);
        return false;
    }
    CAuthToken* pclToken = CAuthToken::s_pclCreateTokenOAuth2(sReponse.data(), sReponse.size(), m_piParametres, pclErreur);
    __SetToken(pclToken);
    if (nStatut != 200) {
        IOAuth2Token* pi = pclToken->vpiGetOAuth2Token();
        const CXYString<wchar_t> sErreur = pi->vczGetError();
        pi->vRelease();
        pclErreur->SetUserError(&gstMyModuleInfo60, 600001, sErreur.pszGet());
        return false;
    }
    return true;
}

bool CInterfGGLOAuth2::bRecupIdentiteOAuth(const wchar_t* pszAccessToken, const wchar_t* pszAdresse,
                                           IOpenIDIdentite* piIdentite, CXError* pclErreur) const {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!m_piHTTP || !piIdentite) return false;
    CParametresHTTPRequete clRequete;
    clRequete.m_nGenre = 3;
    clRequete.m_sAdresse = pszAdresse ? pszAdresse : L"";
    clRequete.m_nMethode = 0;
    clRequete.m_nAuthentification = 16;
    if (IEntetesHTTP* piEntetes = m_piHTTP->piNouvellesEntetes()) {
        piEntetes->vSetEntete(L"Authorization", (std::wstring(L"Bearer ") + (pszAccessToken ? pszAccessToken : L"")).c_str());
        clRequete.SetEntetes(piEntetes);
        piEntetes->vRelease();
    }
    const CDelaiRequeteGGL clDelai(m_piHTTP);
    if (!m_piHTTP->bExecuteRequete(clRequete, 0, m_piVM)) {
        CopieDerniereErreur(m_piHTTP, pclErreur);
        clDelai.bExpire(pclErreur);
        return false;
    }
    int nStatut = 0;
    if (!bLitStatut(m_piHTTP, nStatut)) {
        CopieDerniereErreur(m_piHTTP, pclErreur);
        return false;
    }
    std::string sReponse;
    if (!bLitCorps(m_piHTTP, sReponse)) {
        CopieDerniereErreur(m_piHTTP, pclErreur);
        return false;
    }
    _CXErrorModule60 clLecture;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sReponse.c_str(), &clLecture);
    if (!piDoc) {
        if (!pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
        return false;
    }
    CVisiteurJSONGetIdentite clVisiteur(piIdentite);
    piDoc->veParcourt(clVisiteur);
    piDoc->vRelease();
    if (nStatut != 200) {
        pclErreur->SetUserError(&gstMyModuleInfo60, 600001, clVisiteur.m_sMessage.c_str());
        return false;
    }
    return true;
}

// ---- The redirect answer ----

bool GGL_bExtraitInfoResHTTP(const wchar_t* pszReponse, stInfoResHTTP& stInfo) {
    stInfo = stInfoResHTTP();
    if (!pszReponse || !*pszReponse) return false;
    std::wstring s(pszReponse);
    const size_t nLigne = s.find(L"\r\n");
    if (nLigne != std::wstring::npos) s.resize(nLigne);
    size_t nDebut = s.find(L'?');
    if (nDebut == std::wstring::npos) nDebut = s.find(L'#');
    if (nDebut != std::wstring::npos) s = s.substr(nDebut + 1);
    const size_t nEspace = s.rfind(L' ');
    if (nEspace != std::wstring::npos) s.resize(nEspace);
    const size_t nDiese = s.rfind(L'#');
    if (nDiese != std::wstring::npos) s.resize(nDiese);
    bool bResultat = false;
    size_t i = 0;
    while (i <= s.size()) {
        size_t nFin = s.find(L'&', i);
        if (nFin == std::wstring::npos) nFin = s.size();
        const std::wstring sPiece = s.substr(i, nFin - i);
        const size_t nEgal = sPiece.find(L'=');
        const std::wstring sNom = sPiece.substr(0, nEgal);
        const std::wstring sValeur = nEgal == std::wstring::npos ? std::wstring() : sDecodePourcent(sPiece.substr(nEgal + 1));
        if (bNomEgalSouple(sNom.c_str(), L"error")) {
            stInfo.m_sError = sXY(sValeur);
            bResultat = false;
        } else if (bNomEgalSouple(sNom.c_str(), L"code") || bNomEgalSouple(sNom.c_str(), L"access_code")) {
            stInfo.m_sCode = sXY(sValeur);
            bResultat = !sValeur.empty();
        } else if (bNomEgalSouple(sNom.c_str(), L"state")) {
            stInfo.m_sState = sXY(sValeur);
        } else if (bNomEgalSouple(sNom.c_str(), L"access_token")) {
            stInfo.m_sAccessToken = sXY(sValeur);
            bResultat = !sValeur.empty();
        } else if (bNomEgalSouple(sNom.c_str(), L"token_type")) {
            stInfo.m_sTokenType = sXY(sValeur);
        }
        i = nFin + 1;
    }
    return bResultat;
}
