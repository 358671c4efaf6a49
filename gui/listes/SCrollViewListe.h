// The scroll state of a list: the size of the view, the size of the
// content and the position of the visible zone in the content. Position
// changes ask the delegate first (it may refuse or adjust the target) and
// tell it afterwards; a change that arrives while another is under way is
// refused.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "gui/listes/LayoutManagerListe.h"

// A position change: old and new position and the action code.
struct STInfoPosSCroll {
    double dAncienX = 0, dAncienY = 0;
    double dNouveauX = 0, dNouveauY = 0;
    int32_t nAction = 0;
};

// Filled by the delegate before a change, read by it after.
struct STDataPourDelegue {
    int32_t nFlag = 0;
    int64_t llPremierVisibleAvant = 0;
    int64_t llDeplacement = 0;
    int64_t llApresDernierEntier = -1;
    double dPosApresDernierEntier = 0;
};

class IDelegueScroll {
public:
    virtual bool vbOnScrollChangePos_Avant(STInfoPosSCroll& stInfo, STDataPourDelegue& stData) = 0;
    virtual void vOnScrollChangePos_Apres(const STInfoPosSCroll& stInfo, const STDataPourDelegue& stData) = 0;
    virtual void vOnScrollChangePos_Termine() = 0;
    virtual void vOnScrollEnButee() = 0;
    virtual void vOnScrollChangeTailleZone(const STModifChamp& stModif) = 0;

protected:
    ~IDelegueScroll() = default;
};

class CSCrollViewListe : public CAddRefRelease {
public:
    // Action codes that move without clamping, and the one that does not notify.
    static constexpr int32_t ACTION_SANS_NOTIFICATION = 7;

    void vSetDelegue(IDelegueScroll* piDelegue) { m_piDelegue = piDelegue; }
    STRectD clGetRectZoneVisible() const { return {m_stPos.x, m_stPos.y, m_stVue.cx, m_stVue.cy}; }
    virtual STPointD vclGetPosZoneVisible() const { return m_stPos; }
    // Content size minus view size, not below 0.
    STPointD clGetPosMax() const;
    const STTailleD& stGetTailleVue() const { return m_stVue; }
    const STTailleD& stGetTailleContenu() const { return m_stContenu; }
    // Whether a size changed; the delegate is told then.
    virtual bool vbSetTaille(const STTailleD& stVue, const STTailleD& stContenu, const STModifChamp& stModif);
    // Moves the visible zone (clamped into the content except for actions
    // 11, 14 and 19); false when nothing moved or the change was refused.
    virtual bool vbSetPosZoneVisible(const STPointD& stPos, int32_t nAction);
    bool bChangementEnCours() const { return m_bChangementEnCours != 0; }

private:
    IDelegueScroll* m_piDelegue = nullptr;  // not owned
    STTailleD m_stVue, m_stContenu;
    STPointD m_stPos;
    int32_t m_bChangementEnCours = 0;
};
