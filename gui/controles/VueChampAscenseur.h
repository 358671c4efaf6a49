// The view of the scroll bar (CAscenseur): it lays the bar out (arrow
// buttons, the track with its two page zones, the thumb) into the model,
// where the bar and its controller read it for hit testing, and draws it
// itself (no native Qt scroll bar), from the frames of the bar's style with
// arrows drawn as lines, or from the style's image cut in seven parts. The
// view keeps no state of its own: it reads the model at every pass.
#pragma once

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/VueChamp_QT.h"

class CAscenseur;
class CCadre;
class CInfoDessin;
class CStyleAscenseur;

class CVueChampAscenseur : public CVueChamp_QT {
public:
    // The border left around an arrow glyph inside its button.
    static constexpr int BORDURE_FLECHE = 4;
    // The system scroll-bar thickness (before conversion to screen units).
    static constexpr int EPAISSEUR_SYSTEME = 20;

    // The bar may be null: the view then does nothing.
    explicit CVueChampAscenseur(CAscenseur* pclAscenseur);

    bool vbAffichageQT() override { return false; }
    bool vbDessinAvecGDIPlus() override { return false; }

    // ---- Virtual operation added ----
    // The bar draws its own arrow buttons.
    virtual bool _vbDessineBoutonPlusMoins() { return true; }

    // ---- Geometry ----
    // Lays the bar out into the model from its size, range and position:
    // the arrow size (half the length when the thickness does not fit
    // twice), the button frames, the thumb (kept between the buttons), the
    // page zones and the thumb frame, the style's outer frame.
    void UpdateGeometry();

    // ---- Drawing ----
    // The track, the minus button, the plus button, the thumb, with the zone
    // under the pointer's last position giving the hover and pressed looks.
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // An arrow glyph of that kind (0 up, 1 left, 2 down, 3 right) centred in
    // rc less the border, as lines of a one-pixel pen; moved by (1, 1) when
    // shifted. Answers the number of lines drawn (also without a painter).
    static int sDrawArrowColor(const CInfoDessin& clDessin, const tagRECT& rc, int nType, int nBordure,
                               CCouleur clCouleur, bool bDecale);
    // The number of lines of that glyph.
    static int snNbLignesFleche(const tagRECT& rc, int nType, int nBordure);

protected:
    CAscenseur* _pclGetAscenseur() const;
    void _RedrawCadreInterne(const CInfoDessin& clDessin, CStyleAscenseur& clStyle, bool bGrise);
    // The minus (bPlus false) or plus button, with the zone under the pointer.
    void _DessineBouton(const CInfoDessin& clDessin, CStyleAscenseur& clStyle, bool bPlus, int eZone, bool bGrise);
    void _DessinePouce(const CInfoDessin& clDessin, CStyleAscenseur& clStyle, int eZone, bool bGrise);
    // A part of the seven-part image (the source rectangle moved right by
    // nImage times its width) drawn into rc.
    static void _DessinePartieImage(const CInfoDessin& clDessin, CCadre& clCadre, const tagRECT& rSource, int nImage,
                                    const tagRECT& rc);
};
