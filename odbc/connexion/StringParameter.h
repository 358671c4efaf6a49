// CStringParameter: one named parameter of a connection's description (a
// connection-string keyword): its value and whether it was given. The
// static operations find, take, remove and replace key=value pairs in a
// connection string: plain pairs separated by ";" (a brace is an ordinary
// character), keys compared without case and matched only at the start of
// a pair, spaces around keys and values ignored, the value running to the
// next ";" (so it may hold "=").
//
// The stored password (PWDXX) is the password's 4-byte wide characters
// ciphered with RC5 (8 rounds, no initial vector) under the driver's
// 16-byte key, in unpadded Base64. Under the built-in default key this
// only obscures the password: anyone holding the driver can undo it. The
// format stays so that entries written by other tools with the same key
// keep reading.
#pragma once
#include <cstdint>
#include <string>

class CStringParameter {
public:
    explicit CStringParameter(const wchar_t* pszNom) : m_pszNom(pszNom) {}

    // Finds the pair of pszNom in the text: the key's start and the
    // value's first and last characters (value end before value start: an
    // empty value). False when absent.
    static bool _s_bGetParameterPos(size_t* pnDebut, int64_t* pnDebutValeur, int64_t* pnFinValeur,
                                    const std::wstring& sTexte, const wchar_t* pszNom);
    // Always true: *psValeur emptied, *pbDefini whether found; when found the
    // value (trimmed) and, when bRetire, the whole pair removed from the text.
    static bool s_bGetParameterValue(std::wstring* psValeur, bool* pbDefini, std::wstring* psTexte,
                                     const wchar_t* pszNom, bool bRetire);
    static bool s_bParameterDefined(const std::wstring& sTexte, const wchar_t* pszNom);
    // The pair's value replaced, or ";name=value" appended (no ";" on an
    // empty text).
    static bool s_bReplaceParameterValue(std::wstring* psTexte, const std::wstring& sValeur, const wchar_t* pszNom);

    // From a connection string; a non-empty value is deciphered when a key
    // is given.
    bool bInitParameterValue(std::wstring* psTexte, bool bRetire, const uint8_t* pbyCle, int nLongueurCle);
    // Null: undefined and empty. Otherwise the text (all of it for a
    // negative length, else its first nLongueur characters), trimmed,
    // deciphered when a key is given and it is not empty; defined.
    void SetParameterValue(const wchar_t* pszTexte, int64_t nLongueur, const uint8_t* pbyCle, int nLongueurCle);
    // A directory: a backslash appended to a non-empty value that does not
    // end with one.
    void SetParameterValueRep(const wchar_t* pszTexte, int64_t nLongueur);
    void SetUndefined() {
        m_sValeur.clear();
        m_bDefini = 0;
    }

    // The ciphered form of the value (any length: the text is sized to fit).
    bool bCrypt(std::wstring* psSortie, const uint8_t* pbyCle, int nLongueurCle) const;
    static std::wstring s_sCrypt(const std::wstring& sClair, const uint8_t* pbyCle, int nLongueurCle);
    // The value replaced by its deciphered form.
    bool _bUncrypt(const uint8_t* pbyCle, int nLongueurCle);
    static std::wstring s_sUncrypt(const std::wstring& sChiffre, const uint8_t* pbyCle, int nLongueurCle);
    // Appends ";name=value" (ciphered when a key is given) when defined.
    bool bCompleteConnectionString(std::wstring* psTexte, const uint8_t* pbyCle, int nLongueurCle) const;

    const wchar_t* pszGetNom() const { return m_pszNom; }
    const std::wstring& sGetValeur() const { return m_sValeur; }
    void SetValeur(const std::wstring& s) {
        m_sValeur = s;
        m_bDefini = 1;
    }
    bool bDefini() const { return m_bDefini == 1; }
    bool bDefiniNonVide() const { return m_bDefini == 1 && !m_sValeur.empty(); }

private:
    const wchar_t* m_pszNom;
    std::wstring m_sValeur;
    int32_t m_bDefini = 0;
};
