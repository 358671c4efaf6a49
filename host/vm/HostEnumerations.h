// The stand-in virtual machine's enumerations and combinations of the
// language, as a test fixture declares them: an enumeration is a list of
// value names (numbers 1, 2, 3 ... in order); a combination is a list of at
// most 64 option names, a value being one or more of them joined by "+",
// stored as a bit set (option i: bit i, little-endian) over the declared
// storage size. Values cross as integers: nothing is allocated here. Names compare
// ignoring ASCII case. A text that names no value fills the error with the
// text and answers false.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IResolveurKL.h"

class CHostEnumerationVM final : public IEnumerationVM {
public:
    explicit CHostEnumerationVM(std::vector<std::wstring> vValeurs) : m_vValeurs(std::move(vValeurs)) {}
    // A value's number (1-based) as a 4-byte integer into pclValeur.
    bool vbVerifie(const wchar_t* pszTexte, CAny* pclValeur, CXError* pclErreur) override;
    int vnGetNumero(const CAny* pclValeur) override;

private:
    std::vector<std::wstring> m_vValeurs;
};

class CHostCombinaisonVM final : public ICombinaisonVM {
public:
    // nTailleStockage: bytes of the stored form (room for every option);
    // options past the 64th are ignored.
    CHostCombinaisonVM(std::vector<std::wstring> vOptions, uint32_t nTailleStockage);
    // The value's bit set as an 8-byte unsigned integer.
    bool vbVerifie(const wchar_t* pszTexte, CAny* pclValeur, CXError* pclErreur) override;
    uint32_t vnGetTailleStockage() override { return m_nTaille; }
    void vGetFormeStockee(const CAny* pclValeur, void* pSortie) override;

private:
    std::vector<std::wstring> m_vOptions;
    uint32_t m_nTaille;
};
