#include "odbc/handles/ODBCError.h"

#include <cstdarg>
#include <cstdlib>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/strings/Tstring.h"
#include "odbc/chargement/ModuleNQO.h"

namespace {
std::wstring sMessageListe(uint32_t nNumero, va_list* pArgs) {
    wchar_t* psz = nullptr;
    const int n = DLLRES_nFormatMessageList(&gstMyModuleInfo401, nNumero, &psz, pArgs);
    std::wstring s = n > 0 && psz ? std::wstring(psz, static_cast<size_t>(n)) : std::wstring();
    std::free(psz);
    return s;
}
std::wstring sMessage(uint32_t nNumero, ...) {
    va_list args;
    va_start(args, nNumero);
    std::wstring s = sMessageListe(nNumero, &args);
    va_end(args);
    return s;
}
std::wstring sEtat(const wchar_t* psz) {
    std::wstring s = psz ? std::wstring(psz).substr(0, 5) : std::wstring();
    return s.size() == 5 ? s : std::wstring(L"HY000");
}
}  // namespace

CODBCError::CODBCError() : m_sEtat(L"00000") {}
CODBCError::~CODBCError() = default;

void CODBCError::ResetError() {
    m_sEtat = L"00000";
    m_sMessage.clear();
}

void CODBCError::SetLastError(const wchar_t* pszEtat, const wchar_t* pszMessage) {
    m_sEtat = sEtat(pszEtat);
    m_sMessage = pszMessage ? pszMessage : L"";
}

void CODBCError::SetLastErrorMsg(const wchar_t* pszEtat, uint32_t nNumero, ...) {
    va_list args;
    va_start(args, nNumero);
    std::wstring s = sMessageListe(nNumero, &args);
    va_end(args);
    m_sEtat = sEtat(pszEtat);
    m_sMessage = std::move(s);
}

void CODBCError::SetLastError(const wchar_t* pszEtat, const CXError* pclErreur, uint32_t nNumero) {
    // An engine's error object may carry its code and text without a level.
    const bool bErreur = pclErreur && (pclErreur->bEstErreur() || pclErreur->nGetUserErrorCode() != 0 ||
                                       (pclErreur->pszGetUserMessage() && *pclErreur->pszGetUserMessage()));
    if (!bErreur) {
        SetLastErrorMsg(pszEtat, nNumero);
        return;
    }
    CTString s;
    pclErreur->StringDump(s, static_cast<CXError::eXERROR_INFO>(CXError::XEI_MESSAGE | CXError::XEI_MESSAGE_SYSTEME |
                                                                 CXError::XEI_DEBUG | CXError::XEI_INFOS |
                                                                 CXError::XEI_SOUS_ERREURS | CXError::XEI_COMPACT |
                                                                 CXError::XEI_PRESENTS_SEULS));
    m_sEtat = sEtat(pszEtat);
    m_sMessage = s.pszGet() ? s.pszGet() : L"";
    while (!m_sMessage.empty() && (m_sMessage.back() == L'\n' || m_sMessage.back() == L'\r')) m_sMessage.pop_back();
}

void CODBCError::SetConnectionFailed(const CXError* pclErreur) {
    SetLastError(L"08001", pclErreur, NQOMSG_CONNEXION_ECHOUEE);
}

void CODBCError::SetErrorNoMemory() {
    m_sEtat = L"S1001";
    m_sMessage.clear();
}

void CODBCError::AddErrorInfo(const wchar_t* pszTexte) {
    m_sMessage += L"\r\n\r\n";
    m_sMessage += pszTexte ? pszTexte : L"";
}

void CODBCError::AddErrorInfoCodeSQL(const wchar_t* pszSQL) {
    AddErrorInfo((sMessage(NQOMSG_CODE_SQL) + L"\r\n" + (pszSQL ? pszSQL : L"")).c_str());
}

void CODBCError::CopyLastErrorCodeTo(wchar_t* pszBuffer) const {
    if (!pszBuffer) return;
    std::wmemcpy(pszBuffer, m_sEtat.c_str(), m_sEtat.size() + 1);
}

void CODBCError::CopyLastErrorMessageTo(wchar_t* pszBuffer, int nLongueur, int* pnEcrit) const {
    int n = 0;
    if (pszBuffer && nLongueur >= 0) {
        n = static_cast<int>(m_sMessage.size()) < nLongueur ? static_cast<int>(m_sMessage.size()) : nLongueur;
        std::wmemcpy(pszBuffer, m_sMessage.c_str(), static_cast<size_t>(n));
        pszBuffer[n] = 0;
    }
    if (pnEcrit) *pnEcrit = n;
}
