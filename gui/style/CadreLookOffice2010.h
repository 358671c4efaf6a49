// The Office 2010 highlight look: a frame drawn for a moment over a
// rectangle, plain on its background colour, or for the highlighted (1)
// and the selected (4) kinds a rounded frame with a yellow three-colour
// gradient and blue-grey edges.
#pragma once

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"

class CInfoDessin;

class CadreLookOffice2010 {
public:
    CadreLookOffice2010() = default;

    void SetCouleurFond(CCouleur cl) { m_clFond = cl; }
    CCouleur clGetCouleurFond() const { return m_clFond; }

    // A frame of style 1 and thickness 1 on the background colour; kinds 1
    // and 4 make it style 27 with the gradient 0x73E3FF - 0x6BD8E1 (at 50) -
    // 0x7EF2FF and both edges 0x308AC2, kind 1 deriving all the gradient's
    // colours from the base 0x9BDAE1.
    void DessinCadre(const CInfoDessin& clInfo, const tagRECT& r, int nType) const;

private:
    CCouleur m_clFond = CCouleur::Transparent;
};
