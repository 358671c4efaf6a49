/*
 * Keeps a signed-in person's identity in a reference-counted object and wraps it in a language
 * object that owns one. Building the wrapper falls back to an empty identity when a token yields
 * nothing, so its inner pointer is set from construction on and the accessors use it without a
 * check. Copies go through the inner assignment, which copies the fields and shares the token.
 */
#include "connectors/identity/OpenIDIdentite.h"

#include "connectors/identity/AuthToken.h"

COpenIDIdentite::COpenIDIdentite(IAuthToken* piToken) : m_piToken(piToken) {
    if (m_piToken) m_piToken->vAddRef();
    m_clSource.__SetType(ANYTYPE_KLDSTRW);
    m_clSource.SetValue(L"", 0);
}

COpenIDIdentite::~COpenIDIdentite() {
    if (m_piToken) m_piToken->vRelease();
}

int COpenIDIdentite::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

void COpenIDIdentite::vSetSource(const CAny& cl) {
    if (&cl == &m_clSource) return;
    m_clSource = cl;
}

// m_nCompte is left out: references belong to the object, not to its value.
COpenIDIdentite& COpenIDIdentite::operator=(const COpenIDIdentite& cl) {
    if (this == &cl) return *this;
    m_sEmail = cl.m_sEmail;
    m_sNom = cl.m_sNom;
    m_sPrenom = cl.m_sPrenom;
    m_clIDToken = cl.m_clIDToken;
    m_clSource = cl.m_clSource;
    if (cl.m_piToken) cl.m_piToken->vAddRef();
    if (m_piToken) m_piToken->vRelease();
    m_piToken = cl.m_piToken;
    return *this;
}

IOpenIDIdentite* COpenIDIdentite::vpiClone() {
    auto* p = new COpenIDIdentite;
    *p = *this;
    return p;
}

// The e-mail alone decides; an identity with only names is not valid.
bool COpenIDIdentite::bValide() const { return !m_sEmail.bEstVide(); }

ITypeDescription* COpenIDIdentiteMOSA::ms_piType = nullptr;

COpenIDIdentiteMOSA::COpenIDIdentiteMOSA() : CObjetComposante(1) { __bInit(nullptr, nullptr); }

void COpenIDIdentiteMOSA::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    if (auto* pcl = dynamic_cast<COpenIDIdentiteMOSA*>(piSource)) CopieObjet(*pcl);
}

COpenIDIdentiteMOSA::~COpenIDIdentiteMOSA() {
    if (m_pclIdentite) m_pclIdentite->vRelease();
}

bool COpenIDIdentiteMOSA::__bInit(IAuthTokenMOSA* piToken, CXError* pclErreur) {
    if (m_pclIdentite) m_pclIdentite->vRelease();
    m_pclIdentite = nullptr;
    if (piToken && piToken->vbValide()) {
        IAuthToken* pi = piToken->vpiGetAuthToken();
        if (pi) {
            auto* pcl = new COpenIDIdentite(pi);
            // The identity took its own reference in its constructor, so the one received from
            // vpiGetAuthToken goes back here.
            pi->vRelease();
            if (pcl->bExtractionToken(pclErreur))
                m_pclIdentite = pcl;
            else
                pcl->vRelease();
        }
    }
    // bExtractionToken returns false, so each call ends with this empty identity and returns
    // false, even for a valid token.
    if (!m_pclIdentite) m_pclIdentite = new COpenIDIdentite;
    return m_pclIdentite->bValide();
}

IOpenIDIdentite* COpenIDIdentiteMOSA::vpiGetOpenIDIdentite() {
    m_pclIdentite->vAddRef();
    return m_pclIdentite;
}

void COpenIDIdentiteMOSA::RAZObjet() { __bInit(nullptr, nullptr); }

void COpenIDIdentiteMOSA::CopieObjet(const COpenIDIdentiteMOSA& cl) {
    if (&cl == this) return;
    *m_pclIdentite = *cl.m_pclIdentite;
}

COpenIDIdentiteMOSA* COpenIDIdentiteMOSA::s_pclCreeObjet(void*, CXError* pclErreur, IAuthTokenMOSA* piToken) {
    auto* pcl = new COpenIDIdentiteMOSA;
    pcl->__bInit(piToken, pclErreur);
    return pcl;
}
