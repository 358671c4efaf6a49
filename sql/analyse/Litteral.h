// One literal value that the parser builds from a token and keeps on its
// object list until a grammar action takes the value.
#pragma once
#include "base/values/Any.h"
#include "base/containers/ZList.h"

class CLitteral : public CZList {
public:
    CLitteral() = default;
    explicit CLitteral(const CAny& clValeur) : m_clValeur(clValeur) {}

    // Replaces the value by a copy (its own value: nothing changes).
    void SetValeur(const CAny& clValeur) {
        if (&clValeur != &m_clValeur) m_clValeur = clValeur;
    }
    const CAny& clGetValeur() const { return m_clValeur; }
    CAny& clGetValeur() { return m_clValeur; }
    CLitteral* Duplique() const { return new CLitteral(m_clValeur); }

private:
    CAny m_clValeur;
};
