// A growable array of elements held by value, with its count, its capacity
// and its growth step: Add appends a copy, growing the capacity to count +
// step + 1 when it is full (the new slots start empty). Used for lists of
// shared wide strings (CXArray<CXYString<wchar_t>>).
#pragma once
#include <utility>

template <typename T>
class CXArray {
public:
    explicit CXArray(int nPas = 1) : m_nPas(nPas < 0 ? 0 : nPas) {}
    ~CXArray() { delete[] m_pData; }
    CXArray(const CXArray&) = delete;
    CXArray& operator=(const CXArray&) = delete;

    // Appends a copy of the element (a shared copy for counted strings);
    // the new element's index. Throws std::bad_alloc when memory runs out,
    // the array unchanged.
    int Add(const T& e) {
        if (m_nNb >= m_nCapacite) {
            const int nCapacite = m_nNb + m_nPas + 1;
            T* pNouveau = new T[static_cast<unsigned>(nCapacite)];
            for (int i = 0; i < m_nNb; ++i) pNouveau[i] = std::move(m_pData[i]);
            delete[] m_pData;
            m_pData = pNouveau;
            m_nCapacite = nCapacite;
        }
        m_pData[m_nNb] = e;
        return m_nNb++;
    }
    // Releases every element and the storage.
    void RemoveAll() {
        delete[] m_pData;
        m_pData = nullptr;
        m_nNb = 0;
        m_nCapacite = 0;
    }

    int GetSize() const { return m_nNb; }
    int nGetCapacite() const { return m_nCapacite; }
    T& operator[](int i) { return m_pData[i]; }
    const T& operator[](int i) const { return m_pData[i]; }

private:
    int m_nNb = 0;
    T* m_pData = nullptr;
    int m_nCapacite = 0;
    int m_nPas;
};
