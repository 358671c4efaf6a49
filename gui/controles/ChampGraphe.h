// The chart control (control type 33): an image control that shows a chart.
// This class gives its type, its controller and its record
// (ChampGrapheEnregistrement.cpp, after the image control's part); the
// chart model bound to the chart module's gate is CChampGrapheBaseCommun
// (ChampGrapheBaseCommun.h).
#pragma once

#include <cstdint>
#include <vector>

#include "gui/controles/ChampImage.h"
#include "gui/controles/ParamGraphe.h"

class CChampGraphe : public CChampImage {
public:
    uint32_t dwGetId() override { return 33; }
    int nGetIDObjet() override { return 33; }
    CChampGraphe* vpclCastToChampGraphe() override { return this; }
    CControleurBase* vpclCreateControleur(int nType) override;

    // ---- Chart record ----
    static constexpr uint32_t VERSION_GRAPHE_ECRITE = 1025;
    static constexpr uint32_t VERSION_GRAPHE_MIN = 1001;
    static constexpr uint32_t VERSION_GRAPHE_MAX = 1099;
    static constexpr int NB_TEXTE_GRAPHE = 23;

    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChampImage::_vDeserialize;
    using CChampImage::_vSerialize;
    // The chart record that follows the image control's part.
    void SerialiseGraphe(CKVBuffer& clBuffer);
    // Reads it whole before applying anything: a record that fails leaves
    // the control as it was.
    void xDeserialiseGraphe(CKVBuffer& clBuffer);
    // Sets texts 16 to 22 (the time-scale labels masks) to their defaults.
    void InitMasqueEchelleTemporelleDefaut();

    int32_t m_bContenuCharge = 0;
    CTString m_tabTexteGraphe[NB_TEXTE_GRAPHE];
    STGrapheInfoAxes m_stAxesEmb;
    STGrapheInfoDivers m_stDiversEmb;
    STGrapheInfo3D m_st3DEmb;
    int32_t m_nTypeGraphe = 2;
    int32_t m_nProfondeur = 0;
    int32_t m_tabComplement[4] = {};
    // The series list (count, then per series a length and its bytes) and
    // the category-labels record, kept as stored until a chart takes them.
    std::vector<uint8_t> m_tabSeriesStockees;
    std::vector<uint8_t> m_tabEtiquettesStockees;
    int32_t m_nValeurReserveeGraphe = 0;
    int32_t m_bAnimation = 1;
    int32_t m_bAvecMire = 1;
    int32_t m_bAvecMireMultiple = 1;
};
