/*
 * Appends wide characters one at a time to a heap array. Whole texts go through the
 * single-character operator as well, so the test for room and the growth stand in one place.
 */
#include "base/files/BufferStream.h"

#include <new>

#include "base/platform/XMalloc.h"

CBufferStream::CBufferStream(bool bLibere, uint32_t nCapacite) : m_bLibere(bLibere) {
    // A capacity of 0 would leave no last slot to test against.
    m_nCapacite = nCapacite == 0 ? 1 : nCapacite;
    m_pszDebut = static_cast<wchar_t*>(XXMALLOC_pNew_(size_t{m_nCapacite} * sizeof(wchar_t)));
    m_pszPosition = m_pszDebut;
    m_pszDernier = m_pszDebut + m_nCapacite - 1;
}

CBufferStream::~CBufferStream() {
    if (m_bLibere) XMALLOC_Del_(m_pszDebut);
}

CBufferStream& CBufferStream::operator<<(wchar_t c) {
    if (m_pszPosition >= m_pszDernier) {
        // The array may move when it is resized, so the position is kept as an offset. With
        // capacity 1, the first character already grows it to 1025.
        const size_t nOffset = static_cast<size_t>(m_pszPosition - m_pszDebut);
        if (m_nCapacite > UINT32_MAX - nPAS) throw std::bad_alloc();
        const uint32_t nNouvelle = m_nCapacite + nPAS;
        m_pszDebut = static_cast<wchar_t*>(XXMALLOC_pResize_(m_pszDebut, size_t{nNouvelle} * sizeof(wchar_t)));
        m_nCapacite = nNouvelle;
        m_pszPosition = m_pszDebut + nOffset;
        m_pszDernier = m_pszDebut + m_nCapacite - 1;
    }
    *m_pszPosition++ = c;
    return *this;
}

CBufferStream& CBufferStream::operator<<(const wchar_t* pszTexte) {
    if (pszTexte == nullptr) return *this;
    while (*pszTexte) *this << *pszTexte++;
    return *this;
}
