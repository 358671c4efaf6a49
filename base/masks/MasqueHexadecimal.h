// The hexadecimal mask of numeric edit controls: the value stays a decimal
// number, the control shows and takes it as hexadecimal digits. The mask
// text locates the digits by its "0x" followed by capital F's (one F per
// digit); the return format, the mask text itself unless another is given,
// wraps the displayed digits in the text around its own "0xF..." run.
#pragma once
#include <cstdint>

#include "base/masks/MasqueTextePredefini.h"

class CMasqueHexadecimal : public CMasqueTextePredefini {
public:
    // The kind answered by eGetTypeMaskTexte.
    static constexpr int TYPE_MASQUE_HEXA = 73;
    // The most digits a mask takes: those of a 64-bit value.
    static constexpr int NB_CHIFFRE_MAX = 16;

    // pszFormat may be null or empty (the mask text is then the return
    // format). A mask text without "0xF", or a given return format while
    // the mask's "0x" does not start the mask text, leaves a mask with no
    // digit count, no input pattern and no return format.
    CMasqueHexadecimal(const wchar_t* pszMasque, const wchar_t* pszFormat);
    ~CMasqueHexadecimal() override;

    bool bEstVide() const override;
    // Return prefix + digits + return suffix; as many '+' as the return
    // format has digits when the value needs more.
    void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const override;
    // The digits alone.
    void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) override;
    void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) override;
    void vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage) override;
    int eGetTypeMaskTexte() const override;

    // Typed hexadecimal back to the value as decimal text: reduced to 8, 16
    // or 32 bits and written unsigned for masks of up to 2, 4 or 8 digits,
    // written as a signed 64-bit number for masks of 9 to 16 digits; "0" for
    // an empty text. "ERROR" for a mask without digit count, for a text of
    // more than 16 digits and for a character that is no hexadecimal digit.
    void GetChaineDecimale(const wchar_t* pszTexte, CTString* psSortie) const;
    // A decimal value as capital hexadecimal digits without leading zeros;
    // an empty text stays empty and a text that reads as 0 stays as it is.
    // A negative value of 64 bits is written in two's complement (16
    // digits), so that a 16-digit mask reads it back unchanged.
    static void GetChaineHexadecimale(const wchar_t* pszTexte, CTString* psSortie);

    // The digit count of the mask text (0 without one).
    int nGetNbChiffre() const;
    int nGetNbChiffreFormat() const { return m_nNbChiffreFormat; }
    const CTString& sGetPrefixeFormat() const { return m_sPrefixeFormat; }
    const CTString& sGetSuffixeFormat() const { return m_sSuffixeFormat; }

    // Locates the run "0xF..." of a mask or format text: where its "0x"
    // stands, its count of F's (at most 16) and the position just after it.
    static bool __bGetPosFormatRetourHexa(const wchar_t* pszTexte, long* pnPos, int* pnNbChiffre, long* pnFin);
    // The count of consecutive capital F's at the start of the text.
    static int __nGetTailleChaineHexa(const wchar_t* pszTexte);

private:
    void _SetFormatRetour(const wchar_t* pszFormat);

    int32_t m_nNbChiffreFormat = 0;
    CTString m_sPrefixeFormat;
    CTString m_sSuffixeFormat;
};
