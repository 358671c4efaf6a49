// The controller of a scroll bar (CAscenseur), standalone or owned by
// another control: a press on an arrow or in the track steps once at once
// and then repeats on the bar's timer (the first delay, 300 ms by default,
// then the repeat delay, 50 ms), a press on the thumb drags it, and the
// release ends every state. Steps are reported to the owner (the Windows
// scroll codes of CAscenseur) while the bar notifies, and run the bar's
// modification code (17); the release runs code 29.
#pragma once
#include <cstdint>

#include "gui/champ/ControleurChamp_QT.h"

class CAscenseur;

class CControleurChampAscenseur_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampAscenseur_QT(CAscenseur* pclAscenseur);

    // The range, the page and the position given again to the bar, then its
    // geometry.
    void vTraiteInitialisation() override;
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    // Does what a press does.
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    // The bar's repeat timer: one step.
    int veQuandEvenementTimer(const CInfoEveTimer& clInfo) override;

    CAscenseur* pclGetAscenseur() const { return m_pclAscenseur; }
    // The thumb's grab point (the mouse coordinate along the bar less the
    // thumb's start at the press) and the value's offset from the value
    // under the thumb's start at the press.
    int32_t nGetDecalagePrise() const { return m_nDecalagePrise; }
    int32_t nGetDecalageValeur() const { return m_nDecalageValeur; }

private:
    // One step of the state in progress. Answers false when the bar went
    // during the modification code: nothing of it, nor of this controller,
    // may be touched any more.
    bool _bTick();
    // The value under the stored mouse point (the grab offset taken off
    // along the bar), plus the value offset, which is then cleared.
    int _nValeurSousSouris();
    void _Notifie(int nCode, int nPos);
    void _Redessine();

    CAscenseur* const m_pclAscenseur;  // the model, not counted
    int32_t m_nDecalagePrise = 0;
    int32_t m_nDecalageValeur = 0;
};
