// Names held with their standard form: the normalised (case- and
// accent-folded) text under which names are compared and looked up. Each
// kind of holder builds the standard form on first demand through its one
// virtual operation and keeps it.
#pragma once

class CNomStandard {
public:
    // The name as given; null when there is none.
    const wchar_t* pszGetNom() const { return m_pszNom; }
    // The standard form, built on first use; "" for a name without text.
    const wchar_t* pszGetNomStandard() const {
        if (!m_pszNomStandard) __vConstruitNomStandard();
        return m_pszNomStandard ? m_pszNomStandard : L"";
    }

protected:
    explicit CNomStandard(const wchar_t* pszNom = nullptr, const wchar_t* pszNomStandard = nullptr)
        : m_pszNom(pszNom), m_pszNomStandard(pszNomStandard) {}
    CNomStandard(const CNomStandard&) = default;
    CNomStandard& operator=(const CNomStandard&) = default;
    // Not virtual: the holder's table has exactly one operation. Holders are
    // destroyed through their own type.
    ~CNomStandard() = default;

    // Sets m_pszNomStandard from m_pszNom.
    virtual void __vConstruitNomStandard() const = 0;

    const wchar_t* m_pszNom;
    mutable const wchar_t* m_pszNomStandard;
};

// A name whose static text is already in standard form: nothing to build.
class CNomStandardStatique final : public CNomStandard {
public:
    explicit CNomStandardStatique(const wchar_t* pszNom) : CNomStandard(pszNom, pszNom) {}

protected:
    void __vConstruitNomStandard() const override {}
};
