// A growable array of counted strings whose storage policy is virtual (a
// derived array may place its storage elsewhere), and CWStringCollection, a
// collection of wide strings built on it that a producer fills through
// IRemplitCollectionChaine and that can refuse duplicates.
#pragma once

#include "base/strings/kldstr.h"

template <typename T>
class CXYStringArray {
public:
    explicit CXYStringArray(int nPas = 16) : m_nPas(nPas < 1 ? 1 : nPas) {}
    CXYStringArray(const CXYStringArray&) = delete;
    CXYStringArray& operator=(const CXYStringArray&) = delete;
    virtual ~CXYStringArray();

    int nGetNbElement() const { return m_nNbElement; }
    int nGetCapacite() const { return m_nCapacite; }
    int nGetPas() const { return m_nPas; }
    // String i, or null outside the array.
    const CXYString<T>* psGetElement(int i) const { return i >= 0 && i < m_nNbElement ? &m_psTableau[i] : nullptr; }

    // Storage of n empty strings (any previous storage released); count 0.
    virtual void __AlloueTableau(int n);
    // Capacity grows by the step; the new slots are empty.
    virtual void __AgranditTableau();
    // Capacity becomes n + step, never counted from less than the count, so
    // that no string in use is cut off.
    virtual void __AgranditTableau(int n);
    // Releases every string, frees the storage; count 0.
    virtual void __LibereTableau();

protected:
    // Moves the strings into storage of nCapacite slots.
    void __Redimensionne(int nCapacite);

    CXYString<T>* m_psTableau = nullptr;
    int m_nCapacite = 0;
    int m_nNbElement = 0;
    int m_nPas;
};

// What a producer of strings fills.
class IRemplitCollectionChaine {
public:
    // Appends a copy of the text; bit 0 of nOptions refuses a text equal to
    // one already held (case and accents ignored): false then.
    virtual bool vbAjoute(const wchar_t* pszTexte, unsigned int nOptions) = 0;

protected:
    ~IRemplitCollectionChaine() = default;
};

class CWStringCollection : public CXYStringArray<wchar_t>, public IRemplitCollectionChaine {
public:
    using CXYStringArray<wchar_t>::CXYStringArray;
    // True once appended, also when the copy could not be made for lack of
    // memory (the slot is then an empty string).
    bool vbAjoute(const wchar_t* pszTexte, unsigned int nOptions) override;
};
