// The slider's controller: a press on the thumb starts dragging it, a press
// beside it jumps there (when the slider moves straight to the click) or
// steps one unit toward the point; the wheel moves by the ruler step and
// the keys by one, the ruler step (Page Up, Page Down) or to the ends. Every change goes through the
// slider's ChangeValeurFromUser (clamped, modification code 28). The rotary
// knob's controller derives from it.
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CPotar;

class CControleurChampPotentiometre_OBJ : public CControleurChamp_QT {
public:
    explicit CControleurChampPotentiometre_OBJ(CPotar* pclPotar);

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandMouvementMolette(const CInfoEveMolette& clInfo) override;
    // Answers 1 whatever the key.
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;
    // No repeat timer is armed on this back end.
    int veQuandEvenementTimer(const CInfoEveTimer&) override { return 0; }
    bool vbWantMouseWheel() override;

    bool bEnDeplacement() const { return m_bEnDeplacement != 0; }
    int nGetDirection() const { return m_nDirection; }
    int nGetValeurCible() const { return m_nValeurCible; }

protected:
    // Windows key codes.
    enum : int {
        VK_PAGE_HAUT = 33,
        VK_PAGE_BAS = 34,
        VK_FIN = 35,
        VK_DEBUT = 36,
        VK_GAUCHE = 37,
        VK_HAUT = 38,
        VK_DROITE = 39,
        VK_BAS = 40
    };

    // Holds a reference on the slider for the length of a handler that may
    // run code: the code may remove the slider from its window.
    class CTient {
    public:
        explicit CTient(CChamp* pcl);
        ~CTient();
        CTient(const CTient&) = delete;
        CTient& operator=(const CTient&) = delete;

    private:
        CChamp* m_pcl;
    };

    // Enabled, and the focus taken when the slider takes it (the focus
    // change runs codes: the slider must still have its widget after them).
    bool _bPeutPrendreClic();

    CPotar* const m_pclPotar;  // not owned
    int m_bEnDeplacement = 0;
    int m_nDirection = 1;
    int m_nValeurCible = 0;
};
