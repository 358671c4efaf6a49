// A small set of column numbers (16-bit), kept in the order they were added.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"

class CTableauColonne : public CTTableau<uint16_t> {
public:
    bool bChercheColonne(uint16_t n) const {
        for (int i = 0; i < nGetNbElement(); ++i)
            if ((*this)[i] == n) return true;
        return false;
    }
    // Adds n unless it is there already.
    void AjouteColonne(uint16_t n) {
        if (!bChercheColonne(n)) xAjoute(n);
    }
    void AjouteColonne(const CTableauColonne& cl) {
        for (int i = 0; i < cl.nGetNbElement(); ++i) AjouteColonne(cl[i]);
    }
    void AfficheColonne() const {}
};
