// The user text mask of text edit controls, made from a mask text whose
// characters are positions of the typed text: placeholders ("9" a digit,
// "?" any character, "A"/"a" a letter, digit or space in upper/lower case,
// "C" a digit or space, "L"/"l" a letter in upper/lower case) and fixed
// characters that stand in the text at their place and are never typed.
// Typing overwrites in place and steps over fixed characters; deleting cuts
// the text instead of shifting characters left.
#pragma once

#include "base/masks/MasqueTextePredefini.h"

class CMasqueTexteUser : public CMasqueTextePredefini {
public:
    // The kind of user masks (eGetTypeMaskTexte).
    static constexpr int TYPE_MASQUE_USER = -1;

    explicit CMasqueTexteUser(const wchar_t* pszMasque);
    ~CMasqueTexteUser() override;

    // Empty only for an empty mask text, whatever its pattern compiles to.
    bool bEstVide() const override;
    // Any text: typing is governed by vbAccepteSaisie.
    bool bEstValideEnSaisie(const wchar_t* pszTexte) override;
    // The text cut to the mask's length with the fixed characters put in.
    void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) override;
    bool vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte, int* pbGere,
                         CObjetAPCode* pclAppelant) override;
    bool bWantGestionSaisieDEL() const override;
    bool bGestionSaisieDEL(int bRetourArriere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte) override;
    bool vbEstSaisieTexteUser55() const override;

    const CTString& sGetMasque() const { return m_sMasque; }
    // The input pattern built from a mask text: one "(class|_)" element per
    // mask character.
    static void GetMotifSaisie(const wchar_t* pszMasque, CTString* psMotif);
    // The mask character is a fixed character (not a placeholder).
    static bool _bEstCharFixe(wchar_t c);

private:
    void InitRXP(const wchar_t* pszMasque);
    void _FormateEnSaisie(CTString* psTexte) const;
    // The placeholder's check of a typed character, with its case change.
    static bool s_bAccepteCaractere(wchar_t cMasque, int* pnCaractere);

    CTString m_sMasque;
};
