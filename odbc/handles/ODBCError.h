// CODBCError: the one diagnostic record a handle of the driver carries, a
// five-character SQLSTATE ("00000": no diagnostic) and a message. A new
// error replaces the previous one; reading it never clears it.
#pragma once
#include <cstdint>
#include <string>

class CXError;

class CODBCError {
public:
    CODBCError();
    virtual ~CODBCError();

    void ResetError();
    // An empty or missing text empties the field.
    void SetLastError(const wchar_t* pszEtat, const wchar_t* pszMessage);
    // The message is the driver's message nNumero formatted with the
    // arguments.
    void SetLastErrorMsg(const wchar_t* pszEtat, uint32_t nNumero, ...);
    // The error's text (its message and information) when it holds an
    // error, else message nNumero.
    void SetLastError(const wchar_t* pszEtat, const CXError* pclErreur, uint32_t nNumero);
    // "08001" with the error, else message 2588.
    void SetConnectionFailed(const CXError* pclErreur);
    // "S1001", no message.
    void SetErrorNoMemory();
    // Two line breaks and the text after the message.
    void AddErrorInfo(const wchar_t* pszTexte);
    // Message 6745, a line break and the SQL text.
    void AddErrorInfoCodeSQL(const wchar_t* pszSQL);

    bool bNoError() const { return m_sEtat == L"00000"; }
    const std::wstring& sGetEtat() const { return m_sEtat; }
    const std::wstring& sGetMessage() const { return m_sMessage; }

    // The state, terminated, into a buffer of at least 6 characters.
    void CopyLastErrorCodeTo(wchar_t* pszBuffer) const;
    // The message cut to nLongueur characters, then terminated (the buffer
    // holds nLongueur + 1); *pnEcrit, when given, its length in characters.
    void CopyLastErrorMessageTo(wchar_t* pszBuffer, int nLongueur, int* pnEcrit) const;

private:
    std::wstring m_sEtat;
    std::wstring m_sMessage;
};
