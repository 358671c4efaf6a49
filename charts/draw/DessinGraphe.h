// What every chart kind shares to lay itself out and draw: the text record
// of the text primitive, the legend description the layout computes, the
// drawing destinations, the point marker kinds, and the registry the
// drawing entry tells when a chart object is replaced by one of another
// class. The operations themselves are members of Graphe (Graphe.h):
// layout in MiseEnPage.cpp, title, legend and primitives in
// DessinLegende.cpp, the drawing entry and image export in DessinEntree.cpp.
#pragma once
#include <cstdint>

#include <vector>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"

class Graphe;
class IPolice;

// Drawing destinations (requested and drawing parameters).
enum eDestinationGraphe : int32_t {
    GRF_DEST_CHAMP = 0,    // the chart control's drawing support
    GRF_DEST_FICHIER = 1,  // a bitmap file whose path is in the parameters
    GRF_DEST_IMAGE = 2,    // an image being made in memory
    GRF_DEST_AUCUNE = 3,
};

// Positions of the title and the legend.
enum : int32_t {
    GRF_POS_AUCUNE = 0,
    GRF_POS_DROITE = 1,
    GRF_POS_GAUCHE = 2,
    GRF_POS_HAUT = 3,
    GRF_POS_BAS = 4,
};

// Alignment bits of a text record: bits 0-1 horizontal, bits 2-3 vertical.
enum : int32_t {
    GRF_ALIGN_GAUCHE = 0,
    GRF_ALIGN_CENTRE_H = 1,
    GRF_ALIGN_DROITE = 2,
    GRF_ALIGN_HAUT = 0,
    GRF_ALIGN_CENTRE_V = 4,
    GRF_ALIGN_BAS = 8,
};

// Point markers (eTYPEPOINT): 0 and 5 circle, 1 diamond, 2 and 7 triangle,
// 3 and 6 square, 4 cross; -1 and -2 (and any other) no marker.
enum eTYPEPOINT : int32_t {
    GRF_POINT_CERCLE = 0,
    GRF_POINT_LOSANGE = 1,
    GRF_POINT_TRIANGLE = 2,
    GRF_POINT_CARRE = 3,
    GRF_POINT_CROIX = 4,
};

// Zones of the last drawing: 0 the chart area before the title band, 5 the
// legend; 1 to 4 are written by the charts with axes.
constexpr int GRF_NB_ZONES = 6;
constexpr int GRF_ZONE_GRAPHE = 0;
constexpr int GRF_ZONE_LEGENDE = 5;

// Run-time warnings raised by the layout before each drawing.
enum : int {
    GRF_WRN_MARGE = 60100,    // no inner margin and no manual layout
    GRF_WRN_TRAIT = 60105,    // miscellaneous word 104 is 0
    GRF_WRN_CARRE = 60106,    // miscellaneous word 188 is 0
    GRF_WRN_DEGRADE = 60108,  // gradient fill on
};

// The message that replaces an empty legend item at edit time (with the
// item number).
constexpr int GRF_MESSAGE_ITEM_LEGENDE = 6103;

// The size of a legend item's text.
struct STTailleItemLegende {
    int32_t cx = 0;
    int32_t cy = 0;
};

// The legend's layout.
struct stLEGENDE_DESC {
    tagRECT rcLegende{};
    int32_t nNbLignes = 0;
    int32_t nNbColonnes = 0;
    int32_t nLargeurColonne = -1;  // -1: one row with each item's own width
    int32_t nHauteurLigne = 0;
    std::vector<STTailleItemLegende> tabTailles;  // the item texts' sizes, by drawn item
    int32_t nNbItems = 0;
};

// A text to draw (or measure).
struct STDessinTexteGraphe {
    IPolice* piPolice = nullptr;
    CCouleur clCouleur;
    const wchar_t* pszTexte = nullptr;
    tagRECT rcCible{};          // a point rectangle places the text at that point
    int32_t bDemiHauteur = 0;   // a turned text is at most half the free height long
    int32_t nAlignement = 0;    // GRF_ALIGN_* bits
    int32_t bHorizontal = 1;    // 0: turned by 90 degrees
    int32_t nReserve = 0;
};

// 0 draws; any other value only measures.
enum ETypeDessinTexteGraphe : int32_t { GRF_TEXTE_DESSINE = 0, GRF_TEXTE_MESURE = 1 };

// The registry that holds charts by name: the drawing entry replaces a
// chart object by one of another class under the same name through it. The
// module object implements it (Graphe::s_SetRegistre).
class IRegistreGraphes {
public:
    // The entry of the old chart's name now points at the new chart; the
    // old object is not deleted here. False when the registry does not hold
    // the old chart.
    virtual bool bRemplaceGraphe(Graphe* pclAncien, Graphe* pclNouveau) = 0;
    // The chart registered under pszNom in the registry pclDe belongs to;
    // null when there is none.
    virtual Graphe* pclGrapheDuRegistre(const Graphe* pclDe, const wchar_t* pszNom) = 0;

protected:
    ~IRegistreGraphes() = default;
};
