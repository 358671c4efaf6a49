// Fixed mappings between the four ways the system names a language or an
// encoding: Windows code pages, Windows character sets (fonts, older stored
// settings), Windows language identifiers and locale names, and the
// application language's own numbers (the language enumeration `eLANGUE`
// of multilingual texts and the nation numbers exposed as constants).
// Also: the code page of the language's 8-bit string types, and the switch
// of the process locale for a character set.
//
// Several entries do not agree with each other (a language's character set
// against the one its language identifier gives, shared couple indices,
// Windows names unknown to Linux); they are kept as they are on purpose,
// since stored settings and other modules rely on exactly these values.
#pragma once

struct STOCAW;

// Character sets (Windows identifiers, plus two of the system's own).
enum : int {
    CHARSET_KV_ANSI = 0,
    CHARSET_KV_DEFAUT = 1,
    CHARSET_KV_CODEPAGE0 = 127,  // the character set of code page 0
    CHARSET_KV_SHIFTJIS = 128,
    CHARSET_KV_HANGUL = 129,
    CHARSET_KV_JOHAB = 130,
    CHARSET_KV_GB2312 = 134,
    CHARSET_KV_BIG5 = 136,
    CHARSET_KV_GREC = 161,
    CHARSET_KV_TURC = 162,
    CHARSET_KV_VIETNAMIEN = 163,
    CHARSET_KV_HEBREU = 177,
    CHARSET_KV_ARABE = 178,
    CHARSET_KV_BALTE = 186,
    CHARSET_KV_CYRILLIQUE = 204,
    CHARSET_KV_THAI = 222,
    CHARSET_KV_EUROPE_CENTRALE = 238,
    CHARSET_KV_OEM = 255,
    CHARSET_KV_UTF8 = 65001,  // UTF-8 taken as a character set
};

// Nation numbers of the application language. 201 to 215 are languages the
// application defines itself.
enum : int {
    NATION_INCONNUE = -1,
    NATION_AUCUNE = 0,
    NATION_ALLEMAND = 1,
    NATION_ANGLAIS_ETATS_UNIS = 2,
    NATION_ANGLAIS_ROYAUME_UNI = 3,
    NATION_ANGLAIS_AUSTRALIE = 4,
    NATION_FRANCAIS = 5,
    NATION_DANOIS = 6,
    NATION_ESPAGNOL = 7,
    NATION_FINNOIS = 8,
    NATION_FRANCAIS_CANADA = 9,
    NATION_ISLANDAIS = 10,
    NATION_ITALIEN = 11,
    NATION_NEERLANDAIS = 12,
    NATION_NORVEGIEN = 13,
    NATION_PORTUGAIS = 14,
    NATION_PORTUGAIS_BRESIL = 15,
    NATION_RUSSE = 16,
    NATION_SUEDOIS = 17,
    NATION_TCHEQUE = 18,
    NATION_ARABE = 19,
    NATION_SANS_LOCALE = 20,  // a language without a locale identifier
    NATION_BULGARE = 21,
    NATION_CHINOIS_TAIWAN = 22,
    NATION_CHINOIS_RPC = 23,
    NATION_COREEN = 24,
    NATION_CROATE = 25,
    NATION_ESTONIEN = 26,
    NATION_GREC = 27,
    NATION_HEBREU = 28,
    NATION_HONGROIS = 29,
    NATION_ANGLAIS_IRLANDE = 30,
    NATION_JAPONAIS = 31,
    NATION_LETTON = 32,
    NATION_LITUANIEN = 33,
    NATION_POLONAIS = 34,
    NATION_ROUMAIN = 35,
    NATION_SERBE = 36,
    NATION_SLOVAQUE = 37,
    NATION_SLOVENE = 38,
    NATION_THAI = 39,
    NATION_TURC = 40,
    NATION_VIETNAMIEN = 41,
    NATION_AFRIKAANS = 42,
    NATION_BENGALI = 43,
    NATION_BIELORUSSE = 44,
    NATION_CATALAN = 45,
    NATION_INDONESIEN = 46,
    NATION_MACEDONIEN = 47,
    NATION_PENDJABI = 48,
    NATION_SINDHI = 49,
    NATION_HINDI = 50,
    NATION_SUPPLEMENTAIRE_1 = 201,
    NATION_SUPPLEMENTAIRE_15 = 215,
};

// True for the nation numbers the language knows: 1 to 50 and 201 to 215.
bool bNationValide(int nNation);

