// A series filled by a custom walk (kind 6): an interface set on the series
// by whoever draws it gives the value of category 1, 2, 3 ... until it gives
// none.
#pragma once
#include "charts/series/SerieParcours.h"

class IParcoursSeriePerso;

class CSeriePerso : public CSerieParcours {
public:
    explicit CSeriePerso(CSerie* pclProprietaire) : CSerieParcours(pclProprietaire) {}
    // Detaches the series from the walk and releases it.
    ~CSeriePerso() override;
    const wchar_t* vpcszGetParam1() const override { return m_sP1.pszGet(); }
    const wchar_t* vpcszGetParam2() const override { return m_sP2.pszGet(); }
    const wchar_t* vpcszGetParam3() const override { return m_sP3.pszGet(); }
    void vSetSource(const wchar_t* p1, const wchar_t* p2, const wchar_t* p3) override {
        m_sP1.Set(p1);
        m_sP2.Set(p2);
        m_sP3.Set(p3);
    }
    int eGetSource() const override { return 6; }
    // The copy asks the walk for a copy of itself (none when it gives none).
    CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const override;
    // Trusted or not: the texts given replace the stored ones; the walk of
    // the description (if any) is kept and initialised; answers true.
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;
    // False, the series kept, without walk or when its start refuses; else
    // the series is emptied and filled. The walk also ends at the slot
    // bound: the values read are kept and the refresh answers false.
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;
    IParcoursSeriePerso* piGetParcoursPerso() const { return m_piParcours; }

private:
    void _Libere();
    CTString m_sP1, m_sP2, m_sP3;
    IParcoursSeriePerso* m_piParcours = nullptr;
};
