/*
 * Looks up Data Matrix sizes in two fixed tables and turns codewords into a module grid, or a
 * module grid back into codewords. Both directions start in _nGeneratePlacementMatrix, which sets
 * the region sizes used by the later coordinate arithmetic and fills m_pnPlacement with codes of
 * the form 10 * codeword + bit. nGenerateMatrix then overwrites those codes with 0 or 1, whereas
 * nReadMatrix leaves them in place, so bBlack shows data modules only after nGenerateMatrix. The
 * size lookups use the tables without touching that state. A size that does not fit gives a
 * nonzero code with a message on m_pclCodeBarre, except in the two static lookups, which answer
 * -1.
 */
#include "barcodes/datamatrix/Matrix.h"

#include <new>

#include "barcodes/symbologie/ReglagesCodeBarre.h"
#include "base/strings/Tstring.h"

namespace {

// The square sizes: symbol size, data region size, number of data regions,
// mapping matrix size, data codewords, error-correction codewords, blocks.
constexpr int32_t tabECC200SymbolAttributes[24][7] = {
    {10, 8, 1, 8, 3, 5, 1},          {12, 10, 1, 10, 5, 7, 1},        {14, 12, 1, 12, 8, 10, 1},
    {16, 14, 1, 14, 12, 12, 1},      {18, 16, 1, 16, 18, 14, 1},      {20, 18, 1, 18, 22, 18, 1},
    {22, 20, 1, 20, 30, 20, 1},      {24, 22, 1, 22, 36, 24, 1},      {26, 24, 1, 24, 44, 28, 1},
    {32, 14, 4, 28, 62, 36, 1},      {36, 16, 4, 32, 86, 42, 1},      {40, 18, 4, 36, 114, 48, 1},
    {44, 20, 4, 40, 144, 56, 1},     {48, 22, 4, 44, 174, 68, 1},     {52, 24, 4, 48, 204, 84, 2},
    {64, 14, 16, 56, 280, 112, 2},   {72, 16, 16, 64, 368, 144, 4},   {80, 18, 16, 72, 456, 192, 4},
    {88, 20, 16, 80, 576, 224, 4},   {96, 22, 16, 88, 696, 272, 4},   {104, 24, 16, 96, 816, 336, 6},
    {120, 18, 36, 108, 1050, 408, 6}, {132, 20, 36, 120, 1304, 496, 8}, {144, 22, 36, 132, 1558, 620, 10},
};

// The rectangular sizes: symbol rows and columns, data region rows and
// columns, regions side by side, data and error-correction codewords.
constexpr int32_t tabECC200RectSymbolAttributes[6][7] = {
    {8, 18, 6, 16, 1, 5, 7},     {8, 32, 6, 14, 2, 10, 11},   {12, 26, 10, 24, 1, 16, 14},
    {12, 36, 10, 16, 2, 22, 18}, {16, 36, 14, 16, 2, 32, 24}, {16, 48, 14, 22, 2, 49, 28},
};

// The format must take two integers; a square passes its side twice so that both tables share it.
void s_ListeTailles(CTString* ps, const wchar_t* pszFormat) {
    for (const auto& t : tabECC200SymbolAttributes) ps->AddPrintf(pszFormat, t[0], t[0]);
    for (const auto& t : tabECC200RectSymbolAttributes) ps->AddPrintf(pszFormat, t[0], t[1]);
}

}  // namespace

// The first fit is the smallest because the table rises in capacity: 4 gives 5 (the 12 x 12
// symbol), 0 gives 3, and 1559 gives -1.
int CMatrix::s_nCapaciteCarree(int nDonnees) {
    for (const auto& t : tabECC200SymbolAttributes)
        if (t[4] >= nDonnees) return t[4];
    return -1;
}

// Equal sides select the square table and anything else the rectangular one, where rows come
// first: 8 by 18 gives 5, but 18 by 8 gives -1.
int CMatrix::s_nCapacite(int nLignes, int nColonnes) {
    if (nLignes == nColonnes) {
        for (const auto& t : tabECC200SymbolAttributes)
            if (t[0] == nLignes) return t[4];
    } else {
        for (const auto& t : tabECC200RectSymbolAttributes)
            if (t[0] == nLignes && t[1] == nColonnes) return t[5];
    }
    return -1;
}

