// A parsed SQL type: the engine's item type, the declared size (the
// precision for type 31) and the declared decimals. The grammar makes one
// for every type name; a column declaration, a type change or a CAST node
// takes it over.
#pragma once
#include <cstdint>

#include "base/containers/ZList.h"

class CSQLType : public CZList {
public:
    CSQLType(int nType, int nTaille, int nDecimales) : m_nType(nType), m_nTaille(nTaille), m_nDecimales(nDecimales) {}
    int nGetType() const { return m_nType; }
    int nGetTaille() const { return m_nTaille; }
    int nGetDecimales() const { return m_nDecimales; }

private:
    int32_t m_nType;
    int32_t m_nTaille;
    int32_t m_nDecimales;
};
