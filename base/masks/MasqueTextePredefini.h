// Predefined text masks: the input mask of text values whose form is fixed
// by a kind number (letter case, character classes, file names, e-mail
// addresses, URLs, IP and MAC addresses, UUIDs, Roman numerals, ISBNs, bank
// and card numbers, postal codes, identifiers, phone numbers). Each kind is
// up to four regular expressions of the base library's engine (a pattern for
// input in progress, a rewrite while typing, a pattern for complete input, a
// rewrite for display) plus a few typing aids: separators added as the user
// types, check digits (Luhn, ISBN), completion of common IPv4 prefixes and
// fixed phone-number layouts. The hexadecimal and user text masks of the
// edit controls derive from this class.
#pragma once
#include <cstdint>

#include "base/masks/Masque.h"
#include "base/regex/RegExp.h"
#include "base/strings/Tstring.h"

// The kind of a predefined text mask: the value of the language's mask
// constant that the application gives a text control. Numbers without a
// name below have no pattern (the plain mask).
enum EMASQUETEXTE : int {
    eMT_AUCUN = 0,               // no pattern
    eMT_PREMIERE_MAJUSCULE = 1,  // first letter in upper case
    eMT_MAJUSCULE = 2,
    eMT_MINUSCULE = 3,
    eMT_LETTRES = 4,             // letters and spaces
    eMT_CHIFFRES = 5,            // digits and spaces
    eMT_ALPHANUM = 6,
    eMT_LETTRES_MAJ = 7,
    eMT_ALPHANUM_MAJ = 8,
    eMT_TELEPHONE_LIBRE = 9,
    eMT_CHEMIN = 10,             // file path
    eMT_NIR = 11,                // 13-character national identifier
    eMT_NIR_CLE = 12,            // the same with its two-digit key
    eMT_IDENTIFIANT = 13,
    eMT_IDENTIFIANT_MAJ = 14,
    eMT_NUMERIQUE = 15,
    eMT_NOM_FICHIER = 16,
    eMT_EMAIL_SIMPLE = 17,
    eMT_MAJUSCULE_SANS_ACCENT = 18,
    eMT_NOM = 19,
    eMT_NOM_MAJ = 20,
    eMT_TELEPHONE_POINTS = 21,
    eMT_IPV4 = 22,
    eMT_IPV6 = 23,
    eMT_SIREN = 24,              // nine digits with a Luhn key
    eMT_SIRET = 25,              // fourteen digits, Luhn keys at 9 and 14
    eMT_MAC = 26,
    eMT_EMAIL = 27,              // strict form, checked top-level domain
    eMT_ROMAIN = 28,
    eMT_CP_5 = 29,
    eMT_IBAN = 30,
    eMT_CARTE_16 = 31,
    eMT_CARTE_15 = 32,
    eMT_ID_2L6C1L = 33,
    eMT_ID_3_2_4 = 34,
    eMT_ID_LUHN_3_3_3 = 35,
    eMT_ID_9_10 = 36,
    eMT_ID_6_3_2 = 37,
    eMT_ID_8C_LETTRE = 38,
    eMT_ID_LETTRE_5C = 39,
    eMT_ID_16 = 40,
    eMT_ID_9 = 41,
    eMT_ID_SFTG = 42,
    eMT_ID_11 = 43,
    eMT_ISBN10 = 44,
    eMT_CP_O_W = 45,
    eMT_CP_4A = 46,
    eMT_CP_4B = 47,
    eMT_CP_4C = 48,
    eMT_CP_LCL_CLC = 49,
    eMT_CP_4C_2L = 50,
    eMT_CP_5A = 51,
    eMT_CP_5B = 52,
    eMT_CP_EXT_INT = 53,
    eMT_CP_5_4 = 54,
    eMT_CP_5_3 = 55,
    eMT_CP_5C = 56,
    eMT_CP_4_3 = 57,
    eMT_CP_6 = 58,
    eMT_CP_4D = 59,
    eMT_ISBN13 = 60,
    eMT_RIB = 61,                // bank account details 5-5-11-2
    eMT_LISTE_EMAIL_SIMPLE = 62,
    eMT_LISTE_EMAIL = 63,
    eMT_URL = 64,
    eMT_CHEMIN_BIS = 65,
    eMT_SANS_ESPACE_1 = 66,      // no pattern; a paste loses its spaces
    eMT_SANS_ESPACE_2 = 67,
    eMT_DATE_RELATIVE = 74,      // the relative date mask's kind
    eMT_TELEPHONE_0CC = 75,
    eMT_TELEPHONE_PREFIXE = 76,
    eMT_TELEPHONE_CCC = 77,
    eMT_UUID_SANS_TIRET = 78,
    eMT_UUID = 79,
    eMT_UUID_ACCOLADES = 80,
    eMT_HEXA_64 = 81,
    eMT_HEXA_TIRETS = 82,
};