// Takes the first size that holds the data and reports how many pads fill it: 4 codewords go to 12
// x 12, which holds 5, so one pad. Zero or a negative count gives 10 x 10 with 3 pads. On failure
// the outputs are left untouched.
int CMatrix::nGetSquareMatrixDimensionsForDataWords(int nDonnees, int* pnLignes, int* pnColonnes, int* pnEcc,
                                                    int* pnPad, int* pnBlocs) {
    for (const auto& t : tabECC200SymbolAttributes) {
        if (t[4] < nDonnees) continue;
        *pnLignes = *pnColonnes = t[0];
        *pnEcc = t[5];
        *pnPad = t[4] - (nDonnees > 0 ? nDonnees : 0);
        *pnBlocs = t[6];
        return 0;
    }
    m_pclCodeBarre->pszSetLastErrorMessage(25032, NB_MAX_DATA);
    return 7;
}

// Here nTotal counts data and correction together and has to match a square size exactly: 8 is 3 +
// 5 and gives 10 x 10, while 9 matches nothing and ends in error 23.
int CMatrix::nGetSquareMatrixDimensions(int nTotal, int* pnLignes, int* pnColonnes) {
    if (nTotal > NB_MAX_TOTAL) {
        m_pclCodeBarre->pszSetLastErrorMessage(28268, NB_MAX_DATA, nTotal);
        return 7;
    }
    for (const auto& t : tabECC200SymbolAttributes)
        if (t[4] + t[5] == nTotal) {
            *pnLignes = *pnColonnes = t[0];
            return 0;
        }
    return nErreurAucuneMatriceNeCorrespond(nTotal);
}

// The outputs are written only when the size is known. The rectangular table has no block column
// because its sizes use a single block.
int CMatrix::nGetMatrixAttributes(int nLignes, int nColonnes, int& nDonnees, int& nEcc, int& nBlocs) {
    if (nLignes == nColonnes) {
        for (const auto& t : tabECC200SymbolAttributes)
            if (t[0] == nLignes) {
                nDonnees = t[4], nEcc = t[5], nBlocs = t[6];
                return 0;
            }
    } else {
        for (const auto& t : tabECC200RectSymbolAttributes)
            if (t[0] == nLignes && t[1] == nColonnes) {
                nDonnees = t[5], nEcc = t[6], nBlocs = 1;
                return 0;
            }
    }
    return nErreurAucuneMatriceNeCorrespond(nLignes, nColonnes);
}

// Appends to the caller's text. The line break goes before each size but the first, so the 30
// sizes are separated by 29 breaks and none trails.
int CMatrix::nGetPossibleMatrixDimensions(CTString* psListe) {
    bool bPremier = true;
    for (const auto& t : tabECC200SymbolAttributes) {
        psListe->AddPrintf(bPremier ? L"%d*%d" : L"\r\n%d*%d", t[0], t[0]);
        bPremier = false;
    }
    for (const auto& t : tabECC200RectSymbolAttributes) psListe->AddPrintf(L"\r\n%d*%d", t[0], t[1]);
    return 0;
}

int CMatrix::nErreurAucuneMatriceNeCorrespond(int nTotal) {
    CTString sListe;
    for (const auto& t : tabECC200SymbolAttributes) sListe.AddPrintf(L"%d,", t[4] + t[5]);
    m_pclCodeBarre->pszSetLastErrorMessage(28995, nTotal, sListe.pszGet());
    return 23;
}

int CMatrix::nErreurAucuneMatriceNeCorrespond(int nLignes, int nColonnes) {
    CTString sListe;
    s_ListeTailles(&sListe, L"<%d,%d>,");
    m_pclCodeBarre->pszSetLastErrorMessage(28998, nLignes, nColonnes, sListe.pszGet());
    return 24;
}

int CMatrix::nErreurDataLenMismatchMatrix(int nMots, int nLignes, int nColonnes) {
    int d = 0, e = 0, b = 0;
    // An unknown size returns 24 with its own message, and 25 is then never reached. The count is
    // compared in the message with data plus correction, unlike the next method, which quotes the
    // data capacity alone.
    if (const int n = nGetMatrixAttributes(nLignes, nColonnes, d, e, b)) return n;
    m_pclCodeBarre->pszSetLastErrorMessage(25001, nMots, d + e, nLignes, nColonnes);
    return 25;
}

