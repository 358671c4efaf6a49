// The slider (control type 12): a value between a minimum and a maximum
// shown by a thumb on a horizontal or vertical track. The controller
// (ControleurChampPotentiometre_OBJ.h) drags the thumb, steps it toward a
// click and moves it with the wheel and the keys; every change by the user
// is clamped and runs the modification code (28).
// The full control (record, properties, drawing) is still to come; this is what the controllers use.
#pragma once
#include <cstdint>

#include "gui/champ/Champ.h"

class CPotar : public CChamp {
public:
    // The modification code.
    static constexpr eID_FEN_TRAITEMENT EVE_MODIFICATION = 28;
    // The thumb's length along the track, in pixels.
    static constexpr int LONGUEUR_CURSEUR = 10;

    CPotar() = default;
    // A new slider, one reference, through ppObjet (not listed in the object
    // factory until the full control lands).
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 12; }
    int nGetIDObjet() override { return 12; }
    int eGetFamille() override { return 1; }
    // A plain widget that takes the keyboard focus.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // Type 3: the slider's controller.
    CControleurBase* vpclCreateControleur(int nType) override;
    // The slider takes the wheel.
    bool vbWantMouseWheel() override { return true; }

    // ---- Values ----
    int nGetMin() const { return m_nMin; }
    int nGetMax() const { return m_nMax; }
    // A maximum below the minimum becomes the minimum; the value is clamped.
    void SetBornes(int nMin, int nMax);
    int nGetValeur() const { return m_nValeur; }
    // Sets the value by program, clamped; no code runs.
    void SetValeur(int nValeur);
    int nGetPasPage() const { return m_nPasPage; }
    void SetPasPage(int n) { m_nPasPage = n; }
    int nGetPasMolette() const { return m_nPasMolette; }
    void SetPasMolette(int n) { m_nPasMolette = n; }
    bool bVertical() const { return m_bVertical; }
    void SetVertical(bool b) { m_bVertical = b; }
    // A click beside the thumb moves it straight to the point (else one
    // step toward the point).
    bool bDeplacementDirectAuClic() const { return m_bDeplacementDirect; }
    void SetDeplacementDirectAuClic(bool b) { m_bDeplacementDirect = b; }

    // ---- Geometry (client coordinates) ----
    // The coordinate along the track: y for a vertical slider, else x.
    int nGetCoordAxe(int nX, int nY) const { return m_bVertical ? nY : nX; }
    // The size of the client area the mouse records are given in: the
    // control less its frame and caption, as the dispatcher measures it.
    void GetTailleZoneClient(int* pnLargeur, int* pnHauteur);
    // The first and last pixels the thumb's centre can take.
    void GetPlagePixel(int* pnDebut, int* pnFin);
    // The pixel of the thumb's centre for the current value.
    int nGetPointActif();
    // The value whose thumb centre is at the coordinate, clamped.
    int nGetValeurFromCoord(int nCoord);
    // The point is on the thumb.
    bool _bHasInside(int nX, int nY);
    // The distance from the thumb's centre at which the drag holds it.
    int nGetDecalagePrise() const { return m_nDecalagePrise; }
    void SetDecalagePrise(int n) { m_nDecalagePrise = n; }

    // Sets the value from the user: clamped to the bounds; a change is
    // repainted and runs the modification code, holding a reference on the
    // slider. False when the code let the slider go or destroyed its
    // widget: the caller then touches nothing of it.
    bool ChangeValeurFromUser(int nValeur);

protected:
    int nBorne(int64_t n) const { return static_cast<int>(n < m_nMin ? m_nMin : n > m_nMax ? m_nMax : n); }

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValeur = 0;
    int m_nPasPage = 10;
    int m_nPasMolette = 1;
    bool m_bVertical = false;
    bool m_bDeplacementDirect = false;
    int m_nDecalagePrise = 0;
};
