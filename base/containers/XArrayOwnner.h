// An array of elements on the heap owned together with its element count,
// as used for lists of wide strings (_CXArrayOwnner_<CXYString<wchar_t>>):
// releasing the owner releases every element's buffer, then the block.
#pragma once

template <typename TElement>
class _CXArrayOwnner_ {
public:
    _CXArrayOwnner_() = default;
    ~_CXArrayOwnner_() { __DeleteBuffer(); }
    _CXArrayOwnner_(const _CXArrayOwnner_&) = delete;
    _CXArrayOwnner_& operator=(const _CXArrayOwnner_&) = delete;

    // Replaces the array by nNbElement empty elements (none for 0 or less);
    // throws std::bad_alloc when memory runs out.
    void Alloue(int nNbElement) {
        __DeleteBuffer();
        if (nNbElement <= 0) return;
        m_pBuffer = new TElement[static_cast<unsigned>(nNbElement)];
        m_nNbElement = nNbElement;
    }
    // Releases every element, frees the block and clears the array pointer.
    void __DeleteBuffer() {
        delete[] m_pBuffer;
        m_pBuffer = nullptr;
        m_nNbElement = 0;
    }

    TElement* pGetBuffer() const { return m_pBuffer; }
    int nGetNbElement() const { return m_nNbElement; }
    TElement& operator[](int i) { return m_pBuffer[i]; }
    const TElement& operator[](int i) const { return m_pBuffer[i]; }

private:
    TElement* m_pBuffer = nullptr;
    int m_nNbElement = 0;
};
