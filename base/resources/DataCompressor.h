// Packed message texts. Every module carries its messages packed three
// symbols to two bytes: each symbol picks a character from one of four small
// tables of byte values, or changes table, or escapes to raw bytes. The
// modules only unpack (`nDeCompress`, and for a resource record
// `s_nDeCompress` / `s_pszDeCompress`, which give wide text); `s_nCompress`
// is the packer that the build tool kvrespack runs over each module's texts.
//
// Packed form: two-byte groups (a, b), both non-zero, holding
// v = (a - 1) * 255 + (b - 1) and the symbols v / 1600, v % 1600 / 40, v % 40;
// an odd length ends with one byte t holding the symbol t - 1. Symbols 0-3
// shift once to table 0-3, 4-7 lock table 0-3 (and drop a pending shift),
// 8-39 are the character (symbol - 8) of the current table. When the next
// character would come from table 3 (a shift to 3 pending while another table
// is locked, or table 3 locked and no shift pending), 38 takes the one raw
// byte after the group and 39 a count byte n and n raw bytes; the group's
// remaining symbols are ignored and a pending shift stays pending. Each text
// starts with table 0 locked.
//
// The four tables (the same in every module; ascending, looked up by binary
// search), chosen for French, English and Spanish UTF-8 text:
//   0  space ' , . a-z, 0xA9 (second byte of é) and 0xC3 (lead byte of the
//      accented Latin letters): the bulk of running text, one symbol each.
//   1  line feed " ( ) - : and A-Z: capitals and sentence punctuation.
//   2  tab ! # $ % & * + / 0-9 ; < = > ? @ [ \ ] _ { | }: digits, message
//      inserts (%1) and the remaining ASCII signs.
//   3  the second bytes of À Á Ç È É Ê Ñ Ó/œ, of ’ (E2 80 99) and of
//      à á â ç è ê ë í î ï ñ ó ô ù ú û ü (also ¡ § « » ¿ and the no-break
//      space after C2), then the lead bytes C2 C5 E2; its last two entries
//      (FE FF) are never used because symbols 38 and 39 escape there.
// Bytes in no table (controls, ^ ` ~, the rest of UTF-8) go through escapes.
#pragma once
#include <cstdint>

struct STRessourceModule;

class CDataCompressor {
public:
    // Character tables.
    enum eCHARSET : int { CHARSET_0 = 0, CHARSET_1 = 1, CHARSET_2 = 2, CHARSET_3 = 3 };
    // A pending one-shot shift: a table, or none.
    enum eCHARSETSHIFT : int {
        CHARSETSHIFT_0 = 0,
        CHARSETSHIFT_1 = 1,
        CHARSETSHIFT_2 = 2,
        CHARSETSHIFT_3 = 3,
        CHARSETSHIFT_AUCUN = 8,
    };

    // Result codes.
    static constexpr int RES_OK = 0;
    static constexpr int RES_TROP_PETIT = 2;     // output cut (still terminated)
    static constexpr int RES_INVALIDE = 4;       // zero group byte, symbol above 39, unknown encoding
    static constexpr int RES_ECHAPPEMENT = 5;    // an escape runs past the end of the input
    static constexpr int RES_MEMOIRE = 100;      // a work buffer could not be allocated

    static constexpr int NB_CHARSET = 4;
    static constexpr int TAILLE_CHARSET = 32;
    // Entries of table 3 that the packer may use (38 and 39 escape there).
    static constexpr int TAILLE_CHARSET_3 = 30;
    static const uint8_t ms_abyCharset[NB_CHARSET][TAILLE_CHARSET];

    CDataCompressor() = default;

    // Unpacks nEntree bytes of pbyEntree into pOut, which holds *pnCapacite
    // bytes. Bytes are stored while fewer than capacity - 1 are out, then a
    // terminating 0; nothing is written with a null pOut or a capacity of 0 or
    // less. Returns RES_OK, RES_TROP_PETIT (text cut), RES_INVALIDE or
    // RES_ECHAPPEMENT; on RES_OK and RES_TROP_PETIT *pnCapacite receives the
    // full unpacked length. On the failures the output holds what was
    // unpacked so far, terminated, and *pnCapacite is left unchanged.
    int nDeCompress(char* pOut, int* pnCapacite, const uint8_t* pbyEntree, int nEntree);

    // Unpacks a resource text into wide characters: pszOut holds *pnCapacite
    // characters. RES_OK with the text and its terminator, RES_TROP_PETIT with
    // the first capacity - 1 characters and a terminator; *pnCapacite receives
    // the text's length in characters, or -1 on any other result
    // (RES_INVALIDE for an unknown encoding or a corrupt text, RES_ECHAPPEMENT,
    // RES_MEMOIRE).
    static int s_nDeCompress(wchar_t* pszOut, int* pnCapacite, const STRessourceModule* pstRes);

    // The resource text as a new wide string (malloc: the caller frees it), or
    // null when it cannot be unpacked or allocated.
    static wchar_t* s_pszDeCompress(const STRessourceModule* pstRes);

    // Packs nEntree bytes into the shortest form the symbol rules allow
    // (choices of shifts, locks and escapes weighed over the whole text).
    // Returns the packed length; the bytes are written only when it is at most
    // nCapacite (pOut may be null to measure). -1 for a negative length or a
    // null input with a positive length. May throw std::bad_alloc.
    static int s_nCompress(const void* pEntree, int nEntree, uint8_t* pOut, int nCapacite);

    // Packing helpers. The symbol of a byte in a table (entry index + 8), -1
    // when the table lacks it (table 3: only its first 30 entries).
    static int _nGetValue(uint8_t by, int nCharset);
    // The table of a shift (0-3) or lock (4-7) symbol; -1 for any other.
    static int _nGetCharset(int nSymbole);
    // The lock symbol of a table (4 + table), 8 for no table.
    static int _nGetCharsetSwitch(int nCharset);

    // Applies one symbol (shift, lock or character) with the pending shift.
    void _AddASCIIDigit(int nSymbole, eCHARSETSHIFT& eShift);
    // Appends one byte to the output.
    void _AddASCIIDigit(uint8_t by);

private:
    // Whether the next character would come from table 3 locked or shifted
    // from another table, where symbols 38 and 39 escape.
    bool _bContexteEchappement(eCHARSETSHIFT eShift) const;

    const uint8_t* m_pbyEntree = nullptr;
    int m_nEntree = 0;
    char* m_pOut = nullptr;
    int m_nCapacite = 0;
    long long m_llLongueur = 0;  // every byte appended, stored or not
    eCHARSET m_eCharset = CHARSET_0;
};
