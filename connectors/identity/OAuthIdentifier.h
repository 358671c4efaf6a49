// The browser step of an identification: the user's browser goes to the
// provider's authorisation address and comes back with a code or a token.
// In the web-server runtime (execution product 30) the host's web-page
// context carries out the exchange; in the desktop runtime the step fails
// with 600055.
#pragma once
#include "base/abi/IContextePageOAuth.h"
#include "base/strings/kldstr.h"
// The result holder of an asynchronous identification
// (IParamCallBackIdentification) and its result.
#include "connectors/facebook/ResultatConnexion.h"

class CXError;
class IInterfGGLCnx;
class IVM;

class IOAuthIdentifier {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual ~IOAuthIdentifier() = default;
    virtual bool vbIdentifie(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction, CXError& clErreur) = 0;
    // vbIdentifie, then the holder gets the connection (and the error on a
    // failure) and runs its delegates before this returns.
    virtual void vIdentifie_Asynchrone(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction,
                                       IParamCallBackIdentification* piResultat, CXError& clErreur);
};

class COAuthIdentifierTalmek final : public IOAuthIdentifier {
public:
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    bool vbIdentifie(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction, CXError& clErreur) override;

private:
    int m_nCompte = 1;
};

class COauthIdentifierKL final : public IOAuthIdentifier {
public:
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    // 600055, false.
    bool vbIdentifie(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction, CXError& clErreur) override;

private:
    int m_nCompte = 1;
};

// The step chosen by the runtime (CInformationDLL::ms_nCodeProduitExecution).
bool GGL_bAuthIdentifie(IInterfGGLCnx& clCnx, IVM* piVM, int nGenre, int nIndiceFonction, CXError& clErreur);
void GGL_AuthIdentifie_Asynchrone(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction,
                                  IParamCallBackIdentification* piResultat, CXError* pclErreur);
