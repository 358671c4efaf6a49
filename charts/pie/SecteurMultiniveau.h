// The multi-level pie (chart kind 36): the portion tree of the categories'
// TAB-separated labels (PortionSecteurMultiniveau.h) drawn as concentric
// rings around a central hole. The root path setting names the portion shown
// at the centre; a change of it between two drawings is animated (the
// drawing support drives the steps, the chart keeps no timer): the new
// centre portion grows to fill its parent's ring, or the old one shrinks back.
// The texts inside the portions are drawn only outside animation steps
// (SecteurMultiniveauTexte.cpp).
//
// Screen coordinates are truncated toward zero within the module's pixel
// bound (charts/pie/OutilsSecteurMultiniveau.h, the bound of
// charts/model/BornesGraphe.h): an absurd rectangle or a not-a-number value
// never gives a wrapped-round integer.
//
// The drawing steps are public for the tests and the hosting code; only
// Draw, the hit test and the tooltip are entry points of the chart.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/gdi/Rectangle2D.h"
#include "base/strings/Tstring.h"
#include "charts/model/Graphe.h"
#include "charts/pie/PortionSecteurMultiniveau.h"

class CPath;
class IPolice;

class CSecteurMultiniveau : public Graphe {
public:
    // How a portion's text block is laid out: along the ring, along the
    // radius, horizontal, or chosen per portion (tangential or radial).
    enum EOrientationTextePortion : int {
        SMN_TEXTE_TANGENTIEL = 0,
        SMN_TEXTE_RADIAL = 1,
        SMN_TEXTE_HORIZONTAL = 2,
        SMN_TEXTE_AUTOMATIQUE = 4,
    };
    // 1: a further half turn so the block does not read upside down.
    enum EInversionTextePortion : int { SMN_INVERSION_AUCUNE = 0, SMN_INVERSION_DEMI_TOUR = 1 };

    // The bound of the font shrinking loop: the painter's font factory may
    // answer the same size again, so the loop also stops after this many
    // steps.
    static constexpr int NB_MAX_REDUCTIONS_POLICE = 100;

    CSecteurMultiniveau();
    ~CSecteurMultiniveau() override;

