#include "base/text/Langue.h"

#include <clocale>
#include <cstdio>
#include <cwchar>

#include "base/text/STOCAW.h"
#include "base/text/STR.h"

namespace {

// One row of the language enumeration.
struct STInfoLangue {
    unsigned int nLCID;
    int nNation;
    int nCharset;
    int nIndiceCouple;
};

constexpr unsigned int kLCIDSansLocale = 0x0400;
constexpr int kIndiceCoupleDefaut = 76;

// Rows 1 to 65 of eLANGUE. These values are stored with multilingual texts
// and read by other modules, so they stay as they are even where they
// disagree with the other tables, deliberately:
// - 48 (Serbian, Latin) carries the Croatian locale identifier 0x041A;
// - 56 (Belarusian) has character set 238 although its language identifier
//   gives 204; 32 (no locale) has 238 too;
// - 55 (Bengali) and 61 (Sindhi) share the couple index 34 of English (UK);
// - the additional languages have no locale (1024) and the default
//   character set 1, as do Bengali, Punjabi, Sindhi and Hindi.
constexpr STInfoLangue gtabInfoLangue[] = {
    {0x040C, 5, 0, 76},     //  1 French (France)
    {0x0809, 3, 0, 34},     //  2 English (United Kingdom)
    {0x0407, 1, 0, 26},     //  3 German
    {0x0409, 2, 0, 42},     //  4 English (United States)
    {0x0C09, 4, 0, 30},     //  5 English (Australia)
    {0x0C0C, 9, 0, 74},     //  6 French (Canada)
    {0x0406, 6, 0, 22},     //  7 Danish
    {0x040A, 7, 0, 67},     //  8 Spanish
    {0x040B, 8, 0, 71},     //  9 Finnish
    {0x040F, 10, 0, 86},    // 10 Icelandic
    {0x0410, 11, 0, 88},    // 11 Italian
    {0x0413, 12, 0, 103},   // 12 Dutch
    {0x0414, 13, 0, 101},   // 13 Norwegian
    {0x0816, 14, 0, 111},   // 14 Portuguese (Portugal)
    {0x0416, 15, 0, 110},   // 15 Portuguese (Brazil)
    {0x0419, 16, 204, 113}, // 16 Russian
    {0x041D, 17, 0, 120},   // 17 Swedish
    {0x0405, 18, 238, 21},  // 18 Czech
    {0x0400, 201, 1, 76},   // 19 additional language 1
    {0x0400, 202, 1, 76},   // 20 additional language 2
    {0x0400, 203, 1, 76},   // 21 additional language 3
    {0x0400, 204, 1, 76},   // 22 additional language 4
    {0x0400, 205, 1, 76},   // 23 additional language 5
    {0x0400, 206, 1, 76},   // 24 additional language 6
    {0x0400, 207, 1, 76},   // 25 additional language 7
    {0x0400, 208, 1, 76},   // 26 additional language 8
    {0x0400, 209, 1, 76},   // 27 additional language 9
    {0x0400, 210, 1, 76},   // 28 additional language 10
    {0x0400, 211, 1, 76},   // 29 additional language 11
    {0x0400, 212, 1, 76},   // 30 additional language 12
    {0x0401, 19, 178, 0},   // 31 Arabic
    {0x0400, 20, 238, 76},  // 32 language without a locale
    {0x0402, 21, 204, 19},  // 33 Bulgarian
    {0x0404, 22, 136, 133}, // 34 Chinese (Taiwan)
    {0x0804, 23, 134, 133}, // 35 Chinese (PRC)
    {0x0412, 24, 129, 93},  // 36 Korean
    {0x041A, 25, 238, 83},  // 37 Croatian
    {0x0425, 26, 186, 68},  // 38 Estonian
    {0x0408, 27, 161, 29},  // 39 Greek
    {0x040D, 28, 177, 80},  // 40 Hebrew
    {0x040E, 29, 238, 84},  // 41 Hungarian
    {0x1809, 30, 0, 36},    // 42 English (Ireland)
    {0x0411, 31, 128, 89},  // 43 Japanese
    {0x0426, 32, 186, 95},  // 44 Latvian
    {0x0427, 33, 186, 94},  // 45 Lithuanian
    {0x0415, 34, 238, 108}, // 46 Polish
    {0x0418, 35, 238, 112}, // 47 Romanian
    {0x041A, 36, 238, 118}, // 48 Serbian (Latin): Croatian locale identifier
    {0x041B, 37, 238, 115}, // 49 Slovak
    {0x0424, 38, 238, 116}, // 50 Slovenian
    {0x041E, 39, 222, 123}, // 51 Thai
    {0x041F, 40, 162, 124}, // 52 Turkish
    {0x042A, 41, 163, 126}, // 53 Vietnamese
    {0x0436, 42, 0, 45},    // 54 Afrikaans
    {0x0445, 43, 1, 34},    // 55 Bengali
    {0x0423, 44, 238, 18},  // 56 Belarusian
    {0x0403, 45, 0, 20},    // 57 Catalan
    {0x0421, 46, 0, 85},    // 58 Indonesian
    {0x042F, 47, 238, 96},  // 59 Macedonian
    {0x0446, 48, 1, 107},   // 60 Punjabi
    {0x0459, 49, 1, 34},    // 61 Sindhi
    {0x0400, 213, 1, 76},   // 62 additional language 13
    {0x0400, 214, 1, 76},   // 63 additional language 14
    {0x0400, 215, 1, 76},   // 64 additional language 15
    {0x0439, 50, 1, 81},    // 65 Hindi
};
static_assert(sizeof(gtabInfoLangue) / sizeof(gtabInfoLangue[0]) == LANGUE_DERNIERE);

// The row of a language, or null outside 1 to 65.
const STInfoLangue* pstInfoLangue(eLANGUE eLangue) {
    if (eLangue < LANGUE_PREMIERE || eLangue > LANGUE_DERNIERE) return nullptr;
    return &gtabInfoLangue[eLangue - LANGUE_PREMIERE];
}

// Character sets and their code pages, both ways.
struct STCharsetCodePage {
    int nCharset;
    int nCodePage;
};
constexpr STCharsetCodePage gtabCharsetVersCodePage[] = {
    {0, 1252},   {255, 1252}, {128, 932},  {129, 949},  {130, 1361},   {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},   {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {65001, 65001},
};
// Code page 0 answers the system's own character set 127, and 1252 answers 0
// (not 255): the two tables are deliberately not mirror images.
constexpr STCharsetCodePage gtabCodePageVersCharset[] = {
    {127, 0},    {222, 874},  {128, 932},  {134, 936},  {129, 949},   {136, 950},
    {238, 1250}, {204, 1251}, {0, 1252},   {161, 1253}, {162, 1254},  {177, 1255},
    {178, 1256}, {186, 1257}, {163, 1258}, {130, 1361}, {65001, 65001},
};

// Nations of the locale names' language prefixes, tested in this order.
// Only English looks at the country ("en-AU"); any other English name gives
// the United Kingdom, and Hebrew answers to the old prefix "iw".
struct STPrefixeNation {
    wchar_t szPrefixe[3];
    int nNation;
};
constexpr STPrefixeNation gtabPrefixeNation[] = {
    {L"fr", 5},  {L"en", 3},  {L"es", 7},  {L"de", 1},  {L"it", 11}, {L"ja", 31}, {L"pt", 14},
    {L"zh", 23}, {L"ar", 19}, {L"bg", 21}, {L"ko", 24}, {L"hr", 25}, {L"sh", 25}, {L"da", 6},
    {L"et", 26}, {L"fi", 8},  {L"el", 27}, {L"iw", 28}, {L"hu", 29}, {L"is", 10}, {L"lv", 32},
    {L"lt", 33}, {L"nl", 12}, {L"no", 13}, {L"pl", 34}, {L"ro", 35}, {L"ru", 16}, {L"sk", 37},
    {L"sl", 38}, {L"sv", 17}, {L"cs", 18}, {L"th", 39}, {L"tr", 40}, {L"vi", 41}, {L"be", 44},
    {L"mk", 47}, {L"af", 42}, {L"bn", 43}, {L"ca", 45}, {L"id", 46}, {L"pa", 48}, {L"sd", 49},
    {L"hi", 50},
};

}  // namespace

bool bNationValide(int nNation) {
    return (nNation >= NATION_ALLEMAND && nNation <= NATION_HINDI) ||
           (nNation >= NATION_SUPPLEMENTAIRE_1 && nNation <= NATION_SUPPLEMENTAIRE_15);
}

unsigned int dwGetCodePageFromCharset(int nCharset) {
    for (const STCharsetCodePage& st : gtabCharsetVersCodePage)
        if (st.nCharset == nCharset) return static_cast<unsigned int>(st.nCodePage);
    return 0;
}

int nGetCharsetFromCodePage(int nCodePage) {
    for (const STCharsetCodePage& st : gtabCodePageVersCharset)
        if (st.nCodePage == nCodePage) return st.nCharset;
    return -1;
}

// Baltic gives Estonian and Central European gives Polish: one language
// stands for the whole character set.
unsigned short wGetLanguageID(int nCharset) {
    switch (nCharset) {
    case 128: return 0x0011;
    case 129:
    case 130: return 0x0012;
    case 134: return 0x0804;
    case 136: return 0x0404;
    case 161: return 0x0008;
    case 162: return 0x001F;
    case 163: return 0x002A;
    case 177: return 0x000D;
    case 178: return 0x0001;
    case 186: return 0x0025;
    case 204: return 0x0419;
    case 222: return 0x001E;
    case 238: return 0x0015;
    default: return 0;
    }
}

int nGetCharsetFromLanguage(unsigned short wLangId) {
    const int nPrimaire = wLangId & 0x3FF;
    const int nSous = wLangId >> 10;
    switch (nPrimaire) {
    case 0x01: return 178;
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23: return 204;
    case 0x04: return nSous == 1 ? 136 : 134;
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1B:
    case 0x1C:
    case 0x24:
    case 0x2F: return 238;
    case 0x08: return 161;
    case 0x0D: return 177;
    case 0x11: return 128;
    case 0x12: return 129;
    case 0x1A: return nSous == 3 ? 204 : 238;  // Serbian (Cyrillic) only
    case 0x1E: return 222;
    case 0x1F: return 162;
    case 0x25:
    case 0x26:
    case 0x27: return 186;
    case 0x2A: return 163;
    case 0x2B:
    case 0x37: return 65001;  // Armenian, Georgian: no 8-bit character set
    case 0x43: return nSous == 2 ? 204 : 238;  // Uzbek
    default: return 0;
    }
}

int GetCharSetFromLanguageID(unsigned int nLangId) {
    return nGetCharsetFromLanguage(static_cast<unsigned short>(nLangId & 0xFFFF));
}

bool _bNomLocaleCharset(int nCharset, char* pszNom, unsigned nTaille) {
    if (pszNom == nullptr || nTaille == 0) return false;
    pszNom[0] = '\0';
    const unsigned int nCodePage = dwGetCodePageFromCharset(nCharset);
    if (nCodePage == 0) return false;
    const char* pszLangue;
    switch (nCharset) {
    case 161: pszLangue = "greek_greece"; break;
    case 162: pszLangue = "turkey_turkish"; break;
    case 177:
    case 178: pszLangue = ""; break;
    case 204: pszLangue = "russian_russia"; break;
    default: return false;
    }
    const int n = std::snprintf(pszNom, nTaille, "%s.%u", pszLangue, nCodePage);
    if (n < 0 || static_cast<unsigned>(n) >= nTaille) {
        pszNom[0] = '\0';
        return false;
    }
    return true;
}

// The names are Windows locale names, which Linux does not know: the call
// then fails and the locale stays as it was. Only the answer is passed back.
const char* ChangeLocale(int nCharset) {
    char szLocale[64];
    if (!_bNomLocaleCharset(nCharset, szLocale, sizeof szLocale)) return nullptr;
    return std::setlocale(LC_ALL, szLocale);
}

int nLangueVersNation(int nPrimaryLanguage, int nSubLanguage) {
    switch (nPrimaryLanguage) {
    case 0x01: return 19;
    case 0x02: return 21;
    case 0x03: return 45;
    case 0x04: return nSubLanguage == 1 ? 22 : 23;
    case 0x05: return 18;
    case 0x06: return 6;
    case 0x07: return 1;
    case 0x08: return 27;
    case 0x09:
        // United States, United Kingdom, Australia, Canada, New Zealand,
        // Ireland; every other English is taken as British.
        switch (nSubLanguage) {
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        case 4: return 3;
        case 5: return 3;
        case 6: return 30;
        default: return 3;
        }
    case 0x0A: return 7;
    case 0x0B: return 8;
    case 0x0C: return nSubLanguage == 3 ? 9 : 5;
    case 0x0D: return 28;
    case 0x0E: return 29;
    case 0x0F: return 10;
    case 0x10: return 11;
    case 0x11: return 31;
    case 0x12: return 24;
    case 0x13: return 12;
    case 0x14: return 13;
    case 0x15: return 34;
    case 0x16: return nSubLanguage == 1 ? 15 : 14;
    case 0x18: return 35;
    case 0x19: return 16;
    case 0x1A: return (nSubLanguage == 2 || nSubLanguage == 3) ? 36 : 25;
    case 0x1B: return 37;
    case 0x1D: return 17;
    case 0x1E: return 39;
    case 0x1F: return 40;
    case 0x21: return 46;
    case 0x23: return 44;
    case 0x24: return 38;
    case 0x25: return 26;
    case 0x26: return 32;
    case 0x27: return 33;
    case 0x2A: return 41;
    case 0x2F: return 47;
    case 0x36: return 42;
    case 0x39: return 50;
    case 0x45: return 43;
    case 0x46: return 48;
    case 0x59: return 49;
    default: return 0;
    }
}

int nLocaleVersNation(const wchar_t* pszLocale) {
    if (pszLocale == nullptr || pszLocale[0] == L'\0') return 0;
    for (const STPrefixeNation& st : gtabPrefixeNation) {
        if (pszLocale[0] != st.szPrefixe[0] || pszLocale[1] != st.szPrefixe[1]) continue;
        if (st.nNation == NATION_ANGLAIS_ROYAUME_UNI && std::wcscmp(pszLocale, L"en-AU") == 0)
            return NATION_ANGLAIS_AUSTRALIE;
        return st.nNation;
    }
    return -1;
}

// Types 121/122, 126/127 and 130/131 are 8-bit texts in 1252, in code page 0
// and in the current code page; the first type of each pair converts to
// wide text (16), the second to 16 only when asked, else to the
// zero-terminated wide type 110. Type 18 goes to 19 and 110 to 16 when
// asked for wide text.
unsigned PrepareConversionAnsiUnicode(unsigned nType, unsigned& nFlags, STOCAW& stConv, int bToWide,
                                      int bMark) {
    unsigned nResultat;
    switch (nType) {
    case 18: nResultat = bToWide ? 19 : 18; break;
    case 110: nResultat = bToWide ? 16 : 110; break;
    case 121:
        stConv.nCodePage = 1252;
        nResultat = 16;
        break;
    case 122:
        stConv.nCodePage = 1252;
        nResultat = bToWide ? 16 : 110;
        break;
    case 126:
        stConv.nCodePage = 0;
        nResultat = 16;
        break;
    case 127:
        stConv.nCodePage = 0;
        nResultat = bToWide ? 16 : 110;
        break;
    case 130:
        stConv.nCodePage = static_cast<uint32_t>(STR_nGetCurrentCodePage());
        nResultat = 16;
        break;
    case 131:
        stConv.nCodePage = static_cast<uint32_t>(STR_nGetCurrentCodePage());
        nResultat = bToWide ? 16 : 110;
        break;
    default: return nType;
    }
    if (bMark) nFlags |= CONVERSION_KV_COMPAT_ANSI;
    return nResultat;
}

bool PrepareConversionUnicodeAnsi(unsigned short nType, STOCAW& stConv) {
    switch (nType) {
    case 121:
    case 122: stConv.nCodePage = 1252; return true;
    case 126:
    case 127: stConv.nCodePage = 0; return true;
    case 130:
    case 131: stConv.nCodePage = static_cast<uint32_t>(STR_nGetCurrentCodePage()); return true;
    default: return false;
    }
}

unsigned int CListeLangueTables::s_LCIDLangue(eLANGUE eLangue) {
    const STInfoLangue* pst = pstInfoLangue(eLangue);
    return pst ? pst->nLCID : kLCIDSansLocale;
}

int CListeLangueTables::s_nLangueToKL(eLANGUE eLangue) {
    const STInfoLangue* pst = pstInfoLangue(eLangue);
    return pst ? pst->nNation : NATION_AUCUNE;
}

eLANGUE CListeLangueTables::s_eKLToLangue(int nNation) {
    for (int i = LANGUE_PREMIERE; i <= LANGUE_DERNIERE; ++i)
        if (gtabInfoLangue[i - LANGUE_PREMIERE].nNation == nNation) return static_cast<eLANGUE>(i);
    return LANGUE_INCONNUE;
}

int CListeLangueTables::s_nLangueToCharSet(eLANGUE eLangue) {
    const STInfoLangue* pst = pstInfoLangue(eLangue);
    return pst ? pst->nCharset : CHARSET_KV_ANSI;
}

int CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(eLANGUE eLangue) {
    const STInfoLangue* pst = pstInfoLangue(eLangue);
    return pst ? pst->nIndiceCouple : kIndiceCoupleDefaut;
}
