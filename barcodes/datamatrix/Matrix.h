// The Data Matrix ECC 200 symbol geometry: the 24 square and 6 rectangular
// sizes with their data regions and codeword counts, the choice of a size
// for a number of codewords (with the size errors and their messages), the
// placement of the codewords' bits in the mapping matrix (the standard's
// "utah" shapes and corner patterns), the dark modules of the finished
// symbol with its region frames, and the reverse reading of a module grid
// into codewords.
#pragma once
#include <cstdint>

#include "barcodes/symbologie/CodeBarreBase.h"
#include "base/containers/Tableau.h"

class CReglagesCodeBarre;
class CTString;

class CMatrix {
public:
    explicit CMatrix(CReglagesCodeBarre* pclCodeBarre) : m_pclCodeBarre(pclCodeBarre) {}
    ~CMatrix() { delete[] m_pnPlacement; }
    CMatrix(const CMatrix&) = delete;
    CMatrix& operator=(const CMatrix&) = delete;

    static constexpr int NB_MAX_DATA = 1558;
    static constexpr int NB_MAX_TOTAL = 2178;

    int nGetSquareMatrixDimensionsForDataWords(int nDonnees, int* pnLignes, int* pnColonnes, int* pnEcc, int* pnPad,
                                               int* pnBlocs);
    int nGetSquareMatrixDimensions(int nTotal, int* pnLignes, int* pnColonnes);
    // The data capacity of the smallest square symbol holding nDonnees data
    // codewords, -1 when none does; no message.
    static int s_nCapaciteCarree(int nDonnees);
    // The data capacity of a size, -1 for an unknown size; no message.
    static int s_nCapacite(int nLignes, int nColonnes);
    int nGetMatrixAttributes(int nLignes, int nColonnes, int& nDonnees, int& nEcc, int& nBlocs);
    int nGetPossibleMatrixDimensions(CTString* psListe);
    int nErreurAucuneMatriceNeCorrespond(int nTotal);
    int nErreurAucuneMatriceNeCorrespond(int nLignes, int nColonnes);
    int nErreurDataLenMismatchMatrix(int nMots, int nLignes, int nColonnes);
    int nErreurDataLenExceedMatrix(int nMots, int nLignes, int nColonnes);
    int nGenerateMatrix(int nLignes, int nColonnes, const unsigned char* pbyMots, int nMots);
    int nReadMatrix(const unsigned char* pbyModules, int nLignes, int nColonnes,
                    CTTableau<CCodeBarreBase::stCARACT>& tabMots);
    void GetSymbolDimensions(int* pnLignes, int* pnColonnes) const {
        *pnLignes = m_nSymbolRows;
        *pnColonnes = m_nSymbolCols;
    }
    bool bBlack(int nLigne, int nColonne) const;
    bool _bAlignementBarre(int nLigne, int nColonne) const;

    // Placement.
    int _nGeneratePlacementMatrix(int nLignes, int nColonnes);
    void _ecc200();
    void _utah(int nLigne, int nColonne, int c);
    void _corner1(int c);
    void _corner2(int c);
    void _corner3(int c);
    void _corner4(int c);
    void _Module(int nLigne, int nColonne, int c, int b);
    int nGetPlacement(int nLigne, int nColonne) const { return m_pnPlacement[nLigne * m_nMappingCols + nColonne]; }

    int32_t m_nMappingRows = 0;
    int32_t m_nMappingCols = 0;
    int32_t m_nRegionRows = 0;
    int32_t m_nRegionCols = 0;
    int32_t m_nSymbolRows = 0;
    int32_t m_nSymbolCols = 0;
    int32_t* m_pnPlacement = nullptr;
    int32_t m_nDataWords = 0;
    int32_t m_nEccWords = 0;
    CReglagesCodeBarre* m_pclCodeBarre;
};
