// Small counted objects a control or a window may hold: the optional mouse
// procedures the application attached to a control (hover, press, release,
// long press), the last pointer position, and a hash table of owned strings
// whose keys compare without case. Nothing in the module creates them; the
// controls and platforms that use them do.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/containers/HashBase.h"
#include "base/gdi/Rectangle2D.h"

class CFenCommun;
class CTString;
class IAppelMethode;

class IGestionPCodeOptionnels {
public:
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    virtual ~IGestionPCodeOptionnels() = default;
    // Stores the procedure of a mouse message: 512 hover, 513 press, 514
    // release, 123 long press; any other message is ignored.
    virtual void vAddWMEvent(int nMessage, IAppelMethode* piProcedure) = 0;
    virtual void vExecutePCodeSurvolSouris() = 0;
    virtual void vExecutePCodeEnfonceSouris() = 0;
    virtual void vExecutePCodeRelacheSouris() = 0;
    virtual void vExecutePCodeAppuiLongSouris() = 0;
    virtual bool vbPossedeCodeAppuiLong() = 0;
};

class CGestionPCodeOptionnels final : public IGestionPCodeOptionnels {
public:
    // Mouse messages that select a procedure slot.
    static constexpr int nMSG_SURVOL = 512;
    static constexpr int nMSG_ENFONCE = 513;
    static constexpr int nMSG_RELACHE = 514;
    static constexpr int nMSG_APPUI_LONG = 123;

    // The control is not owned; the count starts at 1.
    explicit CGestionPCodeOptionnels(CFenCommun* pclChamp) : m_pclChamp(pclChamp) {}
    CGestionPCodeOptionnels(const CGestionPCodeOptionnels&) = delete;
    CGestionPCodeOptionnels& operator=(const CGestionPCodeOptionnels&) = delete;

    void vAddRef() override { m_nRef.fetch_add(1); }
    // Deletes the object when the count reaches 0.
    void vRelease() override {
        if (m_nRef.fetch_sub(1) == 1) delete this;
    }

    // The new procedure takes a reference and the previous one of the slot
    // is released; the procedure already stored changes nothing.
    void vAddWMEvent(int nMessage, IAppelMethode* piProcedure) override;
    void vExecutePCodeSurvolSouris() override { _ExecutePCodeOptionnel(m_piSurvol); }
    void vExecutePCodeEnfonceSouris() override { _ExecutePCodeOptionnel(m_piEnfonce); }
    void vExecutePCodeRelacheSouris() override { _ExecutePCodeOptionnel(m_piRelache); }
    void vExecutePCodeAppuiLongSouris() override { _ExecutePCodeOptionnel(m_piAppuiLong); }
    bool vbPossedeCodeAppuiLong() override { return m_piAppuiLong != nullptr; }

    int nGetRefCount() const { return m_nRef.load(); }

private:
    // Releases the stored procedures.
    ~CGestionPCodeOptionnels() override;
    // Runs the procedure without parameters, the control as the object of
    // the call; nothing without procedure or without virtual machine.
    void _ExecutePCodeOptionnel(IAppelMethode* piProcedure);

    std::atomic<int32_t> m_nRef{1};
    IAppelMethode* m_piSurvol = nullptr;
    IAppelMethode* m_piEnfonce = nullptr;
    IAppelMethode* m_piRelache = nullptr;
    IAppelMethode* m_piAppuiLong = nullptr;
    CFenCommun* m_pclChamp;
};

class IGestionPositionPointeur {
public:
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    virtual ~IGestionPositionPointeur() = default;
    virtual CPoint2D vclGetLastPosSouris() = 0;
    virtual void vSetLastPosSouris(const CPoint2D& clPoint) = 0;
};

class CGestionPositionPointeur final : public IGestionPositionPointeur {
public:
    CGestionPositionPointeur() = default;
    CGestionPositionPointeur(const CGestionPositionPointeur&) = delete;
    CGestionPositionPointeur& operator=(const CGestionPositionPointeur&) = delete;

    void vAddRef() override { m_nRef.fetch_add(1); }
    void vRelease() override {
        if (m_nRef.fetch_sub(1) == 1) delete this;
    }
    CPoint2D vclGetLastPosSouris() override { return m_clPosition; }
    void vSetLastPosSouris(const CPoint2D& clPoint) override { m_clPosition = clPoint; }

    int nGetRefCount() const { return m_nRef.load(); }

private:
    ~CGestionPositionPointeur() override = default;

    std::atomic<int32_t> m_nRef{1};
    CPoint2D m_clPosition;
};

// Owned strings keyed by their own characters; two keys are equal when they
// differ only in case (the hash sums the upper-case characters).
class CTHashTableCTStringI : public CHashBase {
public:
    explicit CTHashTableCTStringI(int nTaille) : CHashBase(nTaille) {}
    ~CTHashTableCTStringI() override;

    uint32_t dwVHashVal(const void* pCle) const override;
    bool bCleEgales(const void* pCleStockee, const void* pCle) const override;

    // Stores a new copy of the text (null counts as empty), keyed by the
    // copy's characters, and answers it.
    CTString* AjouteStr(const wchar_t* pszTexte);
};
