// The scroll state of a list: the size of the view, the size of the
// content and the position of the visible zone in the content. Position
// changes ask the delegate first (it may refuse or adjust the target) and
// tell it afterwards; a change that arrives while another is under way is
// refused. A size change brings the position back within the new content.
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

// Which ends a position request ran into (vOnScrollEnButee): a coordinate
// below 0 or beyond the maximum position.
namespace butee_scroll {
constexpr uint32_t GAUCHE = 0x01;  // x < 0
constexpr uint32_t DROITE = 0x02;  // x beyond the maximum
constexpr uint32_t HAUT = 0x04;    // y < 0
constexpr uint32_t BAS = 0x08;     // y beyond the maximum
}  // namespace butee_scroll

class IDelegueScroll {
public:
    virtual bool vbOnScrollChangePos_Avant(STInfoPosSCroll& stInfo, STDataPourDelegue& stData) = 0;
    virtual void vOnScrollChangePos_Apres(const STInfoPosSCroll& stInfo, const STDataPourDelegue& stData) = 0;
    virtual void vOnScrollChangePos_Termine() = 0;
    // A request that stayed in place because it was out of range: the ends
    // hit (butee_scroll flags) and the request's action code.
    virtual void vOnScrollEnButee(uint32_t dwButee, int32_t nAction) = 0;
    virtual void vOnScrollChangeTailleZone(const STModifChamp& stModif) = 0;

protected:
    ~IDelegueScroll() = default;
};

// The scroll model as the layouts and controls reach it, by slot.
class IScrollViewBase {
public:
    virtual bool vbSetTaille(const STTailleD& stVue, const STTailleD& stContenu, const STModifChamp& stModif) = 0;
    virtual bool vbSetPosZoneVisible(const STPointD& stPos, int32_t nAction) = 0;
    virtual void vSetDelegue(IDelegueScroll* piDelegue) = 0;
    virtual STPointD vclGetPosZoneVisible() const = 0;

protected:
    ~IScrollViewBase() = default;
};

class CSCrollViewListe : public CAddRefRelease, public IScrollViewBase {
public:
    // The action that sets the position without telling the delegate.
    static constexpr int32_t ACTION_SANS_NOTIFICATION = 7;
    // The action of the move that follows a size change.
    static constexpr int32_t ACTION_CHANGE_TAILLE = 4;
    // A change record with this flag leaves the position alone.
    static constexpr uint32_t MODIF_GARDE_POSITION = 0x10;

    void vSetDelegue(IDelegueScroll* piDelegue) override { m_piDelegue = piDelegue; }
    STRectD clGetRectZoneVisible() const { return {m_stPos.x, m_stPos.y, m_stVue.cx, m_stVue.cy}; }
    STPointD vclGetPosZoneVisible() const override { return m_stPos; }
    // Content size minus view size, not below 0.
    STPointD clGetPosMax() const;
    // Both coordinates at the maximum position.
    bool bEstALaFin() const;
    // Back to (0, 0), nobody told.
    void ResetPos() { m_stPos = {0, 0}; }
    const STTailleD& stGetTailleVue() const { return m_stVue; }
    const STTailleD& stGetTailleContenu() const { return m_stContenu; }
    // Stores the sizes (negative ones as 0) and tells the delegate; false
    // when none changed. Unless the record has MODIF_GARDE_POSITION, a
    // position now beyond the maximum moves to it (ACTION_CHANGE_TAILLE).
    bool vbSetTaille(const STTailleD& stVue, const STTailleD& stContenu, const STModifChamp& stModif) override;
    // Moves the visible zone: never below 0, and not beyond the maximum
    // except for actions 11, 14 and 19. False when nothing moved, when the
    // delegate refused, or while another change is under way.
    bool vbSetPosZoneVisible(const STPointD& stPos, int32_t nAction) override;
    bool bChangementEnCours() const { return m_bChangementEnCours != 0; }

private:
    IDelegueScroll* m_piDelegue = nullptr;  // not owned
    int32_t m_bChangementEnCours = 0;
    STTailleD m_stVue, m_stContenu;
    STPointD m_stPos;
};
