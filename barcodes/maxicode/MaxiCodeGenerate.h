// The MaxiCode generator: a byte text (optional "<MODEn>" prefix, escapes)
// into the 144 codewords of a symbol (structured carrier message or mode and
// first characters, code sets A to E with shifts, latches and numeric
// compression, Reed-Solomon over GF(64)), the 33 x 30 module grid with its
// orientation marks, and the 17 x 30 table of module pairs that the
// symbology draws as hexagons.
#pragma once
#include <cstdint>

// Each error-correction step builds its own: GF(64) with x^6 + x + 1.
class CMaxicode_Reedsolomon {
public:
    CMaxicode_Reedsolomon();
    CMaxicode_Reedsolomon(const CMaxicode_Reedsolomon&) = delete;
    CMaxicode_Reedsolomon& operator=(const CMaxicode_Reedsolomon&) = delete;
    ~CMaxicode_Reedsolomon();
    // The generator (x - a^first)(x - a^(first+1)) ... of degree count.
    void rs_init_code(int count, int first);
    // The count error-correction symbols; result[count - 1] is sent first.
    void rs_encode(int length, const unsigned char* data, unsigned char* result) const;
    void rs_encode_long(int length, const int* data, int* result) const;
    int nMultiply(int a, int b) const;
    const int* pnGetGenerator() const { return m_pnGenerateur; }

private:
    int32_t m_nPolynome;
    int32_t m_nTailleSymbole;
    int32_t m_nModuloLog;
    int32_t m_nSymboles = 0;
    int* m_pnLog;
    int* m_pnAlog;
    int* m_pnGenerateur = nullptr;
};

class CMaxiCodeGenerate {
public:
    CMaxiCodeGenerate() { ResetMaxiCode(); }
    int Maxi_GenereMaxicode(const unsigned char* text, int length);
    int _nMaxiCodeGenereCode(int mode, unsigned char* out, int length, const unsigned char* text);
    int MaxicodeCreate(int mode, const unsigned char* data, int length);
    int maxi_text_process(int mode, const unsigned char* data, int length);
    void Maxi_TraitInfoSorting_Mode2(char* postcode, int country, int service);
    void Maxi_TraitInfoSorting_Mode3(char* postcode, int country, int service);
    void maxi_do_primary_check();
    void maxi_do_secondary_chk_even(int ecCount);
    void maxi_do_secondary_chk_odd(int ecCount);
    void Maxi_CodeBinaire();
    void AddOrientationCodeWord();
    void Maxi_CodeDraw();
    int nGetType_MatrixDraw(int row, int column) const;
    void ResetMaxiCode();
    // Moves the entries from position to 142 one place up; false (nothing
    // moved) when the last place holds a character, which would be lost.
    bool Maxi_moveBackString(int* sets, int* values, int position);
    static int Maxi_detecteCorrespondanceMode(int mode, int length);
    static int Maxi_verifierFormatPrimaryMessage(const unsigned char* message);

    int nGetCodeword(int i) const { return m_nCodewords[i]; }
    int nGetModule(int row, int column) const { return m_nGrille[row][column]; }

private:
    int32_t m_nCodewords[144];
    int32_t m_nGrille[33][30];
    int32_t m_nPaires[17][30];
    // Characters of the text being compacted beyond the 144 places (unset: -1).
    int32_t m_nLongueurTexte = 0;
};

// Code set (1 to 5 for A to E, 0 for the characters of several sets) and
// value of each byte; the data bit number of each module position.
extern const int MAXI_CodeSet[256];
extern const int MAXI_codeAscii[256];
extern const int MAXI_grid[33][30];

// Errors of the generator (the module's error numbers).
enum : int {
    MAXIERR_ECHAPPEMENT = 53,
    MAXIERR_ECHAPPEMENT_OUVERT = 54,
    MAXIERR_CHEVRON = 55,
    MAXIERR_TROP_COURT = 56,
    MAXIERR_MODE = 57,
    MAXIERR_TROP_LONG = 58,
    MAXIERR_TROP_LONG_MODE = 59,
    MAXIERR_PRIMAIRE = 60,
    MAXIERR_ENTETE = 61,
};
