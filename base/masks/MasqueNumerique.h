// Numeric input masks: integers, reals, currency amounts, percentages and
// disk sizes. A mask text is built from digit positions ("9", "0"), the
// decimal character ",", group characters (" ", and "." when the decimal
// character is not "."), signs ("+", "-", "--"), parentheses, the currency
// sign "$", "%" and literals, in up to four parts separated by ";"
// (positive, negative, zero, null), each with an optional colour in
// brackets. "DiskSize" shows numbers of bytes with units; "NumSystemMask",
// "MoneySystemMask" and "MoneySystemMask$" stand for masks built from the
// regional number and currency formats.
//
// Values are plain decimal strings: digits, an optional leading "-" and an
// optional ".".
//
// The separators and currency symbol shared by every numeric mask are
// process-wide statics without locks: they are written at start-up or from
// the GUI thread, where the masks run.
#pragma once
#include <cstdint>

#include "base/masks/Masque.h"
#include "base/strings/Tstring.h"

struct STFormatNombre;
struct STFormatMonetaire;

// The error texts a numeric mask asks its holder's function for.
enum eCHAINEERREUR : int {
    eCHAINEERREUR_DEPASSEMENT = 0,  // shown in place of a number that does not fit
    eCHAINEERREUR_NULL = 3,         // shown for the null value when the mask has no part for it
};

class CMasqueNumerique : public CMasque {
public:
    typedef const wchar_t* (*PFN_TEXTEERREUR)(eCHAINEERREUR);
    // Receives the mask's warnings for its caller object (installed by the
    // module that owns the caller objects): the message number (10637: a
    // value does not fit), the value, the mask part and the text shown.
    typedef void (*PFN_AVERTISSEMENT)(CObjetAPCode* pclAppelant, int nMessage, const wchar_t* pszValeur,
                                      const wchar_t* pszPartie, const wchar_t* pszAffiche);
    static constexpr int ID_AVERTISSEMENT_DEPASSEMENT = 10637;
    // The message holding the six disk-size unit names.
    static constexpr int ID_RES_UNITES_TAILLE_DISQUE = 25202;
    // The colour of a part that gives none.
    static constexpr uint32_t COULEUR_AUCUNE = 0xFBADC0DE;

    // The shared settings that the application can force.
    enum ePARAMETREINT_NUMERIQUE : int {
        ePARAMETREINT_SEP_DECIMAL = 0,
        ePARAMETREINT_SEP_MILLIER = 1,
        ePARAMETREINT_DEVISE = 2,
        ePARAMETREINT_NB = 3
    };

    // Display options of a mask text.
    enum : uint8_t {
        OPTION_SYSTEME = 1,             // a system mask
        OPTION_SYSTEME_SYMBOLE = 2,     // the system mask carries the currency symbol
        OPTION_SEPARATEURS_FIXES = 4,   // the mask's own separators apply
        OPTION_DECIMALES_ILLIMITEES = 8,
        OPTION_MASQUE_BAS = 0x0F
    };
    struct stMASQUE_OPTIONS {
        uint8_t nOptions = 0;
        int32_t nNbChiffreSysteme = -1;  // width of system masks (-1: the default)
    };

    static constexpr int TAILLE_MAX_DEVISE = 32;

    CMasqueNumerique(const wchar_t* pszMasque, PFN_TEXTEERREUR pfnTexteErreur);
    ~CMasqueNumerique() override = default;

