// What lies under a screen point of a chart (the hit-test result): the
// series, the category, up to four values of the item and its label. The
// drawer of the chart fills it (Graphe::_vMiseAJourInfoXY); the language's
// point queries read it.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"

class CAny;
class CXError;
class Graphe;

// What is asked of a hit test.
enum eGRAPHEINFOXY : int {
    GRF_INFOXY_SERIE = 0,
    GRF_INFOXY_CATEGORIE = 1,
    GRF_INFOXY_VALEUR1 = 2,
    GRF_INFOXY_VALEUR2 = 3,
    GRF_INFOXY_VALEUR3 = 4,
    GRF_INFOXY_VALEUR4 = 5,
    GRF_INFOXY_LABEL = 6,
};

// Error of a current-information request made before any search.
constexpr unsigned GRFERR_INFOXY_SANS_RECHERCHE = 60026;  // GRFERR_INFO_SANS_RECHERCHE

class CGrapheInfoXY {
public:
    explicit CGrapheInfoXY(Graphe* pclGraphe = nullptr) : m_pclGraphe(pclGraphe) { SetValeurInvalide(); }
    // Clears the result (series, category, values, label); the last point stays.
    CGrapheInfoXY& operator=(const CGrapheInfoXY&);
    void SetValeurInvalide();
    void UpdateLastInfo(int x, int y);
    // Everything, the label shared.
    void Copie(const CGrapheInfoXY& cl);
    void SetGraphe(Graphe* pclGraphe) { m_pclGraphe = pclGraphe; }

    // The asked item of the last search: false with 60026 before any.
    bool bGetInfoXYCourant(int eInfo, CAny* pclSortie, CXError* pclErreur);
    // Brings the result up to date for (x, y) (exchanged when the category
    // axis is vertical; the same point is not searched again) and copies the
    // asked item out.
    bool bGetInfoXY(int x, int y, int eInfo, CAny* pclSortie, CXError* pclErreur);

    // The fields the drawers fill.
    int nSerie = -1;
    int nCategorie = -1;
    double adValeurs[4];
    CTString sLabel;

    bool bDernierValide() const { return m_bDernierValide; }
    int nGetDernierX() const { return m_nDernierX; }
    int nGetDernierY() const { return m_nDernierY; }

private:
    // Without the chart's error 60015; kinds 3 to 5 need that many series per
    // drawn item (or a mixed chart), kind 6 a multi-level pie; else 60029.
    bool __bInfoDisponible(int eInfo, CXError* pclErreur) const;
    bool __bCopieInfo(int eInfo, CAny* pclSortie) const;

    bool m_bDernierValide = false;
    int m_nDernierX = 0;
    int m_nDernierY = 0;
    Graphe* m_pclGraphe;
};