int CMatrix::nErreurDataLenExceedMatrix(int nMots, int nLignes, int nColonnes) {
    int d = 0, e = 0, b = 0;
    if (const int n = nGetMatrixAttributes(nLignes, nColonnes, d, e, b)) return n;
    m_pclCodeBarre->pszSetLastErrorMessage(25002, nMots, d, nLignes, nColonnes);
    return 26;
}

// ---- Placement ----

int CMatrix::_nGeneratePlacementMatrix(int nLignes, int nColonnes) {
    bool bTrouve = false;
    if (nLignes == nColonnes) {
        for (const auto& t : tabECC200SymbolAttributes)
            if (t[0] == nLignes) {
                m_nSymbolRows = m_nSymbolCols = t[0];
                m_nRegionRows = m_nRegionCols = t[1];
                m_nMappingRows = m_nMappingCols = t[3];
                m_nDataWords = t[4], m_nEccWords = t[5];
                bTrouve = true;
                break;
            }
    } else {
        for (const auto& t : tabECC200RectSymbolAttributes)
            if (t[0] == nLignes && t[1] == nColonnes) {
                m_nSymbolRows = t[0], m_nSymbolCols = t[1];
                m_nRegionRows = t[2], m_nRegionCols = t[3];
                // The mapping matrix is the data regions joined without their frames: 8 x 32 has
                // two regions of 6 x 14, so 6 rows by 28 columns, and the symbol width is 2 * (14
                // + 2) = 32.
                m_nMappingRows = t[2], m_nMappingCols = t[3] * t[4];
                m_nDataWords = t[5], m_nEccWords = t[6];
                bTrouve = true;
                break;
            }
    }
    // No member has been changed at this point, so a refused size leaves the previous matrix as it
    // was.
    if (!bTrouve) return nErreurAucuneMatriceNeCorrespond(nLignes, nColonnes);
    delete[] m_pnPlacement;
    m_pnPlacement = new (std::nothrow) int32_t[static_cast<size_t>(m_nMappingRows) * static_cast<size_t>(m_nMappingCols)];
    if (!m_pnPlacement) {
        // The old array is already freed, so the sizes drop to zero with it; bBlack then answers
        // false everywhere.
        m_nMappingRows = m_nMappingCols = m_nSymbolRows = m_nSymbolCols = 0;
        return m_pclCodeBarre->nMemoireInsuffisante();
    }
    _ecc200();
    return 0;
}

// Writes the code of bit b (1 is the most significant) of codeword ch, counted from 1. A cell
// above or left of the matrix re-enters on the opposite side with a shift. With H = 10, row -1
// becomes 9 and the column moves by 4 - 14 % 8 = -2; with H = 8 the shift is 0. The column test
// sees the column already shifted by the row wrap.
void CMatrix::_Module(int r, int c, int ch, int b) {
    const int H = m_nMappingRows, W = m_nMappingCols;
    if (r < 0) {
        r += H;
        c += 4 - ((H + 4) % 8);
    }
    if (c < 0) {
        c += W;
        r += 4 - ((W + 4) % 8);
    }
    // The wraps of the standard's sizes stay in the matrix.
    if (r < 0 || r >= H || c < 0 || c >= W) return;
    m_pnPlacement[r * W + c] = 10 * ch + b;
}

// Lays one codeword in rows of 2, 3 and 3 cells whose lower right cell, bit 8, is (r, c). In an 8
// x 8 mapping, codeword 1 at (4, 0) writes 18 there, and its bit 7 wraps from column -1 to (4, 7)
// as 17.
void CMatrix::_utah(int r, int c, int ch) {
    _Module(r - 2, c - 2, ch, 1);
    _Module(r - 2, c - 1, ch, 2);
    _Module(r - 1, c - 2, ch, 3);
    _Module(r - 1, c - 1, ch, 4);
    _Module(r - 1, c, ch, 5);
    _Module(r, c - 2, ch, 6);
    _Module(r, c - 1, ch, 7);
    _Module(r, c, ch, 8);
}

