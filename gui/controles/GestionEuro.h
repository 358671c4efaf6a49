// The currency manager of a currency edit control: the control shows an
// amount in one currency (the display currency) while it stores it in
// another (the memory currency), converting through the application's
// exchange-rate table. It rounds converted amounts, keeps a linked currency
// edit of the same window in step, marks displayed texts that lost
// precision, builds the tooltip that shows the amount in a third currency
// and shows the rounding difference in the window's message bar.
// Currencies are 16-bit indices into that table; 0xFFFF means none.
// Reference counted (one reference held by the control).
#pragma once
#include <cstdint>

#include "base/objects/Objet.h"
#include "base/serial/STRStandard.h"

class CAny;
class CChamp;
class CKVBuffer;
class CMasqueNumerique;
class CSaisie;
class CTauxDeChange;
class CTString;
struct CMoney;
template <typename T>
class CXYString;

class CGestionEuro : public CObjet {
public:
    // What the manager asks of the edit controls, which this folder cannot
    // see: the edit area installs it. Without it no edit is reached (no
    // linked edit, no message bar). The caller keeps the record alive.
    struct STCrochetsSaisie {
        // The edit as a control.
        CChamp* (*pfnChamp)(CSaisie*);
        // The edit's currency manager while it is a currency edit, else null.
        CGestionEuro* (*pfnGetEuro)(CSaisie*);
        // The amount the edit shows; false when it shows none.
        bool (*pfnGetValeurMoneyAffichage)(CSaisie*, CMoney*);
        // The edit takes an amount of a currency from its linked edit; the
        // names are those of the edits already updated in this chain.
        void (*pfnSetEuroValChampRelie)(CSaisie*, const CMoney&, uint16_t, CTString*);
    };
    static void s_SetCrochetsSaisie(const STCrochetsSaisie* pst);
    static const STCrochetsSaisie* s_pstGetCrochetsSaisie();

    static constexpr uint16_t DEVISE_AUCUNE = 0xFFFF;
    // Decimals that leave converted amounts unrounded.
    static constexpr int32_t DECIMALES_SANS_ARRONDI = 6;
    // The record's opening tag, and the version of a record without it.
    static constexpr uint32_t nTAG = 701;
    static constexpr uint32_t nVERSION_SANS_TAG = 700;
    // Tooltip currencies above this one read from a record mean none.
    static constexpr uint16_t DEVISE_BULLE_MAX = 20;

    // The rate table is not owned; the control is not kept.
    CGestionEuro(CTauxDeChange* pclTaux, CChamp* pclChamp);
    // The aggregate first.
    ~CGestionEuro() override;

    // A plain CIGestionEuro.
    void CreateAgregat() override;

    uint16_t wGetDeviseAff() const { return m_wDeviseAff; }
    void SetDeviseAff(uint16_t w) { m_wDeviseAff = w; }
    uint16_t wGetDeviseMem() const { return m_wDeviseMem; }
    void SetDeviseMem(uint16_t w) { m_wDeviseMem = w; }
    bool bGetAfficheTilde() const { return m_bTilde != 0; }
    void SetAfficheTilde(bool b) { m_bTilde = b ? 1 : 0; }
    int32_t nGetNbDecimale() const { return m_nDecimales; }
    // Not clamped: the record's reader and the rounding look at the value.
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
    // The linked edit's name, read and written by the edit's record.
    CSTRStandard& rclGetNomChampLie() { return m_clNomChampLie; }
    const CSTRStandard& clGetNomChampLie() const { return m_clNomChampLie; }
    // The linked edit's name as written (empty when none).
    const wchar_t* pszGetChampLie() const { return m_clNomChampLie.pszGet(); }
    // Stores the name with its standard form; null or empty frees it.
    void SetChampLie(const wchar_t* pszNom);
    // Takes every setting of another manager (not its rate table).
    void CopieReglages(const CGestionEuro& cl);

    // The rate table's name and rate of a currency (asked for the first
    // current currency); null and 0 without a table.
    const wchar_t* pszGetNomDevise(uint16_t wDevise) const;
    uint32_t nGetTauxDevise(uint16_t wDevise) const;
    // The context menu's entry: nothing to do here.
    bool bOnPopupMenu() const { return true; }

