// The array of language values: one block of values and one block of slot
// flags, grown by whole steps.
#include "base/values/KLANYArray.h"

#include <climits>
#include <new>

CKLANYArray::CKLANYArray(int nCapacite, int nPas) : m_nPas(nPas < 1 ? 1 : nPas) {
    __AlloueTableau(nCapacite < 0 ? 0 : nCapacite);
}

CKLANYArray::~CKLANYArray() {
    Vide();
    __LibereTableau();
}

void CKLANYArray::__AlloueTableau(int nCapacite) {
    // Both blocks or neither: a failing second allocation frees the first.
    CAny* pclValeurs = new CAny[size_t(nCapacite)];
    uint32_t* pnFlags = new (std::nothrow) uint32_t[size_t(nCapacite)]();
    if (!pnFlags) {
        delete[] pclValeurs;
        throw std::bad_alloc();
    }
    m_pclValeurs = pclValeurs;
    m_pnFlags = pnFlags;
    m_nCapacite = nCapacite;
    m_nNbElement = 0;
}

bool CKLANYArray::__AgranditTableau() { return __AgranditTableau(m_nCapacite); }

bool CKLANYArray::__AgranditTableau(int nCapacite) {
    if (nCapacite < m_nCapacite) nCapacite = m_nCapacite;
    if (nCapacite > INT_MAX - m_nPas) return false;
    const int nNouvelle = nCapacite + m_nPas;
    CAny* pclValeurs = new CAny[size_t(nNouvelle)];
    uint32_t* pnFlags = new (std::nothrow) uint32_t[size_t(nNouvelle)]();
    if (!pnFlags) {
        delete[] pclValeurs;
        throw std::bad_alloc();
    }
    // The values move without copying: each slot takes its old holder over.
    for (int i = 0; i < m_nCapacite; ++i) {
        pclValeurs[i].swap(m_pclValeurs[i]);
        pnFlags[i] = m_pnFlags[i];
    }
    delete[] m_pclValeurs;
    delete[] m_pnFlags;
    m_pclValeurs = pclValeurs;
    m_pnFlags = pnFlags;
    m_nCapacite = nNouvelle;
    return true;
}

void CKLANYArray::__LibereTableau() {
    delete[] m_pclValeurs;
    delete[] m_pnFlags;
    m_pclValeurs = nullptr;
    m_pnFlags = nullptr;
    m_nCapacite = 0;
    m_nNbElement = 0;
}

bool CKLANYArray::bAjoute(const CAny& clValeur) {
    if (m_nNbElement >= m_nCapacite) {
        // The value may be one of this array's own: growing moves the slots,
        // so it is copied first.
        const CAny clCopie(clValeur);
        if (!__AgranditTableau()) return false;
        m_pclValeurs[m_nNbElement] = clCopie;
    } else {
        // The slot's old content goes; it takes the value's type and the
        // value's holder copies the content into it (strings share their
        // buffer, objects take a reference of their own).
        m_pclValeurs[m_nNbElement] = clValeur;
    }
    m_pnFlags[m_nNbElement] = 1;
    ++m_nNbElement;
    return true;
}

void CKLANYArray::Vide() {
    for (int i = 0; i < m_nNbElement; ++i) {
        m_pclValeurs[i] = CAny();
        m_pnFlags[i] = 0;
    }
    m_nNbElement = 0;
}

const CAny* CKLANYArray::pclGetElement(int i) const {
    return (i >= 0 && i < m_nNbElement) ? &m_pclValeurs[i] : nullptr;
}

uint32_t CKLANYArray::nGetFlag(int i) const { return (i >= 0 && i < m_nCapacite) ? m_pnFlags[i] : 0; }
