// The virtual machine's language information: the regional settings of one
// language of the application (date, time, number, currency, disk-size and
// duration settings, the 24 phrases of relative dates) that controls hand to
// their input masks. A module obtains the virtual machine's current one with
// the request VMREQ_INFO_LANGUE (base/abi/VMServices.h) and masks keep a
// counted reference on what their holder gives them.
//
// The object is reference counted: AddRef takes a reference, nRelease gives
// one back and frees the object at 0. Texts and records it hands out belong
// to it; they stay valid while the caller holds its reference and nobody
// changes the settings (the virtual machine changes them on the GUI thread,
// where masks read them). A record operation answers null when the language
// gives no such settings. Lists are texts of items separated by ";".
//
// No product slot order is fixed for this table: the order below is this
// system's, shared by the virtual machine and every module. Never reorder,
// insert or remove an operation; add new ones at the end.
#pragma once
#include <cstddef>
#include <cstdint>

// A number format, as Windows number formats: decimals, separators, and the
// order of negative numbers (0 parentheses, 1 sign before, 2 sign and space
// before, 3 sign after, 4 space and sign after).
struct STFormatNombre {
    int32_t nNbDecimale;
    const wchar_t* pszSepDecimal;
    const wchar_t* pszSepMillier;
    int32_t nOrdreNegatif;
};
static_assert(offsetof(STFormatNombre, pszSepDecimal) == 8);
static_assert(offsetof(STFormatNombre, pszSepMillier) == 16);
static_assert(offsetof(STFormatNombre, nOrdreNegatif) == 24);
static_assert(sizeof(STFormatNombre) == 32);

// A currency format, as Windows currency formats: the order of positive
// amounts is 0-3, of negative amounts 0-15.
struct STFormatMonetaire {
    int32_t nNbDecimale;
    const wchar_t* pszSepDecimal;
    const wchar_t* pszSepMillier;
    int32_t nOrdrePositif;
    int32_t nOrdreNegatif;
    const wchar_t* pszSymbole;
};
static_assert(offsetof(STFormatMonetaire, pszSepDecimal) == 8);
static_assert(offsetof(STFormatMonetaire, pszSepMillier) == 16);
static_assert(offsetof(STFormatMonetaire, nOrdrePositif) == 24);
static_assert(offsetof(STFormatMonetaire, nOrdreNegatif) == 28);
static_assert(offsetof(STFormatMonetaire, pszSymbole) == 32);
static_assert(sizeof(STFormatMonetaire) == 40);

// Date settings. bFormatSysteme asks for the system's date format and names
// in place of these.
struct STInfoLangueDate {
    int32_t bFormatSysteme;
    const wchar_t* pszMasqueDate;  // a date mask (JJ/MM/AAAA ...)
    const wchar_t* pszJours;       // 7 weekday names, Monday first
    const wchar_t* pszMois;        // 12 month names, January first
};
static_assert(offsetof(STInfoLangueDate, pszMasqueDate) == 8);
static_assert(offsetof(STInfoLangueDate, pszJours) == 16);
static_assert(offsetof(STInfoLangueDate, pszMois) == 24);
static_assert(sizeof(STInfoLangueDate) == 32);

// Time settings. bFormatSysteme asks for the system's time format.
struct STInfoLangueHeure {
    int32_t bFormatSysteme;
    const wchar_t* pszMasqueHeure;  // a time mask (HH:MM:SS ...)
    const wchar_t* pszAM;           // texts of the AM/PM zone
    const wchar_t* pszPM;
};
static_assert(offsetof(STInfoLangueHeure, pszMasqueHeure) == 8);
static_assert(offsetof(STInfoLangueHeure, pszAM) == 16);
static_assert(offsetof(STInfoLangueHeure, pszPM) == 24);
static_assert(sizeof(STInfoLangueHeure) == 32);

