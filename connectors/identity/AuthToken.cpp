#include "connectors/identity/AuthToken.h"

#include <cstring>
#include <string>

#include "base/abi/IHTTP.h"
#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/entry/DelaiRequeteGGL.h"

using namespace ggloauth;

namespace {
// A non-null text value of a JSON member, or false.
bool bLitTexte(const CAny& cl, CXYString<wchar_t>& s) {
    const int t = cl.nGetTypeCode();
    if (cl.bIsNull() || (t != ANYTYPE_KLDSTRW && t != ANYTYPE_KLDSTRA && t != 110)) return false;
    CXYString<wchar_t> sLu;
    if (cl.__nFillString(sLu, nullptr) != 0) return false;
    s = sLu;
    return true;
}

class CVisiteurJSONTokenOAuth2 final : public IVisiteurJSON {
public:
    explicit CVisiteurJSONTokenOAuth2(STOAuth2TokenBase& st, CXYString<wchar_t>& sType) : m_st(st), m_sType(sType) {}
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny& cl) override {
        const wchar_t* p = m_sNom.c_str();
        if (bNomEgalSouple(p, L"error")) {
            bLitTexte(cl, m_st.m_sError);
        } else if (bNomEgalSouple(p, L"access_token")) {
            bLitTexte(cl, m_st.m_sAccessToken);
        } else if (bNomEgalSouple(p, L"refresh_token")) {
            bLitTexte(cl, m_st.m_sRefreshToken);
        } else if (bNomEgalSouple(p, L"expires_in")) {
            // Integers and booleans only; anything else gives 0.
            const int t = cl.nGetTypeCode();
            int n = 0;
            if (!cl.bIsNull() && t != ANYTYPE_KLDSTRW && t != ANYTYPE_KLDSTRA && t != 110 && t != 11 && t != 12 &&
                cl.nGetINT(&n) <= 99)
                m_st.m_nExpires = n;
            else
                m_st.m_nExpires = 0;
        } else if (bNomEgalSouple(p, L"id_token")) {
            bLitTexte(cl, m_st.m_sIdToken);
        } else if (bNomEgalSouple(p, L"token_type")) {
            bLitTexte(cl, m_sType);
        }
        return JSONPARCOURS_SUIVANT;
    }
    int veVisiteObjet(IObjetJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON&) override;
    int veVisiteTableau(ITableauJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteElement(IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    std::wstring m_sNom;

private:
    STOAuth2TokenBase& m_st;
    CXYString<wchar_t>& m_sType;
};
}  // namespace

int CVisiteurJSONTokenOAuth2::veVisiteMembre(const CNomStandard& clNom, IElementJSON&) {
    m_sNom = clNom.pszGetNom() ? clNom.pszGetNom() : L"";
    return JSONPARCOURS_ENTRE;
}

// ---- COAuth2Token ----

COAuth2Token::~COAuth2Token() {
    if (m_piParametres) m_piParametres->vRelease();
}

int COAuth2Token::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

void COAuth2Token::__RAZ() {
    static_cast<STOAuth2TokenBase&>(*this) = STOAuth2TokenBase();
    m_sTokenType = CXYString<wchar_t>();
    SetOAuth2Parametres(nullptr);
}

void COAuth2Token::SetOAuth2Parametres(IOAuth2Parametres* pi) {
    if (pi) pi->vAddRef();
    if (m_piParametres) m_piParametres->vRelease();
    m_piParametres = pi;
}

IOAuth2Parametres* COAuth2Token::vpiGetOAuth2Parametres() {
    if (m_piParametres) m_piParametres->vAddRef();
    return m_piParametres;
}

IOAuth2Token* COAuth2Token::vpiClone() {
    auto* p = new COAuth2Token;
    static_cast<STOAuth2TokenBase&>(*p) = static_cast<const STOAuth2TokenBase&>(*this);
    p->m_sTokenType = m_sTokenType;
    if (m_piParametres) p->m_piParametres = m_piParametres->vpiClone();
    return p;
}

bool COAuth2Token::bInitFromJSON(const char* pszTexte, CXError* pclErreur) {
    __RAZ();
    // The reader's own syntax error stays private: the answer is reported
    // as an unreadable token answer.
    _CXErrorModule60 clLecture;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(pszTexte ? pszTexte : "", &clLecture);
    if (!piDoc) {
        if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
        return false;
    }
    m_sTokenType = L"Bearer";
    CVisiteurJSONTokenOAuth2 clVisiteur(*this, m_sTokenType);
    piDoc->veParcourt(clVisiteur);
    piDoc->vRelease();
    return true;
}

IAuthToken* COAuth2Token::vpiRequestRefreshToken() {
    if (m_sRefreshToken.bEstVide() || !m_piParametres) return nullptr;
    CParametresHTTPRequete clRequete;
    clRequete.m_nGenre = 3;
    clRequete.m_sAdresse = sLarge(m_piParametres->vczGetURLToken());
    clRequete.m_nMethode = 2;
    clRequete.m_nAuthentification = 16;
    clRequete.m_sTypeContenu = L"application/x-www-form-urlencoded";
    // Every value form-encoded: a refresh token or a secret may hold "&",
    // "+" or "=".
    const std::wstring sCorps = L"refresh_token=" + CInterfGGLOAuth2::s_sFormEncode(sLarge(m_sRefreshToken)) +
                                L"&client_id=" +
                                CInterfGGLOAuth2::s_sFormEncode(sLarge(m_piParametres->vczGetClientID())) +
                                L"&client_secret=" +
                                CInterfGGLOAuth2::s_sFormEncode(sLarge(m_piParametres->vczGetClientSecret())) +
                                L"&grant_type=refresh_token";
    const std::string s8 = sVersUTF8(sCorps);
    clRequete.m_clCorps = CKLBIN(reinterpret_cast<const unsigned char*>(s8.data()), static_cast<int>(s8.size()));
    _CXErrorModule60 clErreur;
    IHTTP* piHTTP = CComposanteGGL::s_piQueryIHTTP(&clErreur);
    if (!piHTTP) return nullptr;
    IAuthToken* piNouveau = nullptr;
    const CDelaiRequeteGGL clDelai(piHTTP);
    if (piHTTP->bExecuteRequete(clRequete, 0, nullptr)) {
        CAny clStatut;
        int nStatut = 0;
        if (piHTTP->bGetResultat(&clStatut, IHTTP::eRESULTAT_STATUT) && clStatut.nGetINT(&nStatut) <= 99 &&
            nStatut == 200) {
            CAny clCorps;
            if (piHTTP->bGetResultat(&clCorps, IHTTP::eRESULTAT_CORPS) && clCorps.nGetTypeCode() == ANYTYPE_KLBIN &&
                !clCorps.bIsNull()) {
                STManipAUB st{};
                clCorps.nGetManipAUB(&st);
                unsigned long n = 0;
                const unsigned char* p = st.pbyGetContenuUtile(n);
                piNouveau = CAuthToken::s_pclCreateTokenOAuth2(p, p ? n : 0, m_piParametres, &clErreur);
            }
        }
    }
    piHTTP->Release();
    return piNouveau;
}

// ---- CAuthToken ----

CAuthToken::CAuthToken(IOAuth2Token* piToken, const void* pReponse, size_t nTaille)
    : m_piToken(piToken), m_clReponse(pReponse, nTaille) {}

CAuthToken::~CAuthToken() {
    if (m_piToken) m_piToken->vRelease();
}

int CAuthToken::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

IAuthToken* CAuthToken::vpiClone() {
    return new CAuthToken(m_piToken->vpiClone(), m_clReponse.pGetBuffer(), m_clReponse.nGetSize());
}

IOAuth2Token* CAuthToken::vpiGetOAuth2Token() {
    m_piToken->vAddRef();
    return m_piToken;
}

CAuthToken* CAuthToken::s_pclCreateTokenOAuth2(const CSimpleBuffer& cl, IOAuth2Parametres* piParametres,
                                               CXError* pclErreur) {
    return s_pclCreateTokenOAuth2(cl.pGetBuffer(), cl.nGetSize(), piParametres, pclErreur);
}

CAuthToken* CAuthToken::s_pclCreateTokenOAuth2(const void* pReponse, size_t nTaille, IOAuth2Parametres* piParametres,
                                               CXError* pclErreur) {
    auto* piToken = new COAuth2Token;
    // The answer as a zero-terminated text of its length (a zero byte inside
    // ends it, as a C text would).
    std::string s(static_cast<const char*>(pReponse ? pReponse : ""), pReponse ? nTaille : 0);
    if (!piToken->bInitFromJSON(s.c_str(), pclErreur) && pclErreur)
        pclErreur->SetErrorLevel(static_cast<eERRORLEVEL>(2));
    piToken->SetOAuth2Parametres(piParametres);
    return new CAuthToken(piToken, pReponse, pReponse ? nTaille : 0);
}

CAuthToken* CAuthToken::s_pclCreateTokenOAuth2(const CXYString<wchar_t>& sAccessToken,
                                               const CXYString<wchar_t>& sTokenType, const wchar_t* pszReponse,
                                               IOAuth2Parametres* piParametres, CXError*) {
    auto* piToken = new COAuth2Token;
    piToken->vSetAccessToken(sAccessToken);
    piToken->vSetTokenType(sTokenType);
    piToken->SetOAuth2Parametres(piParametres);
    const std::string s = sVersUTF8(pszReponse ? pszReponse : L"");
    return new CAuthToken(piToken, s.c_str(), s.size() + 1);
}

// ---- CAuthTokenVide ----

int CAuthTokenVide::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

const CSimpleBuffer& CAuthTokenVide::vclGetBufferServeur() {
    static const CSimpleBuffer s_clVide;
    return s_clVide;
}

// ---- CAuthTokenMOSA ----

ITypeDescription* CAuthTokenMOSA::ms_piType = nullptr;

CAuthTokenMOSA::CAuthTokenMOSA() : CObjetComposante(1), m_piToken(new CAuthTokenVide) {}

CAuthTokenMOSA::CAuthTokenMOSA(IOAuth2Parametres* piParametres, const CXYString<char>& sReponse) : CObjetComposante(1) {
    _CXErrorModule60 clErreur;
    const char* p = sReponse.pszGet();
    m_piToken = CAuthToken::s_pclCreateTokenOAuth2(p, std::strlen(p), piParametres, &clErreur);
}

CAuthTokenMOSA::~CAuthTokenMOSA() {
    if (m_piToken) m_piToken->vRelease();
}

IAuthToken* CAuthTokenMOSA::vpiGetAuthToken() {
    m_piToken->vAddRef();
    return m_piToken;
}

void CAuthTokenMOSA::SetAuthToken(IAuthToken* piToken) {
    if (!piToken) piToken = new CAuthTokenVide;
    else piToken->vAddRef();
    if (m_piToken) m_piToken->vRelease();
    m_piToken = piToken;
}

void CAuthTokenMOSA::vSetAuthTokenRefresh(IAuthToken* piToken) { SetAuthToken(piToken); }

bool CAuthTokenMOSA::vbValide() {
    IOAuth2Token* pi = m_piToken->vpiGetOAuth2Token();
    if (!pi) return false;
    const bool b = !pi->vczGetAccessToken().bEstVide();
    pi->vRelease();
    return b;
}

CXYString<wchar_t> CAuthTokenMOSA::sGetValeur() {
    IOAuth2Token* pi = m_piToken->vpiGetOAuth2Token();
    if (!pi) return CXYString<wchar_t>();
    CXYString<wchar_t> s = pi->vczGetAccessToken();
    pi->vRelease();
    return s;
}

void CAuthTokenMOSA::SetValeur(const CXYString<wchar_t>& s) {
    if (IOAuth2Token* pi = m_piToken->vpiGetOAuth2Token()) {
        pi->vSetAccessToken(s);
        pi->vRelease();
    }
}

CKLBIN CAuthTokenMOSA::clGetReponseServeur() {
    const CSimpleBuffer& cl = m_piToken->vclGetBufferServeur();
    if (!cl.pGetBuffer() || cl.nGetSize() == 0) return CKLBIN();
    return CKLBIN(static_cast<const unsigned char*>(cl.pGetBuffer()), static_cast<int>(cl.nGetSize()));
}

CKLBIN CAuthTokenMOSA::clGet__Serialisation__() {
    CKVBuffer cl(0, 65536);
    cl << static_cast<uint32_t>(1);
    IOAuth2Token* piToken = m_piToken->vpiGetOAuth2Token();
    cl << static_cast<uint32_t>(piToken ? 1 : 0);
    if (piToken) {
        const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(cl);
        const CSimpleBuffer& clReponse = m_piToken->vclGetBufferServeur();
        cl << static_cast<uint32_t>(clReponse.nGetSize());
        if (clReponse.nGetSize()) cl.Set(clReponse.pGetBuffer(), clReponse.nGetSize());
        // A token without settings writes an empty settings record.
        IOAuth2Parametres* piParametres = piToken->vpiGetOAuth2Parametres();
        if (!piParametres) piParametres = new COAuth2Parametres;
        piParametres->vToBuffer(cl);
        piParametres->vRelease();
        CKVBufferMark::s_WriteEndMark(cl, nDebut);
        piToken->vRelease();
    }
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    if (!cl.bEstCode()) cl.__CodeBuffer();
    return CKLBIN(cl.pbyGetData(), static_cast<int>(cl.nGetSize()));
}

void CAuthTokenMOSA::ForceSet__Serialisation__(const void* pOctets, size_t nTaille, CXError* pclErreur) {
    if (!pOctets || nTaille < 8) return;
    CKVBuffer cl;
    cl.SetCodedData(pOctets, nTaille);
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t nVersion = 0, nPresence = 0;
    if (!cl.Get(&nVersion, 4) || nVersion != 1) return;
    if (!cl.Get(&nPresence, 4)) return;
    if (nPresence == 0) {
        SetAuthToken(nullptr);
        return;
    }
    if (nPresence != 1) return;
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(cl);
    uint32_t nLongueur = 0;
    if (!cl.Get(&nLongueur, 4)) return;
    // The length is outside data: never more than what the value holds.
    const size_t nPosition = static_cast<size_t>(cl.pbyGetPosition() - cl.pbyGetData());
    if (nLongueur > cl.nGetSize() - nPosition) return;
    std::string sReponse(nLongueur, '\0');
    if (nLongueur && !cl.Get(sReponse.data(), nLongueur)) return;
    auto* piParametres = new COAuth2Parametres;
    piParametres->vFromBuffer(cl);
    CKVBufferMark::s_ReadEndMark(cl, nFin);
    CAuthToken* piNouveau = CAuthToken::s_pclCreateTokenOAuth2(sReponse.data(), sReponse.size(), piParametres, pclErreur);
    piParametres->vRelease();
    SetAuthToken(piNouveau);
    piNouveau->vRelease();
}

void CAuthTokenMOSA::RAZObjet() { SetAuthToken(nullptr); }

void CAuthTokenMOSA::CopieObjet(const CAuthTokenMOSA& clSource) {
    if (&clSource == this) return;
    IAuthToken* pi = clSource.m_piToken->vpiClone();
    SetAuthToken(pi);
    pi->vRelease();
}

void CAuthTokenMOSA::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    if (auto* pcl = dynamic_cast<CAuthTokenMOSA*>(piSource)) CopieObjet(*pcl);
}
