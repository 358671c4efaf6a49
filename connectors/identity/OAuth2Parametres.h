// The settings of an identification: an OAuth 2 client (identifier, secret,
// the provider's authorisation and token addresses, scope, extra query
// parameters, redirect address, response type) and an OpenID provider
// (identifier, secret, configuration address, redirect address). Both are
// reference counted (the count starts at 1) and shared by the language
// object, the client of an identification and the tokens obtained with them.
// No identifier, secret or address is built in: every value comes from here.
#pragma once
#include <atomic>

#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"

class CKVBuffer;

// The setters act on the shared object itself, so a change made through one pointer is seen by
// every other holder. A caller that needs settings of its own takes a clone and releases it when
// done.
class IOAuth2Parametres {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual int vnGetVersion_IOAuth2Parametres() = 0;
    // A new object (count 1) with the first seven fields; empty response type.
    virtual IOAuth2Parametres* vpiClone() = 0;
    virtual CXYString<wchar_t> vczGetClientID() = 0;
    virtual void vSetClientID(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetClientSecret() = 0;
    virtual void vSetClientSecret(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetURLAuth() = 0;
    virtual void vSetURLAuth(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetURLToken() = 0;
    virtual void vSetURLToken(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetScope() = 0;
    virtual void vSetScope(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetParamEnPlus() = 0;
    virtual void vSetParamEnPlus(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetURLRedirection() = 0;
    virtual void vSetURLRedirection(const CXYString<wchar_t>& s) = 0;
    // The settings record (version 1, marked section, seven strings).
    virtual void vToBuffer(CKVBuffer& clBuffer) = 0;
    // Loads over the present values without a reset, so a string that is not read keeps what it
    // held. The response type is not part of the record and does not change here.
    virtual void vFromBuffer(CKVBuffer& clBuffer) = 0;
    virtual CXYString<wchar_t> vczGetResponseType() = 0;
    virtual void vSetResponseType(const CXYString<wchar_t>& s) = 0;

protected:
    // Protected, so code that holds only the interface cannot delete the object and has to go
    // through vRelease.
    virtual ~IOAuth2Parametres() = default;
};

class COAuth2Parametres final : public IOAuth2Parametres {
public:
    // The reset is needed for the response type, which must start as "code"; the other strings are
    // already empty.
    COAuth2Parametres() { RAZ(); }
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    int vnGetVersion_IOAuth2Parametres() override { return 1; }
    IOAuth2Parametres* vpiClone() override;
    CXYString<wchar_t> vczGetClientID() override { return m_sClientID; }
    void vSetClientID(const CXYString<wchar_t>& s) override { m_sClientID = s; }
    CXYString<wchar_t> vczGetClientSecret() override { return m_sClientSecret; }
    void vSetClientSecret(const CXYString<wchar_t>& s) override { m_sClientSecret = s; }
    CXYString<wchar_t> vczGetURLAuth() override { return m_sURLAuth; }
    void vSetURLAuth(const CXYString<wchar_t>& s) override { m_sURLAuth = s; }
    CXYString<wchar_t> vczGetURLToken() override { return m_sURLToken; }
    void vSetURLToken(const CXYString<wchar_t>& s) override { m_sURLToken = s; }
    CXYString<wchar_t> vczGetScope() override { return m_sScope; }
    void vSetScope(const CXYString<wchar_t>& s) override { m_sScope = s; }
    CXYString<wchar_t> vczGetParamEnPlus() override { return m_sParamEnPlus; }
    void vSetParamEnPlus(const CXYString<wchar_t>& s) override { m_sParamEnPlus = s; }
    CXYString<wchar_t> vczGetURLRedirection() override { return m_sURLRedirection; }
    void vSetURLRedirection(const CXYString<wchar_t>& s) override { m_sURLRedirection = s; }
    void vToBuffer(CKVBuffer& clBuffer) override;
    void vFromBuffer(CKVBuffer& clBuffer) override;
    CXYString<wchar_t> vczGetResponseType() override { return m_sResponseType; }
    void vSetResponseType(const CXYString<wchar_t>& s) override { m_sResponseType = s; }

    // Every field empty, the response type "code".
    void RAZ();
    // Copies the first seven fields; the response type stays as it was.
    COAuth2Parametres& operator=(const COAuth2Parametres& clSource);
    // A snapshot: another thread may change the count before the caller uses the value, so it
    // cannot decide whether the object is still alive.
    int nGetCompte() const { return m_nCompte.load(); }

private:
    // Private, so an object can only be created with new and only vRelease destroys it.
    ~COAuth2Parametres() override = default;
    // The creator owns the first reference and calls vRelease without a vAddRef before it.
    // operator= leaves the count out, because it belongs to the object and not to the settings.
    std::atomic<int> m_nCompte{1};
    CXYString<wchar_t> m_sClientID;
    CXYString<wchar_t> m_sClientSecret;
    CXYString<wchar_t> m_sURLAuth;
    CXYString<wchar_t> m_sURLToken;
    CXYString<wchar_t> m_sScope;
    CXYString<wchar_t> m_sParamEnPlus;
    CXYString<wchar_t> m_sURLRedirection;
    // The one field that does not travel with the others. If the source holds "token" and the
    // target "code", the target still holds "code" after operator=, while a clone of that source
    // holds an empty string. Code that needs the value in the new object has to set it again.
    CXYString<wchar_t> m_sResponseType;
};

// Follows the same reference rules as the OAuth 2 interface. It has one configuration address in
// place of the authorisation and token addresses, and no response type, so a clone carries every
// setting.
class IOpenIDParametres {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual int vnGetVersion_IOpenIDParametres() = 0;
    virtual IOpenIDParametres* vpiClone() = 0;
    virtual CXYString<wchar_t> vczGetClientID() = 0;
    virtual void vSetClientID(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetClientSecret() = 0;
    virtual void vSetClientSecret(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetURLRedirection() = 0;
    virtual void vSetURLRedirection(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetURLConfiguration() = 0;
    virtual void vSetURLConfiguration(const CXYString<wchar_t>& s) = 0;
    virtual void vToBuffer(CKVBuffer& clBuffer) = 0;
    virtual void vFromBuffer(CKVBuffer& clBuffer) = 0;

protected:
    virtual ~IOpenIDParametres() = default;
};

class COpenIDParametres final : public IOpenIDParametres {
public:
    COpenIDParametres() = default;
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    // The interface version, unrelated to the record version 1 that vToBuffer writes.
    int vnGetVersion_IOpenIDParametres() override { return 0; }
    IOpenIDParametres* vpiClone() override;
    CXYString<wchar_t> vczGetClientID() override { return m_sClientID; }
    void vSetClientID(const CXYString<wchar_t>& s) override { m_sClientID = s; }
    CXYString<wchar_t> vczGetClientSecret() override { return m_sClientSecret; }
    void vSetClientSecret(const CXYString<wchar_t>& s) override { m_sClientSecret = s; }
    CXYString<wchar_t> vczGetURLRedirection() override { return m_sURLRedirection; }
    void vSetURLRedirection(const CXYString<wchar_t>& s) override { m_sURLRedirection = s; }
    CXYString<wchar_t> vczGetURLConfiguration() override { return m_sURLConfiguration; }
    void vSetURLConfiguration(const CXYString<wchar_t>& s) override { m_sURLConfiguration = s; }
    // Begin mark, version 1, the four strings, end mark.
    void vToBuffer(CKVBuffer& clBuffer) override;
    // Resets, then reads the four strings (the version is passed over).
    void vFromBuffer(CKVBuffer& clBuffer) override;

    // Empties the four strings but not the count, so it can be called while others hold
    // references; they then read empty settings.
    void RAZ();
    COpenIDParametres& operator=(const COpenIDParametres& clSource);

private:
    ~COpenIDParametres() override = default;
    std::atomic<int> m_nCompte{1};
    CXYString<wchar_t> m_sClientID;
    CXYString<wchar_t> m_sClientSecret;
    CXYString<wchar_t> m_sURLConfiguration;
    CXYString<wchar_t> m_sURLRedirection;
};

// ---- The language types OAuth2Paramètres and OpenIDParamètres ----

class CCtxInfo;
class CXError;
class ITypeDescription;
// Declared ahead because the casts below return pointers to these two types, which themselves
// derive from IAuthParametres.
class IOAuth2ParamsMOSA;
class IOpenIDParamsMOSA;

// What a function that accepts either kind of settings takes; it asks for
// the kind it needs with the two casts.
class IAuthParametres {
public:
    virtual int vnGetVersion_IAuthParametres() { return 1; }
    // Both casts give null by default and each settings class overrides only its own, so the
    // caller finds the kind by testing for null. A cast adds no reference: the pointer is valid
    // only as long as the language object.
    virtual IOAuth2ParamsMOSA* vpiCastTo_IOAuth2ParamsMOSA() { return nullptr; }
    virtual IOpenIDParamsMOSA* vpiCastTo_IOpenIDParamsMOSA() { return nullptr; }

protected:
    virtual ~IAuthParametres() = default;
};

class IOAuth2ParamsMOSA : public IAuthParametres {
public:
    virtual int vnGetVersion_IOAuth2ParametresMOSA() { return 1; }
    // The settings with one more reference.
    virtual IOAuth2Parametres* vpiGetOAuth2Parametres() = 0;
};

class IOpenIDParamsMOSA : public IAuthParametres {
public:
    virtual int vnGetVersion_IOpenIDParametresMOSA() { return 1; }
    // Like its OAuth 2 counterpart, it hands over a reference that the caller must give back with
    // vRelease.
    virtual IOpenIDParametres* vpiGetOpenIDParametres() = 0;
};

// The language object is a shell around a separately counted settings object. Clients and tokens
// can keep the settings after the shell is gone, and changes made through the shell reach them as
// long as they share it.
class COAuth2ParametresMOSA : public CObjetComposante, public IOAuth2ParamsMOSA {
public:
    static ITypeDescription* ms_piType;
    COAuth2ParametresMOSA() : CObjetComposante(1), m_pclParametres(new COAuth2Parametres) {}
    // Gives back only the shell's own reference. For example, the count is 1 after construction
    // and 2 after vpiGetOAuth2Parametres; destroying the shell brings it to 1, and the settings
    // live until the other holder releases them.
    ~COAuth2ParametresMOSA() override { m_pclParametres->vRelease(); }
    // The class has several bases, which may lie at different addresses, so this untyped pointer
    // must be cast back to COAuth2ParametresMOSA and not directly to one of the bases.
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    // The language's copy: the first seven settings (the response type stays).
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override {
        // A null source or one of another type fails the cast; the call then changes nothing and
        // reports no error.
        if (auto* pcl = dynamic_cast<COAuth2ParametresMOSA*>(piSource)) CopieObjet(*pcl);
    }
    // Counts the shell alone, not the settings object or its strings.
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        // The reference is taken for the caller, who has to release it.
        vAddRef();
        return pGetIObjetBase();
    }
    // Shares the settings rather than copying them: a later RAZObjet, CopieObjet or change through
    // clGet is visible to whoever holds this pointer.
    IOAuth2Parametres* vpiGetOAuth2Parametres() override {
        m_pclParametres->vAddRef();
        return m_pclParametres;
    }
    IOAuth2ParamsMOSA* vpiCastTo_IOAuth2ParamsMOSA() override { return this; }
    // Adds no reference, so the result must not be kept beyond the life of this object.
    COAuth2Parametres& clGet() { return *m_pclParametres; }
    void RAZObjet() { m_pclParametres->RAZ(); }
    // Copies the values into the existing settings object instead of swapping pointers, so earlier
    // holders see the new values and no count changes.
    void CopieObjet(const COAuth2ParametresMOSA& cl) { *m_pclParametres = *cl.m_pclParametres; }

private:
    // Set by the constructor and replaced by no method here, which is why it is used without a
    // null test.
    COAuth2Parametres* m_pclParametres;
};

// Built like the OAuth 2 shell, with the same ownership and sharing; here a copy takes all the
// settings, since there is no response type to leave behind.
class COpenIDParametresMOSA : public CObjetComposante, public IOpenIDParamsMOSA {
public:
    static ITypeDescription* ms_piType;
    COpenIDParametresMOSA() : CObjetComposante(1), m_pclParametres(new COpenIDParametres) {}
    ~COpenIDParametresMOSA() override { m_pclParametres->vRelease(); }
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override {
        // As above, a source of the wrong type is ignored silently, including an OAuth 2 settings
        // object.
        if (auto* pcl = dynamic_cast<COpenIDParametresMOSA*>(piSource)) CopieObjet(*pcl);
    }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    // The caller's reference keeps the settings alive even if this object is destroyed first.
    IOpenIDParametres* vpiGetOpenIDParametres() override {
        m_pclParametres->vAddRef();
        return m_pclParametres;
    }
    IOpenIDParamsMOSA* vpiCastTo_IOpenIDParamsMOSA() override { return this; }
    COpenIDParametres& clGet() { return *m_pclParametres; }
    // Clears the shared settings in place, so holders of the pointer lose their values too.
    void RAZObjet() { m_pclParametres->RAZ(); }
    void CopieObjet(const COpenIDParametresMOSA& cl) { *m_pclParametres = *cl.m_pclParametres; }

private:
    // Holds one reference, taken over from new and given back in the destructor.
    COpenIDParametres* m_pclParametres;
};
