// The chart control's parameter blocks: plain structures with a fixed byte
// layout, exchanged whole with the chart module and written whole into the
// control's record. Every integer is 32-bit little-endian, every double an
// 8-byte IEEE value, every colour a 32-bit colour value; the first field of
// each block is its own size. Unused bytes are explicit members so that a
// block copied as bytes is always fully defined.
#pragma once

#include <cstddef>
#include <cstdint>

// Value that the steps and the origins take when they are automatic.
inline constexpr double GRAPHE_VALEUR_AUTO = -2e9;

// Number of element colours of the miscellaneous block (eGRAPHECOULEUR).
inline constexpr int GRAPHE_NB_COULEUR_ELEMENT = 8;

// A font description in the layout of the system font structure, with
// 4-byte wide characters.
struct STGraphePoliceDesc {
    // Five 4-byte integers fill bytes 0 to 19, the eight single bytes 20 to 27 and the name 28 to
    // 155, which gives 156 bytes with no gap for the compiler to pad.
    int32_t nHauteur = 0;
    int32_t nLargeur = 0;
    int32_t nEchappement = 0;
    int32_t nOrientation = 0;
    int32_t nGraisse = 0;
    uint8_t byItalique = 0;
    uint8_t bySouligne = 0;
    uint8_t byBarre = 0;
    uint8_t byJeuCaracteres = 0;
    uint8_t byPrecisionSortie = 0;
    uint8_t byPrecisionDecoupe = 0;
    uint8_t byQualite = 0;
    uint8_t byPasEtFamille = 0;
    // Held as uint32_t rather than wchar_t, whose width differs between platforms: 32 characters
    // of 4 bytes take 128 bytes everywhere. The array starts zeroed, so the part after a short
    // name is defined too.
    uint32_t tabNomPolice[32] = {};
};

// The size, the font description and the colour follow each other without filler: 4 + 156 + 4 =
// 164.
struct STGrapheInfoPolice {
    static constexpr int32_t TAILLE = 164;
    // Holds the size of the whole block, this field included. nCopieBlocGraphe writes it again
    // after each read, so a different size found in stored bytes does not survive.
    int32_t nTaille = TAILLE;
    STGraphePoliceDesc stPolice;
    uint32_t clCouleur = 0;
};

// Each step or origin is a flag plus a double, and the two have to agree; the setters below write
// both together. A double sits on a multiple of 8, so a lone 4-byte flag before it is followed by
// 4 filler bytes.
struct STGrapheInfoAxes {
    static constexpr int32_t TAILLE = 176;
    int32_t nTaille = TAILLE;
    // 1 means automatic here, whereas the origin flags further down work the other way round:
    // there 0 means automatic. Bytes 4 to 7 bring dPasX to offset 8 without filler.
    int32_t bPasXAuto = 1;
    double dPasX = 0;
    int32_t bPasYAuto = 1;
    // Takes bytes 20 to 23, which the compiler would otherwise pad silently to bring dPasY to
    // offset 24. Padding has no guaranteed content, and these blocks are copied as bytes.
    uint8_t _inutilise1[4] = {};
    double dPasY = 0;
    int32_t bOrigineXMin = 0;
    uint8_t _inutilise2[4] = {};
    double dOrigineXMin = 0;
    int32_t bOrigineXMax = 0;
    uint8_t _inutilise3[4] = {};
    double dOrigineXMax = 0;
    int32_t bOrigineY = 0;  // one flag for both Y bounds
    uint8_t _inutilise4[4] = {};
    double dOrigineYMin = 0;
    double dOrigineYMax = 0;
    int32_t bQuadrillageX = 0;
    int32_t bQuadrillageY = 1;
    int32_t bStoppeSurGraduationX = 1;
    int32_t eOrientationGraduationsX = 0;
    int32_t eOrientationGraduationsY = 0;
    // Sits at offset 108, straight after an odd run of integers, so dPasZ falls on 112 and needs
    // no filler, unlike dPasY.
    int32_t bPasZAuto = 1;
    double dPasZ = 0;
    int32_t bOrigineZ = 0;  // one flag for both Z bounds
    uint8_t _inutilise5[4] = {};
    double dOrigineZMin = 0;
    double dOrigineZMax = 0;
    int32_t nQuadrillageXZ = 0;
    int32_t nQuadrillageXY = 0;
    int32_t nQuadrillageYZ = 0;
    // The next four are kept by the chart when the block is pushed.
    int32_t bAxeXVisible = 1;
    int32_t bAxeYVisible = 1;
    int32_t nPositionAxeX = 0;
    int32_t nPositionAxeY = 0;
    // nPositionAxeY ends at byte 171; these four bytes round the block up to 176, a multiple of
    // the 8-byte alignment its doubles impose.
    uint8_t _inutilise6[4] = {};

