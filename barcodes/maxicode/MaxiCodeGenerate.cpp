/*
 * Builds a MaxiCode symbol from bytes, each stage feeding the next. Maxi_GenereMaxicode clears the
 * state and reads the mode, _nMaxiCodeGenereCode expands the escapes, and MaxicodeCreate fills
 * m_nCodewords, data first and then the Reed-Solomon symbols computed from it. After that the bits
 * are spread over m_nGrille, the orientation modules are set and the rows are folded two by two
 * into m_nPaires, which nGetType_MatrixDraw serves. The stages share these member arrays, so their
 * order matters. An error returns before the grid is written and leaves a cleared pair table.
 */
#include "barcodes/maxicode/MaxiCodeGenerate.h"

#include <cstring>
#include <vector>

namespace {

// SET_MULTI is a temporary mark: maxi_text_process replaces it with a real set before it chooses
// shifts.
constexpr int SET_MULTI = 0, SET_A = 1, SET_B = 2, SET_C = 3, SET_D = 4, SET_E = 5;
constexpr int FS = 28, GS = 29, RS = 30, CR = 13;
constexpr int VAL_PAD = 33, VAL_NS = 31;
constexpr int NB_CAR = 144;

struct STablesMaxi {
    int set[256];
    int val[256];
};

// The character table of the code sets.
constexpr STablesMaxi s_stConstruitTables() {
    // -1 marks an unassigned byte. The calls below cover all 256 values, so none stays in the
    // finished table.
    STablesMaxi t{};
    for (int i = 0; i < 256; ++i) t.set[i] = -1, t.val[i] = 0;
    auto pose = [&t](int c, int s, int v) { t.set[c] = s, t.val[c] = v; };
    // Characters of several sets, with their set A values.
    pose(CR, SET_MULTI, 0);
    pose(FS, SET_MULTI, 28);
    pose(GS, SET_MULTI, 29);
    pose(RS, SET_MULTI, 30);
    pose(' ', SET_MULTI, 32);
    pose(',', SET_MULTI, 44);
    pose('.', SET_MULTI, 46);
    pose('/', SET_MULTI, 47);
    pose(':', SET_MULTI, 58);
    // Set A.
    for (int i = 0; i < 26; ++i) pose('A' + i, SET_A, 1 + i);
    for (int i = 0; i < 10; ++i) pose('0' + i, SET_A, 48 + i);
    const char* pszA = "\"#$%&'()*+";
    // The string follows ASCII from 34 to 43, so 34 + i is the character's own code: '+' gets 43.
    // Another order would give wrong values.
    for (int i = 0; pszA[i]; ++i) pose(static_cast<unsigned char>(pszA[i]), SET_A, 34 + i);
    pose('-', SET_A, 45);
    // Set B.
    pose('`', SET_B, 0);
    for (int i = 0; i < 26; ++i) pose('a' + i, SET_B, 1 + i);
    pose('{', SET_B, 32);
    pose('}', SET_B, 34);
    pose('~', SET_B, 35);
    pose(0x7F, SET_B, 36);
    const char* pszB = ";<=>?[\\]^_";
    // Values follow the position in the string, not ASCII: '[' is at index 5 and gets 42.
    for (int i = 0; pszB[i]; ++i) pose(static_cast<unsigned char>(pszB[i]), SET_B, 37 + i);
    pose('@', SET_B, 52);
    pose('!', SET_B, 53);
    pose('|', SET_B, 54);
    // Sets C and D: the accented capitals and small letters, then signs and
    // the C1 controls.
    for (int i = 0; i < 27; ++i) pose(0xC0 + i, SET_C, i), pose(0xE0 + i, SET_D, i);
    // Capitals and small letters share values and differ by set. The first 27 take 0 to 26 and
    // these last five resume at 32, so 0xDB and 0xFB both get 32.
    for (int i = 0; i < 5; ++i) pose(0xDB + i, SET_C, 32 + i), pose(0xFB + i, SET_D, 32 + i);
    const int signesC[11] = {0xAA, 0xAC, 0xB1, 0xB2, 0xB3, 0xB5, 0xB9, 0xBA, 0xBC, 0xBD, 0xBE};
    const int signesD[10] = {0xA1, 0xA8, 0xAB, 0xAF, 0xB0, 0xB4, 0xB7, 0xB8, 0xBB, 0xBF};
    for (int i = 0; i < 11; ++i) pose(signesC[i], SET_C, 37 + i);
    for (int i = 0; i < 10; ++i) pose(signesD[i], SET_D, 37 + i);
    for (int i = 0; i < 10; ++i) pose(0x80 + i, SET_C, 48 + i);
    for (int i = 0; i < 11; ++i) pose(0x8A + i, SET_D, 47 + i);
    // Set E: the C0 controls, signs and the rest of the C1 controls.
    for (int i = 0; i <= 26; ++i)
        if (i != CR) pose(i, SET_E, i);
    pose(0x1B, SET_E, 30);
    // Values 32 to 34 of this set are left for FS, GS and RS, which maxi_text_process assigns when
    // the character before them is in set E.
    pose(0x1F, SET_E, 35);
    pose(0x9F, SET_E, 36);
    const int signesE[11] = {0xA0, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA9, 0xAD, 0xAE, 0xB6};
    for (int i = 0; i < 11; ++i) pose(signesE[i], SET_E, 37 + i);
    for (int i = 0; i < 10; ++i) pose(0x95 + i, SET_E, 48 + i);
    return t;
}

// Computed at compile time, so neither initialisation order nor threads can expose a half-filled
// table.
constexpr STablesMaxi s_stTables = s_stConstruitTables();

bool s_bChiffre(int c) { return c >= '0' && c <= '9'; }

int s_nMajuscule(int c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

}  // namespace

const int MAXI_CodeSet[256] = {
#define KV_X(i) s_stTables.set[i]
#include "barcodes/maxicode/detail/Table256.inc"
#undef KV_X
};
const int MAXI_codeAscii[256] = {
#define KV_X(i) s_stTables.val[i]
#include "barcodes/maxicode/detail/Table256.inc"
#undef KV_X
};
const int MAXI_grid[33][30] = {
#include "barcodes/maxicode/detail/MaxiGrid.inc"
};

// ---- Reed-Solomon over GF(64) ----

CMaxicode_Reedsolomon::CMaxicode_Reedsolomon()
    : m_nPolynome(0x43), m_nTailleSymbole(64), m_nModuloLog(63), m_pnLog(new int[64]()), m_pnAlog(new int[63]()) {
    // Lists the powers of 2. When the shift reaches 64 the polynomial folds it back: 32 becomes 64
    // ^ 0x43 = 3, so m_pnAlog[6] is 3. The 63 powers cover each non-zero element once; m_pnLog[0]
    // stays 0 and has no meaning.
    int p = 1;
    for (int v = 0; v < m_nModuloLog; ++v) {
        m_pnAlog[v] = p;
        m_pnLog[p] = v;
        p <<= 1;
        if (p & m_nTailleSymbole) p ^= m_nPolynome;
    }
}

CMaxicode_Reedsolomon::~CMaxicode_Reedsolomon() {
    delete[] m_pnLog;
    delete[] m_pnAlog;
    delete[] m_pnGenerateur;
}

int CMaxicode_Reedsolomon::nMultiply(int a, int b) const {
    // Zero has no logarithm and has to be caught before the lookup. Other products add logarithms:
    // 32 times 2 gives 5 + 1 = 6, hence 3.
    if (a == 0 || b == 0) return 0;
    return m_pnAlog[(m_pnLog[a] + m_pnLog[b]) % m_nModuloLog];
}

void CMaxicode_Reedsolomon::rs_init_code(int count, int first) {
    delete[] m_pnGenerateur;
    m_nSymboles = count;
    m_pnGenerateur = new int[count + 1]();
    m_pnGenerateur[0] = 1;
    for (int i = first; i < first + count; ++i) {
        const int k = i - first + 1;
        m_pnGenerateur[k] = 1;
        const int a = m_pnAlog[i % m_nModuloLog];
        // j runs downwards because the step needs coefficient j - 1 of the previous pass. With
        // count 2 and first 1 the array goes from {2, 1} to {8, 6, 1}, lowest power first.
        for (int j = k - 1; j > 0; --j) m_pnGenerateur[j] = nMultiply(m_pnGenerateur[j], a) ^ m_pnGenerateur[j - 1];
        m_pnGenerateur[0] = nMultiply(m_pnGenerateur[0], a);
    }
}

void CMaxicode_Reedsolomon::rs_encode(int length, const unsigned char* data, unsigned char* result) const {
    // Needs an earlier rs_init_code, and symbols below 64 because m_pnLog has 64 entries.
    const int k = m_nSymboles;
    for (int i = 0; i < k; ++i) result[i] = 0;
    for (int i = 0; i < length; ++i) {
        // Polynomial division in a shift register: m is the term to cancel, and result ends as the
        // remainder. With the generator {8, 6, 1} and the single symbol 1, result becomes {8, 6}.
        const int m = result[k - 1] ^ data[i];
        for (int j = k - 1; j > 0; --j) result[j] = static_cast<unsigned char>(result[j - 1] ^ nMultiply(m, m_pnGenerateur[j]));
        result[0] = static_cast<unsigned char>(nMultiply(m, m_pnGenerateur[0]));
    }
}

void CMaxicode_Reedsolomon::rs_encode_long(int length, const int* data, int* result) const {
    const int k = m_nSymboles;
    for (int i = 0; i < k; ++i) result[i] = 0;
    for (int i = 0; i < length; ++i) {
        const int m = result[k - 1] ^ data[i];
        for (int j = k - 1; j > 0; --j) result[j] = result[j - 1] ^ nMultiply(m, m_pnGenerateur[j]);
        result[0] = nMultiply(m, m_pnGenerateur[0]);
    }
}

// ---- The generator ----

void CMaxiCodeGenerate::ResetMaxiCode() {
    // Clearing the tables keeps a text that fails from leaving the previous symbol to be drawn.
    std::memset(m_nCodewords, 0, sizeof(m_nCodewords));
    std::memset(m_nGrille, 0, sizeof(m_nGrille));
    std::memset(m_nPaires, 0, sizeof(m_nPaires));
    m_nLongueurTexte = 0;
}

// length counts bytes after the escapes are expanded. Without a mode prefix, mode is 0 here and
// only the upper limit applies.
int CMaxiCodeGenerate::Maxi_detecteCorrespondanceMode(int mode, int length) {
    if (length > 138) return MAXIERR_TROP_LONG;
    if ((mode == 2 || mode == 3) && length < 30) return MAXIERR_TROP_COURT;
    return 0;
}

// Reads up to index 17, so the caller has to supply 18 bytes. It expects a postcode of exactly
// nine characters, while MaxicodeCreate searches for the separator.
int CMaxiCodeGenerate::Maxi_verifierFormatPrimaryMessage(const unsigned char* message) {
    if (message[9] != GS || message[13] != GS || message[17] != GS) return MAXIERR_PRIMAIRE;
    for (int i : {10, 11, 12, 14, 15, 16})
        if (!s_bChiffre(message[i])) return MAXIERR_PRIMAIRE;
    return 0;
}

int CMaxiCodeGenerate::Maxi_GenereMaxicode(const unsigned char* text, int length) {
    ResetMaxiCode();
    if (!text) length = 0;
    int mode = 0;
    // The seven-character prefix is matched in either case. Any other start is left in the text
    // and mode stays 0, which later becomes mode 4.
    if (length >= 7 && text[0] == '<' && s_nMajuscule(text[1]) == 'M' && s_nMajuscule(text[2]) == 'O' &&
        s_nMajuscule(text[3]) == 'D' && s_nMajuscule(text[4]) == 'E' && text[6] == '>') {
        mode = text[5] - '0';
        if (mode < 2 || mode > 6) return MAXIERR_MODE;
        text += 7;
        length -= 7;
    }
    // An escape never yields more bytes than it takes, so the input length plus a terminator is
    // enough.
    std::vector<unsigned char> out(static_cast<size_t>(length) + 1, 0);
    return _nMaxiCodeGenereCode(mode, out.data(), length, text);
}

int CMaxiCodeGenerate::_nMaxiCodeGenereCode(int mode, unsigned char* out, int length, const unsigned char* text) {
    int n = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        // A doubled '<' gives one. Otherwise the name up to the next '>' is replaced by a single
        // control byte: GS in brackets takes four bytes and leaves the byte 29.
        if (c == '<') {
            if (i + 1 < length && text[i + 1] == '<') {
                out[n++] = '<';
                ++i;
                continue;
            }
            int fin = i + 1;
            while (fin < length && text[fin] != '>') ++fin;
            if (fin >= length) return MAXIERR_ECHAPPEMENT_OUVERT;
            char nom[4] = {0, 0, 0, 0};
            // Three letters at most, so nom keeps its final zero for strcmp.
            const int nLongueur = fin - i - 1;
            if (nLongueur != 2 && nLongueur != 3) return MAXIERR_ECHAPPEMENT;
            for (int k = 0; k < nLongueur; ++k) nom[k] = static_cast<char>(s_nMajuscule(text[i + 1 + k]));
            if (std::strcmp(nom, "FS") == 0)
                out[n++] = FS;
            else if (std::strcmp(nom, "GS") == 0)
                out[n++] = GS;
            else if (std::strcmp(nom, "RS") == 0)
                out[n++] = RS;
            else if (std::strcmp(nom, "EOT") == 0)
                out[n++] = 4;
            else
                return MAXIERR_ECHAPPEMENT;
            // Stops on the closing '>', which the loop's increment then passes.
            i = fin;
        } else if (c == '>') {
            if (i + 1 < length && text[i + 1] == '>') {
                out[n++] = '>';
                ++i;
            } else if (i == 2 && (mode == 2 || mode == 3)) {
                // Modes 2 and 3 accept the single '>' that ends "[)>". The index counts from after
                // the mode prefix.
                out[n++] = '>';
            } else {
                return MAXIERR_CHEVRON;
            }
        } else {
            out[n++] = c;
        }
    }
    out[n] = 0;
    if (const int e = Maxi_detecteCorrespondanceMode(mode, n)) return e;
    return MaxicodeCreate(mode == 0 ? 4 : mode, out, n);
}

