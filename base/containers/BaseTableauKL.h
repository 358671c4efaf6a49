// A wrapper around a language array of the virtual machine (IKLTableau),
// holding one reference on it, with the language type of its elements.
#pragma once
#include <cstdint>

class CXError;
class IKLTableau;
class IVM;

class CBaseTableauKL {
public:
    explicit CBaseTableauKL(uint16_t nTypeElement = 0) : m_nTypeElement(nTypeElement) {}
    CBaseTableauKL(const CBaseTableauKL&) = delete;
    // Releases the array.
    ~CBaseTableauKL();

    // A new array from the virtual machine (growth mode as the machine
    // knows it) sized to n elements of the element type; the previous one
    // is released first. False when the machine gives none or cannot size it.
    bool bAlloue(int n, int nModeAgrandissement, IVM* piVM, CXError* pclErreur);
    IKLTableau* piGetIKLTableauAddRef();
    const IKLTableau* piGetIKLTableauAddRef() const;
    IKLTableau* piGetIKLTableauSansRef() { return m_piTableau; }
    const IKLTableau* piGetIKLTableauSansRef() const { return m_piTableau; }
    // The wrapped array receives a copy of the other's content.
    CBaseTableauKL& operator=(const CBaseTableauKL& clAutre);

    uint16_t nGetTypeElement() const { return m_nTypeElement; }

private:
    IKLTableau* m_piTableau = nullptr;
    uint16_t m_nTypeElement;
};
