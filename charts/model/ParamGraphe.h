// Every setting of a chart that is not series data: texts and masks, fonts,
// axes, layout positions and manual rectangles, colours, 3D view, output
// destination, time-scale bounds, pie-slice explosions and the complement
// switches. A chart holds two sets: the requested one that setters change
// and the drawing one copied from it at the start of each drawing.
//
// The font, axes, miscellaneous and 3D blocks are handed to the chart
// control as raw bytes: their layouts below are fixed to the byte (each
// block starts with its size) and checked by static_assert.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "charts/axes/LibelleGraduation.h"
#include "charts/model/CouleurAltitude.h"
#include "charts/model/MapObject.h"

class ISupportDessinGraphe;

// Texts of the parameters (eGraphePropTexte).
enum eGraphePropTexte : int {
    GRF_TEXTE_TITRE = 0,
    GRF_TEXTE_MASQUE_VALEURS = 7,
    GRF_TEXTE_MASQUE_ABSCISSES = 8,
    GRF_TEXTE_MASQUE_ORDONNEES = 9,
    GRF_TEXTE_MASQUE_DATEHEURE = 15,
    GRF_TEXTE_NIVEAU_TEMPS_PREMIER = 16,  // milliseconds; 22 years
    GRF_NB_TEXTES = 23,
};

// Fonts (eGraphePolice).
enum eGraphePolice : int {
    GRF_POLICE_TITRE = 0,
    GRF_POLICE_AXES = 1,
    GRF_POLICE_LEGENDE = 2,
    GRF_POLICE_LIBELLES = 3,
    GRF_POLICE_VALEURS = 4,
    GRF_NB_POLICES = 5,
};

constexpr int GRF_NB_COULEURS_ELEMENT = 8;
constexpr int GRF_NB_COMPLEMENTS = 4;
constexpr int GRF_NB_COULEURS_WATERFALL = 5;

// A font: size word, the LOGFONTW (32-bit characters), the colour.
struct STGrapheInfoPolice {
    uint32_t nTaille;
    tagLOGFONTW stLogFont;
    CCouleur clCouleur;
};
static_assert(sizeof(STGrapheInfoPolice) == 164);
static_assert(offsetof(STGrapheInfoPolice, stLogFont) == 4);
static_assert(offsetof(STGrapheInfoPolice, clCouleur) == 160);

// The axes (176 bytes); also the secondary values axis.
struct STGrapheInfoAxes {
    int32_t nTaille;               // 0: 176
    int32_t bPasXAuto;             // 4
    double dPasX;                  // 8
    int32_t bPasYAuto;             // 16
    double dPasY;                  // 24
    int32_t bMinXDefini;           // 32
    double dMinX;                  // 40: horizontal minimum (origin)
    int32_t bMaxXDefini;           // 48
    double dMaxX;                  // 56
    int32_t bBornesYDefinies;      // 64
    double dMinY;                  // 72
    double dMaxY;                  // 80
    int32_t bQuadrillageVertical;  // 88: vertical grid lines (horizontal axis)
    int32_t bQuadrillageHorizontal;  // 92: horizontal grid lines (vertical axis)
    int32_t n96;                   // 96: read by the axes drawers
    int32_t eOrientationLibellesX;  // 100: 0 automatic, 1 and 2 fixed
    int32_t eOrientationLibellesY;  // 104
    int32_t bPasZAuto;             // 108
    double dPasZ;                  // 112
    int32_t bBornesZDefinies;      // 120
    double dMinZ;                  // 128
    double dMaxZ;                  // 136
    int32_t anQuadrillage3D[3];    // 144: XZ, XY, YZ planes
    int32_t bGraduationsXVisibles;  // 156
    int32_t bGraduationsYVisibles;  // 160
    int32_t nPositionAxe1;         // 164: -20001 at the other axis's minimum, -20002 at its maximum
    int32_t nPositionAxeAutre;     // 168
    int32_t n172;                  // 172: not initialised by the defaults (kept 0 here)
};
static_assert(sizeof(STGrapheInfoAxes) == 176);
static_assert(offsetof(STGrapheInfoAxes, dPasX) == 8);
static_assert(offsetof(STGrapheInfoAxes, dPasY) == 24);
static_assert(offsetof(STGrapheInfoAxes, dMinX) == 40);
static_assert(offsetof(STGrapheInfoAxes, dMaxX) == 56);
static_assert(offsetof(STGrapheInfoAxes, bBornesYDefinies) == 64);
static_assert(offsetof(STGrapheInfoAxes, dMaxY) == 80);
static_assert(offsetof(STGrapheInfoAxes, bPasZAuto) == 108);
static_assert(offsetof(STGrapheInfoAxes, dPasZ) == 112);
static_assert(offsetof(STGrapheInfoAxes, dMaxZ) == 136);
static_assert(offsetof(STGrapheInfoAxes, anQuadrillage3D) == 144);
static_assert(offsetof(STGrapheInfoAxes, bGraduationsYVisibles) == 160);
static_assert(offsetof(STGrapheInfoAxes, n172) == 172);