int CMaxiCodeGenerate::MaxicodeCreate(int mode, const unsigned char* data, int length) {
    if (mode == 2 || mode == 3) {
        int debut = 0, g = -1;
        const bool bEntete = length > 0 && data[0] == '[';
        if (bEntete) {
            // The header takes nine bytes: "[)>", RS, "01", GS and two digits. The postcode starts
            // right after it.
            if (length < 9 || std::memcmp(data, "[)>", 3) != 0 || data[3] != RS || data[4] != '0' || data[5] != '1' ||
                data[6] != GS || !s_bChiffre(data[7]) || !s_bChiffre(data[8]))
                return MAXIERR_ENTETE;
            debut = 9;
            // This range allows postcodes of one to nine characters, counted from index 9.
            for (int i = 10; i <= 18 && i < length; ++i)
                if (data[i] == GS) {
                    g = i;
                    break;
                }
        } else {
            for (int i = 1; i <= 9 && i < length; ++i)
                if (data[i] == GS) {
                    g = i;
                    break;
                }
        }
        // The length test comes before the two reads it guards. Behind the postcode the fields
        // have fixed places: country digits from g + 1, service digits from g + 5.
        if (g < 0 || g + 8 >= length || data[g + 4] != GS || data[g + 8] != GS) return MAXIERR_PRIMAIRE;
        for (int i : {1, 2, 3, 5, 6, 7})
            if (!s_bChiffre(data[g + i])) return MAXIERR_PRIMAIRE;
        const int country = (data[g + 1] - '0') * 100 + (data[g + 2] - '0') * 10 + (data[g + 3] - '0');
        const int service = (data[g + 5] - '0') * 100 + (data[g + 6] - '0') * 10 + (data[g + 7] - '0');
        char postcode[16] = {};
        int nCode = g - debut;
        if (mode == 3 && nCode > 6) nCode = 6;
        if (nCode > 15) nCode = 15;
        std::memcpy(postcode, data + debut, static_cast<size_t>(nCode));
        if (mode == 2)
            Maxi_TraitInfoSorting_Mode2(postcode, country, service);
        else
            Maxi_TraitInfoSorting_Mode3(postcode, country, service);
        std::vector<unsigned char> secondaire;
        // Postcode, country and service travel in the primary codewords, so the secondary message
        // drops them and keeps the header.
        if (bEntete) secondaire.assign(data, data + 9);
        secondaire.insert(secondaire.end(), data + g + 9, data + length);
        if (const int e = maxi_text_process(mode, secondaire.data(), static_cast<int>(secondaire.size()))) return e;
    } else {
        m_nCodewords[0] = mode;
        if (const int e = maxi_text_process(mode, data, length)) return e;
    }
    maxi_do_primary_check();
    // Check symbols for each half. Both layouts fill the 144 codewords: 20 + 84 + 2 * 20, and in
    // mode 5, 20 + 68 + 2 * 28.
    const int k = mode == 5 ? 28 : 20;
    maxi_do_secondary_chk_even(k);
    maxi_do_secondary_chk_odd(k);
    Maxi_CodeBinaire();
    AddOrientationCodeWord();
    Maxi_CodeDraw();
    return 0;
}

