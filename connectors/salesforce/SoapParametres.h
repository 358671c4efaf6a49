// The body of one Salesforce operation: one XML element per parameter, in
// the order of the calls. Every value goes through the writer's escaping
// (character data, never pasted text), so a parameter holding "&", "<" or
// "]]>" stays one well-formed element with that exact text.
#pragma once
#include <string>

#include "base/strings/kldstr.h"

class CDateTime;
class CXmlObjectMulti;

class CSoapParametres {
public:
    CSoapParametres() = default;
    CSoapParametres(const CSoapParametres&) = default;
    CSoapParametres& operator=(const CSoapParametres&) = default;
    virtual ~CSoapParametres() = default;

    // The name may carry a prefix ("urn:username"); it is written as given.
    void Ajoute(const wchar_t* pszNom, const wchar_t* pszTexte);
    void Ajoute(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte);
    void Ajoute(const wchar_t* pszNom, int n);
    void Ajoute(const wchar_t* pszNom, long n);
    // The date alone: year, month and day without leading zeros ("2024-3-5").
    void Ajoute(const wchar_t* pszNom, const CDateTime& dt);
    // "YYYY-MM-DDThh:mm:ss": no fraction of a second, no zone.
    void AjouteDateHeure(const wchar_t* pszNom, const CDateTime& dt);
    // The object's elements under one element of the name; nothing when the
    // object cannot write itself.
    void Ajoute(const wchar_t* pszNom, CXmlObjectMulti* pclObjet);

    const wchar_t* pszGet() const { return m_sCorps.c_str(); }
    bool bEstVide() const { return m_sCorps.empty(); }

    // False once a parameter held a character XML 1.0 cannot carry: the
    // body must not be sent (the parameter's element is left empty).
    bool bRefuse() const { return m_bRefuse; }
    // The name of the first parameter refused.
    const wchar_t* pszGetRefus() const { return m_sRefus.c_str(); }

    // Appends the text as XML character data: "&", "<" and ">" become
    // their entity references, a carriage return its character reference
    // (so that it survives the reader's line-end normalisation), a pair of
    // UTF-16 surrogates the character it stands for. False, with s as it
    // was, for a text holding a character no XML 1.0 document can carry (a
    // control character other than tab, line feed and carriage return, a
    // lone surrogate, U+FFFE, U+FFFF, a value beyond U+10FFFF).
    static bool s_bAjouteTexteXML(std::wstring& s, const wchar_t* pszTexte);

private:
    void _AjouteElement(const wchar_t* pszNom, const wchar_t* pszContenuEchappe);
    void _Refuse(const wchar_t* pszNom);

    std::wstring m_sCorps;
    bool m_bRefuse = false;
    std::wstring m_sRefus;
};
