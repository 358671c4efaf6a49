/*
 * Resets, copies, saves and reloads the two kinds of settings, and destroys each object when its
 * last reference goes. A record is a bare run of strings inside a marked section, with no field
 * names, so the write and read methods of a class must go through the same fields in the same
 * order. The two layouts are not interchangeable: the OAuth 2 record has its version before the
 * begin mark, the OpenID record has it inside. The OAuth 2 response type stays out of both copies
 * and records.
 */
#include "connectors/identity/OAuth2Parametres.h"

#include <cstdint>

#include "base/serial/KVBuffer.h"
#include "base/serial/KVBufferMark.h"

namespace {
void EcritChaine(CKVBuffer& cl, const CXYString<wchar_t>& s) { cl.SetString(s.pszGet()); }
// Reads into a local, so a failed read leaves the field with the value it had.
void LitChaine(CKVBuffer& cl, CXYString<wchar_t>& s) {
    CXYString<wchar_t> sLu;
    if (cl.bReadString(sLu, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) s = sLu;
}
}  // namespace

int COAuth2Parametres::vRelease() {
    // The result is kept in a local because m_nCompte no longer exists after the delete.
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

void COAuth2Parametres::RAZ() {
    m_sClientID = CXYString<wchar_t>();
    m_sClientSecret = CXYString<wchar_t>();
    m_sURLAuth = CXYString<wchar_t>();
    m_sURLToken = CXYString<wchar_t>();
    m_sScope = CXYString<wchar_t>();
    m_sParamEnPlus = CXYString<wchar_t>();
    m_sURLRedirection = CXYString<wchar_t>();
    m_sResponseType = L"code";
}

COAuth2Parametres& COAuth2Parametres::operator=(const COAuth2Parametres& cl) {
    if (this == &cl) return *this;
    m_sClientID = cl.m_sClientID;
    m_sClientSecret = cl.m_sClientSecret;
    m_sURLAuth = cl.m_sURLAuth;
    m_sURLToken = cl.m_sURLToken;
    m_sScope = cl.m_sScope;
    m_sParamEnPlus = cl.m_sParamEnPlus;
    m_sURLRedirection = cl.m_sURLRedirection;
    return *this;
}

IOAuth2Parametres* COAuth2Parametres::vpiClone() {
    auto* p = new COAuth2Parametres;
    *p = *this;
    // The constructor has just set "code" here and the assignment does not touch it, so it has to
    // be cleared separately.
    p->m_sResponseType = CXYString<wchar_t>();
    return p;
}

void COAuth2Parametres::vToBuffer(CKVBuffer& cl) {
    cl << static_cast<uint32_t>(1);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(cl);
    EcritChaine(cl, m_sClientID);
    EcritChaine(cl, m_sClientSecret);
    EcritChaine(cl, m_sURLAuth);
    EcritChaine(cl, m_sURLToken);
    EcritChaine(cl, m_sScope);
    EcritChaine(cl, m_sParamEnPlus);
    EcritChaine(cl, m_sURLRedirection);
    CKVBufferMark::s_WriteEndMark(cl, nDebut);
}

void COAuth2Parametres::vFromBuffer(CKVBuffer& cl) {
    uint32_t nVersion = 0;
    // Without a version nothing more is read and the fields keep their values.
    if (!cl.Get(&nVersion, sizeof(nVersion))) return;
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(cl);
    // With another version the strings are not read, but the end mark still is, with the value the
    // begin mark gave.
    if (nVersion == 1) {
        LitChaine(cl, m_sClientID);
        LitChaine(cl, m_sClientSecret);
        LitChaine(cl, m_sURLAuth);
        LitChaine(cl, m_sURLToken);
        LitChaine(cl, m_sScope);
        LitChaine(cl, m_sParamEnPlus);
        LitChaine(cl, m_sURLRedirection);
    }
    CKVBufferMark::s_ReadEndMark(cl, nFin);
}

int COpenIDParametres::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

void COpenIDParametres::RAZ() {
    m_sClientID = CXYString<wchar_t>();
    m_sClientSecret = CXYString<wchar_t>();
    m_sURLConfiguration = CXYString<wchar_t>();
    m_sURLRedirection = CXYString<wchar_t>();
}

COpenIDParametres& COpenIDParametres::operator=(const COpenIDParametres& cl) {
    if (this == &cl) return *this;
    m_sClientID = cl.m_sClientID;
    m_sClientSecret = cl.m_sClientSecret;
    m_sURLConfiguration = cl.m_sURLConfiguration;
    m_sURLRedirection = cl.m_sURLRedirection;
    return *this;
}

IOpenIDParametres* COpenIDParametres::vpiClone() {
    auto* p = new COpenIDParametres;
    *p = *this;
    return p;
}

void COpenIDParametres::vToBuffer(CKVBuffer& cl) {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(cl);
    cl << static_cast<uint32_t>(1);
    EcritChaine(cl, m_sClientID);
    EcritChaine(cl, m_sClientSecret);
    EcritChaine(cl, m_sURLConfiguration);
    EcritChaine(cl, m_sURLRedirection);
    CKVBufferMark::s_WriteEndMark(cl, nDebut);
}

void COpenIDParametres::vFromBuffer(CKVBuffer& cl) {
    // Resetting first means a string that cannot be read ends up empty, whereas the OAuth 2 reader
    // keeps the earlier value.
    RAZ();
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(cl);
    uint32_t nVersion = 0;
    cl.Get(&nVersion, sizeof(nVersion));
    LitChaine(cl, m_sClientID);
    LitChaine(cl, m_sClientSecret);
    LitChaine(cl, m_sURLConfiguration);
    LitChaine(cl, m_sURLRedirection);
    CKVBufferMark::s_ReadEndMark(cl, nFin);
}

// Null until assigned; vpiGetTypeReel returns it as it stands.
ITypeDescription* COAuth2ParametresMOSA::ms_piType = nullptr;
ITypeDescription* COpenIDParametresMOSA::ms_piType = nullptr;
