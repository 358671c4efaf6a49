// Drawing records handed to the painter (base/abi/IPeintre.h): the plain
// brush CBrosse, the rectangle gradient CBrosseDegrade and the generic brush
// with colour stops CBrosseGenerique. Colours -1 and 0xFF000000 mean no
// colour; records with a size marker are honoured up to that marker.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Rectangle2D.h"

class CBrosse {
public:
    enum : int32_t { BROSSE_PLEINE = 0, BROSSE_HACHUREE = 1, BROSSE_AUCUNE = 3 };
    CBrosse() = default;
    explicit CBrosse(CCouleur cl, uint8_t nOpac = 255) : clCouleur(cl), nOpacite(nOpac) {}
    virtual ~CBrosse() = default;
    CBrosse(const CBrosse&) = default;
    CBrosse& operator=(const CBrosse&) = default;

    int32_t nTaille = 32;                  // size marker
    int32_t eType = BROSSE_PLEINE;
    int32_t eHachures = 6;                 // 6: no hatching
    CCouleur clCouleur = CCouleur(0);
    uint8_t nOpacite = 255;
};
// With the table pointer first, the marker is at 8 and the opacity at 24.
static_assert(sizeof(CBrosse) == 32);

// A gradient of two to four colours over a rectangle.
struct CBrosseDegrade {
    int32_t nTaille = 64;                  // size marker
    CCouleur clDebut;
    uint8_t nOpaciteDebut = 255;
    CCouleur clFin;
    uint8_t nOpaciteFin = 255;
    int32_t nMot1 = 0;
    int32_t nMot2 = 1;
    double dAngle = 0;                     // degrees
    int32_t nNbCouleur = 2;                // 2..4
    CCouleur aclSuppl[2] = {CCouleur(0), CCouleur(0)};
    int32_t anPosition[2] = {0, 0};        // percent 0..100

    CBrosseDegrade(CCouleur clDe, CCouleur clA) : clDebut(clDe), clFin(clA) {}
};
static_assert(offsetof(CBrosseDegrade, dAngle) == 32);
static_assert(offsetof(CBrosseDegrade, anPosition) == 52);
static_assert(sizeof(CBrosseDegrade) == 64);

// Solid, linear or radial gradient brush with colour stops.
class CBrosseGenerique {
public:
    enum eTYPE : int32_t { SOLIDE = 0, GRADIENT_LINEAIRE = 1, GRADIENT_RADIAL = 2 };
    enum eTYPECOORDONNEES : int32_t { COORD_ABSOLUES = 0 };
    struct CPointControle {
        double dOffset;  // 0..1
        CCouleur clCouleur;
        uint8_t nOpacite;
    };

    CBrosseGenerique() = default;
    CBrosseGenerique(CCouleur cl, uint8_t nOpac) : clCouleur(cl), nOpacite(nOpac) {}

    void InitBrosseSolide(CCouleur cl, uint8_t nOpac) { eType = SOLIDE, clCouleur = cl, nOpacite = nOpac; }
    void InitBrosseGradientLineaire(eTYPECOORDONNEES e, const CPointF& a, const CPointF& b) {
        eType = GRADIENT_LINEAIRE, eCoord = e, clPoint1 = a, clPoint2 = b, clCouleur = CCouleur(0xFBADC0DE);
    }
    void InitBrosseGradientRadial(eTYPECOORDONNEES e, const CPointF& centre, double dRayon_) {
        eType = GRADIENT_RADIAL, eCoord = e, clPoint1 = centre, dRayon = dRayon_, clCouleur = CCouleur(0xFBADC0DE);
    }
    void AjouteControle(double dOffset, CCouleur cl, uint8_t nOpac) { aclControles.push_back({dOffset, cl, nOpac}); }

    int32_t eType = SOLIDE;
    CPointF clPoint1;                      // start of a linear gradient, centre of a radial one
    CPointF clPoint2;                      // end of a linear gradient
    double dRayon = 0;
    int32_t eCoord = COORD_ABSOLUES;
    std::vector<CPointControle> aclControles;
    CCouleur clCouleur = CCouleur(0);
    uint8_t nOpacite = 255;
    CMatrice clTransformation = CMatrice::clGetMatriceIdentite(3);
    int32_t nMode = 0;                     // mode word, read only by the painter
    int32_t nRendu = 1;                    // rendering flag: 1 asks for antialiasing
};
