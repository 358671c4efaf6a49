// The list-box style and the row style. CStyleLigne holds the look of the
// rows (normal and selected row captions, the default row height) and, when
// a list or table keeps one per row, that row's state: its collapsed breaks
// and a memorised item value. CStyleListe is the style of a list box and
// the base of the table style: the rows, the inner frame of the list area,
// the look of its scroll bars, the left indent, and three frames the table
// draws (selection band, hover band, row background). Its record follows
// the base style record (version 5 written, 2 to 102 read; any other first
// word starts the oldest form, read as version 1).
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "gui/style/StyleAscenseur.h"

class CAny;
class CFenCommun;
class CKVBuffer;

class CStyleLigne {
public:
    // Row height 15 (mobile-edition units); the row caption on the window
    // background, the selected one in the selection colours; neither
    // multi-line. Both captions on the font context.
    explicit CStyleLigne(IContextePolice* piContexte = nullptr);
    CStyleLigne(const CStyleLigne&) = delete;
    CStyleLigne& operator=(const CStyleLigne&) = delete;
    virtual ~CStyleLigne();

    // ---- Memorised item value ----
    // Keeps a copy (the holder is made on first use).
    void SetValRubMemoriseeMosa(const CAny& clValeur);
    // False when none was kept; else copies it out (when given somewhere to go).
    bool bGetValRubMemoriseeMosa(CAny* pclValeur) const;

    // ---- Collapsed breaks ----
    // Adds the index unless it is there already.
    void AjouteIndRuptReplie(int nIndice);
    // Removes its first occurrence; nothing when absent.
    void SupprimeIndRuptReplie(int nIndice);
    int nGetNbRuptReplie() const;
    // Gives the array (null before the first addition) and answers the
    // smallest index, -1 when there is none.
    int nGetMinIndRuptReplie(CTTableau<int>** ppclTableau) const;
    bool bRuptEstReplie(int nIndice) const;

    // Row height, reserved words and both captions; neither the memorised
    // value nor the collapsed breaks.
    void CopieFrom(const CStyleLigne& cl);

    // ---- Look ----
    CLibelle& clGetLibelleLigne() { return m_clLibelleLigne; }
    const CLibelle& clGetLibelleLigne() const { return m_clLibelleLigne; }
    CLibelle& clGetLibelleLigneSelect() { return m_clLibelleSelect; }
    const CLibelle& clGetLibelleLigneSelect() const { return m_clLibelleSelect; }
    // In mobile-edition units.
    int nGetHauteurLigne() const { return m_nHauteurLigne; }
    void SetHauteurLigne(int n) { m_nHauteurLigne = n; }
    // A row style made for something else than the height (a colour, a
    // collapsed break, a looper row's cell width) leaves the row at the
    // default height.
    static constexpr int32_t HAUTEUR_AUCUNE = -1;
    bool bAHauteurPropre() const { return m_nHauteurLigne >= 0; }
    // The row's own cell width in design units, 0 when it has none (kept
    // with the row, so it follows the row through insertions and deletions).
    int nGetLargeurCellule() const { return m_nLargeurCellule; }
    void SetLargeurCellule(int n) { m_nLargeurCellule = n; }

private:
    friend class CStyleListe;

    CAny* m_pclValeurMemorisee = nullptr;  // owned
    int32_t m_nHauteurLigne = 15;
    int32_t m_nReserve1 = 0;
    CLibelle m_clLibelleLigne;
    CLibelle m_clLibelleSelect;
    int32_t m_nReserve2 = 0;
    CTTableau<int>* m_pclRuptReplie = nullptr;  // owned
    int32_t m_nLargeurCellule = 0;
    [[maybe_unused]] int32_t m_nMot1 = 1;
    [[maybe_unused]] int32_t m_nMot2 = -1;
};

class CStyleListe : public CStyle {
public:
    // What the style tells the control it is bound to: the window part (or
    // the list controls, once they exist) installs it, since this folder
    // cannot see the control's class. Without it nothing is told. The caller
    // keeps the record alive.
    struct STCrochetsListe {
        // The list control's vonChangeHauteurLigneDefaut(old, new), both in
        // screen units; the hook does nothing for a control that is not a list.
        void (*pfnChangeHauteurLigneDefaut)(CFenCommun*, int nAncienne, int nNouvelle);
    };
    static void s_SetCrochetsListe(const STCrochetsListe* pst);
    static const STCrochetsListe* s_pstGetCrochetsListe();

