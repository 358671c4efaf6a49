// The tokens of an identification: COAuth2Token is a token endpoint's JSON
// answer read into its fields (error, access token, refresh token, lifetime
// in seconds, id token, type) with the settings it was obtained with;
// CAuthToken pairs it with the answer's bytes; CAuthTokenVide stands for no
// token. CAuthTokenMOSA is what the language type AuthToken holds: always a
// token object (an empty one when there is none), its validity, its value,
// its answer and its serialised form.
//
// Token values, client secrets and the serialised form are secrets: nothing
// here puts them in an error text or a debug line.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/objects/ObjetComposante.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

class CCtxInfo;
class CXError;
class IOAuth2Parametres;
class ITypeDescription;
class IAuthToken;

struct STOAuth2TokenBase {
    CXYString<wchar_t> m_sError;
    CXYString<wchar_t> m_sAccessToken;
    CXYString<wchar_t> m_sRefreshToken;
    int32_t m_nExpires = 0;
    CXYString<wchar_t> m_sIdToken;
};

class IOAuth2Token {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual int vnGetVersion_IOAuth2Token() = 0;
    virtual IOAuth2Token* vpiClone() = 0;
    virtual CXYString<wchar_t> vczGetError() = 0;
    virtual void vSetError(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetAccessToken() = 0;
    virtual void vSetAccessToken(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetRefreshToken() = 0;
    virtual void vSetRefreshToken(const CXYString<wchar_t>& s) = 0;
    virtual int vnGetTokenExpires() = 0;
    virtual void vSetTokenExpires(int n) = 0;
    virtual CXYString<wchar_t> vczGetIdToken() = 0;
    virtual void vSetIdToken(const CXYString<wchar_t>& s) = 0;
    virtual CXYString<wchar_t> vczGetTokenType() = 0;
    virtual void vSetTokenType(const CXYString<wchar_t>& s) = 0;
    // The settings with one more reference, or null.
    virtual IOAuth2Parametres* vpiGetOAuth2Parametres() = 0;
    // A new token (the caller owns it) from a refresh-token request to the
    // settings' token address; null when it cannot be renewed (silent).
    virtual IAuthToken* vpiRequestRefreshToken() = 0;

protected:
    virtual ~IOAuth2Token() = default;
};

class COAuth2Token final : public IOAuth2Token, public STOAuth2TokenBase {
public:
    COAuth2Token() = default;
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    int vnGetVersion_IOAuth2Token() override { return 1; }
    IOAuth2Token* vpiClone() override;
    CXYString<wchar_t> vczGetError() override { return m_sError; }
    void vSetError(const CXYString<wchar_t>& s) override { m_sError = s; }
    CXYString<wchar_t> vczGetAccessToken() override { return m_sAccessToken; }
    void vSetAccessToken(const CXYString<wchar_t>& s) override { m_sAccessToken = s; }
    CXYString<wchar_t> vczGetRefreshToken() override { return m_sRefreshToken; }
    void vSetRefreshToken(const CXYString<wchar_t>& s) override { m_sRefreshToken = s; }
    int vnGetTokenExpires() override { return m_nExpires; }
    void vSetTokenExpires(int n) override { m_nExpires = n; }
    CXYString<wchar_t> vczGetIdToken() override { return m_sIdToken; }
    void vSetIdToken(const CXYString<wchar_t>& s) override { m_sIdToken = s; }
    CXYString<wchar_t> vczGetTokenType() override { return m_sTokenType; }
    void vSetTokenType(const CXYString<wchar_t>& s) override { m_sTokenType = s; }
    IOAuth2Parametres* vpiGetOAuth2Parametres() override;
    IAuthToken* vpiRequestRefreshToken() override;

    // Resets the token and reads the JSON text (UTF-8, zero-terminated) into
    // it; false with 600003 (when the error object was free) when it is not
    // JSON.
    bool bInitFromJSON(const char* pszTexte, CXError* pclErreur);
    // Takes one reference on the settings (null: none); the old one is dropped.
    void SetOAuth2Parametres(IOAuth2Parametres* pi);

private:
    ~COAuth2Token() override;
    void __RAZ();
    std::atomic<int> m_nCompte{1};
    CXYString<wchar_t> m_sTokenType;
    IOAuth2Parametres* m_piParametres = nullptr;
};

class IAuthToken {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual int vnGetVersion_IAuthToken() = 0;
    virtual IAuthToken* vpiClone() = 0;
    virtual const CSimpleBuffer& vclGetBufferServeur() = 0;
    // The OAuth 2 token with one more reference, or null (empty token).
    virtual IOAuth2Token* vpiGetOAuth2Token() = 0;

protected:
    virtual ~IAuthToken() = default;
};

class CAuthToken final : public IAuthToken {
public:
    // Takes over one reference on the token (never null).
    CAuthToken(IOAuth2Token* piToken, const void* pReponse, size_t nTaille);
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    int vnGetVersion_IAuthToken() override { return 1; }
    IAuthToken* vpiClone() override;
    const CSimpleBuffer& vclGetBufferServeur() override { return m_clReponse; }
    IOAuth2Token* vpiGetOAuth2Token() override;

    // A token read from the answer's bytes, sharing the settings (level 2
    // on the error object when the answer is not JSON; the token is still
    // made, empty).
    static CAuthToken* s_pclCreateTokenOAuth2(const CSimpleBuffer& clReponse, IOAuth2Parametres* piParametres,
                                              CXError* pclErreur);
    static CAuthToken* s_pclCreateTokenOAuth2(const void* pReponse, size_t nTaille, IOAuth2Parametres* piParametres,
                                              CXError* pclErreur);
    // A token received directly in a redirect: nothing parsed; the kept
    // answer is the UTF-8 text and its zero byte.
    static CAuthToken* s_pclCreateTokenOAuth2(const CXYString<wchar_t>& sAccessToken,
                                              const CXYString<wchar_t>& sTokenType, const wchar_t* pszReponse,
                                              IOAuth2Parametres* piParametres, CXError* pclErreur);

private:
    ~CAuthToken() override;
    std::atomic<int> m_nCompte{1};
    IOAuth2Token* m_piToken;
    CSimpleBuffer m_clReponse;
};

class CAuthTokenVide final : public IAuthToken {
public:
    CAuthTokenVide() = default;
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    int vnGetVersion_IAuthToken() override { return 1; }
    IAuthToken* vpiClone() override { return new CAuthTokenVide; }
    // One empty buffer shared by the whole process.
    const CSimpleBuffer& vclGetBufferServeur() override;
    IOAuth2Token* vpiGetOAuth2Token() override { return nullptr; }

private:
    ~CAuthTokenVide() override = default;
    std::atomic<int> m_nCompte{1};
};

// What the language type AuthToken holds and answers.
class IAuthTokenMOSA {
public:
    virtual int vnGetVersion_IAuthTokenMOSA() { return 2; }
    // The current token with one more reference (never null).
    virtual IAuthToken* vpiGetAuthToken() = 0;
    // Replaces the current token (null: an empty token).
    virtual void vSetAuthTokenRefresh(IAuthToken* piToken) = 0;
    virtual bool vbValide() = 0;

protected:
    virtual ~IAuthTokenMOSA() = default;
};

class CAuthTokenMOSA : public CObjetComposante, public IAuthTokenMOSA {
public:
    // The type description, given by the language binding (null until then).
    static ITypeDescription* ms_piType;

    CAuthTokenMOSA();
    // The token built from the answer text with the settings (a private
    // error object: an unreadable answer gives a token without value).
    CAuthTokenMOSA(IOAuth2Parametres* piParametres, const CXYString<char>& sReponse);
    CAuthTokenMOSA(const CAuthTokenMOSA&) = delete;
    CAuthTokenMOSA& operator=(const CAuthTokenMOSA&) = delete;
    ~CAuthTokenMOSA() override;

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    // The language's copy: a clone of the source's token.
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    IAuthToken* vpiGetAuthToken() override;
    void vSetAuthTokenRefresh(IAuthToken* piToken) override;
    // True when the current token has an access token of one character or more.
    bool vbValide() override;

    // Takes one more reference on the token (null: an empty token).
    void SetAuthToken(IAuthToken* piToken);
    // Valeur: the access token; writing does nothing on an empty token.
    CXYString<wchar_t> sGetValeur();
    void SetValeur(const CXYString<wchar_t>& s);
    // ReponseServeur: the kept answer bytes.
    CKLBIN clGetReponseServeur();
    // __Serialisation__: the coded serialised form, and its restoring (a value
    // of another version or presence leaves the token as it is).
    CKLBIN clGet__Serialisation__();
    void ForceSet__Serialisation__(const void* pOctets, size_t nTaille, CXError* pclErreur);
    // The language's reset and copy.
    void RAZObjet();
    void CopieObjet(const CAuthTokenMOSA& clSource);

private:
    IAuthToken* m_piToken = nullptr;
};