// The miscellaneous settings (392 bytes). Words named nXXX are read by the
// drawers and keep their defaults here.
struct STGrapheInfoDivers {
    int32_t nTaille;              // 0: 392
    int32_t eType;                // 4: chart kind
    int32_t ePosTitre;            // 8: 0 none, 3 top, 4 bottom
    int32_t ePosLegende;          // 12: 0 none, 1 right, 2 left, 3 top, 4 bottom
    int32_t nProfondeur3D;        // 16
    int32_t bDegrade;             // 20: gradient fill
    int32_t bHorizontalCategorie;  // 24: the horizontal axis is the category axis
    int32_t bHorizontalVersDroite;  // 28
    int32_t bVerticalVersHaut;    // 32
    int32_t n36;                  // 36
    int32_t bBulles;              // 40: tooltips shown
    int32_t bLogarithmique;       // 44
    int32_t nEspacement;          // 48: between bars or groups
    int32_t nTaillePt;            // 52: default point size
    int32_t bReliePoints;         // 56
    int32_t bLissage;             // 60
    double dAngle;                // 64: radians
    CCouleur aclCouleurs[GRF_NB_COULEURS_ELEMENT];  // 72
    int32_t bTraitPlein;          // 104: 0 raises warning 60105 at drawing
    int32_t bPersistance;         // 108
    uint8_t nOpaciteDefaut;       // 112
    uint8_t anReserve113[3];      // 113
    int32_t nEspaceSliderH;       // 116
    int32_t nEspaceSliderV;       // 120
    int32_t bDispositionManuelle;  // 124
    int32_t anRectLegende[4];     // 128: top, left, bottom, right
    int32_t anRectTitre[4];       // 144: top, left, bottom, right
    int32_t anMarges[4];          // 160: left, right, top, bottom
    int32_t nHauteurRef;          // 176
    int32_t nLargeurRef;          // 180
    int32_t n184;                 // 184
    int32_t bCarreLegendeClair;   // 188: 0 raises warning 60106 at drawing
    int32_t eDessinValeurNulle;   // 192
    int32_t bMargeInterne;        // 196: 7 units around the plot
    int32_t bDegradeCarreLegende;  // 200
    int32_t bEchelleTemporelle;   // 204
    int32_t n208;                 // 208: 3D switches of the pie family
    int32_t n212;                 // 212
    int32_t bSecteur3D;           // 216
    int32_t ePalette;             // 220: kind of the default palette
    int32_t nExcentrageDefaut;    // 224: -1 read as 0
    int32_t bLegendeAutoTaille;   // 228
    int32_t bLegendeArrondie;     // 232
    int32_t anReserve236[4];      // 236
    int32_t n252;                 // 252
    int32_t anReserve256[2];      // 256
    int32_t n264;                 // 264
    int32_t bLissageAvance;       // 268
    int32_t anReserve272[2];      // 272
    CCouleur cl280;               // 280
    int32_t nReserve284;          // 284
    double d288;                  // 288: 3D rotation
    double d296;                  // 296
    double d304;                  // 304
    int32_t n312;                 // 312
    int32_t n316;                 // 316
    CCouleur aclWaterfall[GRF_NB_COULEURS_WATERFALL];  // 320
    CCouleur cl340;               // 340
    int32_t n344;                 // 344
    int32_t n348;                 // 348
    int32_t n352;                 // 352
    int32_t eProjection3D;        // 356
    int32_t eAgregationBarres;    // 360
    int32_t nNbNiveauTemps;       // 364
    int32_t n368;                 // 368
    int32_t n372;                 // 372
    int32_t n376;                 // 376
    int32_t nDureeTempsReel;      // 380: real-time interval of the time scale
    int32_t eModeAxeSecondaire;   // 384
    int32_t nReserve388;          // 388
};
static_assert(sizeof(STGrapheInfoDivers) == 392);
static_assert(offsetof(STGrapheInfoDivers, dAngle) == 64);
static_assert(offsetof(STGrapheInfoDivers, aclCouleurs) == 72);
static_assert(offsetof(STGrapheInfoDivers, bTraitPlein) == 104);
static_assert(offsetof(STGrapheInfoDivers, nOpaciteDefaut) == 112);
static_assert(offsetof(STGrapheInfoDivers, nEspaceSliderH) == 116);
static_assert(offsetof(STGrapheInfoDivers, anRectLegende) == 128);
static_assert(offsetof(STGrapheInfoDivers, anRectTitre) == 144);
static_assert(offsetof(STGrapheInfoDivers, anMarges) == 160);
static_assert(offsetof(STGrapheInfoDivers, nHauteurRef) == 176);
static_assert(offsetof(STGrapheInfoDivers, n184) == 184);
static_assert(offsetof(STGrapheInfoDivers, bCarreLegendeClair) == 188);
static_assert(offsetof(STGrapheInfoDivers, ePalette) == 220);
static_assert(offsetof(STGrapheInfoDivers, bLegendeArrondie) == 232);
static_assert(offsetof(STGrapheInfoDivers, n252) == 252);
static_assert(offsetof(STGrapheInfoDivers, n264) == 264);
static_assert(offsetof(STGrapheInfoDivers, bLissageAvance) == 268);
static_assert(offsetof(STGrapheInfoDivers, cl280) == 280);
static_assert(offsetof(STGrapheInfoDivers, d288) == 288);
static_assert(offsetof(STGrapheInfoDivers, d304) == 304);
static_assert(offsetof(STGrapheInfoDivers, n312) == 312);
static_assert(offsetof(STGrapheInfoDivers, aclWaterfall) == 320);
static_assert(offsetof(STGrapheInfoDivers, cl340) == 340);
static_assert(offsetof(STGrapheInfoDivers, n344) == 344);
static_assert(offsetof(STGrapheInfoDivers, eProjection3D) == 356);
static_assert(offsetof(STGrapheInfoDivers, nNbNiveauTemps) == 364);
static_assert(offsetof(STGrapheInfoDivers, n376) == 376);
static_assert(offsetof(STGrapheInfoDivers, nDureeTempsReel) == 380);
static_assert(offsetof(STGrapheInfoDivers, eModeAxeSecondaire) == 384);