    // ---- Mask operations ----
    bool bEstVide() const override;
    void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const override;
    bool bEstValideEnSaisie(const wchar_t* pszTexte) override;
    void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) override;
    void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) override;
    bool vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte, int* pbGere,
                         CObjetAPCode* pclAppelant) override;
    bool vbReformatePourColler(const wchar_t* pszColle, CTString* psSortie, CTString& sTexteCourant,
                               int nCurseur) override;
    void vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage) override;
    void vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) override;
    bool bMasqueNonSupporteEnYQ9VI30() const override;
    void GetMasqueCompatibleYQ9VI30(CTString* psSortie) const override;
    CMasqueNumerique* vpclCastToMasqueNumerique() override { return this; }

    // ---- Formatting and reading ----
    // The display (or input-mode) text of a plain decimal string.
    void MetAuFormat(const wchar_t* pszValeur, CTString* psSortie, bool bSaisie, CObjetAPCode* pclAppelant) const;
    // The plain decimal string of a shown text.
    void DeformateNum(const wchar_t* pszTexte, CTString* psSortie, bool bSaisie) const;
    // The text is acceptable as input in progress.
    bool bMatchFormat(const wchar_t* pszTexte) const;
    bool bFinDeSaisie(const wchar_t* pszTexte, int nCurseur) const;
    // A number of bytes with units: unit 0 chooses, 1-5 force bytes to
    // terabytes, above 5 leaves the text alone.
    void MetAuFormatTailleDisque(double dOctets, CTString* psSortie, int nUnite) const;

    // ---- Questions of the holders ----
    const wchar_t* pszGetMasqueNumSelonSaisie(bool bSaisie) const;
    int nDecimalesMasque(bool bSaisie, bool bIllimiteAdmis) const;
    int nGetNbChiffreSignificatifMasque(bool bSaisie) const;
    int nNbMaxCharEnSaisie() const;
    bool bNegatifAccepte() const;
    bool bEstMasquePourcentage(bool bSaisie) const;
    bool bEstMasqueTailleDisque(bool bSaisie) const;
    bool _bMasqueMultiparties(bool bSaisie = false) const;
    bool _bMasqueSpecialPourZero(bool bSaisie = false) const;
    bool _bMasqueNegatifAvecParenthese(bool bSaisie) const;
    uint16_t wGetTypeFromMasque() const;
    bool bCouleurDependDeLaValeur() const { return _bMasqueMultiparties(false); }
    uint32_t dwGetCouleurPourValeur(const wchar_t* pszValeur, bool bSaisie) const;
    uint32_t dwGetCouleurPourPourNull() const;
    const wchar_t* pszGetValeurPourNull(CTString* psSortie, bool bSaisie, uint32_t* pdwCouleur) const;
    void GetPrefixeChiffre(CTString* psSortie, bool bSaisie) const;
    void GetPostfixeChiffre(CTString* psSortie, bool bSaisie) const;
    void GetMasqueAvecNChiffres(CTString* psSortie, int nChiffres, bool bSaisie) const;
    // Part n (0 positive, 1 negative, 2 zero, 3 null) without its colour.
    const wchar_t* _pszGetPartieMasque(CTString* psSortie, int nPartie, bool bSaisie, uint32_t* pdwCouleur) const;
    // The part used for a value.
    const wchar_t* _pszGetMasqueForVal(const wchar_t* pszValeur, CTString* psSortie, bool bSaisie,
                                       uint32_t* pdwCouleur) const;

    // ---- Separators and currency symbol in effect ----
    wchar_t cGetSepMillierAffEffectif() const;
    wchar_t cGetSepDecimalAffEffectif() const;
    const wchar_t* pszGetNomDeviseEffectif() const;
    void SetSepMillierAffEffectif(wchar_t c);
    void SetSepDecimalAffEffectif(wchar_t c);
    // The currency text of the mask (an edit's currency manager sets it).
    void SetNomDeviseEffectif(const wchar_t* psz) { m_sDevise.Set(psz ? psz : L""); }

    // ---- Shared settings and system masks ----
    static void _InitGlobales();
    static void SetInternationnalParam(ePARAMETREINT_NUMERIQUE e, const wchar_t* pszTexte);
    static wchar_t cGetSeparateurDecimal() { return ms_cSeparateurDecimal; }
    static wchar_t cGetSeparateurMillier() { return ms_cSeparateurMillier; }
    static const wchar_t* pszGetDevise() { return ms_pszDevise; }
    // Whether the application forced that shared setting.
    static bool sbParametreIntForce(int e) { return e >= 0 && e < ePARAMETREINT_NB && ms_tabParametreIntForce[e] != 0; }
    void _InitMasqueEffectif(const wchar_t* pszTexte, CTString* psSortie, stMASQUE_OPTIONS& stOptions) const;
    void SetNbChiffreMasqueSysteme(int nChiffres);
    // The mask is a system mask (its digit count may then be set).
    bool bEstMasqueSysteme() const { return (m_stOptions.nOptions & OPTION_SYSTEME) != 0; }
    void _ConstruitMasqueSysteme(int nChiffres, bool bSymbole, bool bMonetaire, CTString* psSortie) const;
    static void sConstruitMasqueMonetaire(CTString* psSortie, int nChiffres, int nDecimales, wchar_t cGroupe,
                                          wchar_t cDecimal);
    static void sAjouterSymboleMonetaire(CTString* psMasque);
    static void FormatNumeriqueVersMasqueKV(const STFormatNombre* pst, CTString* psSortie);
    static void FormatMonetaireVersMasqueKV(const STFormatMonetaire* pst, CTString* psSortie);
    // The fraction digits of currency amounts in the environment's locale
    // (2 when it gives none), read without touching the process locale.
    static int snDecimalesMonetairesLocale();

    // ---- Values prepared for the masks ----
    static void NumeriqueVersChaineArrondi(const CAny& clValeur, CAny* pclSortie, int nDecimales,
                                           PFN_TEXTEERREUR pfnTexteErreur);
    static void _MultipleStrPar100(const wchar_t* pszTexte, CTString* psSortie);
    static void _DiviseStrPar100(const wchar_t* pszTexte, CTString* psSortie);

    static PFN_AVERTISSEMENT ms_pfnAvertissement;

private:
    const wchar_t* _pszTexteErreur(eCHAINEERREUR e) const;
    bool _bEstCaractereGroupe(wchar_t c) const;
    void _MetAuFormatPartie(const wchar_t* pszValeur, const wchar_t* pszPartie, CTString* psSortie, bool bSaisie,
                            bool bNegatif, CObjetAPCode* pclAppelant) const;

    CTString m_sMasque;
    wchar_t m_cSepMillierAff;
    wchar_t m_cSepDecimalAff;
    wchar_t m_cGroupeMasque = L' ';
    wchar_t m_cDecimalMasque = L',';
    CTString m_sDevise;
    stMASQUE_OPTIONS m_stOptions;
    CTString m_sMasqueSaisie;
    stMASQUE_OPTIONS m_stOptionsSaisie;
    PFN_TEXTEERREUR m_pfnTexteErreur;

    static wchar_t ms_cSeparateurDecimal;
    static wchar_t ms_cSeparateurMillier;
    static wchar_t ms_pszDevise[TAILLE_MAX_DEVISE + 1];
    static int32_t ms_tabParametreIntForce[ePARAMETREINT_NB];
};
