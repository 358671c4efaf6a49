// The chart control (control type 33): the chart model of
// CChampGrapheBaseCommun (its blocks, texts and series, the chart module's
// gate) in a window. This class gives its type, its controller, the hooks
// the model asks of the window, and its record (ChampGrapheEnregistrement.cpp,
// after the image control's part).
#pragma once

#include <cstdint>

#include "gui/controles/ChampGrapheBaseCommun.h"

class CChampGraphe : public CChampGrapheBaseCommun {
public:
    uint32_t dwGetId() override { return 33; }
    int nGetIDObjet() override { return 33; }
    CChampGraphe* vpclCastToChampGraphe() override { return this; }
    CControleurBase* vpclCreateControleur(int nType) override;

    // ---- Chart record ----
    static constexpr uint32_t VERSION_GRAPHE_ECRITE = 1025;
    static constexpr uint32_t VERSION_GRAPHE_MIN = 1001;
    static constexpr uint32_t VERSION_GRAPHE_MAX = 1099;

    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChampImage::_vDeserialize;
    using CChampImage::_vSerialize;
    // The chart record that follows the image control's part.
    void SerialiseGraphe(CKVBuffer& clBuffer);
    // Reads it whole before applying anything: a record that fails leaves
    // the control as it was.
    void xDeserialiseGraphe(CKVBuffer& clBuffer);

    bool bGetAnimation() const { return m_bAnimation != 0; }
    bool bGetAvecMire() const { return m_bAvecMire != 0; }
    bool bGetAvecMireMultiple() const { return m_bAvecMireMultiple != 0; }
    int32_t nGetValeurEnregistree() const { return m_nValeurEnregistree; }

protected:
    // The run-time module: never the editor's charts.
    bool _vbModeEdition() override { return false; }
    IVM* _vpiGetVM() override { return piGetVM(); }
    INQContext* _vpclGetNQContext() override { return nullptr; }
    void _vOnModifRangeSlider_ForceDessin() override;
    // Old windows are never migrated to the new look in this system.
    bool _vbEnModeMigreVersNouveau() override { return false; }
    ILibShop* _vpiGetILibShop() override;
    // Fonts: the chart's own blocks are pulled (the control then points at
    // them) and the control's pushed.
    bool _vbSynchroPolice(int i, int nSens, bool bStyle) override;
    void _vSynchroStyleCouleursVersGraphe() override {}
    void _vRechargeStyleSynchroDivers() override {}

private:
    // The stored series records set aside while a record is read, given
    // back when the reading fails.
    class CSeriesMisesDeCote;
};