    static constexpr uint32_t nVERSION = 5;
    static constexpr uint32_t nVERSION_MIN_LU = 2;
    static constexpr uint32_t nVERSION_MAX_LU = 102;

    // The rows on the font context, the inner frame in style 5 on a
    // transparent background, the three table frames in style 1, and no
    // ampersand handling in the row captions.
    explicit CStyleListe(IContextePolice* piContexte = nullptr);
    CStyleListe(const CStyleListe&) = delete;
    CStyleListe& operator=(const CStyleListe&) = delete;
    ~CStyleListe() override;

    // ---- Virtual operations of the base, replaced ----
    // The base flag and the scroll-bar style's.
    void SetUseXPTheme(int b) override;
    // The base binding, then the scroll-bar style's Init.
    void Init(CFenCommun* pclChamp) override;
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's frames, inner frame, scroll-bar frames, selection band,
    // hover band, row background frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The row caption, then the selected row caption.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;

    // ---- Virtual operations added, in slot order ----
    // Stores v (product units) and gives its screen-unit value to the
    // indent of both row captions.
    virtual void SetRetraitGauche(int v);
    // The row caption's indent back in product units.
    virtual int nGetRetraitGauche();

    // ---- Row height ----
    // The row height in product units.
    int nGetHauteurLigneListeOnly() const;
    // h below 1 counts as 1; stored in mobile-edition units. A bound
    // control is told the old and new heights in screen units.
    void SetHauteurLigneListeOnly(int h);

    // ---- Parts ----
    CStyleLigne& clGetStyleLigne() { return m_clLigne; }
    const CStyleLigne& clGetStyleLigne() const { return m_clLigne; }
    CLibelle& clGetLibelleLigne() { return m_clLigne.m_clLibelleLigne; }
    CLibelle& clGetLibelleLigneSelect() { return m_clLigne.m_clLibelleSelect; }
    CCadre& clGetCadreInterne() { return m_clCadreInterne; }
    const CCadre& clGetCadreInterne() const { return m_clCadreInterne; }
    CStyleAscenseur& clGetStyleAscenseur() { return m_clStyleAscenseur; }
    const CStyleAscenseur& clGetStyleAscenseur() const { return m_clStyleAscenseur; }
    CCadre& clGetBandeauSelection() { return m_clBandeauSelection; }
    CCadre& clGetBandeauSurvol() { return m_clBandeauSurvol; }
    CCadre& clGetCadreFondLigne() { return m_clCadreFondLigne; }
    // The stored left indent (product units), as SetRetraitGauche kept it.
    int nGetRetraitGaucheMemorise() const { return m_nRetraitGauche; }

    // The list part of the record alone (what follows the base record), for
    // the table style that carries it inside its own record.
    void SerializePartieListe(CKVBuffer& clBuffer) const;
    void DeSerializePartieListe(CKVBuffer& clBuffer);

protected:
    // Tells the bound control, through the hook, of a new default row
    // height (screen units).
    void _SignaleChangeHauteurLigne(int nAncienne, int nNouvelle);

    CStyleLigne m_clLigne;
    CCadre m_clCadreInterne;
    CStyleAscenseur m_clStyleAscenseur;
    int32_t m_nRetraitGauche = 0;
    CCadre m_clBandeauSelection;
    CCadre m_clBandeauSurvol;
    CCadre m_clCadreFondLigne;
    [[maybe_unused]] uint32_t m_nReserve = 0;
};

// The record: the base record, then u32 version 5, the row caption and the
// selected row caption, i32 row height (mobile-edition units), the inner
// frame, the scroll-bar style record, u32 tail size (from itself to the
// end, patched), i32 left indent (product units).
//
// Reading: a first word outside 2..102 is not a version: the oldest form
// (version 1) is read from that word on: both captions, row height, inner
// frame. The scroll-bar style from 2, the tail size from 3, the left indent
// from 5; the XP-theme flag is applied again to the scroll-bar style. A
// record cut short or a tail overrun: 10011 with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleListe& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleListe& clStyle);