// The 3D view (72 bytes).
struct STGrapheInfo3D {
    int32_t nTaille;      // 0: 72
    int32_t nReserve4;    // 4
    double d8;            // 8
    double dAngleVue1;    // 16: radians
    double dAngleVue2;    // 24: radians
    int32_t n32;          // 32
    uint8_t n36;          // 36
    uint8_t anReserve37[3];
    float f40;            // 40
    float f44;            // 44
    int32_t n48;          // 48
    int32_t n52;          // 52
    CCouleur acl56[3];    // 56, 60, 64
    int32_t nReserve68;   // 68
};
static_assert(sizeof(STGrapheInfo3D) == 72);
static_assert(offsetof(STGrapheInfo3D, d8) == 8);
static_assert(offsetof(STGrapheInfo3D, n32) == 32);
static_assert(offsetof(STGrapheInfo3D, n36) == 36);
static_assert(offsetof(STGrapheInfo3D, f40) == 40);
static_assert(offsetof(STGrapheInfo3D, n48) == 48);
static_assert(offsetof(STGrapheInfo3D, acl56) == 56);

// Masks (eTypeMasque): values, horizontal axis, vertical axis, date-time.
enum eTypeMasque : int { GRF_MASQUE_VALEURS = 0, GRF_MASQUE_X = 1, GRF_MASQUE_Y = 2, GRF_MASQUE_DATEHEURE = 3 };