    // Steps: the automatic value sets the automatic flag and stores 0.
    void SetPasX(double d) { _SetPas(bPasXAuto, dPasX, d); }
    void SetPasY(double d) { _SetPas(bPasYAuto, dPasY, d); }
    void SetPasZ(double d) { _SetPas(bPasZAuto, dPasZ, d); }
    // Reverses SetPasX. A manual step of 0 stays distinct from the automatic one because the flag
    // decides, not the stored number. The test is for exactly 1, so a block read from bytes with
    // another flag value yields dPasX.
    double dGetPasX() const { return bPasXAuto == 1 ? GRAPHE_VALEUR_AUTO : dPasX; }
    double dGetPasY() const { return bPasYAuto == 1 ? GRAPHE_VALEUR_AUTO : dPasY; }
    double dGetPasZ() const { return bPasZAuto == 1 ? GRAPHE_VALEUR_AUTO : dPasZ; }
    // Origins: the set flag is cleared by the automatic value; Y (and Z)
    // bounds share one flag.
    void SetOrigineXMin(double d) { _SetOrigine(bOrigineXMin, dOrigineXMin, d); }
    void SetOrigineXMax(double d) { _SetOrigine(bOrigineXMax, dOrigineXMax, d); }
    // The last call on either Y bound decides for both. On a fresh block SetOrigineYMin(5) sets
    // the shared flag, so dGetOrigineYMax then returns the stored 0 and no longer the automatic
    // value. Passing the automatic value for the maximum afterwards clears the flag, and the
    // minimum reads as automatic as well.
    void SetOrigineYMin(double d) { _SetOrigine(bOrigineY, dOrigineYMin, d); }
    void SetOrigineYMax(double d) { _SetOrigine(bOrigineY, dOrigineYMax, d); }
    // The Z pair follows the same rule as Y: to fix the range, give both bounds; to free it, one
    // automatic value is enough.
    void SetOrigineZMin(double d) { _SetOrigine(bOrigineZ, dOrigineZMin, d); }
    void SetOrigineZMax(double d) { _SetOrigine(bOrigineZ, dOrigineZMax, d); }
    // Any nonzero flag counts as fixed here, while the step getters compare with 1.
    double dGetOrigineXMin() const { return bOrigineXMin ? dOrigineXMin : GRAPHE_VALEUR_AUTO; }
    double dGetOrigineXMax() const { return bOrigineXMax ? dOrigineXMax : GRAPHE_VALEUR_AUTO; }
    double dGetOrigineYMin() const { return bOrigineY ? dOrigineYMin : GRAPHE_VALEUR_AUTO; }
    double dGetOrigineYMax() const { return bOrigineY ? dOrigineYMax : GRAPHE_VALEUR_AUTO; }
    double dGetOrigineZMin() const { return bOrigineZ ? dOrigineZMin : GRAPHE_VALEUR_AUTO; }
    double dGetOrigineZMax() const { return bOrigineZ ? dOrigineZMax : GRAPHE_VALEUR_AUTO; }

private:
    // The exact comparison is sound because -2e9 is a whole number that a double holds exactly,
    // and callers pass the constant itself. SetPasX(2.5) stores flag 0 and 2.5;
    // SetPasX(GRAPHE_VALEUR_AUTO) stores flag 1 and 0, so the marker value does not reach the
    // block through this path.
    static void _SetPas(int32_t& bAuto, double& dPas, double d) {
        const bool bEstAuto = d == GRAPHE_VALEUR_AUTO;
        bAuto = bEstAuto ? 1 : 0;
        dPas = bEstAuto ? 0 : d;
    }
    // Same test as _SetPas with the flag inverted: 1 records a fixed bound and 0 an automatic one.
    // Swapping the two helpers would compile and reverse the meaning.
    static void _SetOrigine(int32_t& bFixe, double& dOrigine, double d) {
        const bool bEstAuto = d == GRAPHE_VALEUR_AUTO;
        bFixe = bEstAuto ? 0 : 1;
        dOrigine = bEstAuto ? 0 : d;
    }
};

