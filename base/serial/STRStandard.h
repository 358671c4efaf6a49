// A name kept with its standard form (case and accents folded) for
// comparisons and look-ups: one owned wide array holds the standard form,
// its terminator, then the name as written; the name pointer points into
// that array. Both are built when the name is set (Set, which the
// serialisation buffer's reader of stored names uses), never on demand.
#pragma once
#include "base/strings/NomStandard.h"

class CSTRStandard : public CNomStandard {
public:
    CSTRStandard() = default;
    CSTRStandard(const CSTRStandard&) = delete;
    CSTRStandard& operator=(const CSTRStandard&) = delete;
    ~CSTRStandard();

    // The name as written, never null.
    const wchar_t* pszGet() const { return m_pszNom ? m_pszNom : L""; }
    bool bEstVide() const { return !m_pszNom || !*m_pszNom; }

    // Takes a copy of the text's nLongueur characters (all of them when
    // negative) with its standard form; null frees both.
    void Set(const wchar_t* pszTexte, int nLongueur = -1);

    // The owned array (standard form first) and the name inside it.
    wchar_t*& __rpszGetTableau() { return m_pszTableau; }
    void __SetPointeurs(wchar_t* pszTableau, const wchar_t* pszNom) {
        m_pszTableau = pszTableau;
        m_pszNomStandard = pszTableau;
        m_pszNom = pszNom;
    }

protected:
    // The standard form is always present with the name: nothing to build.
    void __vConstruitNomStandard() const override {}

private:
    wchar_t* m_pszTableau = nullptr;
};
