// Drawing records handed to the painter (base/abi/IPeintre.h): the plain
// or hatched brush CBrosse (with CBrosseTexte, a brush with a text
// background), the rectangle gradient CBrosseDegrade and the generic brush
// with colour stops CBrosseGenerique. Colours -1 and 0xFF000000 mean no
// colour; records with a size marker are honoured up to that marker. The
// plain brush is also stored in compiled windows (Serialise / bDeserialise).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Rectangle2D.h"

class CKVBuffer;
class CXError;

// Hatch styles are the painter's; 6 means no hatching.
using ETypeHachures = int32_t;

class CBrosse {
public:
    enum : int32_t { BROSSE_PLEINE = 0, BROSSE_HACHUREE = 1, BROSSE_AUCUNE = 3 };
    static constexpr ETypeHachures HACHURES_AUCUNE = 6;

    // Plain black, opaque, no hatching.
    CBrosse() = default;
    explicit CBrosse(CCouleur cl, uint8_t nOpac = 255) : clCouleur(cl), nOpacite(nOpac) {}
    // Hatched (plain when the style is 6).
    CBrosse(ETypeHachures eH, CCouleur cl)
        : eType(eH == HACHURES_AUCUNE ? BROSSE_PLEINE : BROSSE_HACHUREE), eHachures(eH), clCouleur(cl) {}
    virtual ~CBrosse() = default;
    // Type, hatch, colour and opacity; the marker becomes 32.
    CBrosse(const CBrosse& o) : eType(o.eType), eHachures(o.eHachures), clCouleur(o.clCouleur), nOpacite(o.nOpacite) {}
    CBrosse& operator=(const CBrosse& o);
    bool operator==(const CBrosse& o) const;

    // 3 when the colour is one of the no-colour values, else the type.
    int nGetTypeBrosse() const;

    // Record, in a marked section: version 1, type, hatch style, colour
    // with opacity (32-bit each).
    void Serialise(CKVBuffer& clBuffer) const;
    // Reads it; a damaged record or a version other than 1 leaves the brush
    // unchanged and answers false (error 10011, 10014 or 10084).
    bool bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur = nullptr);

    int32_t nTaille = 32;                  // size marker
    int32_t eType = BROSSE_PLEINE;
    ETypeHachures eHachures = HACHURES_AUCUNE;
    CCouleur clCouleur = CCouleur(0);
    uint8_t nOpacite = 255;
};
// With the table pointer first, the marker is at 8 and the opacity at 24.
static_assert(sizeof(CBrosse) == 32);

// A brush with a text background colour.
class CBrosseTexte : public CBrosse {
public:
    CBrosseTexte() = default;
    explicit CBrosseTexte(CCouleur cl) : CBrosse(cl) {}
    void SetCouleurFondTexte(CCouleur cl, bool bFond) { clFondTexte = cl, bAvecFond = bFond; }
    // The flag is set and the background is a real colour.
    bool bBrosseAvecCouleurFond() const;

    uint8_t abyReserve[2] = {0, 0};
    CCouleur clFondTexte = CCouleur(COULEUR_INDEFINIE);
    int32_t bAvecFond = 0;
    int32_t anReserve[4] = {0, 0, 0, 0};
};

// A gradient of two to four colours over a rectangle.
struct CBrosseDegrade {
    int32_t nTaille = 64;                  // size marker
    CCouleur clDebut;
    uint8_t nOpaciteDebut = 255;
    CCouleur clFin;
    uint8_t nOpaciteFin = 255;
    int32_t nMot1 = 0;
    int32_t nMot2 = 1;                     // the language's gradient rectangle sets it to 0
    double dAngle = 0;                     // degrees
    int32_t nNbCouleur = 2;                // 2..4
    CCouleur aclSuppl[2] = {CCouleur(0), CCouleur(0)};
    int32_t anPosition[2] = {0, 0};        // percent 0..100

    CBrosseDegrade(CCouleur clDe, CCouleur clA) : clDebut(clDe), clFin(clA) {}
    // Clamped to 2..4.
    void SetNbCouleur(int n) { nNbCouleur = n < 2 ? 2 : n > 4 ? 4 : n; }
    // Extra colour 0 or 1 (a real colour only): raises the count to
    // index + 3 when it is not above index + 2; position clamped to 0..100.
    void SetCouleurSuppl(int nIndice, CCouleur cl, int nPosition);
    void GetCouleurSuppl(int nIndice, CCouleur* pcl, int* pnPosition) const;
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
    CBrosseGenerique(eTYPECOORDONNEES e, const CPointF& a, const CPointF& b) { InitBrosseGradientLineaire(e, a, b); }
    CBrosseGenerique(eTYPECOORDONNEES e, const CPointF& centre, double dRayon_) {
        InitBrosseGradientRadial(e, centre, dRayon_);
    }

    // The stops stay in all three.
    void InitBrosseSolide(CCouleur cl, uint8_t nOpac) { eType = SOLIDE, clCouleur = cl, nOpacite = nOpac; }
    void InitBrosseGradientLineaire(eTYPECOORDONNEES e, const CPointF& a, const CPointF& b) {
        eType = GRADIENT_LINEAIRE, eCoord = e, clPoint1 = a, clPoint2 = b, clCouleur = CCouleur(COULEUR_INDEFINIE);
    }
    void InitBrosseGradientRadial(eTYPECOORDONNEES e, const CPointF& centre, double dRayon_) {
        eType = GRADIENT_RADIAL, eCoord = e, clPoint1 = centre, dRayon = dRayon_, clCouleur = CCouleur(COULEUR_INDEFINIE);
    }
    void AjouteControle(double dOffset, CCouleur cl, uint8_t nOpac) { aclControles.push_back({dOffset, cl, nOpac}); }
    // Stop i; the caller stays below the stop count.
    double fGetOffetPointControle(int i) const { return aclControles[size_t(i)].dOffset; }
    CCouleur clGetCouleurPointControle(int i) const { return aclControles[size_t(i)].clCouleur; }
    int nGetOpacitePointControle(int i) const { return aclControles[size_t(i)].nOpacite; }

    // The colour and each stop's colour, system colours resolved without a
    // painter, through nRGB_ChangeLight(colour, factor).
    void RGB_ChangeLight(double dFacteur);
    // The same through a caller's function.
    using PFNCHANGECOULEUR = unsigned int (*)(unsigned int nCouleur, void* pContexte);
    void RGB_ChangeColor(PFNCHANGECOULEUR pfn, void* pContexte);
    // The brush's and every stop's opacity times o / 255 (floored).
    void MultipleOpacite(int o);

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
