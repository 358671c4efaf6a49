/*
 * Keeps strings in one array of slots, of which the first m_nNbElement are in use. Each growth
 * goes through __Redimensionne, which moves the strings to a larger array, so element pointers
 * obtained earlier become invalid. vbAjoute looks for a duplicate if asked, grows a full array,
 * then fills the next slot.
 */
#include "base/strings/XYStringArray.h"

#include <cstddef>
#include <new>
#include <utility>

#include "base/text/STRLocale.h"

template <typename T>
CXYStringArray<T>::~CXYStringArray() {
    delete[] m_psTableau;
}

template <typename T>
void CXYStringArray<T>::__Redimensionne(int nCapacite) {
    // Allocated before the old array is touched, so a failed allocation leaves the contents
    // intact.
    auto* ps = new CXYString<T>[static_cast<size_t>(nCapacite)];
    const int nGarde = m_nNbElement < nCapacite ? m_nNbElement : nCapacite;
    for (int i = 0; i < nGarde; ++i) ps[i] = std::move(m_psTableau[i]);
    delete[] m_psTableau;
    m_psTableau = ps;
    m_nCapacite = nCapacite;
}

template <typename T>
void CXYStringArray<T>::__AlloueTableau(int n) {
    __LibereTableau();
    if (n > 0) __Redimensionne(n);
}

template <typename T>
void CXYStringArray<T>::__AgranditTableau() {
    __Redimensionne(m_nCapacite + m_nPas);
}

template <typename T>
void CXYStringArray<T>::__AgranditTableau(int n) {
    // A capacity below the count would drop strings still in use.
    if (n < m_nNbElement) n = m_nNbElement;
    // With 20 strings held and a step of 16, n = 5 is raised to 20 and the capacity becomes 36.
    __Redimensionne(n + m_nPas);
}

template <typename T>
void CXYStringArray<T>::__LibereTableau() {
    delete[] m_psTableau;
    m_psTableau = nullptr;
    m_nCapacite = 0;
    m_nNbElement = 0;
}

template class CXYStringArray<wchar_t>;

bool CWStringCollection::vbAjoute(const wchar_t* pszTexte, unsigned int nOptions) {
    if (nOptions & 1) {
        const wchar_t* psz = pszTexte ? pszTexte : L"";
        for (int i = m_nNbElement - 1; i >= 0; --i)
            if (STR_nCompareW(m_psTableau[i].pszGet(), psz, 3) == 0) return false;
    }
    if (m_nNbElement == m_nCapacite) __AgranditTableau();
    // Counted before the copy, so the slot remains in use if the copy throws.
    ++m_nNbElement;
    try {
        m_psTableau[m_nNbElement - 1].nAffecteConversion(pszTexte, -1);
    } catch (const std::bad_alloc&) {
        // The slot stays an empty string; the text counts as added.
    }
    return true;
}
