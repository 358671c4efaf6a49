// The control template: a group of controls defined once in a window of its
// own and reused in other windows. It is a super-control of its own class in
// one of two modes:
//   - source mode (type 42): the template's definition, the single control
//     of the template's own window;
//   - in use (type 43): a use of the template placed in a window.
// Its record is exactly the super-control's. Saved "as a super-control"
// (xSaveAsSuperChamp) the record carries the type 40 and reads back as a
// plain super-control; xCreateFromSuperChamp reads such a record back.
//
// The reader that skips a control's formatting record (CMiseEnFormeChamp)
// lives here too.
#pragma once
#include <cstdint>

#include "gui/controles/SuperChamp.h"

class CKVBuffer;
class CXError;
class CFenPrincipale;

class CModeleDeChamp : public CSuperChamp {
public:
    static constexpr uint32_t ID_SOURCE = 42;   // source mode
    static constexpr uint32_t ID_UTILISE = 43;  // in use
    static constexpr int NOM_TYPE_ID = 7370;
    // The template's own events.
    static constexpr int EVE_DECLARATION = 0;
    static constexpr int EVE_MAJ_VUE = 234;

    CModeleDeChamp();
    ~CModeleDeChamp() override;
    // The factory's creation function (types 42 and 43: a template starts
    // in use; the code opening a template's own window sets source mode).
    static int32_t hResCreateInstance(void** ppObjet);

    // The aggregate (CIModeleDeChamp) is made by the aggregate's own file;
    // a weak fallback gives the super-control's aggregate until it links in.
    void CreateAgregat() override;

    // ---- Type ----
    uint32_t dwGetId() override { return m_bModeSource ? ID_SOURCE : ID_UTILISE; }
    // 40 while saving as a super-control, else the type number.
    uint32_t dwGetIdSerial() override { return m_bSauveEnSuperChamp ? 40u : dwGetId(); }
    int nGetIDObjet() override { return static_cast<int>(dwGetId()); }
    int _nvGetNomTypeID() override { return NOM_TYPE_ID; }
    CModeleDeChamp* vpclCastToModeleDeChamp() override { return this; }

    // ---- Modes ----
    void SetModeSource(int bSource) { m_bModeSource = bSource ? 1 : 0; }
    bool bGetModeSource() const { return m_bModeSource != 0; }
    bool bSauveEnSuperChamp() const { return m_bSauveEnSuperChamp != 0; }

    // The template defined by a window: its single control when that
    // control is of type 42; null otherwise (null window included).
    static CModeleDeChamp* spclGetChampSource(CFenPrincipale* pclFenetre);

    // ---- Creation ----
    // The window part (CFenCommun::hResInit); 0x80004005 when it fails,
    // else 0 (the super-control's style as made, nothing changed in it).
    int hResInit() override;

    // ---- Record ----
    // Exactly the super-control's writer and reader.
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CSuperChamp::_vDeserialize;
    using CSuperChamp::_vSerialize;
    // The template written by the super-control writer (options mode 0,
    // second option 1) into a fresh buffer, encoded when it is not yet, and
    // its bytes copied into clOut (replacing its content). The record starts
    // with the type 40. dwGetId is unchanged afterwards, also on a throw.
    void xSaveAsSuperChamp(CKVBuffer& clOut);
    // Reads a super-control record: the leading 4-byte type is skipped, the
    // rest read by the super-control reader (options mode 0). A record
    // shorter than its type throws 10014.
    void xCreateFromSuperChamp(const CKVBuffer& clIn);

    // ---- Planes ----
    // In the editor, with a main window and type not 43, the template's
    // plane is the window's: reading gives its current plane; writing makes
    // the plane visibility follow the parent then changes the window's
    // active plane. Otherwise the control's own plane.
    void xGet_PropPlan(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropPlan(const CAny& clValeur, const STProp* pstProp) override;
    // Nothing when both planes are equal; else the container's handling,
    // then every child control in container order.
    void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) override;

    // ---- Codes ----
    // Every child's global declarations (the first failure: false), then the
    // template's own event 0 once (the super-control's event-0 flag); true.
    bool vbExecutePCodeDeclGlobaleAvantFen(CXError* pclErreur) override;
    bool vbPossedeCodeAffectationValeur() override { return true; }
    // Event 234 of the template.
    void vExecCodeMajVueMVP() override;
    // 0, 14, 15, 16, 17, 42, 43, 234, then -1.
    const int32_t* pclGetTablePcodeUtilise() override;

    // ---- Geometry and drawing ----
    // In source mode the rectangle keeps the frame's room.
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    // Nothing outside the client area.
    void vRedrawNC() override {}
    // The holding container's answer; false / no change without one.
    bool vbAdapteTailleNecesiiteAncrage(int nMode) override;
    bool vbAdapteTailleSelonContenuFils(CChamp* pclChamp, int nCause, STParmChangeTaille* pstParam) override;

private:
    int32_t m_bModeSource = 0;         // source mode (type 42)
    int32_t m_bSauveEnSuperChamp = 0;  // set only while xSaveAsSuperChamp runs
};

// The reader that skips a control's formatting record: 4 unused bytes, then
// the record size counted from the size field's first byte (0: only those 8
// bytes). Fewer than 8 bytes, or a size past the buffer, throw 10011 with the
// reader at the buffer's end; a size smaller than its own field throws 10011
// with the reader at the record's announced end.
class CMiseEnFormeChamp {
public:
    static void sDeserialiseAVide(CKVBuffer& clBuffer);
};
