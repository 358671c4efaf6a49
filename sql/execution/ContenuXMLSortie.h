// The XML manager's output sink that writes a serialised document into an
// 8-bit string (the EXPLAIN statement's plan text).
#pragma once
#include <cstring>
#include <new>

#include "base/abi/IDocumentXML.h"

template <typename TChaine>
class CContenuXMLSortie final : public IDocumentXML::IContenuXMLSortie {
public:
    // The longest text taken.
    static constexpr unsigned long nTAILLE_MAX = 0x7FFFFEFFul;

    explicit CContenuXMLSortie(TChaine* psCible) : m_psCible(psCible) {}
    int dwGetVersion_IContenuXMLSortie() override { return 1; }
    // The string becomes exactly these bytes (its content replaced). A
    // length of -1 means up to the terminating zero; no data or nothing to
    // take leaves the string empty. False beyond nTAILLE_MAX bytes or when
    // memory cannot be had.
    bool vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError*) override {
        return bContenu(pData, static_cast<long>(static_cast<int>(nTaille)));
    }
    bool bContenu(const unsigned char* pData, long nTaille) {
        if (nTaille == -1) nTaille = pData ? static_cast<long>(std::strlen(reinterpret_cast<const char*>(pData))) : 0;
        *m_psCible = TChaine();
        if (!pData || nTaille <= 0) return true;
        if (static_cast<unsigned long>(nTaille) > nTAILLE_MAX) return false;
        try {
            return m_psCible->nConcat(reinterpret_cast<const char*>(pData), static_cast<int>(nTaille)) == 0;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

private:
    TChaine* m_psCible;
};