void CMaxiCodeGenerate::Maxi_TraitInfoSorting_Mode2(char* postcode, int country, int service) {
    // Digits are read up to the first other character. MaxicodeCreate passes at most nine, and
    // 999999999 fits the 30 bits packed below.
    int64_t P = 0;
    int L = 0;
    while (L < 10 && s_bChiffre(static_cast<unsigned char>(postcode[L]))) P = P * 10 + (postcode[L++] - '0');
    int* cw = m_nCodewords;
    // Fields are cut into six-bit codewords, low bits first: 12345 gives 1 * 16 + 2 = 18, then 14,
    // 48, 0 and 0. The digit count L spans cw[5] and cw[6] and tells 01234 from 1234.
    cw[0] = static_cast<int>(((P % 4) * 16) + 2);
    cw[1] = static_cast<int>((P >> 2) & 63);
    cw[2] = static_cast<int>((P >> 8) & 63);
    cw[3] = static_cast<int>((P >> 14) & 63);
    cw[4] = static_cast<int>((P >> 20) & 63);
    cw[5] = static_cast<int>(((L << 4) & 63) | ((P >> 26) & 15));
    cw[6] = ((country << 4) & 63) | ((L >> 2) & 15);
    cw[7] = (country >> 2) & 63;
    cw[8] = ((service << 2) & 63) | ((country >> 8) & 3);
    cw[9] = (service >> 4) & 63;
}

