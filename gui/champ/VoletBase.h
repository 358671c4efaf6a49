// A pane (CVoletBase): one page of a control with panes, at once a named
// object of the language and a container of controls. What it holds so
// far: the control with panes that holds it and its index in that
// control's list, which a control on the pane reads, and the container
// part's answers. The rest of the pane (its record, showing and hiding,
// its offset in the tab control) belongs to this same class.
#pragma once
#include <cstdint>

#include "gui/champ/ConteneurChamp.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampAVoletBase;

class CVoletBase : public CObjetAPCodeOBJ, public CConteneurChamp {
public:
    // A pane of pclParent (null: a pane in no control yet) at nIndice.
    CVoletBase(CChampAVoletBase* pclParent, int nIndice) : m_pclParent(pclParent), m_nIndice(nIndice) {}
    ~CVoletBase() override = default;

    CVoletBase* vpclGetVoletBase() override { return this; }
    CVoletBase* vpclCastToVoletBase() override { return this; }

    // The control with panes that holds the pane (not counted), or null.
    CChampAVoletBase* pclGetChampAVoletParent() const { return m_pclParent; }
    // The pane's position in its parent's list, from 0.
    int nGetIndice() const { return m_nIndice; }

    // ---- Container part ----
    // Shown until panes show and hide.
    bool bIsVisible() override { return true; }
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* /*pst*/) override {}
    uint32_t vclGetcouleurTexteAuto() override { return 0xFF000001u; }
    // The names both bases carry.
    IVM* piGetVM() override { return CObjetAPCodeOBJ::piGetVM(); }
    CFenPrincipale* vpclCastToFenPrincipale() override { return nullptr; }
    CChampConteneurChamp* pclCastToChampConteneurChamp() override { return nullptr; }
    CVoletOnglet* pclCastToVoletOnglet() override { return nullptr; }
    CChampFenetreInterne* vpclCastToFenetreInterne() override { return nullptr; }
    CChampTiroir* vpclCastToChampTiroir() override { return nullptr; }
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override {
        return CConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre);
    }

private:
    CChampAVoletBase* m_pclParent;
    int32_t m_nIndice;
};
