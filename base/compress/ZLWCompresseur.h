// The LZW compression method of packed blocks (method 4). Codes are 9 to 16
// bits wide, packed least significant bit first:
//   0          clear: both sides restart the dictionary, width back to 9
//   1 to 256   the single byte code - 1
//   257        end of stream
//   258...     dictionary strings, numbered in the order they are added
// The encoder finds strings through an open-addressed table of 131072 slots
// and restarts its dictionary when a string finds no free slot among eleven,
// or when a full dictionary stops paying. Every packed serialisation buffer
// goes through this coder, so its code stream is a stored format and must
// not change.
#pragma once
#include "base/compress/Compresseur.h"

// Encoder's dictionary entry: prefix code in bits 16-31, appended byte in
// bits 0-7 (the entry is also the search key of its string); the single-byte
// entries hold 0x100 | byte. The decoder keeps its own entries (where each
// string lies in the output).
using CDico = uint32_t;

constexpr uint32_t KVZLW_NB_SLOTS = 131072;
constexpr uint32_t KVZLW_NB_CODES = 65536;
constexpr uint16_t KVZLW_CODE_RAZ = 0;
constexpr uint16_t KVZLW_CODE_FIN = 257;
constexpr uint32_t KVZLW_PREMIER_CODE = 258;
// Inputs this short are always stored.
constexpr uint32_t KVZLW_TAILLE_MIN = 20;

class CZLWCompresseur : public CCompresseurBase {
public:
    CZLWCompresseur() = default;
    ~CZLWCompresseur() override;

    // Most bytes that a code stream of dwTaillePaquet bytes can decode to:
    // each code is at least 9 bits wide and its string at most one byte
    // longer than the longest before it.
    static uint32_t s_dwTailleMaxProduite(uint32_t dwTaillePaquet);

protected:
    uint32_t _dwCompression() override;
    uint32_t _dwDecompression() override;

private:
    uint32_t _dwDecompressionZLW();

    // Allocates a dictionary of dwEntrees entries (null when memory runs
    // out), resets it and the coder state.
    CDico* _pclInit(uint16_t* pwSlots, uint32_t dwEntrees, uint32_t& dwSuivant);
    void _RAZDico(uint16_t* pwSlots, CDico* pDico, uint32_t& dwSuivant);
    void _ReInit(uint16_t* pwSlots, CDico* pDico, uint32_t& dwSuivant);
    uint16_t _wRechercheDico(const uint16_t* pwSlots, const CDico* pDico, uint32_t dwCle) const;
    uint16_t _wLitRechercheConcordanceDico(const uint16_t* pwSlots, const CDico* pDico, uint16_t wCode,
                                           uint32_t& dwPosition);
    void _AjouteDicoEnc(uint16_t* pwSlots, CDico* pDico, uint32_t dwCle, uint32_t& dwSuivant);
    void _VerifieDicoPlein(uint16_t* pwSlots, CDico* pDico, uint32_t& dwSuivant);
    void _EcritureBuffer(uint16_t wCode);
    void _FinEcriture();
    void _Term(uint16_t* pwSlots, CDico* pDico);

    int m_nLargeur = 9;          // current code width, 9 to 16
    double m_dEntree = 0;        // input bytes consumed
    double m_dSortie = 0;        // bytes produced by the code writer
    double m_dMeilleur = 0;      // best saving seen with a full dictionary
    uint32_t m_dwAccumulateur = 0;
    int m_nBits = 0;             // bits held in the accumulator
    uint32_t m_dwPosition = 0;   // output write position
};