void CMaxiCodeGenerate::Maxi_TraitInfoSorting_Mode3(char* postcode, int country, int service) {
    // A code shorter than six characters is completed with spaces, the
    // filler of that field.
    int s[6];
    bool bFin = false;
    for (int i = 0; i < 6; ++i) {
        bFin = bFin || postcode[i] == 0;
        const int c = bFin ? ' ' : s_nMajuscule(static_cast<unsigned char>(postcode[i]));
        // Letters become 1 to 26, digits keep their ASCII codes and anything else becomes a space:
        // "B1050" gives 2, 49, 48, 53, 48, 32.
        s[i] = (c >= 'A' && c <= 'Z') ? c - 'A' + 1 : s_bChiffre(c) ? c : 32;
    }
    int* cw = m_nCodewords;
    cw[0] = ((s[5] & 3) << 4) | 3;
    // The last character goes in first, each one split into two low bits and four high bits over
    // neighbouring codewords. For "B1050", cw[0] is 3, cw[1] is 8 and cw[2] is 28.
    for (int k = 1; k <= 5; ++k) cw[k] = ((s[5 - k] & 3) << 4) | ((s[6 - k] >> 2) & 15);
    cw[6] = ((country << 4) & 63) | ((s[0] >> 2) & 15);
    cw[7] = (country >> 2) & 63;
    cw[8] = ((service << 2) & 63) | ((country >> 8) & 3);
    cw[9] = (service >> 4) & 63;
}