// Start or end kind of the time-scale bounds.
enum : int32_t { GRF_BORNE_TEMPS_AUCUNE = 0, GRF_BORNE_TEMPS_DATEHEURE = 1, GRF_BORNE_TEMPS_DUREE = 2 };

class CParamGraphe {
public:
    // The slice explosion stored for a value outside -99..99.
    static constexpr int EXCENTRAGE_MAX = 100;

    CParamGraphe();
    CParamGraphe(const CParamGraphe&) = delete;
    // Copies everything but the 3D view angles and the double before them
    // (3D offsets 8 to 31) and the two floats at 40 and 44: a view the user
    // turned survives the next copy of the requested parameters.
    CParamGraphe& operator=(const CParamGraphe& clSource);
    ~CParamGraphe();

    // ---- Texts ----
    // Null for an index outside 0..22 or an empty text.
    const wchar_t* pszGetTexte(int eTexte) const;
    // False (nothing changed) for an index outside 0..22.
    bool bSetTexte(int eTexte, const wchar_t* pszTexte);
    // Kinds 0..3 set texts 7, 8, 9, 15; others do nothing.
    void SetMasque(int eTypeMasque, const wchar_t* pszMasque);
    // Options 1..6 and 14 map to texts 3, 4, 5, 6, 11, 13, 14; other options
    // do nothing and read as null.
    void SetFormatBulle(int eOptionBulle, const wchar_t* pszFormat);
    const wchar_t* pszGetFormatBulle(int eOptionBulle) const;
    static int s_nTexteFormatBulle(int eOptionBulle);

    // ---- Slice explosions ----
    // i = nIndice(slice); a negative i does nothing; an i at or beyond the
    // slot bound is refused (false, nothing changed); otherwise the array is
    // extended with zeros to i and element i becomes 100 when the value lies
    // outside -99..99, else its absolute value.
    bool SetExcentrage(int nSecteur, int nValeur);
    // Element nIndice(slice) when it exists and is non-zero, else the default
    // explosion of the miscellaneous block (-1 read as 0).
    int nGetExcentrage(int nSecteur) const;
    int nGetNbExcentrage() const { return m_tabExcentrage.nGetNbElement(); }

    // Adds 360 while negative, then stores (degrees mod 360) in radians.
    void SetAngle(double dDegres);

    // Keeps one reference on the new support and releases the old one; the
    // same support again changes nothing.
    void SetSupportDessin(ISupportDessinGraphe* piSupport);
    ISupportDessinGraphe* piGetSupportDessin() const { return m_piSupport; }

