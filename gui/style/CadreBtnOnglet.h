// Tab-button frames: the classic raised look of one tab of the tab
// control, drawn line by line for each of the four sides on which tabs can
// lie, the active tab on its own background colour and merged with the pane
// it opens. The tab style holds one; the tab view draws each tab with it.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/habillage/Cadre.h"

class CInfoDessin;
class CKVBuffer;

// The side of the pane on which the tabs lie.
enum EPosBouton : int32_t { POSBTN_HAUT = 0, POSBTN_BAS = 1, POSBTN_GAUCHE = 2, POSBTN_DROITE = 3 };
// Where a tab lies on its line: bit 0 it starts the line, bit 1 it ends it.
using EPosSurLigne = uint32_t;
constexpr EPosSurLigne POSLIGNE_DEBUT = 0x1, POSLIGNE_FIN = 0x2;

class CCadreBtnOnglet : public CCadre {
public:
    // Style 1, thickness 1; the background and the active colour the
    // system 3D button colour; top side, tab look, no CE look.
    CCadreBtnOnglet();
    // The active colour starts unset, then the copy (CopieFrom).
    CCadreBtnOnglet(const CCadreBtnOnglet& cl);
    CCadreBtnOnglet& operator=(const CCadreBtnOnglet& cl);

    // With the CE look the rectangle itself; else r less 2 on each side but
    // the one that touches the pane.
    void GetReductionCadre(const tagRECT& r, tagRECT* pr) const override;
    bool _bQuadrichrome() const override { return true; }

    void SetOrientation(EPosBouton e) { m_ePos = e; }
    EPosBouton eGetOrientation() const { return m_ePos; }
    void SetCouleurActif(CCouleur cl) { m_clActif = cl; }
    CCouleur clGetCouleurActif() const { return m_clActif; }
    void SetLookOnglet(bool b) { m_bLookOnglet = b; }
    bool bGetLookOnglet() const { return m_bLookOnglet != 0; }
    bool bGetLookCE() const { return m_bLookCE != 0; }

    // The frame (CCadre::CopieFrom(other, 1)), its rectangle, side, active
    // colour and both look flags.
    void CopieFrom(const CCadreBtnOnglet* pcl);

    // Stores the CE-look flag, then draws the tab active or inactive.
    void DrawCadreBtnOnglet(const CInfoDessin& clInfo, bool bActif, EPosSurLigne ePlace, bool bLookCE);
    void DrawInactif(const CInfoDessin& clInfo);
    // On the active colour; a top tab then joins its pane at the corners
    // that do not end or start the line.
    void DrawActif(const CInfoDessin& clInfo, bool bDebutLigne, bool bFinLigne);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CCadreBtnOnglet&);
    friend CKVBuffer& operator>>(CKVBuffer&, CCadreBtnOnglet&);
    void _DrawFondBtnOnglet(const CInfoDessin& clInfo);
    void _DrawLookCE(const CInfoDessin&) {}

    EPosBouton m_ePos = POSBTN_HAUT;
    int32_t m_bLookCE = 0;
    int32_t m_bLookOnglet = 1;
    CCouleur m_clActif;
};

// The frame's record, then the active colour (32-bit).
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreBtnOnglet& clCadre);
// A record cut short throws the module's error 10011, the tab unchanged.
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadreBtnOnglet& clCadre);