// The initial values are part of what is exchanged: a block read from a shorter record keeps them
// for the fields that record did not hold. Inserting or reordering a field shifts everything after
// it, which the layout checks at the end of the header are there to stop.
struct STGrapheInfoDivers {
    static constexpr int32_t TAILLE = 392;
    int32_t nTaille = TAILLE;
    int32_t eTypeGraphe = 2;
    int32_t ePosTitre = 3;
    int32_t ePosLegende = 0;
    int32_t nProfondeur = 0;
    int32_t bDegrade = 0;
    int32_t bAxeXHorizontal = 1;
    int32_t bAxeHDroite = 1;
    int32_t bAxeVHaut = 1;
    int32_t nMenu = 2;
    int32_t bBulleActive = 1;
    int32_t bLogarithmique = 0;
    int32_t nEspacement = 10;
    int32_t nTaillePt = 4;
    int32_t bLigne = 1;
    int32_t bSpline = 0;
    // Sixteen 4-byte integers precede it, so it falls on offset 64 without filler.
    double dAngle = 0;
    // Eight colours take bytes 72 to 103. GRAPHE_NB_COULEUR_ELEMENT is thus part of the layout:
    // raising it would push bAntialias and all later fields along.
    uint32_t tabCouleurElement[GRAPHE_NB_COULEUR_ELEMENT] = {0u,        0xFFF0F0u, 0xC8C8C8u, 0xFFFFFFu,
                                                           0xC0C0C0u, 0xFF000000u, 0u,        0xFFFFFFu};
    int32_t bAntialias = 1;
    int32_t bPersistance = 1;
    // A single byte at 112; the three filler bytes after it bring the next integer to 116.
    uint8_t by3DXAlpha = 255;
    uint8_t _inutilise1[3] = {};
    int32_t nEspaceRangeSliderHorizontal = 5;
    int32_t nEspaceRangeSliderVertical = 5;
    int32_t bPositionnementManuel = 0;
    // The order is top, left, bottom, right, not the left, top, right, bottom of a tagRECT, so a
    // rectangle has to be transferred field by field. The title's four fields below use the same
    // order.
    int32_t nTopLegende = 0, nLeftLegende = 0, nBottomLegende = 0, nRightLegende = 0;
    int32_t nTopTitre = 0, nLeftTitre = 0, nBottomTitre = 0, nRightTitre = 0;
    // The margins have yet another order: left, right, top, bottom, from offset 160.
    int32_t nMargeGauche = 0, nMargeDroite = 0, nMargeHaut = 0, nMargeBas = 0;
    int32_t nHauteurRef = 0;
    int32_t nLargeurRef = 0;
    int32_t nPourcentageTrou = -1;
    int32_t bCouleurBordureAuto = 1;
    int32_t eDessinValeurNulle = 0;
    int32_t bBlancTournant = 1;
    int32_t bDegradeHorizontal = 1;
    int32_t bEchelleTemporelle = 0;
    int32_t bPhong = 0;
    int32_t nPourcentageBiseau = 0;
    // The number in each nReserve and clReserve name is the field's byte offset, here 216. Several
    // of them start with nonzero values, so they are not filler and zeroing them would change the
    // block that is sent.
    int32_t nReserve216 = 0;
    int32_t nPaletteCouleur = 1;
    int32_t nExcentrageGlobal = 0;
    int32_t bTailleLegendeAuto = 1;
    int32_t bLegendeBordArrondi = 1;
    int32_t eAlgoGrapheBulle = 1;
    int32_t nEchelleTailleBulle = 100;
    int32_t bAutoriseChevauchementEtiquettes = 0;
    int32_t bEtiquettesSecteurExterieures = 0;
    int32_t nReserve252 = 1;
    int32_t nHauteurEmbout = 10;
    int32_t nLargeurEmbout = 10;
    int32_t eAlgoEntonnoir = 0;
    int32_t nReserve268 = 1;
    int32_t bPremiereValeurNonDessinee = 0;
    int32_t bMaillageSurface = 0;
    uint32_t clCouleurMaillage = 0xC0C0C0u;
    // Bytes 284 to 287, needed to put dRotationX on offset 288.
    uint8_t _inutilise2[4] = {};
    double dRotationX = 335.0;
    double dRotationY = 0;
    double dRotationZ = 40.0;
    int32_t bRepereDirect = 1;
    int32_t bRotationSouris = 0;
    int32_t nReserve320 = -3;
    uint32_t clReserve324 = 0xBD814Fu;
    int32_t nReserve328 = -3;
    uint32_t clReserve332 = 0x59BB9Bu;
    int32_t nReserve336 = 255;
    uint32_t clReserve340 = 0xFBADC0DEu;  // the chart module's no-colour mark
    int32_t eRepereOrthonorme = 0;
    int32_t bZoomHorsPlage = 0;
    int32_t nReserve352 = 1;
    int32_t eModeProjectionNuage3D = 1;
    int32_t nReserve360 = 0;
    int32_t nNbNiveauEchelleTemporelle = 3;
    int32_t nNiveauEchelleTemporelleAssocie = 6;
    int32_t nReserve372 = 0;
    int32_t eModeAffichageEchelleTemporelle = 0;
    uint32_t nTempsReel = 0;
    int32_t eTypeAxeSecondaire = 0;
    // Bytes 388 to 391, which round the block up to 392, that is 49 times 8.
    uint8_t _inutilise3[4] = {};

