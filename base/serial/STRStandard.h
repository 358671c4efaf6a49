// A name kept with its standard form (case and accents folded) for
// comparisons and look-ups: one owned wide array holds the standard form,
// its terminator, then the name as written; the name pointer points into
// that array. The serialisation buffer fills it directly when it reads a
// stored name (CKVBuffer::bReadString), so nothing is built on demand.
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

    // The owned array (standard form first) and the name inside it; the
    // buffer's reader manages both.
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
