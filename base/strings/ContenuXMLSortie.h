// The XML manager's output sink that writes a serialised document into a
// string of this library: an 8-bit counted string (the SQL engine's EXPLAIN
// plan) or a binary value (the charts' parameter document). The manager
// calls vbContenuXML once with the whole encoded text.
#pragma once
#include <cstring>
#include <new>
#include <type_traits>

#include "base/abi/IDocumentXML.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

template <typename TChaine>
class CContenuXMLSortie final : public IDocumentXML::IContenuXMLSortie {
    static_assert(std::is_same_v<TChaine, CXYString<char>> || std::is_same_v<TChaine, CKLBIN>,
                  "the sink writes into an 8-bit string or a binary value");

public:
    // The longest text taken.
    static constexpr unsigned long nTAILLE_MAX = 0x7FFFFEFFul;

    explicit CContenuXMLSortie(TChaine* psCible) : m_psCible(psCible) {}
    int dwGetVersion_IContenuXMLSortie() override { return 1; }
    // The string becomes exactly these bytes (its content replaced). A
    // length of -1 means up to the terminating zero; no data or nothing to
    // take leaves the string empty. False beyond nTAILLE_MAX bytes or when
    // memory cannot be had; the error object is left untouched.
    bool vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError*) override {
        // All ones is -1; any other length counts as given, so a length past
        // nTAILLE_MAX is refused rather than read as negative.
        return bContenu(pData, nTaille == 0xFFFFFFFFu ? -1L : static_cast<long>(nTaille));
    }
    bool bContenu(const unsigned char* pData, long nTaille) {
        if (nTaille == -1) nTaille = pData ? static_cast<long>(std::strlen(reinterpret_cast<const char*>(pData))) : 0;
        *m_psCible = TChaine();
        if (!pData || nTaille <= 0) return true;
        if (static_cast<unsigned long>(nTaille) > nTAILLE_MAX) return false;
        try {
            if constexpr (std::is_same_v<TChaine, CKLBIN>)
                return m_psCible->nAssign(pData, static_cast<int>(nTaille)) == 0;
            else
                return m_psCible->nConcat(reinterpret_cast<const char*>(pData), static_cast<int>(nTaille)) == 0;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

private:
    TChaine* m_psCible;
};
