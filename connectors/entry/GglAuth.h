// The identity service of module 60 (proxy 1): through it another module
// creates this module's Facebook session, OpenID parameter and OpenID
// identity objects. Identification and reading an identity are not offered
// on this platform (null, the error untouched).
#pragma once
#include <atomic>

#include "base/abi/VMServices.h"

class CXError;
class IAuthParametres;
class IAuthTokenMOSA;
class IObjetComposante;
class IVM;

class IGglAuth : public IStdVersion {
public:
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual void* pQueryProxy(int nProxy) = 0;
    virtual IObjetComposante* vpiAuthIdentifie(IVM* piVM, IAuthParametres* piParametres, CXError* pclErreur) = 0;
    virtual IObjetComposante* vpiOpenIDLitIdentite(IAuthTokenMOSA* piToken, CXError* pclErreur) = 0;
    virtual IObjetComposante* vpiCreeFacebookSession(IVM* piVM, CXError* pclErreur) = 0;
    virtual IObjetComposante* vpiCreeOpenIDParamsMOSA() = 0;
    virtual IObjetComposante* vpiCreeOpenIDIdentiteMOSA() = 0;

protected:
    virtual ~IGglAuth() = default;
};

class CGglAuth final : public IGglAuth {
public:
    CGglAuth() = default;

    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 60; }
    int Release() override;
    int AddRef() override;
    void* pQueryProxy(int) override { return nullptr; }
    IObjetComposante* vpiAuthIdentifie(IVM*, IAuthParametres*, CXError*) override { return nullptr; }
    IObjetComposante* vpiOpenIDLitIdentite(IAuthTokenMOSA*, CXError*) override { return nullptr; }
    // The three creations go to the areas that hold those types, which
    // register their factories (s_EnregistreFabriques); without them null.
    IObjetComposante* vpiCreeFacebookSession(IVM* piVM, CXError* pclErreur) override;
    IObjetComposante* vpiCreeOpenIDParamsMOSA() override;
    IObjetComposante* vpiCreeOpenIDIdentiteMOSA() override;

    int nGetCompte() const { return m_nCompte.load(); }

    struct STFabriques {
        IObjetComposante* (*pfnFacebookSession)(IVM* piVM, CXError* pclErreur);
        IObjetComposante* (*pfnOpenIDParams)();
        IObjetComposante* (*pfnOpenIDIdentite)();
    };
    static void s_EnregistreFabriques(const STFabriques* pst);

private:
    ~CGglAuth() override = default;
    std::atomic<int> m_nCompte{1};
};
