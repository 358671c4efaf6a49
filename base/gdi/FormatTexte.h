// Drawing record handed to the painter (base/abi/IPeintre.h): how a text is
// laid out in a rectangle. Starts with its size marker; a field is honoured
// only when the marker covers it (a format of an older module answers the
// defaults of what it lacks and ignores their setters). Stored in compiled
// windows in a marked section (Serialise / bDeserialise).
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"

class CKVBuffer;
class CTString;
class CXError;

enum EAlignementH : int32_t { ALIGNH_GAUCHE = 0, ALIGNH_CENTRE = 1, ALIGNH_DROITE = 2 };
enum EAlignementV : int32_t { ALIGNV_HAUT = 0, ALIGNV_CENTRE = 1, ALIGNV_BAS = 2 };

struct CFormatTexte {
    int32_t nTaille = 80;                  // size marker
    int32_t eAlignementV = ALIGNV_HAUT;
    int32_t eAlignementH = ALIGNH_GAUCHE;
    int32_t bMultiLigne = 1;
    int32_t bRetourLigne = 0;              // word wrap
    int32_t anOption[3] = {1, 0, 0};       // [2]: a caption's text mode
    CCouleur clCouleur = CCouleur(0);
    uint8_t nOpacite = 255;                // from marker 44
    int32_t bGereEtCommercial = 0;         // '&' marks the underlined letter (from marker 44)
    int32_t bTabulationsVariables = 0;     // from marker 45
    int32_t nTailleTabulations = -1;       // from marker 49
    int32_t nNbPositionsTabulation = 0;    // from marker 53
    const int32_t* pnPositionsTabulation = nullptr;  // not owned (from marker 57)
    int32_t nCodePage = -1;                // from marker 65
    int32_t nEspacementCaracteres = -1;    // from marker 69
    const int32_t* pnEspacements = nullptr;          // per character, not owned (from marker 73)

    CFormatTexte(EAlignementH eH = ALIGNH_GAUCHE, EAlignementV eV = ALIGNV_HAUT) : eAlignementV(eV), eAlignementH(eH) {}

    // Getters: the field when the marker covers it, else the default of an
    // older format (opacity -1, hot letter true, no tabulation setting, code
    // page and spacing -1).
    int nGetOpacite() const { return nTaille >= 44 ? nOpacite : -1; }
    bool bGetGereEtCommercial() const { return nTaille >= 44 ? bGereEtCommercial != 0 : true; }
    bool bGetTabulationsVariables() const { return nTaille >= 45 && bTabulationsVariables != 0; }
    int nGetTailleTabulations() const { return nTaille >= 49 ? nTailleTabulations : -1; }
    int nGetNbPositionsTabulation() const { return nTaille >= 53 ? nNbPositionsTabulation : 0; }
    const int32_t* pnGetTabPositionTabulations() const { return nTaille >= 57 ? pnPositionsTabulation : nullptr; }
    int nGetCodePage() const { return nTaille >= 65 ? nCodePage : -1; }
    int nGetEspacementCaracteres() const { return nTaille >= 69 ? nEspacementCaracteres : -1; }
    const int32_t* pnGetTabEspacementCaracteres() const { return nTaille >= 73 ? pnEspacements : nullptr; }

    // Setters: nothing when the marker does not cover the field.
    void SetOpacite(uint8_t n) { if (nTaille >= 44) nOpacite = n; }
    void SetGereEtCommercial(bool b) { if (nTaille >= 44) bGereEtCommercial = b; }
    void SetTabulationsVariables(bool b) { if (nTaille >= 45) bTabulationsVariables = b; }
    void SetTailleTabulations(int n) { if (nTaille >= 49) nTailleTabulations = n; }
    // Positions and count together (both covered from marker 57).
    void SetTabPositionTabulations(const int32_t* pn, int nNb) {
        if (nTaille >= 57) pnPositionsTabulation = pn, nNbPositionsTabulation = nNb;
    }
    void SetCodePage(int n) { if (nTaille >= 65) nCodePage = n; }
    void SetEspacementCaracteres(int n) { if (nTaille >= 69) nEspacementCaracteres = n; }
    void SetTabEspacementCaracteres(const int32_t* pn) { if (nTaille >= 73) pnEspacements = pn; }

    // "V, H, multi-line, wrap, text mode, tabulation size".
    void GetDebugString(CTString& s) const;

    // Record, in a marked section: version 1; vertical and horizontal
    // alignment, multi-line, word wrap, the three option words; colour with
    // opacity; hot letter; code page; variable tabulations; tabulation size;
    // count n and n positions; character spacing (32-bit each). The
    // per-character spacing is not stored.
    void Serialise(CKVBuffer& clBuffer) const;
    // Reads it. The positions are skipped, never kept: the format keeps its
    // own array, only the count changes. A damaged record (a count that the
    // section does not hold among others) or a version other than 1 leaves
    // the format unchanged and answers false (error 10011, 10014 or 10084).
    bool bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur = nullptr);
};
static_assert(offsetof(CFormatTexte, clCouleur) == 32);
static_assert(offsetof(CFormatTexte, nOpacite) == 36);
static_assert(offsetof(CFormatTexte, bGereEtCommercial) == 40);
static_assert(offsetof(CFormatTexte, bTabulationsVariables) == 44);
static_assert(offsetof(CFormatTexte, nTailleTabulations) == 48);
static_assert(offsetof(CFormatTexte, nNbPositionsTabulation) == 52);
static_assert(offsetof(CFormatTexte, pnPositionsTabulation) == 56);
static_assert(offsetof(CFormatTexte, nCodePage) == 64);
static_assert(offsetof(CFormatTexte, nEspacementCaracteres) == 68);
static_assert(offsetof(CFormatTexte, pnEspacements) == 72);
static_assert(sizeof(CFormatTexte) == 80);
