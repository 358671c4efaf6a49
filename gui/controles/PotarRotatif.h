// The rotary knob (control type 13): the slider's value shown as the angle
// of a pointer between a start and an end angle. Angles are whole degrees
// measured from the centre with the screen's y axis down (growing
// clockwise from the right), minus the base angle: with the defaults (225,
// 495, base -90) 360 points up and the sweep runs clockwise over 270
// degrees from bottom left to bottom right. The knob keeps the slider's
// value, bounds, rulers, user change and record, adds its angles after the
// record, and can save itself as, and rebuild itself from, a plain
// slider's record. Its aggregate CIPotarRotatif adds the slider's and the
// knob's slots after those of every control.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/controles/Potar.h"

class CSimpleBuffer;
class CStylePotarRot;

class CPotarRotatif : public CPotar {
public:
    // The pointer types (IPotarRotatif::ePOTARROTCURSOR).
    static constexpr int CURSEUR_LIGNE = 1, CURSEUR_DISQUE = 2;

    CPotarRotatif();
    ~CPotarRotatif() override = default;
    // A new knob, initialised, one reference.
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 13; }
    int nGetIDObjet() override { return 13; }
    // 12 while the knob writes itself as a slider.
    uint32_t dwGetIdSerial() override;
    const int32_t* pclGetTablePcodeUtilise() override;
    void CreateAgregat() override;
    int hResCreateStyle() override;
    CStylePotarRot* pclGetStylePotarRot() const;
    int hResInit() override;
    // View and controller types 1 and 3.
    CVueBase* vpclCreateVue(int nType) override;
    CControleurBase* vpclCreateControleur(int nType) override;
    // Any size is accepted.
    void DonneTailleCorrecte(tagRECT*) override {}
    // Centre, radius, ruler band and pointer angle from the client area.
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;

    // ---- Angles ----
    int nGetAngleForValue(int64_t nValeur) const;
    // Not clamped: the user change clamps it.
    int nGetValFromAngle(double dAngle) const;
    // In [start angle, start angle + 360].
    double fGetAngleForPos(int nX, int nY) const;
    // The start and base angles are brought into 0..359; the end angle into
    // [start, start + 360]. None recomputes or redraws.
    void SetAngleMin(int n);
    void SetAngleMax(int n);
    void SetAngleBase(int n);
    int nGetAngleMin() const { return m_nAngleMin; }
    int nGetAngleMax() const { return m_nAngleMax; }
    int nGetAngleBase() const { return m_nAngleBase; }
    int nGetAngleCurseur() const { return m_nAngleCurseur; }
    void SetAngleCurseur(int n) { m_nAngleCurseur = n; }
    int nGetCentreX() const { return m_nCentreX; }
    int nGetCentreY() const { return m_nCentreY; }
    int nGetRayon() const { return m_nRayon; }
    int nGetBandeRegle() const { return m_nBandeRegle; }
    bool bGetCercleInterne() const { return m_bCercleInterne != 0; }
    void SetCercleInterne(bool b) { m_bCercleInterne = b; }
    bool bGetContourSecteurs() const { return m_bContourSecteurs != 0; }
    void SetContourSecteurs(bool b) { m_bContourSecteurs = b; }
    int eGetCursor() const { return m_eCursorType; }
    void SetCursorType(int e) { m_eCursorType = e; }
    CCouleur clGetColCursor() const;
    void SetColCursor(CCouleur cl);

    // ---- As a slider ----
    // Reads a plain slider's record (a leading type word skipped) into the knob.
    void xCreateFromPotarLin(CSimpleBuffer& clBuffer);
    // Writes the knob as a plain slider (type 12), in the buffer's coded form.
    void xSaveAsPotarLin(CSimpleBuffer* pclBuffer);

    // ---- Record: the slider's, then nine words ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;

    // ---- Properties the knob does not offer ----
    void xSet_PropVertical(const CAny&, const STProp*) override;
    void xGet_PropVertical(CAny*, const STProp*) override;
    void xSet_PropImage(const CAny&, const STProp*) override;
    void xGet_PropImage(CAny*, const STProp*) override;
    void xSet_PropImageFond(const CAny&, const STProp*) override;
    void xGet_PropImageFond(CAny*, const STProp*) override;
    void xSet_PropImageEtat(const CAny&, const STProp*) override;
    void xGet_PropImageEtat(CAny*, const STProp*) override;

protected:
    void _vReplaceCurseur() override {}

private:
    bool _bFormeLineaire() const;

    int32_t m_nAngleCurseur = 225;
    int32_t m_nAngleMin = 225;
    int32_t m_nAngleMax = 495;
    int32_t m_nAngleBase = -90;
    int32_t m_nCentreX = 0, m_nCentreY = 0;
    int32_t m_nRayon = 0;
    int32_t m_nBandeRegle = 0;
    int32_t m_bCercleInterne = 0;
    int32_t m_bContourSecteurs = 0;
    int32_t m_eCursorType = CURSEUR_LIGNE;
};