class CMasqueTextePredefini : public CMasque {
public:
    // No pattern, kind 0.
    CMasqueTextePredefini();
    // Compiles every non-empty pattern (a pattern that does not compile
    // counts as absent); a rewrite's replacement is kept only with its
    // pattern. Sets the maximum input length and the error message.
    CMasqueTextePredefini(const wchar_t* pszSaisie, const wchar_t* pszReecritSaisie,
                          const wchar_t* pszRemplacementSaisie, const wchar_t* pszComplet,
                          const wchar_t* pszReecritAffichage, const wchar_t* pszRemplacementAffichage,
                          int nMaxInputChar, int nIDResErreur);
    ~CMasqueTextePredefini() override;

    bool bEstVide() const override;
    void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const override;
    bool bEstValideEnSaisie(const wchar_t* pszTexte) override;
    bool bEstValide(const wchar_t* pszTexte) override;
    void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) override;
    void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) override;
    bool vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte,
                         int* pbGere, CObjetAPCode* pclAppelant) override;
    bool vbReformatePourColler(const wchar_t* pszColle, CTString* psSortie, CTString& sTexteCourant,
                               int nCurseur) override;
    // Kinds 10, 16 and 65 match file names as UTF-8 whatever the holder's
    // code page.
    void vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) override;
    int eGetTypeMaskTexte() const override;
    bool vbGetTypeMaskTelephone() const override;
    bool vbControleSaisieContinu() const override;

    // The Luhn check digit (0-9) that completes the digits: from the right,
    // every second digit starting with the last is doubled (less 9 above
    // 9), and the key is (10 - sum mod 10) mod 10. Each character counts as
    // its code minus that of '0'.
    static int nCalculLUHN(const CTString& sChiffres);
    // The ISBN-10 check character of nine digits ('0'-'9' or 'X').
    static wchar_t cCleISBN10(const wchar_t* pszNeufChiffres);
    // The ISBN-13 check digit of twelve digits.
    static wchar_t cCleISBN13(const wchar_t* pszDouzeChiffres);

    // The phone layout of a kind ("0" a required zero, "C" any digit) for a
    // text: empty for kinds other than 75, 76 and 77; kind 76 chooses by
    // the beginning of the text.
    static const char* pszFormatTelephone(int eType, const wchar_t* pszTexte);

    // Creates the mask of a kind (CMasque::pclGetNewMasqueTexte).
    friend class CMasque;

protected:
    // Whole-text match in the mask's code page; kinds 62 and 63 match each
    // address of their ';'-separated list (a final ';' allowed).
    bool bMatchMasque(CRegExp& clRegExp, const wchar_t* pszTexte, bool bComplet);
    // Whole-text match of one text converted to the mask's code page; a
    // text that does not convert does not match.
    bool bMatchTexte(CRegExp& clRegExp, const wchar_t* pszTexte) const;
    // Applies a rewrite; a text the engine cannot take stays as it is.
    static void Reecrit(CRegExp& clRegExp, const CTString& sRemplacement, const wchar_t* pszTexte,
                        CTString* psSortie);

    int32_t m_eType = eMT_AUCUN;
    CRegExp m_clSaisie;
    CRegExp m_clReecritSaisie;
    CTString m_sRemplacementSaisie;
    CRegExp m_clComplet;
    CRegExp m_clReecritAffichage;
    CTString m_sRemplacementAffichage;

private:
    bool bAccepteTelephone(int nCaractere, CTString* psTexte, unsigned* pnDebutSel, unsigned* pnFinSel, int* pbGere);
    bool bAccepteISBN(int nCaractere, CTString* psTexte, unsigned* pnDebutSel, unsigned* pnFinSel, int* pbGere);
    void FormateTelephone(const wchar_t* pszValeur, CTString* psSortie) const;
};