    // The stored amount in the display currency; a value that is not a
    // plain currency, or a missing rate, gives the failure amount.
    void ValeurMemVersValeurAff(const CAny& clMemoire, CAny* pclSortie) const;
    // The displayed amount in the memory currency, rounded.
    void ValeurAffVersValeurMem(const CAny& clAffichee, CAny* pclSortie) const;
    // Rounds a plain currency value to the manager's decimals (nothing at 6).
    void ArrondiValeur(CAny* pclValeur) const;
    // An amount of a currency in the memory currency, rounded.
    void ValeurRelieeVersValeurMem(const CMoney& stMontant, uint16_t wDevise, CAny* pclSortie) const;
    // The rounding difference between this edit and its linked one, in the
    // currency of the more precise of the two: the other's displayed amount
    // converted into that currency less the reference's. 0 in the display
    // currency without a linked currency edit.
    void CalculeEcardArrondi(CSaisie* pclSaisie, CMoney* pstEcart, uint16_t* pwDevise) const;
    // With the tilde option: "~" before a text whose conversion lost precision.
    void GestionTildeSiErrArrondi(CSaisie* pclSaisie, const CAny& clValeur, CTString* psTexte) const;
    // "= " amount " " currency: the value in the tooltip currency, rounded
    // to 2 decimals and formatted by the money system mask; empty with the
    // option off or for a value that is not a plain currency.
    void GetValBulleAide(const CAny& clValeur, CXYString<wchar_t>& sSortie) const;
    // The tooltip's currency once the choices are made (see the .cpp).
    uint16_t wGetDeviseBulleEffective() const;
    // The numeric mask's currency text becomes the display currency's name.
    void UpdateDeviseMasque(CMasqueNumerique* pclMasque, unsigned nCodePage) const;
    // The edit's value changed: its linked edit follows (once per chain of
    // updates: psNoms holds the names already updated, each followed by
    // ","), then the message bar shows the rounding difference.
    void OnValueChange(const CAny& clValeur, CSaisie* pclSaisie, CTString* psNoms);

    // The conversion of a plain currency value between two currencies
    // (bSens 0: memory to display, 1: display to memory); the failure
    // amount otherwise.
    void _ConvertionValeur(const CAny& clValeur, uint16_t wSource, CAny* pclSortie, uint16_t wCible, int bSens) const;
    // The failure amount: top word 0x8000, the rest 0.
    static void sMontantEchec(CMoney* pst);
    // The linked edit of the same window: none without a name, or when the
    // name does not name an edit control.
    CSaisie* _plcGetSaisieRelie(CSaisie* pclSaisie) const;
    // The linked edit (as _plcGetSaisieRelie found it) receives the amount
    // (see OnValueChange).
    void _MAJChampLie(CSaisie* pclSaisie, CSaisie* pclLie, const CAny& clValeur, CTString* psNoms);
    // The rounding difference in the message bar, or an empty text when
    // clearing; only with the option on, for an edit with its widget that
    // has the focus or is asked to clear. The second form takes the linked
    // edit already looked up.
    void _MAJBarreDeMessage(CSaisie* pclSaisie, bool bEfface) const;
    void _MAJBarreDeMessage(CSaisie* pclSaisie, bool bEfface, CSaisie* pclLie) const;
    // CalculeEcardArrondi with the linked edit already looked up.
    void _CalculeEcardArrondi(CSaisie* pclSaisie, CSaisie* pclLie, CMoney* pstEcart, uint16_t* pwDevise) const;

    friend CKVBuffer& operator<<(CKVBuffer& clBuffer, const CGestionEuro& clEuro);
    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, CGestionEuro& clEuro);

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

// The record: u32 tag 701, u16 display currency, u16 memory currency, u32
// change by menu, u32 tooltip, u32 message bar, the linked edit's name
// (stored name form), u32 tilde, i32 decimals, u16 tooltip currency.
// Reading: a first word other than 701 is stepped back over and the record
// stops after the decimals (tooltip currency none). The name is read in
// code page 1252 when stored 8-bit. Decimals above 6 become 6; a tooltip
// currency from 21 to 0xFFFE becomes 0xFFFF. A cut record raises the
// module's 10011 with the reader at the buffer's end, the manager as it was.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CGestionEuro& clEuro);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CGestionEuro& clEuro);
