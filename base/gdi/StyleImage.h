// Drawing record handed to the painter (base/abi/IPeintre.h) with an image:
// how it is placed in the destination, which colour is transparent, and how
// many states are laid side by side in it.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"

enum eIMG_MODE : int32_t {
    IMG_MODE_NORMAL = 0,     // at its own size, at the top-left corner of the destination
    IMG_MODE_ETIRE = 1,      // stretched over the destination
    IMG_MODE_HOMOTHETIQUE = 2,  // scaled into the destination, proportions kept, centred
    IMG_MODE_CENTRE = 3,     // at its own size, centred
};

enum eIMG_TRANSPARENCE : int32_t { IMG_TRANSPARENCE_AUCUNE = 0, IMG_TRANSPARENCE_COULEUR = 1, IMG_TRANSPARENCE_ALPHA = 2 };

class CStyleImage {
public:
    // Values above 6 are ignored.
    void SetModeTransparence(eIMG_TRANSPARENCE e) { if (static_cast<uint32_t>(e) <= 6) m_eTransparence = e; }
    void SetMode(eIMG_MODE e) { m_eMode = e; }
    void SetCouleurTransparence(CCouleur cl) { m_clTransparence = cl; }
    // Number of states laid side by side, at least 1.
    int nGetNbEtatX() const { return m_nNbEtatX < 1 ? 1 : m_nNbEtatX; }

    int32_t eGetMode() const { return m_eMode; }
    int32_t eGetModeTransparence() const { return m_eTransparence; }
    CCouleur clGetCouleurTransparence() const { return m_clTransparence; }
    uint8_t nOpacite = 255;

    int32_t m_eMode = IMG_MODE_NORMAL;
    int32_t m_eTransparence = IMG_TRANSPARENCE_ALPHA;
    CCouleur m_clTransparence = CCouleur(0xFF00FF);
    int32_t m_nNbEtatX = 1;
    int32_t m_nNbEtatY = 1;
};

// The style as a value held by its user.
class CStyleImageLocal : public CStyleImage {};
