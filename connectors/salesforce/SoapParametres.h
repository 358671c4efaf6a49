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

    // Appends the text as XML character data: "&", "<" and ">" become
    // their entity references, a carriage return its character reference
    // (so that it survives the reader's line-end normalisation).
    static void s_AjouteTexteXML(std::wstring& s, const wchar_t* pszTexte);

private:
    void _AjouteElement(const wchar_t* pszNom, const wchar_t* pszContenuEchappe);

    std::wstring m_sCorps;
};
