// The flat exports of the bar-code module: plain functions through which a
// program generates, paints and reads bar codes without the virtual
// machine's object model, each driving one bar-code object; the module's
// answer to proxy requests other than the module object; and the module's
// own counted start and stop.
#pragma once
#include <cstdint>

struct tagRECT;

// The longest list of symbol sizes nGetTypePossibleMatrixDimensions writes
// (Data Matrix: 30 sizes), in characters with its terminating zero: the
// caller's buffer must hold this many. The export never writes more.
constexpr int BARC_NB_DIMENSIONS_MATRICE_MAX = 30;
constexpr int BARC_TAILLE_DIMENSIONS_MATRICE = 512;

// Results of nStringDeCompress.
constexpr int BARC_DECOMPRESSE_OK = 0;
constexpr int BARC_DECOMPRESSE_COUPE = 2;
constexpr int BARC_DECOMPRESSE_INVALIDE = 4;

// The error of an unknown or unavailable type (28261), also answered for a
// null object.
constexpr int BARC_ERR_TYPE_NON_DISPONIBLE = 1;

extern "C" {
int nInit(void** ppObjet, int eType, const wchar_t* pszTexte, const tagRECT* prc, unsigned nOptions, int nLignes,
          int nColonnes);
int nSetRatio(void* pObjet, double dRatio);
int nSetErrorCorrectionLevel(void* pObjet, int nNiveau);
int nSetRowHeight(void* pObjet, double dHauteur);
int nSetRowWidth(void* pObjet, int nLargeur);
int nPaint(void* pObjet, void* pDC, float fFacteur);
const wchar_t* pszGetLastErrorMessage(void* pObjet);
void Release(void* pObjet);
const wchar_t* pszLire(void** ppObjet, int eType, const int* pnPixels, int nHauteur, int nLargeur, unsigned nOptions,
                       unsigned nMode);
int nGetTypePossibleMatrixDimensions(wchar_t* pszOut, int eType);
int nGetTypeOptionsMask(int eType);
int nStringDeCompress(char* pOut, int* pnTaille, const uint8_t* pbyEntree, int nEntree);

// The module's counted start and stop. The start takes the loader's call
// form (the module's handle) but uses nothing of it.
int bExternalInitLibrary(void* hModule);
void ExternalTermLibrary();
}

// Starts counted so far (tests).
int BARC_nNbDemarrage();
