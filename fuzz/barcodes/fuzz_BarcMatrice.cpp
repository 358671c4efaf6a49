// Fuzzes the matrix symbologies PDF417 and Data Matrix. Input: one byte
// choosing the symbology and the kind of run, one byte of error-correction
// level, one byte of rows and one of columns asked for, the options (32
// bits, little-endian), then the rest.
// - Generation (kind bit clear): the rest is the value as UTF-16LE. Every
//   step answers 0 or an error number; a generated symbol holds only valid
//   codewords, is laid out and drawn on a recording painter when the painter
//   module can be reached, and its modules, drawn upright as a picture, read
//   back into its codewords.
// - Read-back (kind bit set): the rest is a picture (height and width, 8 bits
//   each, then pixel values of one byte each, repeated to fill it), which the
//   symbology reads back; Data Matrix also reads the bytes as a module grid
//   of any of its sizes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "barcodes/datamatrix/CodeDataMatrix.h"
#include "barcodes/matrix/CodePDF417.h"
#include "base/abi/IPeintre.h"
#include "fuzz/barcodes/FuzzPeintreBarc.h"
#include "fuzz/barcodes/FuzzSymbologie.h"

using fuzzbarc::Verifie;

namespace {

bool bResultat(int n) { return n >= 0 && n <= 100; }

void Dessine(CCodeBarreBase& cl, unsigned int dwOptions) {
    const int r = cl.nCalculateDimensions(tagRECT{2, 3, 2 + 1200, 3 + 1200}, dwOptions);
    Verifie(bResultat(r));
    if (r) return;
    if (IMainPnt* pi = fuzzbarc::piMainPeintre()) {
        if (IPeintre* piP = pi->piCreePeintreHorsEcran(16, 16, 4, 0)) {
            Verifie(bResultat(cl.vnDessine(piP, 0)));
            piP->Release();
        }
    }
}

// A picture of the PDF417 symbol's rows (module 1 pixel, rows 2 pixels).
void RelitPDF417(CCodePDF417& c) {
    const int D = c.m_nNbCol - 4, w = 17 * c.m_nNbCol + 1 + 4, h = 2 * c.m_nNbRow + 4;
    std::vector<int> v(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFF);
    std::vector<int> vAttendus;
    for (int r = 0; r < c.m_nNbRow; ++r) {
        int g = 0, d = 0;
        c._RowIndicators(r, g, d);
        std::vector<uint32_t> vMotifs = {0x1FEA8, PDF417_BITS[(r % 3) * 929 + g]};
        vAttendus.push_back(g);
        for (int k = 0; k < D; ++k) {
            vMotifs.push_back(PDF417_BITS[(r % 3) * 929 + c.m_pnCodeWord[r * D + k]]);
            vAttendus.push_back(c.m_pnCodeWord[r * D + k]);
        }
        vMotifs.push_back(PDF417_BITS[(r % 3) * 929 + d]);
        vAttendus.push_back(d);
        vMotifs.push_back(0x1FD14);
        int x = 2;
        for (uint32_t m : vMotifs)
            for (int b = 16; b >= 0; --b, ++x)
                if (m & (1u << b)) v[static_cast<size_t>((2 + 2 * r) * w + x)] = v[static_cast<size_t>((3 + 2 * r) * w + x)] = 0;
        v[static_cast<size_t>((2 + 2 * r) * w + x)] = v[static_cast<size_t>((3 + 2 * r) * w + x)] = 0;
    }
    fuzzbarc::CReglagesFuzz clReglages;
    CCodePDF417 cLu(&clReglages);
    CTString s;
    Verifie(cLu.vnLire(&s, v.data(), h, w, 1) == 0);
    Verifie(cLu.m_tabCaract.nGetNbElement() == static_cast<int>(vAttendus.size()));
    for (int i = 0; i < cLu.m_tabCaract.nGetNbElement(); ++i) Verifie(cLu.m_tabCaract[i].nValeur == vAttendus[static_cast<size_t>(i)]);
}

void GenerePDF417(const std::wstring& sValeur, int nNiveau, int nLignes, int nColonnes, unsigned int dwOptions) {
    fuzzbarc::CReglagesFuzz clReglages;
    clReglages.SetNiveau(nNiveau);
    clReglages.SetMatrixDimensions(nLignes, nColonnes);
    CCodePDF417 c(&clReglages);
    c.SetOptions(dwOptions & c.vnGetOptionsMask());
    int r = c.nSetChaine(sValeur.c_str());
    Verifie(bResultat(r));
    if (r) return;
    r = c.vnGenereSequence();
    Verifie(bResultat(r));
    if (r) {
        Verifie(*clReglages.pszErreur() != 0);
        return;
    }
    Verifie(c.m_nNbRow >= 3 && c.m_nNbRow <= 90 && c.m_nNbCol >= 5 && c.m_nNbCol <= 34);
    Verifie(c.m_nNbCodeWord == c.m_nNbRow * (c.m_nNbCol - 4) && c.m_nNbCodeWord <= 928);
    for (int i = 0; i < c.m_nNbCodeWord; ++i) Verifie(c.m_pnCodeWord[i] >= 0 && c.m_pnCodeWord[i] <= 928);
    Dessine(c, dwOptions & c.vnGetOptionsMask());
    RelitPDF417(c);
}

void LitPDF417(const std::vector<int>& v, int h, int w) {
    fuzzbarc::CReglagesFuzz clReglages;
    CCodePDF417 c(&clReglages);
    CTString s;
    for (int nMode : {0, 1}) Verifie(bResultat(c.vnLire(&s, v.data(), h, w, nMode)));
}

// The Data Matrix symbol's modules as a picture (2 x 2 pixels a module, a
// margin of 3), read back into its codewords.
void RelitDataMatrix(CCodeDataMatrix& c) {
    int nLignes = 0, nColonnes = 0;
    c.m_clMatrix.GetSymbolDimensions(&nLignes, &nColonnes);
    const int w = 2 * nColonnes + 6, h = 2 * nLignes + 6;
    std::vector<int> v(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFF);
    for (int y = 0; y < 2 * nLignes; ++y)
        for (int x = 0; x < 2 * nColonnes; ++x)
            if (c.m_clMatrix.bBlack(y / 2, x / 2)) v[static_cast<size_t>((y + 3) * w + x + 3)] = 0;
    fuzzbarc::CReglagesFuzz clReglages;
    CCodeDataMatrix cLu(&clReglages);
    CTString s;
    Verifie(cLu.vnLire(&s, v.data(), h, w, 1) == 0);
    Verifie(cLu.m_tabCaract.nGetNbElement() == c.m_nNbCodeWord);
    for (int i = 0; i < c.m_nNbCodeWord; ++i) Verifie(cLu.m_tabCaract[i].nValeur == c.m_pbyCodeWord[i]);
}

void GenereDataMatrix(const std::wstring& sValeur, int nLignes, int nColonnes, unsigned int dwOptions) {
    fuzzbarc::CReglagesFuzz clReglages;
    clReglages.SetMatrixDimensions(nLignes, nColonnes);
    CCodeDataMatrix c(&clReglages);
    c.SetOptions(dwOptions & c.vnGetOptionsMask());
    int r = c.nSetChaine(sValeur.c_str());
    Verifie(bResultat(r));
    if (r) return;
    r = c.vnGenereSequence();
    Verifie(bResultat(r));
    if (r) {
        Verifie(*clReglages.pszErreur() != 0);
        return;
    }
    int d = 0, e = 0, b = 0;
    Verifie(c.m_clMatrix.nGetMatrixAttributes(c.m_nNbRow, c.m_nNbCol, d, e, b) == 0);
    Verifie(c.m_nNbCodeWord == d + e);
    Dessine(c, dwOptions & c.vnGetOptionsMask());
    RelitDataMatrix(c);
}

void LitDataMatrix(const std::vector<int>& v, int h, int w, const uint8_t* pby, size_t n, int nTaille) {
    fuzzbarc::CReglagesFuzz clReglages;
    CCodeDataMatrix c(&clReglages);
    CTString s;
    for (int nMode : {0, 1}) Verifie(bResultat(c.vnLire(&s, v.data(), h, w, nMode)));
    // The bytes as the module grid of one of the sizes.
    static const int aTailles[30][2] = {{10, 10}, {12, 12}, {14, 14}, {16, 16}, {18, 18}, {20, 20}, {22, 22}, {24, 24},
                                        {26, 26}, {32, 32}, {36, 36}, {40, 40}, {44, 44}, {48, 48}, {52, 52}, {64, 64},
                                        {72, 72}, {80, 80}, {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132},
                                        {144, 144}, {8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
    const int nL = aTailles[nTaille % 30][0], nC = aTailles[nTaille % 30][1];
    std::vector<unsigned char> vModules(static_cast<size_t>(nL * nC));
    for (size_t i = 0; n && i < vModules.size(); ++i) vModules[i] = pby[i % n] & 1;
    CTTableau<CCodeBarreBase::stCARACT> tab;
    Verifie(c.m_clMatrix.nReadMatrix(vModules.data(), nL, nC, tab) == 0);
    int d = 0, e = 0, b = 0;
    Verifie(c.m_clMatrix.nGetMatrixAttributes(nL, nC, d, e, b) == 0);
    Verifie(tab.nGetNbElement() == d + e);
    for (int i = 0; i < tab.nGetNbElement(); ++i) Verifie(tab[i].nValeur >= 0 && tab[i].nValeur <= 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 8) return 0;
    const int nChoix = pby[0];
    const int nNiveau = pby[1] == 0xFF ? 255 : static_cast<int8_t>(pby[1]);
    const int nLignes = pby[2], nColonnes = pby[3];
    const unsigned int dwOptions = pby[4] | (pby[5] << 8) | (pby[6] << 16) | (static_cast<unsigned int>(pby[7]) << 24);
    const uint8_t* p = pby + 8;
    const size_t nReste = n - 8;
    if (nChoix & 2) {
        if (nReste < 2) return 0;
        const int h = p[0] + 1, w = p[1] + 1;
        std::vector<int> v(static_cast<size_t>(h) * static_cast<size_t>(w), 0xFFFFFF);
        for (size_t i = 0; nReste > 2 && i < v.size(); ++i) v[i] = p[2 + i % (nReste - 2)] & 1 ? 0 : 0xFFFFFF;
        if (nChoix & 1) LitDataMatrix(v, h, w, p, nReste, nLignes);
        else LitPDF417(v, h, w);
        return 0;
    }
    std::wstring sValeur;
    for (size_t i = 0; i + 1 < nReste && sValeur.size() < 1200; i += 2) {
        const wchar_t c = static_cast<wchar_t>(p[i] | (p[i + 1] << 8));
        if (c == 0) break;
        sValeur += c;
    }
    if (nChoix & 1) GenereDataMatrix(sValeur, nLignes, nColonnes, dwOptions);
    else GenerePDF417(sValeur, nNiveau, nLignes, nColonnes, dwOptions);
    return 0;
}
