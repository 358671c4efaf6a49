#include "barcodes/exports/DecompresseBARC.h"

#include "base/resources/DataCompressor.h"

int BARC_nStringDeCompress(char* pOut, int* pnTaille, const uint8_t* pbyEntree, int nEntree) {
    if (!pnTaille || !pOut || *pnTaille <= 0 || nEntree < 0 || (nEntree > 0 && !pbyEntree)) return 4;
    // A fresh unpacker for each text: it holds the state of one text.
    CDataCompressor clDecompresseur;
    switch (clDecompresseur.nDeCompress(pOut, pnTaille, pbyEntree, nEntree)) {
    case CDataCompressor::RES_OK:
        return 0;
    case CDataCompressor::RES_TROP_PETIT:
        return 2;
    default:
        // A zero group byte, a symbol above 39, an escape past the end.
        return 4;
    }
}