    // Element colours by index; an index outside 0..7 sets nothing and reads
    // as 0.
    bool bSetCouleurElement(int e, uint32_t cl) {
        // The check comes before the write because index 8 would land at 72 + 8 * 4 = 104, which
        // is bAntialias.
        if (e < 0 || e >= GRAPHE_NB_COULEUR_ELEMENT) return false;
        tabCouleurElement[e] = cl;
        return true;
    }
    uint32_t clGetCouleurElement(int e) const {
        // 0 is also a legitimate colour, and slots 0 and 6 start with it, so the result alone does
        // not tell a bad index from a stored 0.
        return (e < 0 || e >= GRAPHE_NB_COULEUR_ELEMENT) ? 0u : tabCouleurElement[e];
    }
};

// The two floats fill bytes 40 to 47 as a pair, which keeps the integers after them on their
// offsets without filler.
struct STGrapheInfo3D {
    static constexpr int32_t TAILLE = 72;
    int32_t nTaille = TAILLE;
    // The size field ends at byte 4 and the first double needs offset 8.
    uint8_t _inutilise1[4] = {};
    double d3DXRotation = 0;
    double d3DXElevation = -0.349;
    double d3DXDistance = 1.89;
    int32_t b3DXAutoZoom = 1;
    uint8_t byTransparenceAncienne = 70;  // what old records held for the 3D opacity
    uint8_t _inutilise2[3] = {};
    float f3DX_LightX = 1.28f;
    float f3DX_LightY = 0.8f;
    int32_t n3DXTypeAnimation = 15;
    int32_t b3DXLegendeSuperpose = 0;
    uint32_t cl3DXCouleurPlanX = 0xD0D0D0u;
    uint32_t cl3DXCouleurPlanY = 0xD0D0D0u;
    uint32_t cl3DXCouleurPlanZ = 0xD0D0D0u;
    // The last plane colour ends at byte 67; these bytes complete the 72.
    uint8_t _inutilise3[4] = {};
};