// Splits a codeword into three cells at the lower left and five at the upper right. A 12-row
// mapping needs it, since its second round of the sweep begins at row 12, column 0.
void CMatrix::_corner1(int ch) {
    const int H = m_nMappingRows, W = m_nMappingCols;
    _Module(H - 1, 0, ch, 1);
    _Module(H - 1, 1, ch, 2);
    _Module(H - 1, 2, ch, 3);
    _Module(0, W - 2, ch, 4);
    _Module(0, W - 1, ch, 5);
    _Module(1, W - 1, ch, 6);
    _Module(2, W - 1, ch, 7);
    _Module(3, W - 1, ch, 8);
}

// Used when the sweep reaches (H - 2, 0) and the width is no multiple of 4, as in the 14 x 14
// mapping.
void CMatrix::_corner2(int ch) {
    const int H = m_nMappingRows, W = m_nMappingCols;
    _Module(H - 3, 0, ch, 1);
    _Module(H - 2, 0, ch, 2);
    _Module(H - 1, 0, ch, 3);
    _Module(0, W - 4, ch, 4);
    _Module(0, W - 3, ch, 5);
    _Module(0, W - 2, ch, 6);
    _Module(0, W - 1, ch, 7);
    _Module(1, W - 1, ch, 8);
}

// Same lower left cells as _corner2 but a different upper right part, for widths that leave 4
// modulo 8, such as the 6 x 28 mapping of the 8 x 32 symbol.
void CMatrix::_corner3(int ch) {
    const int H = m_nMappingRows, W = m_nMappingCols;
    _Module(H - 3, 0, ch, 1);
    _Module(H - 2, 0, ch, 2);
    _Module(H - 1, 0, ch, 3);
    _Module(0, W - 2, ch, 4);
    _Module(0, W - 1, ch, 5);
    _Module(1, W - 1, ch, 6);
    _Module(2, W - 1, ch, 7);
    _Module(3, W - 1, ch, 8);
}

// Needed when the width is a multiple of 8 and a round begins at (H + 4, 2), as in the 6 x 16
// mapping of the 8 x 18 symbol, where this happens at (10, 2).
void CMatrix::_corner4(int ch) {
    const int H = m_nMappingRows, W = m_nMappingCols;
    _Module(H - 1, 0, ch, 1);
    _Module(H - 1, W - 1, ch, 2);
    _Module(0, W - 3, ch, 3);
    _Module(0, W - 2, ch, 4);
    _Module(0, W - 1, ch, 5);
    _Module(1, W - 3, ch, 6);
    _Module(1, W - 2, ch, 7);
    _Module(1, W - 1, ch, 8);
}

// Walks the matrix in diagonals, up to the right and then down to the left, numbering codewords as
// it places them. For 8 x 8 the anchors are (4,0), (2,2), (0,4), then (1,7), (3,5), (5,3), (7,1),
// and finally (6,6): 8 codewords for 64 cells. The zero fill must come first because zero marks a
// free cell.
void CMatrix::_ecc200() {
    const int H = m_nMappingRows, W = m_nMappingCols;
    for (int i = 0; i < H * W; ++i) m_pnPlacement[i] = 0;
    int r = 4, c = 0, ch = 1;
    do {
        // The corners are tested before the sweep so that they take their number in sequence;
        // moving them would renumber the codewords that follow.
        if (r == H && c == 0) _corner1(ch++);
        if (r == H - 2 && c == 0 && W % 4) _corner2(ch++);
        if (r == H - 2 && c == 0 && W % 8 == 4) _corner3(ch++);
        if (r == H + 4 && c == 2 && W % 8 == 0) _corner4(ch++);
        do {
            // The bounds come before the array access because a round can start below the last
            // row. The free-cell test skips anchors a corner has just covered, such as (H - 2, 0)
            // after _corner2.
            if (r < H && c >= 0 && r >= 0 && c < W && !m_pnPlacement[r * W + c]) _utah(r, c, ch++);
            r -= 2;
            c += 2;
        } while (r >= 0 && c < W);
        r += 1;
        c += 3;
        do {
            if (r >= 0 && c < W && r < H && c >= 0 && !m_pnPlacement[r * W + c]) _utah(r, c, ch++);
            r += 2;
            c -= 2;
        } while (r < H && c >= 0);
        r += 3;
        c += 1;
    } while (r < H || c < W);
    // Some sizes leave a 2 x 2 square over: the 10 x 10 mapping has 100 cells and 12 codewords use
    // 96. Its two diagonal cells become dark and the other two keep 0.
    if (!m_pnPlacement[H * W - 1]) m_pnPlacement[H * W - 1] = m_pnPlacement[(H - 1) * W - 2] = 1;
}

