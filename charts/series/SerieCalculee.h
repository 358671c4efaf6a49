// A computed series (kind 7): a constant, or the mean, line or parabola of
// another series of the same chart, one value per category from 1 to the
// chart's last category. The series set refreshes computed series after all
// the others, so their input is up to date.
#pragma once
#include <cstdint>

#include "charts/series/SerieParcours.h"

class ICalculateurSerie;

class CSerieCalculee : public CSerieParcours {
public:
    explicit CSerieCalculee(CSerie* pclProprietaire) : CSerieParcours(pclProprietaire) {}
    ~CSerieCalculee() override;

    void vSetSource(const wchar_t*, const wchar_t*, const wchar_t*) override {}
    int eGetSource() const override { return 7; }
    double vdParamSerieCalculee() const override { return m_dParametre; }
    int veTypeSerieCalculee() const override { return m_eTypeCalcul; }
    CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const override;
    // Stores the computed kind and parameter and makes the calculator of
    // that kind; a kind outside -103 ... -100 answers false and keeps the
    // previous calculator.
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;
    // Empties the series, scans the chart and appends the calculator's value
    // of every category from 1 to the last one found; false without chart or
    // calculator. A scan that determines no value leaves the series empty.
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;

    ICalculateurSerie* piGetCalculateur() const { return m_piCalculateur; }

private:
    ICalculateurSerie* m_piCalculateur = nullptr;
    double m_dParametre = 0;
    int32_t m_eTypeCalcul = -100;
};