// Number settings. bFormatSysteme asks for the system's number format;
// bEspaceInsecable asks that a space as thousands separator be shown as the
// no-break space U+00A0.
struct STInfoLangueNombre {
    int32_t bFormatSysteme;
    int32_t bEspaceInsecable;
    STFormatNombre stFormat;
};
static_assert(offsetof(STInfoLangueNombre, stFormat) == 8);
static_assert(sizeof(STInfoLangueNombre) == 40);

// Currency settings. bFormatSysteme asks for the system's currency format.
struct STInfoLangueMonetaire {
    int32_t bFormatSysteme;
    STFormatMonetaire stFormat;
};
static_assert(offsetof(STInfoLangueMonetaire, stFormat) == 8);
static_assert(sizeof(STInfoLangueMonetaire) == 48);

// Disk-size settings: six unit names (bytes, kilobytes, megabytes,
// gigabytes, terabytes, the unit beyond); the first may end with "(s)".
// bNomsIntegres asks for the built-in names in place of these.
struct STInfoLangueTailleDisque {
    int32_t bNomsIntegres;
    const wchar_t* pszUnites;
};
static_assert(offsetof(STInfoLangueTailleDisque, pszUnites) == 8);
static_assert(sizeof(STInfoLangueTailleDisque) == 16);

// Duration settings: the project's duration mask ("" when it gives none).
struct STInfoLangueDuree {
    const wchar_t* pszMasqueDuree;
};
static_assert(sizeof(STInfoLangueDuree) == 8);

// Input-control settings: the language's character set (a font character
// set, as the PoliceAlphabet property takes it) and its numeric and
// currency input masks (mask texts; empty when the language gives none).
// The input box of the question dialogs builds its edit from them.
struct STInfoLangueSaisie {
    int32_t nAlphabet;
    const wchar_t* pszMasqueNumerique;
    const wchar_t* pszMasqueMonetaire;
};
static_assert(offsetof(STInfoLangueSaisie, pszMasqueNumerique) == 8);
static_assert(offsetof(STInfoLangueSaisie, pszMasqueMonetaire) == 16);
static_assert(sizeof(STInfoLangueSaisie) == 24);

// Number of relative-date phrases (indexes 0 to 23: the index gives the
// distance to now, past and future, that the phrase describes).
constexpr int NB_PHRASE_DATE_RELATIVE = 24;

class IInfoLangue {
public:
    // 0: takes one reference; returns the new count.
    virtual int AddRef() = 0;
    // 1: gives one back; frees the object at 0; returns the count left.
    virtual int nRelease() = 0;
    // 2: version of the object; the relative-date phrases exist above 6.
    virtual int nGetVersion() = 0;
    // 3-8: the settings records, null when the language gives none.
    virtual const STInfoLangueDate* pstGetInfoDate() = 0;
    virtual const STInfoLangueHeure* pstGetInfoHeure() = 0;
    virtual const STInfoLangueNombre* pstGetInfoNombre() = 0;
    virtual const STInfoLangueMonetaire* pstGetInfoMonetaire() = 0;
    virtual const STInfoLangueTailleDisque* pstGetInfoTailleDisque() = 0;
    virtual const STInfoLangueDuree* pstGetInfoDuree() = 0;
    // 9: relative-date phrase 0-23 (only from version 7 on); null when the
    // language gives none for that index or the index is out of range.
    virtual const wchar_t* pszGetPhraseDateRelative(int nIndice) = 0;
    // 10: the input-control settings, null when the language gives none.
    // Added after the first operations: the default answers none, so that
    // an implementation written before it stays complete.
    virtual const STInfoLangueSaisie* pstGetInfoSaisie() { return nullptr; }
    // ---- Language number and letter case (calendar headers) ----
    // 11: the language's number (40 Hebrew, 34 and 35 show day names in
    // calendar headers); 0 when the language gives none.
    virtual int nGetNumeroLangue() { return 0; }
    // 12: whether the language keeps the case of letters (no upper-casing
    // of initials).
    virtual bool bGardeCasseLettres() { return false; }

protected:
    ~IInfoLangue() = default;
};