int CMatrix::nGenerateMatrix(int nLignes, int nColonnes, const unsigned char* pbyMots, int nMots) {
    if (const int n = _nGeneratePlacementMatrix(nLignes, nColonnes)) return n;
    const int nCellules = m_nMappingRows * m_nMappingCols;
    for (int i = 0; i < nCellules; ++i) {
        const int v = m_pnPlacement[i];
        // 0 and 1 are fixed cells, since codeword codes start at 11. A code of 23 is bit 3 of the
        // second codeword: index 1, shift 5.
        if (v <= 1) continue;
        const int nMot = v / 10 - 1, b = v % 10;
        // Codewords the caller did not give are light.
        m_pnPlacement[i] = (nMot < nMots && (pbyMots[nMot] >> (8 - b)) & 1) ? 1 : 0;
    }
    return 0;
}

// Expects nLignes * nColonnes modules row by row, nonzero for dark, and returns data and
// correction codewords in placement order, with no error correction applied.
int CMatrix::nReadMatrix(const unsigned char* pbyModules, int nLignes, int nColonnes,
                         CTTableau<CCodeBarreBase::stCARACT>& tabMots) {
    if (const int n = _nGeneratePlacementMatrix(nLignes, nColonnes)) return n;
    const int P = m_nRegionRows + 2, Q = m_nRegionCols + 2;
    tabMots.SupprimeDernier(tabMots.nGetNbElement());
    const CCodeBarreBase::stCARACT stZero = {CCodeBarreBase::CARACT_CARACTERE, 0};
    // Each codeword starts at zero because the dark modules are OR-ed into it one bit at a time.
    for (int i = 0; i < m_nDataWords + m_nEccWords; ++i)
        if (tabMots.Ajoute(&stZero) < 0) return m_pclCodeBarre->nMemoireInsuffisante();
    for (int y = 0; y < m_nSymbolRows; ++y) {
        if (y % P == 0 || y % P == P - 1) continue;
        // Drops the two frame rows of each region already passed and the leading one of the
        // current region: in 32 x 32, row 17 gives 17 - 2 - 1 = 14, the first row of the second
        // region.
        const int r = y - 2 * (y / P) - 1;
        for (int x = 0; x < m_nSymbolCols; ++x) {
            if (x % Q == 0 || x % Q == Q - 1) continue;
            const int c = x - 2 * (x / Q) - 1;
            const int v = m_pnPlacement[r * m_nMappingCols + c];
            if (v <= 1 || !pbyModules[y * nColonnes + x]) continue;
            const int nMot = v / 10 - 1;
            if (nMot < tabMots.nGetNbElement()) tabMots[nMot].nValeur |= 1 << (8 - v % 10);
        }
    }
    return 0;
}

// Answers from the geometry alone, true for a position on the border of its data region, whatever
// its colour.
bool CMatrix::_bAlignementBarre(int nLigne, int nColonne) const {
    const int P = m_nRegionRows + 2, Q = m_nRegionCols + 2;
    const int r = nLigne % P, c = nColonne % Q;
    return r == 0 || r == P - 1 || c == 0 || c == Q - 1;
}

bool CMatrix::bBlack(int nLigne, int nColonne) const {
    if (!m_pnPlacement || nLigne < 0 || nColonne < 0 || nLigne >= m_nSymbolRows || nColonne >= m_nSymbolCols) return false;
    const int P = m_nRegionRows + 2, Q = m_nRegionCols + 2;
    const int r = nLigne % P, c = nColonne % Q;
    // The order settles the corners: the solid left column and bottom row win over the alternating
    // edges. The upper right corner is tested as part of the top row, where its odd column makes
    // it light.
    if (c == 0) return true;
    if (r == P - 1) return true;
    if (r == 0) return c % 2 == 0;
    if (c == Q - 1) return r % 2 == 1;
    return m_pnPlacement[(nLigne - 2 * (nLigne / P) - 1) * m_nMappingCols + (nColonne - 2 * (nColonne / Q) - 1)] == 1;
}
