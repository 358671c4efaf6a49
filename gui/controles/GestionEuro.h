// The currency manager of a currency edit control: the control shows an
// amount in one currency (the display currency) while it stores it in
// another (the memory currency), converting through the application's
// exchange-rate table. Currencies are 16-bit indices into that table;
// 0xFFFF means none. Reference counted (one reference held by the control).
#pragma once
#include <cstdint>

#include "base/objects/Objet.h"
#include "base/serial/STRStandard.h"

class CAny;
class CChamp;
class CMasqueNumerique;
class CSaisie;
class CTauxDeChange;
class CTString;
struct CMoney;

class CGestionEuro : public CObjet {
public:
    static constexpr uint16_t DEVISE_AUCUNE = 0xFFFF;
    // Decimals that leave converted amounts unrounded.
    static constexpr int32_t DECIMALES_SANS_ARRONDI = 6;

    // The rate table is not owned; the control is not kept.
    CGestionEuro(CTauxDeChange* pclTaux, CChamp* pclChamp);
    ~CGestionEuro() override = default;

    uint16_t wGetDeviseAff() const { return m_wDeviseAff; }
    void SetDeviseAff(uint16_t w) { m_wDeviseAff = w; }
    uint16_t wGetDeviseMem() const { return m_wDeviseMem; }
    void SetDeviseMem(uint16_t w) { m_wDeviseMem = w; }
    bool bGetAfficheTilde() const { return m_bTilde != 0; }
    void SetAfficheTilde(bool b) { m_bTilde = b ? 1 : 0; }
    int32_t nGetNbDecimale() const { return m_nDecimales; }
    void SetNbDecimale(int32_t n) { m_nDecimales = n; }
    uint16_t wGetDeviseBulle() const { return m_wDeviseBulle; }
    void SetDeviseBulle(uint16_t w) { m_wDeviseBulle = w; }
    bool bGetModifParMenu() const { return m_bModifParMenu != 0; }
    void SetModifParMenu(bool b) { m_bModifParMenu = b ? 1 : 0; }
    bool bGetBulleAide() const { return m_bBulleAide != 0; }
    void SetBulleAide(bool b) { m_bBulleAide = b ? 1 : 0; }
    bool bGetBarreMess() const { return m_bBarreMessage != 0; }
    void SetBarreMess(bool b) { m_bBarreMessage = b ? 1 : 0; }
    CTauxDeChange* pclGetTaux() const { return m_pclTaux; }
    // The linked control's name, read and written by the edit's record.
    CSTRStandard& rclGetNomChampLie() { return m_clNomChampLie; }
    const CSTRStandard& clGetNomChampLie() const { return m_clNomChampLie; }

    // The stored amount in the display currency; a value that is not a
    // plain currency, or a missing rate, gives the failure amount.
    void ValeurMemVersValeurAff(const CAny& clMemoire, CAny* pclSortie) const;
    // The displayed amount in the memory currency, rounded.
    void ValeurAffVersValeurMem(const CAny& clAffichee, CAny* pclSortie) const;
    // Rounds a plain currency value to the manager's decimals (nothing at 6).
    void ArrondiValeur(CAny* pclValeur) const;
    // An amount of a currency in the memory currency, rounded.
    void ValeurRelieeVersValeurMem(const CMoney& stMontant, uint16_t wDevise, CAny* pclSortie) const;
    // The rounding difference between this control and its linked one: 0
    // in the display currency without a linked control.
    void CalculeEcardArrondi(CSaisie* pclSaisie, CMoney* pstEcart, uint16_t* pwDevise) const;
    // With the tilde option: "~" before a text whose conversion lost precision.
    void GestionTildeSiErrArrondi(CSaisie* pclSaisie, const CAny& clValeur, CTString* psTexte) const;
    // The numeric mask's currency text becomes the display currency's name.
    void UpdateDeviseMasque(CMasqueNumerique* pclMasque, unsigned nCodePage) const;
    // The control's value changed (the linked control and the message bar
    // follow it once they are kept up to date).
    void OnValueChange(const CAny& clValeur, CSaisie* pclSaisie, CTString* psNoms);

    // The conversion of a plain currency value between two currencies
    // (bSens 0: memory to display, 1: display to memory); the failure
    // amount otherwise.
    void _ConvertionValeur(const CAny& clValeur, uint16_t wSource, CAny* pclSortie, uint16_t wCible, int bSens) const;
    // The failure amount: top word 0x8000, the rest 0.
    static void sMontantEchec(CMoney* pst);

private:
    uint16_t m_wDeviseAff = 0;
    uint16_t m_wDeviseMem = 0;
    uint16_t m_wDeviseBulle = DEVISE_AUCUNE;
    int32_t m_bModifParMenu = 1;
    int32_t m_bBulleAide = 1;
    int32_t m_bBarreMessage = 1;
    CSTRStandard m_clNomChampLie;
    int32_t m_bTilde = 0;
    int32_t m_nDecimales = DECIMALES_SANS_ARRONDI;
    CTauxDeChange* m_pclTaux;  // not owned
};
