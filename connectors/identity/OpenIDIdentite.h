// The identity of the person an identification signed in: e-mail address,
// last and first names, the id token's bytes and a free source value. The
// id token a token carries is not decoded: an identity built from a token is
// empty, and holds data only when a user-information answer or the
// application fills it.
#pragma once
#include <atomic>

#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

class CCtxInfo;
class CXError;
class IAuthToken;
class ITypeDescription;
class IAuthTokenMOSA;

class IOpenIDIdentite {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual int vnGetVersion_IOpenIDIdentite() = 0;
    virtual IOpenIDIdentite* vpiClone() = 0;
    virtual CXYString<wchar_t> vczGetEmail() = 0;
    virtual void vSetEmail(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetNom() = 0;
    virtual void vSetNom(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetPrenom() = 0;
    virtual void vSetPrenom(const CXYString<wchar_t>& s) = 0;
    virtual const CKLBIN& vrclGetIDToken() = 0;
    virtual const CAny& vrclGetSource() = 0;
    virtual void vSetIDToken(const CKLBIN& cl) = 0;
    virtual void vSetSource(const CAny& cl) = 0;

protected:
    virtual ~IOpenIDIdentite() = default;
};

class COpenIDIdentite final : public IOpenIDIdentite {
public:
    // Keeps one reference on the token (none for null).
    explicit COpenIDIdentite(IAuthToken* piToken = nullptr);
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    int vnGetVersion_IOpenIDIdentite() override { return 1; }
    IOpenIDIdentite* vpiClone() override;
    CXYString<wchar_t> vczGetEmail() override { return m_sEmail; }
    void vSetEmail(const CXYString<wchar_t>& s) override { m_sEmail = s; }
    CXYString<wchar_t> vczGetNom() override { return m_sNom; }
    void vSetNom(const CXYString<wchar_t>& s) override { m_sNom = s; }
    CXYString<wchar_t> vczGetPrenom() override { return m_sPrenom; }
    void vSetPrenom(const CXYString<wchar_t>& s) override { m_sPrenom = s; }
    const CKLBIN& vrclGetIDToken() override { return m_clIDToken; }
    const CAny& vrclGetSource() override { return m_clSource; }
    void vSetIDToken(const CKLBIN& cl) override { m_clIDToken = cl; }
    void vSetSource(const CAny& cl) override;

    // The id token is not decoded here: reads nothing, false.
    bool bExtractionToken(CXError*) { return false; }
    COpenIDIdentite& operator=(const COpenIDIdentite& clSource);
    bool bValide() const;

private:
    ~COpenIDIdentite() override;
    std::atomic<int> m_nCompte{1};
    IAuthToken* m_piToken = nullptr;
    CXYString<wchar_t> m_sEmail;
    CXYString<wchar_t> m_sNom;
    CXYString<wchar_t> m_sPrenom;
    CKLBIN m_clIDToken;
    CAny m_clSource;
};

class IOpenIDIdentiteMOSA {
public:
    virtual int vnGetVersion_IOpenIDIdentiteMOSA() { return 1; }
    // The identity with one more reference.
    virtual IOpenIDIdentite* vpiGetOpenIDIdentite() = 0;

protected:
    virtual ~IOpenIDIdentiteMOSA() = default;
};

// The language type OpenIDIdentité: always an identity.
class COpenIDIdentiteMOSA : public CObjetComposante, public IOpenIDIdentiteMOSA {
public:
    static ITypeDescription* ms_piType;

    COpenIDIdentiteMOSA();
    ~COpenIDIdentiteMOSA() override;
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    COpenIDIdentiteMOSA(const COpenIDIdentiteMOSA&) = delete;
    COpenIDIdentiteMOSA& operator=(const COpenIDIdentiteMOSA&) = delete;
    // A new object built from the token (or none), as the module makes one.
    static COpenIDIdentiteMOSA* s_pclCreeObjet(void* pContexte, CXError* pclErreur, IAuthTokenMOSA* piToken);
    // Builds from the token (or none); true when the identity is valid.
    bool __bInit(IAuthTokenMOSA* piToken, CXError* pclErreur);
    IOpenIDIdentite* vpiGetOpenIDIdentite() override;
    COpenIDIdentite& clGet() { return *m_pclIdentite; }
    bool bValide() const { return m_pclIdentite->bValide(); }
    void RAZObjet();
    void CopieObjet(const COpenIDIdentiteMOSA& clSource);

private:
    COpenIDIdentite* m_pclIdentite = nullptr;
};
