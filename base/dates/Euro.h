// Conversion of currency amounts between the currencies of an exchange-rate
// table, always through the Euro. A rate is the number of units of a
// currency that make one Euro, times 1,000,000 (the Euro's own is
// 1,000,000). The table belongs to a library outside the module, reached
// through its export "OBJ_pclGetTauxDeChange"; an empty table is valid.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/dates/Money.h"

// The rate of the Euro, and the index answered for no such currency.
constexpr uint32_t TAUX_EURO = 1000000;
constexpr uint16_t DEVISE_COURANTE = 0xFFFF;  // -1: a current currency
constexpr uint16_t DEVISE_INVALIDE = 0xFFFE;  // -2
constexpr uint32_t TAUX_INVALIDE = 0xFFFFFFFEu;
constexpr int DEVISE_TAILLE_NOM = 8;  // 7 characters and the terminating zero

// amount / (rate / 10^6) as a currency division; a rate of exactly 10^6
// copies. False when the division fails (rate 0).
bool bVersEuro_MONETAIRE(const CMoney& stMontant, CMoney* pstResultat, uint32_t dwTaux);
// amount * (rate / 10^6) as a currency multiplication; false on overflow.
bool bVersDevise_MONETAIRE(const CMoney& stMontant, CMoney* pstResultat, uint32_t dwTaux);
// From one currency to another through the Euro (each step keeps six
// decimals); equal rates copy. True when both steps succeed.
bool bChangeDevise_MONETAIRE(const CMoney& stMontant, CMoney* pstResultat, uint32_t dwTauxSource,
                             uint32_t dwTauxCible);

// A currency amount whose smallest value marks it as invalid.
class CMonetaireConvertible : public CMoney {
public:
    CMonetaireConvertible() { SetMonetaireToMin(this); }
    bool bEstInvalide() const;
    // Reads the text as pstChaineVersMonetaire does; invalid and false on
    // overflow.
    bool bDepuisChaine(const wchar_t* pszTexte);
    // The decimal text (MONETAIRE_TAILLE_CHAINE wide characters); false for
    // an invalid amount.
    bool bVersChaine(wchar_t* pszBuffer) const;
    // The amount converted between the two rates; invalid when this one is
    // or the conversion fails.
    CMonetaireConvertible Converti(uint32_t dwTauxSource, uint32_t dwTauxCible) const;
    // Subtracts the other amount; invalid and null on overflow or when
    // either amount is invalid.
    CMonetaireConvertible* Soustrait(const CMonetaireConvertible* pclAutre);
};
static_assert(sizeof(CMonetaireConvertible) == 10, "a convertible amount keeps the currency layout");

// The exchange-rate table, in the layout the rate library fills: the rates,
// the names (DEVISE_TAILLE_NOM wide characters each), the count and the two
// current-currency indexes. Entry 0 is the Euro. The arrays that Term frees
// are allocated with malloc.
class CTauxDeChange {
public:
    uint32_t* m_pdwTaux;
    wchar_t (*m_aszNom)[DEVISE_TAILLE_NOM];
    uint16_t m_wNbDevise;
    uint16_t m_wDevise1;  // the first current currency
    uint16_t m_wDevise2;  // the second

    CTauxDeChange() : m_pdwTaux(nullptr), m_aszNom(nullptr), m_wNbDevise(0), m_wDevise1(0), m_wDevise2(0) {}
    ~CTauxDeChange() = default;  // frees nothing: Term does

    // No table is loaded by this class itself: -1.
    int nInit();
    // Frees both arrays of a non-empty table; the table is empty afterwards.
    void Term();
    // Stores the rate and the name (cut to 7 characters) of an entry; false
    // when the index is not below the count.
    bool bChange(uint16_t wIndex, uint32_t dwTaux, const wchar_t* pszNom);
    uint16_t wGetNombreDeDevise() const { return m_wNbDevise; }
    // True for DEVISE_COURANTE and for an index below the count.
    bool bDeviseEstValide(uint16_t wIndex) const;
    // The entry's rate (DEVISE_COURANTE: the first current currency when
    // nPremiere is non-zero, else the second); TAUX_INVALIDE for
    // DEVISE_INVALIDE, an empty table or an index out of range.
    uint32_t dwGetTaux(uint16_t wIndex, int nPremiere) const;
    // The first entry whose name equals pszNom ignoring (ASCII) case;
    // DEVISE_INVALIDE when none.
    uint16_t wNomVersNumero(const wchar_t* pszNom) const;
    // The entry's name (DEVISE_COURANTE as for dwGetTaux); null for an empty
    // table, the empty text for an index out of range.
    const wchar_t* pszGetNom(uint16_t wIndex, int nPremiere) const;
    // Empty, or the first rate is the Euro's.
    bool bIsValid() const;
    // The table of the rate library loaded as hModule (its export
    // "OBJ_pclGetTauxDeChange", called without arguments); it stays owned
    // by that library. Null when the handle or the export is missing.
    static CTauxDeChange* pRecupTaux(void* hModule);

private:
    uint16_t _wIndexReel(uint16_t wIndex, int nPremiere) const;
};
static_assert(offsetof(CTauxDeChange, m_pdwTaux) == 0);
static_assert(offsetof(CTauxDeChange, m_aszNom) == 8);
static_assert(offsetof(CTauxDeChange, m_wNbDevise) == 16);
static_assert(offsetof(CTauxDeChange, m_wDevise1) == 18);
static_assert(offsetof(CTauxDeChange, m_wDevise2) == 20);
static_assert(sizeof(CTauxDeChange) == 24);

// The export of the rate library.
constexpr char TAUX_NOM_EXPORT[] = "OBJ_pclGetTauxDeChange";
typedef CTauxDeChange* (*PFGETTAUXDECHANGE)();

// Nothing to release.
void EURO_Term();
