// A series filled from an array variable of the application (kind 3): a
// one-dimensional array, a member of an array of structures, or a column of
// a two-dimensional array; element i lands in category i + 1.
#pragma once
#include <cstdint>

#include "charts/series/SerieParcours.h"

class CSerieTableau : public CSerieAvecVM {
public:
    explicit CSerieTableau(CSerie* pclProprietaire) : CSerieAvecVM(pclProprietaire) {}
    const wchar_t* vpcszGetParam1() const override { return m_sVariable.pszGet(); }
    const wchar_t* vpcszGetParam2() const override { return m_sMembre.pszGet(); }
    void vSetSource(const wchar_t* p1, const wchar_t* p2, const wchar_t*) override {
        m_sVariable.Set(p1);
        m_sMembre.Set(p2);
    }
    int eGetSource() const override { return 3; }
    CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const override;
    // Reads the elements in order; a count past the slot bound stops there,
    // keeping what was read, and the refresh answers false.
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;
    int nGetColonne() const { return m_nColonne; }
    // The texts are kept even when the chart has no virtual machine, so a
    // series record read and written back without one keeps them.
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;

protected:
    bool _vInitVM(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;

private:
    CTString m_sVariable;
    CTString m_sMembre;
    int32_t m_nColonne = -1;
};