// Reads a block stored with nLongueur bytes over *pst: the first
// min(nLongueur, block size) bytes replace the block's, the fields beyond
// keep their values and the size field is set back to the block's size.
// Returns the number of bytes taken.
size_t nCopieBlocGraphe(void* pBloc, size_t nTailleBloc, const void* pSource, size_t nLongueur);

// Takes the block size from the type, so a caller cannot pass one that does not match. T has to be
// one of the plain blocks above; given a pointer variable, T would be the pointer type and the
// pointer itself would be overwritten. For STGrapheInfoAxes, 100 stored bytes replace everything
// before eOrientationGraduationsX, the rest keeps its values and nTaille returns to 176; with 300
// stored bytes, 176 are taken.
template <class T>
size_t nCopieBlocGraphe(T& st, const void* pSource, size_t nLongueur) {
    return nCopieBlocGraphe(&st, sizeof(T), pSource, nLongueur);
}

// Layout checks: these blocks cross module boundaries as bytes.
static_assert(sizeof(STGraphePoliceDesc) == 156);
// The checks compare with literal numbers and not with TAILLE, so a deliberate change of layout
// means updating the constant and the check together.
static_assert(sizeof(STGrapheInfoPolice) == 164);
static_assert(offsetof(STGrapheInfoPolice, stPolice) == 4);
static_assert(offsetof(STGrapheInfoPolice, clCouleur) == 160);
static_assert(offsetof(STGraphePoliceDesc, byItalique) == 20);
static_assert(offsetof(STGraphePoliceDesc, tabNomPolice) == 28);

// The total size also covers the trailing filler, which no offset check would notice.
static_assert(sizeof(STGrapheInfoAxes) == 176);
static_assert(offsetof(STGrapheInfoAxes, dPasX) == 8);
static_assert(offsetof(STGrapheInfoAxes, bPasYAuto) == 16);
static_assert(offsetof(STGrapheInfoAxes, dPasY) == 24);
static_assert(offsetof(STGrapheInfoAxes, bOrigineXMin) == 32);
static_assert(offsetof(STGrapheInfoAxes, dOrigineXMin) == 40);
static_assert(offsetof(STGrapheInfoAxes, bOrigineXMax) == 48);
static_assert(offsetof(STGrapheInfoAxes, dOrigineXMax) == 56);
// One flag at 64 followed by two doubles at 72 and 80: the layout itself carries the rule that
// both Y bounds are fixed or automatic together.
static_assert(offsetof(STGrapheInfoAxes, bOrigineY) == 64);
static_assert(offsetof(STGrapheInfoAxes, dOrigineYMin) == 72);
static_assert(offsetof(STGrapheInfoAxes, dOrigineYMax) == 80);
static_assert(offsetof(STGrapheInfoAxes, bQuadrillageX) == 88);
static_assert(offsetof(STGrapheInfoAxes, eOrientationGraduationsY) == 104);
static_assert(offsetof(STGrapheInfoAxes, bPasZAuto) == 108);
static_assert(offsetof(STGrapheInfoAxes, dPasZ) == 112);
static_assert(offsetof(STGrapheInfoAxes, bOrigineZ) == 120);
static_assert(offsetof(STGrapheInfoAxes, dOrigineZMin) == 128);
static_assert(offsetof(STGrapheInfoAxes, dOrigineZMax) == 136);
static_assert(offsetof(STGrapheInfoAxes, nQuadrillageXZ) == 144);
static_assert(offsetof(STGrapheInfoAxes, nQuadrillageYZ) == 152);
static_assert(offsetof(STGrapheInfoAxes, bAxeXVisible) == 156);
static_assert(offsetof(STGrapheInfoAxes, nPositionAxeY) == 168);

