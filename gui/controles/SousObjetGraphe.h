// The language object of a chart control's sub-object: Graphe[n] gives the
// series n of the chart, and, for the chart kind addressed by text paths,
// Graphe["path"] gives the chart's datum at that path. The chart module
// keeps the series and the datum; this object names them (the series by its
// index, the datum by the pointer the chart handed out) and reads and writes
// their language properties through the chart interface (305 to 313 for a
// series, 315 Valeur and 316 Couleur for a datum). It holds a reference on
// the chart interface, so it stays safe after the control goes: the chart
// then refuses every property.
#pragma once

#include "gui/objet/ObjetAPCodeOBJ.h"

class IGraphe;

class CSousObjetGraphe final : public CObjetAPCodeOBJ {
public:
    // The language's control kind of a series of the chart module.
    static constexpr int nID_OBJET = 2093;

    // Series nSerie (from 0) of the chart; a reference on the chart is taken.
    static CSousObjetGraphe* s_pclSerie(IGraphe* piGraphe, int nSerie);
    // A datum the chart handed out: the reference it came with passes to the
    // object, which gives it back through the chart when it goes.
    static CSousObjetGraphe* s_pclDonnee(IGraphe* piGraphe, void* pDonnee);
    ~CSousObjetGraphe() override;
    CSousObjetGraphe(const CSousObjetGraphe&) = delete;
    CSousObjetGraphe& operator=(const CSousObjetGraphe&) = delete;

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    // Every property goes to the chart; its refusal is thrown as its error
    // (the property is not available when the chart gives none).
    void xGetPropriete(int nPropriete, CAny* pclResultat) override;
    void xSetPropriete(int nPropriete, const CAny& clValeur) override;

    int nGetSerie() const { return m_nSerie; }
    void* pGetDonnee() const { return m_pDonnee; }

private:
    CSousObjetGraphe(IGraphe* piGraphe, int nSerie, void* pDonnee);

    IGraphe* m_piGraphe;  // counted
    int m_nSerie;         // -1 for a datum
    void* m_pDonnee;      // counted by the chart module; null for a series
};