bool CMaxiCodeGenerate::Maxi_moveBackString(int* sets, int* values, int position) {
    // m_nLongueurTexte includes the codes inserted so far, so while it is below 144 the entry
    // pushed out is a pad.
    if (m_nLongueurTexte >= NB_CAR) return false;
    for (int i = NB_CAR - 1; i > position; --i) {
        sets[i] = sets[i - 1];
        values[i] = values[i - 1];
    }
    return true;
}

int CMaxiCodeGenerate::maxi_text_process(int mode, const unsigned char* data, int length) {
    if (length > 138) return MAXIERR_TROP_LONG_MODE;
    int sets[NB_CAR], values[NB_CAR], compresse[NB_CAR];
    for (int i = 0; i < NB_CAR; ++i) sets[i] = -1, values[i] = 0, compresse[i] = 0;
    for (int i = 0; i < length; ++i) sets[i] = MAXI_CodeSet[data[i]], values[i] = MAXI_codeAscii[data[i]];

    // Characters of several sets, by their neighbours.
    for (int i = 0; i < length; ++i) {
        if (sets[i] != SET_MULTI) continue;
        const int c = data[i];
        if (i == 0) {
            sets[i] = SET_A;
            values[i] = c == CR ? 0 : MAXI_codeAscii[c];
            continue;
        }
        // Going forward, the character before is already resolved; the one after may still be
        // SET_MULTI and then matches none of the tests.
        const int prec = sets[i - 1];
        const int suiv = i + 1 < length ? sets[i + 1] : -1;
        if (c == CR) {
            if (prec == SET_E || suiv == SET_E)
                sets[i] = SET_E, values[i] = 13;
            else
                sets[i] = SET_A, values[i] = 0;
        } else if (c == FS || c == GS || c == RS) {
            // Separators stay in the set of the character before them. In set E their values are
            // 32 to 34, elsewhere 28 to 30.
            if (prec == SET_E)
                sets[i] = SET_E, values[i] = 32 + (c - FS);
            else
                sets[i] = prec, values[i] = 28 + (c - FS);
        } else if (c == ' ') {
            // The space is 32 in set A, 47 in set B and 59 in the other three.
            if (prec == SET_A)
                sets[i] = SET_A, values[i] = 32;
            else if (prec == SET_B)
                sets[i] = SET_B, values[i] = 47;
            else if (i == length - 1)
                sets[i] = prec, values[i] = 59;
            else if (suiv == SET_A)
                sets[i] = SET_A, values[i] = 32;
            else if (suiv == SET_B)
                sets[i] = SET_B, values[i] = 47;
            else
                sets[i] = prec, values[i] = 59;
        } else {
            const int iSigne = c == ',' ? 0 : c == '.' ? 1 : c == '/' ? 2 : 3;
            // In "a,b" the comma becomes 48 in set B, which avoids leaving that set for one
            // character.
            if (prec == SET_B || suiv == SET_B)
                sets[i] = SET_B, values[i] = 48 + iSigne;
            else
                sets[i] = SET_A, values[i] = MAXI_codeAscii[c];
        }
    }
    // Pads.
    const int setPad = length > 0 && sets[length - 1] == SET_B ? SET_B : SET_A;
    // Pads stay in set B after a last character of set B, so no latch is added behind it. The pad
    // value is the same in both sets.
    for (int i = length; i < NB_CAR; ++i) sets[i] = setPad, values[i] = VAL_PAD;

    // Runs of nine set A digits are compressed (never the primary characters).
    int nSuite = 0;
    // Outside modes 2 and 3 the first nine places go to the primary codewords, so runs are counted
    // from index 9.
    for (int i = (mode == 2 || mode == 3) ? 0 : 9; i < length; ++i) {
        if (sets[i] == SET_A && values[i] >= 48 && values[i] <= 57) {
            if (++nSuite == 9) {
                // 2 marks the head of a block and 1 its other eight digits. The counter restarts,
                // so ten digits give one block and one plain digit.
                compresse[i - 8] = 2;
                for (int k = i - 7; k <= i; ++k) compresse[k] = 1;
                nSuite = 0;
            }
        } else {
            nSuite = 0;
        }
    }

    // Shifts and latches.
    m_nLongueurTexte = length;
    // The three arrays have to move together, or the digit marks would fall on other characters.
    auto insere = [&](int i, int set, int value) {
        if (!Maxi_moveBackString(sets, values, i)) return false;
        for (int k = NB_CAR - 1; k > i; --k) compresse[k] = compresse[k - 1];
        sets[i] = set, values[i] = value, compresse[i] = 0;
        ++m_nLongueurTexte;
        return true;
    };
    int courant = SET_A;
    for (int i = 0; i < NB_CAR; ++i) {
        // Compressed digits are passed over whatever the current set is.
        if (compresse[i] || sets[i] == courant) continue;
        auto enA = [&](int k) { return k < NB_CAR && sets[k] == SET_A; };
        int code = 0, couverts = 1;
        const int nouveau = sets[i];
        if (nouveau == SET_A) {
            // The current set is B here. Four or more characters of set A get the latch 63; three,
            // two or one get the shifts 57, 56 and 59.
            if (enA(i + 1) && enA(i + 2) && enA(i + 3))
                code = 63, couverts = 0;
            else if (enA(i + 1) && enA(i + 2))
                code = 57, couverts = 3;
            else if (enA(i + 1))
                code = 56, couverts = 2;
            else
                code = 59;
        } else if (nouveau == SET_B) {
            if (i + 1 < NB_CAR && sets[i + 1] == SET_B)
                code = 63, couverts = 0;
            else
                code = 59;
        } else {
            // Sets C, D and E use 60, 61 and 62, each for a single character, so two set C
            // characters in a row take four places.
            code = 60 + (nouveau - SET_C);
        }
        // A real character at the last place would be pushed out.
        if (!insere(i, courant, code)) return MAXIERR_TROP_LONG_MODE;
        // After a latch the loop meets the moved character again, now in its own set; after a
        // shift it jumps over what the shift covers. "AbC" comes out as 1, 59, 2, 3.
        if (couverts == 0)
            courant = nouveau;
        else
            i += couverts;
    }

    // Numeric shifts.
    int sortie[NB_CAR], n = 0;
    for (int i = 0; i < NB_CAR && n < NB_CAR; ++i) {
        if (compresse[i] == 2 && i + 8 < NB_CAR) {
            int v = 0;
            // Nine digits fit 30 bits, so five codewords behind the 31 hold them: 123456789
            // becomes 31, 7, 22, 60, 52, 21.
            for (int k = 0; k < 9; ++k) v = v * 10 + (values[i + k] - 48);
            const int mots[6] = {VAL_NS, (v >> 24) & 63, (v >> 18) & 63, (v >> 12) & 63, (v >> 6) & 63, v & 63};
            for (int k = 0; k < 6 && n < NB_CAR; ++k) sortie[n++] = mots[k];
            i += 8;
            m_nLongueurTexte -= 3;
        } else {
            sortie[n++] = values[i];
        }
    }
    while (n < NB_CAR) sortie[n++] = VAL_PAD;

    // 93 and 77 are the nine primary places plus 84 or 68 secondary ones. The test uses the length
    // after compression, so long digit runs can bring a text under the limit.
    const int nMax = (mode == 2 || mode == 3) ? 84 : mode == 5 ? 77 : 93;
    if (m_nLongueurTexte > nMax) return MAXIERR_TROP_LONG_MODE;
    if (mode == 2 || mode == 3) {
        for (int i = 0; i < 84; ++i) m_nCodewords[20 + i] = sortie[i];
    } else {
        // Codewords 10 to 19 are skipped because maxi_do_primary_check fills them.
        for (int i = 0; i < 9; ++i) m_nCodewords[1 + i] = sortie[i];
        const int nSec = mode == 5 ? 68 : 84;
        for (int i = 0; i < nSec; ++i) m_nCodewords[20 + i] = sortie[9 + i];
    }
    return 0;
}