    // ---- Operations of the chart ----
    CTString vcszRacineSunburst() const override;
    void vSauveAnciennesValeurs() override;
    bool vbGetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double* pdValeur) override;
    bool vbGetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t* pcrCouleur) override;
    uint32_t _vcrGetCouleurSerie(int nSerie) const override;
    void vSetTypeOrigine(int eType) override { m_eTypeDemande = eType; }
    void Draw() override;
    void vOnEveryMessage() override {}
    void _vMiseAJourInfoXY(int x, int y, int nFiltreSerie) override;
    // Per-point queries: refused (60029 set by the caller).
    bool _vbGetInfoPointSerieX(int, int, CAny*) override { return false; }
    bool _vbGetInfoPointSerieY(int, int, CAny*, int) override { return false; }
    bool vbGrapheAUneSerie() const override { return true; }
    bool _vbUpdateToolTip(STInfoBulleGraphe& stInfo) override;
    void _vTraceCarreLegende(int nItem, const tagRECT* prc) override;
    bool _vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const override;
    int _vnGetNbItemLegende() override;
    const wchar_t* _vpzGetItemLegende(int nItem) override;

    // ---- Tree (rebuilt at every drawing) ----
    // False (no tree) without categories, or on a negative value outside
    // edit-time mode (warning 60104); the current root is set.
    bool __bConstruitArbre();
    CArbreSecteurMultiniveau* pclGetArbre() const { return m_pclArbre.get(); }
    CPortionSecteurMultiniveau* pclGetRacineCourante() const { return m_pclRacineCourante; }
    CPortionSecteurMultiniveau* pclGetPortionSurvolee() const { return m_pclPortionSurvolee; }

    // ---- Rings ----
    void __CalculeRayons(CPortionSecteurMultiniveau* pclRacine);
    // The outer radius of the ring of a level (its inner one is level - 1's).
    int __nGetRayonPart(int nNiveau) const;
    void __DessinePortionRecursif(CPortionSecteurMultiniveau* pclPortion, double dDebut, double dBalayage,
                                  int bRacine);
    void __DessineUnePortion(CPortionSecteurMultiniveau* pclPortion, double dDebut, double dBalayage);
    // The outline of a portion and, when asked, the room its texts have
    // (width along the ring, height across it); false when it has none.
    bool __bCalculePathPortion(CPortionSecteurMultiniveau* pclPortion, CPath& clPath, tagSIZE* pstPlace);
    CPoint2D __clCalculeCentrePortion(CPortionSecteurMultiniveau* pclPortion) const;
    bool __bAutoriseDessinPortion(CPortionSecteurMultiniveau* pclPortion) const;
    int __nCalculeEncombrementExcentrage(CPortionSecteurMultiniveau* pclPortion) const;
    double __dCalculeFacteurMultiplicatifPolice();
    CPortionSecteurMultiniveau* pclGetPortionFromPoint(const CPoint2D& pt, CPortionSecteurMultiniveau* pclPortion);
    void FormateBulleSecteurMultiniveau(int nSerie, double dValeur, double dPourcentage, CTString* psTexte,
                                        const wchar_t* pszMotif);

    // ---- Texts (SecteurMultiniveauTexte.cpp) ----
    void __DessineTextePortionRecursif(CPortionSecteurMultiniveau* p, IPolice* piPoliceLabel, IPolice* piPoliceValeur,
                                       EInversionTextePortion eInversion);
    void __DessineTexteUnePortion(CPortionSecteurMultiniveau* p, IPolice* piPoliceLabel, IPolice* piPoliceValeur,
                                  EInversionTextePortion eInversion, EOrientationTextePortion eOrientation);
    EOrientationTextePortion __eCalculeOrientationTexteDefaut() const;
    EInversionTextePortion __eCalculeInversionTexte(CPortionSecteurMultiniveau* p,
                                                    EOrientationTextePortion eOrientation) const;
    void __CalculeOrientationEtInversionTexte(CPortionSecteurMultiniveau* p, EOrientationTextePortion eOrientation,
                                              const tagSIZE& stTexte, const tagSIZE& stPlace,
                                              EOrientationTextePortion& eOrientationSortie,
                                              EInversionTextePortion& eInversionSortie) const;
    int __nCalculeRayonMilieu(CPortionSecteurMultiniveau* p, int nRayonExt, int nRayonInt,
                              EOrientationTextePortion eOrientation, const tagSIZE& stTexte) const;
    void __GetSizeValeur(IPolice* piPoliceLabel, IPolice* piPoliceValeur, const wchar_t* pszLabel,
                         const wchar_t* pszValeur, const wchar_t* pszPourcentage, tagSIZE* pstTaille);
    bool __bAutoriseDessinTexte(CPortionSecteurMultiniveau* p, const CPoint2D& ptAncre, const tagSIZE& stTaille,
                                EOrientationTextePortion eOrientation);
    static bool __bCalculePositionXSurRayon(const CPoint2D& ptCentre, double dAngleDegres, int dy, int& x);
    bool __bAjusteTailleTexte(CPortionSecteurMultiniveau* p, IPolice* piPoliceLabel, IPolice* piPoliceValeur,
                              EOrientationTextePortion eOrientation, tagSIZE stPlace, tagSIZE& stTaille,
                              CTString& sLabel, IPolice*& piPoliceLabelUtilisee, IPolice*& piPoliceValeurUtilisee);
    static bool __bDepassePortion(EOrientationTextePortion eOrientation, const tagSIZE& stTexte,
                                  const tagSIZE& stPlace);
    static uint32_t __crCalculeCouleurTexte(EOrientationTextePortion eOrientation, uint32_t crLabel,
                                            uint32_t crPortion);
    int __nAjusteXDessinTexte(int x, int nRayonExt, int nRayonInt, double dMilieuRadians,
                              EOrientationTextePortion eOrientation, const tagSIZE& stTexte) const;
    static bool __s_bRotationTexte(EOrientationTextePortion eOrientation) {
        return eOrientation != SMN_TEXTE_HORIZONTAL && eOrientation != 3;
    }

    // ---- State of the last drawing (tests and the hosting control) ----
    CPoint2D clGetCentre() const { return CPoint2D(m_nCentreX, m_nCentreY); }
    int nGetRayonExterieur() const { return m_nRayonExterieur; }
    int nGetRayonInterieur() const { return m_nRayonInterieur; }
    int nGetLargeurAnneau() const { return m_nLargeurAnneau; }
    const std::vector<CRectangle2D>& aclGetRectanglesTexte() const { return m_aclRectanglesTexte; }

private:
    // Settings read from the drawing parameters.
    int _nGetNiveauMax() const;
    int _eGetModePourcentage() const;
    bool _bContourClair() const;
    bool _bTexteMemeSiChevauchement() const;
    uint32_t _crGetContour() const;
    int _eGetTerminaison() const;
    // ease(v) of the animation step in progress.
    double _dEase(double v) const;

    std::unique_ptr<CArbreSecteurMultiniveau> m_pclArbre;
    int32_t m_nCentreX = 0;
    int32_t m_nCentreY = 0;
    CPortionSecteurMultiniveau* m_pclPortionSurvolee = nullptr;
    int32_t m_nRayonExterieur = 0;
    int32_t m_nRayonInterieur = 0;
    int32_t m_nLargeurAnneau = 0;
    CTString m_sRacineSauvee;
    CPortionSecteurMultiniveau* m_pclRacineCourante = nullptr;
    CPortionSecteurMultiniveau* m_pclRacinePrecedente = nullptr;  // zooming in
    CPortionSecteurMultiniveau* m_pclRacineCible = nullptr;       // zooming out
    int32_t m_eTypeDemande = 36;
    std::vector<CRectangle2D> m_aclRectanglesTexte;
    // The animation factor of the drawing in progress.
    double m_dFacteurAnim = 1;
    // The chart rectangle of the drawing (after title), for the rings.
    tagRECT m_rcGraphe{};
    // The last tooltip shown: its category and hit path.
    int32_t m_nCategorieBulle = -1;
    CTString m_sCheminBulle;
    // The hit path of the last hit test.
    CTString m_sCheminInfo;
};
