// The walk over the series of a chart, forwards or backwards, optionally
// over the series of one kind only (on a chart that mixes kinds). Series are
// numbered from 1. A drawer walks the series through it; without the
// unit-step flag the iterator advances by the chart's series step
// (vnGetPasSerie: series drawn in groups advance by a whole group).
#pragma once
#include <cstdint>

class Graphe;

enum ESensIterateur : int { SENS_AVANT = 0, SENS_ARRIERE = 1 };

class CIterateurSerie {
public:
    // Forwards the current series is the first series of the kind
    // (Graphe::nMinSerie); backwards the last valid one; any other direction
    // leaves the current series at 0 (not valid). eType -1: every kind.
    CIterateurSerie(const Graphe* pclGraphe, ESensIterateur eSens, int eType = -1);
    // Callers that must visit every series one by one set it before walking
    // (then call Restart to re-place a backwards walk).
    void SetPasUnitaire(bool b) { m_bPasUnitaire = b ? 1 : 0; }
    void Restart();
    bool bIteratorValid() const { return __bSeriesValid(m_nCourante); }
    void IteratorNext();
    int nGetSerie() const { return m_nCourante; }

    // Whether series n is one this walk visits: within the series of the
    // kind when the set has no object for it, else of the filtered kind on a
    // mixed chart.
    bool __bSeriesValid(int n) const;

private:
    void __PositionneSurDerniereSerie();
    int __nPas(int n) const;

    int m_eType = -1;
    int32_t m_nCourante = 0;
    const Graphe* m_pclGraphe = nullptr;
    ESensIterateur m_eSens = SENS_AVANT;
    int32_t m_bPasUnitaire = 0;
};
