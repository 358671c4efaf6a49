/*
 * Carries the outcome of a browser log-in back to whoever asked for it, and keeps the reference
 * counts right along the way. A holder stores the identification and its error; OnConnexion reads
 * them, writes a success flag into the caller's result and invokes the caller's holder. The
 * results own the pointers they store, so replacing or destroying one gives the reference back.
 */
#include "connectors/facebook/ResultatConnexion.h"

#include "base/abi/IVM.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/identity/InterfGGLCnx.h"

STResultatConnexion::~STResultatConnexion() {
    if (piCnx) piCnx->vRelease();
}

STResultatConnexionOAuth::~STResultatConnexionOAuth() {
    if (piProcedure) piProcedure->nRelease();
}

void STResultatConnexionOAuth::SetProcedure(IAppelMethode* pi) {
    // The new reference is taken before the old one is released, so setting the procedure already
    // held cannot drop its last reference in between.
    if (pi) pi->nAddRef();
    if (piProcedure) piProcedure->nRelease();
    piProcedure = pi;
}

int CParamCallBackIdentification::vRelease() {
    const int n = m_nCompte.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
}

void CParamCallBackIdentification::vSetConnexion(IInterfGGLCnx* piCnx) {
    if (piCnx) piCnx->vAddRef();
    if (m_stResultat.piCnx) m_stResultat.piCnx->vRelease();
    m_stResultat.piCnx = piCnx;
}

void CParamCallBackIdentification::vSetError(const CXError& clErreur) {
    if (&clErreur != &m_stResultat.clErreur) m_stResultat.clErreur.Copy(clErreur);
}

CParamCallBackIdentification_FBConnexionGenerique::CParamCallBackIdentification_FBConnexionGenerique(
    IParamCallback* piAppelant)
    : m_piAppelant(piAppelant) {
    if (m_piAppelant) m_piAppelant->vAddRef();
}

CParamCallBackIdentification_FBConnexionGenerique::~CParamCallBackIdentification_FBConnexionGenerique() {
    if (m_piAppelant) m_piAppelant->vRelease();
}

void CParamCallBackIdentification_FBConnexionGenerique::OnConnexion(STResultatConnexion& stResultat) {
    if (!m_piAppelant) return;
    STResultatConnexionOAuth& st = m_piAppelant->vrstGetResultat();
    // A refusal of the provider leaves the error free (its message is the
    // connection's last error): a Facebook identification succeeded only
    // when its connection holds a token.
    const auto* pclFB = dynamic_cast<CInterfFBCnx*>(stResultat.piCnx);
    // When the identification is not a Facebook one the cast gives null, and the error alone
    // decides.
    st.bSucces = !stResultat.clErreur.bEstErreur() && (!pclFB || pclFB->bConnecte());
    if (!st.bSucces) st.clErreur.Copy(stResultat.clErreur);
    m_piAppelant->vInvoke();
}