void CMaxiCodeGenerate::maxi_do_primary_check() {
    CMaxicode_Reedsolomon rs;
    rs.rs_init_code(10, 1);
    unsigned char data[10], result[10];
    for (int i = 0; i < 10; ++i) data[i] = static_cast<unsigned char>(m_nCodewords[i]);
    rs.rs_encode(10, data, result);
    // The highest coefficient goes first, so the remainder is copied in reverse.
    for (int j = 0; j < 10; ++j) m_nCodewords[10 + j] = result[9 - j];
}

namespace {
void s_SecondaireMaxi(int32_t* cw, int ecCount, int moitie) {
    const int nData = ecCount == 28 ? 68 : 84;
    CMaxicode_Reedsolomon rs;
    rs.rs_init_code(ecCount, 1);
    // Sized for the larger case of each: 84 / 2 data symbols and 28 check symbols.
    unsigned char data[42], result[28];
    int n = 0;
    for (int i = moitie; i < nData; i += 2) data[n++] = static_cast<unsigned char>(cw[20 + i]);
    rs.rs_encode(n, data, result);
    // Each half takes every second codeword and its check symbols keep the same parity. With 20
    // symbols the odd half reads 21, 23 and so on to 103, and writes 105 to 143.
    for (int j = 0; j < ecCount; ++j) cw[20 + nData + moitie + 2 * j] = result[ecCount - 1 - j];
}
}  // namespace