static_assert(sizeof(STGrapheInfoDivers) == 392);
static_assert(offsetof(STGrapheInfoDivers, nMenu) == 36);
static_assert(offsetof(STGrapheInfoDivers, bSpline) == 60);
static_assert(offsetof(STGrapheInfoDivers, dAngle) == 64);
static_assert(offsetof(STGrapheInfoDivers, tabCouleurElement) == 72);
// 72 + 8 * 4 = 104, so this check ties the colour count to the layout.
static_assert(offsetof(STGrapheInfoDivers, bAntialias) == 104);
static_assert(offsetof(STGrapheInfoDivers, by3DXAlpha) == 112);
static_assert(offsetof(STGrapheInfoDivers, nEspaceRangeSliderHorizontal) == 116);
static_assert(offsetof(STGrapheInfoDivers, bPositionnementManuel) == 124);
static_assert(offsetof(STGrapheInfoDivers, nTopLegende) == 128);
static_assert(offsetof(STGrapheInfoDivers, nTopTitre) == 144);
static_assert(offsetof(STGrapheInfoDivers, nMargeGauche) == 160);
static_assert(offsetof(STGrapheInfoDivers, nHauteurRef) == 176);
static_assert(offsetof(STGrapheInfoDivers, nPourcentageTrou) == 184);
static_assert(offsetof(STGrapheInfoDivers, bEchelleTemporelle) == 204);
static_assert(offsetof(STGrapheInfoDivers, bPhong) == 208);
static_assert(offsetof(STGrapheInfoDivers, nPaletteCouleur) == 220);
static_assert(offsetof(STGrapheInfoDivers, bTailleLegendeAuto) == 228);
static_assert(offsetof(STGrapheInfoDivers, bEtiquettesSecteurExterieures) == 248);
// Confirms that the offset in the reserved field's name is still true; the check on clReserve340
// does the same.
static_assert(offsetof(STGrapheInfoDivers, nReserve252) == 252);
static_assert(offsetof(STGrapheInfoDivers, eAlgoEntonnoir) == 264);
static_assert(offsetof(STGrapheInfoDivers, clCouleurMaillage) == 280);
static_assert(offsetof(STGrapheInfoDivers, dRotationX) == 288);
static_assert(offsetof(STGrapheInfoDivers, dRotationZ) == 304);
static_assert(offsetof(STGrapheInfoDivers, bRepereDirect) == 312);
static_assert(offsetof(STGrapheInfoDivers, clReserve340) == 340);
static_assert(offsetof(STGrapheInfoDivers, eRepereOrthonorme) == 344);
static_assert(offsetof(STGrapheInfoDivers, bZoomHorsPlage) == 348);
static_assert(offsetof(STGrapheInfoDivers, eModeProjectionNuage3D) == 356);
static_assert(offsetof(STGrapheInfoDivers, nNbNiveauEchelleTemporelle) == 364);
static_assert(offsetof(STGrapheInfoDivers, eModeAffichageEchelleTemporelle) == 376);
static_assert(offsetof(STGrapheInfoDivers, eTypeAxeSecondaire) == 384);

static_assert(sizeof(STGrapheInfo3D) == 72);
static_assert(offsetof(STGrapheInfo3D, d3DXRotation) == 8);
static_assert(offsetof(STGrapheInfo3D, b3DXAutoZoom) == 32);
static_assert(offsetof(STGrapheInfo3D, byTransparenceAncienne) == 36);
static_assert(offsetof(STGrapheInfo3D, f3DX_LightX) == 40);
static_assert(offsetof(STGrapheInfo3D, n3DXTypeAnimation) == 48);
static_assert(offsetof(STGrapheInfo3D, cl3DXCouleurPlanX) == 56);
// 64 + 4 bytes of colour + 4 of filler gives the 72 checked above.
static_assert(offsetof(STGrapheInfo3D, cl3DXCouleurPlanZ) == 64);