    // ---- Time-scale bounds ----
    void SetOrigineXTemporelle(const CDateTime& clDebut, const CDateTime& clFin);
    void SetOrigineXTemporelle(const CDureeBase& clDebut, const CDureeBase& clFin);
    void SetOrigineXTemporelle(const CDateTime& clDebut);
    void SetOrigineXTemporelle(const CDureeBase& clDebut);
    bool bGetOrigineXMinTemporelle(CDateTime* pclDebut) const;
    bool bGetOrigineXMinTemporelle(CDureeBase* pclDebut) const;
    bool bGetOrigineXMaxTemporelle(CDateTime* pclFin) const;
    bool bGetOrigineXMaxTemporelle(CDureeBase* pclFin) const;
    bool bHasOrigineXMinTemporelle() const { return m_eDebutTemps != GRF_BORNE_TEMPS_AUCUNE; }
    bool bHasOrigineXMaxTemporelle() const { return m_eFinTemps != GRF_BORNE_TEMPS_AUCUNE; }
    void ResetOrigineTemporelle() { m_eDebutTemps = m_eFinTemps = GRF_BORNE_TEMPS_AUCUNE; }

    // ---- Settings read and written in place ----
    tagRECT stRectDestination{};  // empty means 640 by 480
    int32_t anComplements[GRF_NB_COMPLEMENTS] = {};
    CCouleurAltitude clCouleursAltitude;
    CLibelleGraduation clLibellesGraduation;
    // Multi-level pie.
    CTString sRacineSunburst;
    int32_t bSunburstInteractif = 1;
    int32_t eSunburstOrientationTexte = 0;
    int32_t nSunburstNiveauMax = 0;
    int32_t eSunburstComplement = 0;
    int32_t bEchantillonnage = 1;  // drawers may down-sample long category ranges
    // ---- Bubble sizes and the pen rendering flag ----
    int32_t nPourcentageTailleBulle = 100;  // the largest bubble's radius, percent of a tenth of the plot
    int32_t eModeTailleBulle = 1;           // 1 areas, 2 volumes, other radii proportional to the size
    int32_t nRenduStylo = 1;                // copied into every pen and gradient brush a drawer makes
    // ---- The direction of the gradient fill ----
    int32_t bDegradeGaucheDroite = 1;  // 1 from left to right, 0 from top to bottom
    // ---- The line cap of the multi-level pie's pens ----
    int32_t eTerminaisonTrait = 0;  // end cap copied into the pens of the multi-level pie
    // ---- The 3D pie ----
    int32_t bAvertissementSecteur3D = 0;  // raises warning 60107 at drawing
    int32_t nPourcentageChanfrein3D = 0;  // bevel of the portions, percent of their radius
    int32_t bMiseAEchelle3D = 1;          // the pie's scale follows the width and the height apart
    STGrapheInfoPolice astPolices[GRF_NB_POLICES];
    STGrapheInfoAxes stAxes;
    STGrapheInfoDivers stDivers;
    STGrapheInfo3D st3D;
    double adVue3D[7] = {16, 1.2, 0.2, 90, -100, -50, 0};
    STGrapheInfoAxes stAxesSecondaire;
    CTString sFils;  // child chart name
    int32_t eDestination = 3;  // 0 control, 1 bitmap file, 2 image being made, 3 none
    CTString sFichierDestination;
    int64_t n8Octets = 0;
    double dFacteurZoomX = 1;
    double dFacteurZoomY = 1;

    // The default blocks.
    static void s_InitPolice(STGrapheInfoPolice& st, int ePolice);
    static void s_InitAxes(STGrapheInfoAxes& st);
    static void s_InitDivers(STGrapheInfoDivers& st);
    static void s_Init3D(STGrapheInfo3D& st);

private:
    CTTableau<int> m_tabExcentrage;
    // Number-to-text map: created empty and freed; nothing here fills it.
    CMapObject<unsigned int, unsigned int, CTString, const wchar_t*> m_mapTextes;
    CTString m_asTextes[GRF_NB_TEXTES];
    ISupportDessinGraphe* m_piSupport = nullptr;
    int32_t m_eDebutTemps = GRF_BORNE_TEMPS_AUCUNE;
    int32_t m_eFinTemps = GRF_BORNE_TEMPS_AUCUNE;
    CDateTime m_clDebutDateHeure{};
    CDureeBase m_clDebutDuree{};
    CDateTime m_clFinDateHeure{};
    CDureeBase m_clFinDuree{};
};