// The language enumeration of multilingual texts, 1 to 65 (stored on 32 bits).
enum eLANGUE : int {
    LANGUE_INCONNUE = -1,
    LANGUE_AUCUNE = 0,
    LANGUE_FRANCAIS = 1,
    LANGUE_ANGLAIS_ROYAUME_UNI = 2,
    LANGUE_ALLEMAND = 3,
    LANGUE_ANGLAIS_ETATS_UNIS = 4,
    LANGUE_ANGLAIS_AUSTRALIE = 5,
    LANGUE_FRANCAIS_CANADA = 6,
    LANGUE_DANOIS = 7,
    LANGUE_ESPAGNOL = 8,
    LANGUE_FINNOIS = 9,
    LANGUE_ISLANDAIS = 10,
    LANGUE_ITALIEN = 11,
    LANGUE_NEERLANDAIS = 12,
    LANGUE_NORVEGIEN = 13,
    LANGUE_PORTUGAIS = 14,
    LANGUE_PORTUGAIS_BRESIL = 15,
    LANGUE_RUSSE = 16,
    LANGUE_SUEDOIS = 17,
    LANGUE_TCHEQUE = 18,
    LANGUE_SUPPLEMENTAIRE_1 = 19,  // 19 to 30: additional languages 1 to 12
    LANGUE_SUPPLEMENTAIRE_12 = 30,
    LANGUE_ARABE = 31,
    LANGUE_SANS_LOCALE = 32,
    LANGUE_BULGARE = 33,
    LANGUE_CHINOIS_TAIWAN = 34,
    LANGUE_CHINOIS_RPC = 35,
    LANGUE_COREEN = 36,
    LANGUE_CROATE = 37,
    LANGUE_ESTONIEN = 38,
    LANGUE_GREC = 39,
    LANGUE_HEBREU = 40,
    LANGUE_HONGROIS = 41,
    LANGUE_ANGLAIS_IRLANDE = 42,
    LANGUE_JAPONAIS = 43,
    LANGUE_LETTON = 44,
    LANGUE_LITUANIEN = 45,
    LANGUE_POLONAIS = 46,
    LANGUE_ROUMAIN = 47,
    LANGUE_SERBE_LATIN = 48,
    LANGUE_SLOVAQUE = 49,
    LANGUE_SLOVENE = 50,
    LANGUE_THAI = 51,
    LANGUE_TURC = 52,
    LANGUE_VIETNAMIEN = 53,
    LANGUE_AFRIKAANS = 54,
    LANGUE_BENGALI = 55,
    LANGUE_BIELORUSSE = 56,
    LANGUE_CATALAN = 57,
    LANGUE_INDONESIEN = 58,
    LANGUE_MACEDONIEN = 59,
    LANGUE_PENDJABI = 60,
    LANGUE_SINDHI = 61,
    LANGUE_SUPPLEMENTAIRE_13 = 62,  // 62 to 64: additional languages 13 to 15
    LANGUE_SUPPLEMENTAIRE_15 = 64,
    LANGUE_HINDI = 65,

    LANGUE_PREMIERE = 1,
    LANGUE_DERNIERE = 65,
};
static_assert(sizeof(eLANGUE) == 4);

// ---- Character sets, code pages and language identifiers ----

// Code page of a character set: 0 and 255 give 1252, 65001 stays 65001;
// 0 for a character set without a code page (1 and 127 among them).
unsigned int dwGetCodePageFromCharset(int nCharset);
// Character set of a code page: 0 gives 127, 1252 gives 0; -1 when the code
// page has no character set.
int nGetCharsetFromCodePage(int nCodePage);
// A language identifier typical of a character set (0 when none).
unsigned short wGetLanguageID(int nCharset);
// Character set of a Windows language identifier (primary language in the
// low 10 bits, sublanguage in the high 6 bits); 0 for Western languages and
// for languages it does not know.
int nGetCharsetFromLanguage(unsigned short wLangId);
// The same for a 32-bit identifier; only its low 16 bits are the language.
int GetCharSetFromLanguageID(unsigned int nLangId);

// Switches the process locale (all categories) for the character sets 161,
// 162, 177, 178 and 204, to the Windows-style name of the character set
// followed by "." and its code page. Returns the platform's answer (null when
// it does not know the name, which leaves the locale as it was). Any other
// character set changes nothing and gives null.
const char* ChangeLocale(int nCharset);
// The locale name ChangeLocale asks for ("russian_russia.1251"...), written
// into pszNom; false (pszNom empty) for a character set that changes nothing.
bool _bNomLocaleCharset(int nCharset, char* pszNom, unsigned nTaille);

// ---- Nations ----

// Nation of a Windows primary language and sublanguage; 0 when the language
// has none.
int nLangueVersNation(int nPrimaryLanguage, int nSubLanguage);
// Nation of a locale name ("en-AU", "fr-FR"...) by its first two letters
// (case-sensitive); only "en-AU" looks at the country. 0 for null or empty,
// -1 for an unknown language.
int nLocaleVersNation(const wchar_t* pszLocale);

// ---- Code page of the language's 8-bit string types ----

// Bit of the conversion flags that asks for an 8-bit compatible conversion.
constexpr unsigned CONVERSION_KV_COMPAT_ANSI = 0x40;

// For the value types 18, 110, 121, 122, 126, 127, 130 and 131: sets the
// code page of stConv (none for 18 and 110), sets CONVERSION_KV_COMPAT_ANSI
// in nFlags when bMark is non-zero, and returns the type to convert to. Any
// other type is returned unchanged and nothing is touched.
unsigned PrepareConversionAnsiUnicode(unsigned nType, unsigned& nFlags, STOCAW& stConv, int bToWide,
                                      int bMark);
// Sets the code page of stConv for the types 121, 122, 126, 127, 130 and 131
// and returns true; false (stConv untouched) for any other type.
bool PrepareConversionUnicodeAnsi(unsigned short nType, STOCAW& stConv);

// ---- Tables of the language enumeration ----

// The static language tables of the list of languages (CListeLangue, in
// base/strings/ListeLangue.h, adds the list itself). Outside 1 to 65 each
// table gives its default: locale identifier 1024, nation 0, character set 0,
// couple index 76.
class CListeLangueTables {
public:
    static unsigned int s_LCIDLangue(eLANGUE eLangue);
    static int s_nLangueToKL(eLANGUE eLangue);
    // The language of a nation number, LANGUE_INCONNUE when no language has it.
    static eLANGUE s_eKLToLangue(int nNation);
    static int s_nLangueToCharSet(eLANGUE eLangue);
    // Index into the table of Unicode code-page couples (only the index is
    // kept by these modules).
    static int s_nGetIndiceTabInfoCoupleUnicode(eLANGUE eLangue);
};