void CMaxiCodeGenerate::maxi_do_secondary_chk_even(int ecCount) { s_SecondaireMaxi(m_nCodewords, ecCount, 0); }

void CMaxiCodeGenerate::maxi_do_secondary_chk_odd(int ecCount) { s_SecondaireMaxi(m_nCodewords, ecCount, 1); }

void CMaxiCodeGenerate::Maxi_CodeBinaire() {
    for (int r = 0; r < 33; ++r)
        for (int c = 0; c < 30; ++c) {
            const int n = MAXI_grid[r][c];
            // Grid numbers count bits from 1, high bit first: 8 is the second-highest bit of
            // codeword 1. A number of zero or below carries no data bit and its module is left
            // alone.
            if (n > 0) m_nGrille[r][c] = (m_nCodewords[(n - 1) / 6] >> (5 - (n - 1) % 6)) & 1;
        }
}

void CMaxiCodeGenerate::AddOrientationCodeWord() {
    static const int s_nPositions[13][2] = {{0, 28},  {0, 29},  {9, 10},  {9, 11},  {10, 11}, {15, 7},  {16, 8},
                                            {16, 20}, {17, 20}, {22, 10}, {23, 10}, {22, 17}, {23, 17}};
    // These modules are dark whatever the data. They have to be set before Maxi_CodeDraw, which
    // copies the grid.
    for (const auto& p : s_nPositions) m_nGrille[p[0]][p[1]] = 1;
}

// A dark module above a light one gives 2 + 0 + 1 = 3. Row 32 has no partner, so its entries are 1
// or 3.
void CMaxiCodeGenerate::Maxi_CodeDraw() {
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 30; ++c)
            m_nPaires[r][c] = r < 16 ? 2 * m_nGrille[2 * r][c] + m_nGrille[2 * r + 1][c] + 1 : 2 * m_nGrille[32][c] + 1;
}

int CMaxiCodeGenerate::nGetType_MatrixDraw(int row, int column) const {
    // Positions outside the table give 0, the same type as in a symbol not yet built, and no
    // hexagon is drawn for it.
    if (row < 0 || row >= 17 || column < 0 || column >= 30) return 0;
    return m_nPaires[row][column];
}
