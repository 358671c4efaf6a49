// The input mask of duration values: shows a stored duration as words such
// as «1 j 03 h» (days, hours, minutes, seconds and fractions, each with its
// unit, leading zero units left out, the number of units shown limited), lets
// the user type freely and reads the typed words back into a duration.
//
// Mask language: an optional "+" and a number (the most units shown; 5
// without one, below 1, or in input mode), then zones: "J" or "D" days, "HH"
// or "H" hours, "MM" or "M" minutes, "SS" or "S" seconds, "CCC"
// milliseconds on three digits, "00C" milliseconds without leading zeros,
// "CC" hundredths; a backslash makes the next character a literal, any
// other character is a literal.
#pragma once
#include "base/masks/Masque.h"
#include "base/strings/Tstring.h"

class CDureeBase;

class CMasqueDuree : public CMasque {
public:
    // Zone types of the mask language.
    enum : int {
        ePARTIE_LITTERAL = 1,
        ePARTIE_JOUR = 2,
        ePARTIE_HEURE2 = 3,     // HH
        ePARTIE_HEURE = 4,      // H
        ePARTIE_MINUTE2 = 5,    // MM
        ePARTIE_MINUTE = 6,     // M
        ePARTIE_SECONDE2 = 7,   // SS
        ePARTIE_SECONDE = 8,    // S
        ePARTIE_CENTIEME = 9,   // CC
        ePARTIE_MILLI3 = 10,    // CCC
        ePARTIE_MILLI = 11,     // 00C
    };

    // The mask the predefined names "DureeProjetMask" and
    // "UseDatePickerDurationMask" stand for.
    static const wchar_t* const ms_cpszMasqueDefaut;

    // pszFormatStockage is the format of the stored values (read by
    // nChaineVersDuree); null or empty: the stored digit-string form.
    CMasqueDuree(const wchar_t* pszMasque, const wchar_t* pszFormatStockage);

    bool bEstVide() const override;
    void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const override;
    void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) override;
    void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) override;
    // Every character but the space is accepted; the holder inserts it.
    bool vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte, int* pbGere,
                         CObjetAPCode* pclAppelant) override;
    void vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage) override;
    // The base operation, then "DureeProjetMask" becomes the project's
    // duration mask from the language information.
    void vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) override;

    // The text of a duration through the mask in effect (input mode or
    // display).
    void FormateDuree(const CDureeBase& clDuree, CTString* psSortie, bool bSaisie) const;
    // Typed words back to the stored form of the duration; out is left
    // untouched when the text ends with no unit word ("j", "d", "h", "m",
    // "s", "cs", "ms") or when the duration does not fit.
    void DeformateDuree(const wchar_t* pszTexte, CTString* psSortie) const;
    bool bDeformateDureeEstPossible() const { return true; }

    // The input mask in input mode when there is one, else the display mask.
    const wchar_t* pszGetMasqueDureeSelonSaisie(bool bSaisie) const;
    // The display mask in effect, which a holder may replace, and the
    // format of the stored values.
    const wchar_t* pszGetMasqueAffichageEffectif() const { return m_sMasqueAffichage.pszGet(); }
    void SetMasqueAffichageEffectif(const wchar_t* psz) { m_sMasqueAffichage.Set(psz ? psz : L""); }
    const wchar_t* pszGetFormatStockage() const { return m_sFormatStockage.pszGet(); }

    // A non-empty text shorter than 10 characters, left-padded with "0" to
    // 10 characters after its "-" (which stays in front).
    static void sComplete0Devant(CTString* ps);
    void Complete0Devant(CTString* ps) const { sComplete0Devant(ps); }
    // A stored value in pszFormatStockage (empty or null: the stored
    // digit-string form) into a duration: 0, or 112 when unreadable.
    static int sChaineVersDuree(const wchar_t* pszTexte, CDureeBase* pclDuree, const wchar_t* pszFormatStockage);

    // The mask holds a zone of the type.
    static bool _sbMasqueContientPartie(const wchar_t* pszMasque, int eType);
    static bool _bMasqueContientJour(const wchar_t* pszMasque);
    // Formats a duration through a mask (the algorithm of the mask language).
    static void _FormateDateForMask(const wchar_t* pszMasque, const CDureeBase& clDuree, CTString* psSortie,
                                    bool bSaisie);

private:
    // A predefined name in the mask is replaced by the mask it stands for.
    static void __CalculeMasquePredefini(CTString* psMasque);
    // The project's duration mask from the language information; false (and
    // nothing written) without language information or duration settings.
    bool _GetMasqueProjet(CTString* psSortie) const;
    // Digits written after the seconds are milliseconds (the masks show
    // milliseconds and no hundredths), else hundredths.
    bool bMasqueEnMillisecondes() const;

    CTString m_sMasqueAffichage;            // resolved
    CTString m_sFormatStockage;
    CTString m_sMasqueAffichageNonResolu;
    CTString m_sMasqueSaisie;               // resolved; empty without an input mask
    CTString m_sMasqueSaisieNonResolu;
};
