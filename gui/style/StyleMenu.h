// The look of a menu: four captions (normal and selected states of the main
// entries and of the option entries) and the XP-look flag. Older records
// held only the main entries' captions: reading one derives the option
// captions from them (MigreDepuis_VI140014B), and the writer keeps that old
// form (version 7201) as long as the option captions are still what the
// derivation would give, so that nothing is lost either way.
//
// The record does not begin with the base record: it is written and read by
// operator<< / operator>> and by the CSimpleBuffer operations (coded form);
// the base Serialize / DeSerialize on CKVBuffer stay the base's.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"

class CKVBuffer;
class CSimpleBuffer;
class COptionMenu;

// The caption of a menu entry: the custom font number 2 (the system's menu
// font), automatic text and background colours.
class CLibelleMenu : public CLibelle {
public:
    static constexpr int nPOLICE_MENU = 2;

    explicit CLibelleMenu(IContextePolice* piContexte = nullptr);
    CLibelleMenu& operator=(const CLibelleMenu& cl) {
        CopieFrom(cl);
        return *this;
    }

    // Custom font number 2, text colour automatic or the system's menu text,
    // background automatic or the system's button face.
    bool bEstStandard() const;
};

class CStyleMenu : public CStyle {
public:
    // What the style hands to the menu entry it belongs to (the menu part
    // installs it, since this folder cannot see the menu's class). The
    // caller keeps the record alive.
    struct STCrochetsMenu {
        // COptionMenu::vReporteStyleXP: the entry passes the flag on.
        void (*pfnReporteStyleXP)(COptionMenu*, int);
    };
    static void s_SetCrochetsMenu(const STCrochetsMenu* pst);

    // The old form, with the main captions only, and the current one.
    static constexpr uint32_t nVERSION_SANS_OPTION = 7201;
    static constexpr uint32_t nVERSION = 7202;
    static constexpr uint32_t nVERSION_MAX_LU = 7300;
    // The version read of a record without version word.
    static constexpr int32_t nVERSION_SANS_MOT = 7200;

    CStyleMenu(COptionMenu* pclOption = nullptr, IContextePolice* piContexte = nullptr);
    CStyleMenu(const CStyleMenu&) = delete;
    // The four captions and the XP look.
    CStyleMenu& operator=(const CStyleMenu& cl);
    ~CStyleMenu() override;

    // ---- Virtual operations of the base, replaced ----
    void CreateAgregat() override;
    // The four captions, normal main, selected main, normal option, selected option.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;

    // ---- The record in a simple buffer ----
    using CStyle::DeSerialize;
    using CStyle::Serialize;
    // The record written into a fresh buffer, coded, copied out.
    virtual void Serialize(CSimpleBuffer& clSimple) const;
    // The bytes loaded into a fresh buffer (decoded when coded), read.
    virtual void DeSerialize(CSimpleBuffer& clSimple);

    // ---- Captions (each answer holds one reference) ----
    ILibelle* PIGetLibNormalPrincipal();
    ILibelle* PIGetLibSelectedPrincipal();
    ILibelle* PIGetLibNormalOption();
    ILibelle* PIGetLibSelectedOption();
    ILibelle* PIGetLibNormal_OSOLETE() { return PIGetLibNormalPrincipal(); }
    ILibelle* PIGetLibSelected_OBSOLETE() { return PIGetLibSelectedPrincipal(); }
    CLibelleMenu& clGetLibNormalPrincipal() { return m_clLibNormalPrincipal; }
    CLibelleMenu& clGetLibSelectedPrincipal() { return m_clLibSelectedPrincipal; }
    CLibelleMenu& clGetLibNormalOption() { return m_clLibNormalOption; }
    CLibelleMenu& clGetLibSelectedOption() { return m_clLibSelectedOption; }
    const CLibelleMenu& clGetLibNormalPrincipal() const { return m_clLibNormalPrincipal; }
    const CLibelleMenu& clGetLibSelectedPrincipal() const { return m_clLibSelectedPrincipal; }
    const CLibelleMenu& clGetLibNormalOption() const { return m_clLibNormalOption; }
    const CLibelleMenu& clGetLibSelectedOption() const { return m_clLibSelectedOption; }

    // ---- Look ----
    // All four captions standard.
    bool bEstStandard() const;
    int bGetStyleXP() const { return m_bStyleXP; }
    // Stores the flag; a style still in the old form (compatible, version
    // read 7201 or less) migrates again so that the option captions follow it.
    void SetStyleXPDirect(int b);
    // Hands the flag to the menu entry, which passes it on; without entry
    // or hook the style takes it itself.
    void SetStyleXP(int b);
    COptionMenu* pclGetOptionMenu() const { return m_pclOption; }
    int32_t nGetVersionLueMenu() const { return m_nVersionLueMenu; }
    // The style's font context, the caption frame's font's and the four captions'.
    void InitContextePolice(IContextePolice* piContexte);

    // ---- The old form ----
    // The option captions derived from the main ones (version read 7201 or less).
    void MigreDepuis_VI140014B();
    // Whether the option captions are what the derivation gives.
    bool bCompat_VI140014B() const;
    // The version the writer uses: 7201 (old form) or the version read for a
    // compatible style, else 7202.
    uint32_t nVersionEcrite() const;

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleMenu&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleMenu&);

    CLibelleMenu m_clLibNormalPrincipal;
    CLibelleMenu m_clLibSelectedPrincipal;
    CLibelleMenu m_clLibNormalOption;
    CLibelleMenu m_clLibSelectedOption;
    int32_t m_bStyleXP = 0;
    COptionMenu* m_pclOption = nullptr;  // not owned
    int32_t m_nVersionLueMenu = static_cast<int32_t>(nVERSION_SANS_OPTION);
};

// The record: u32 version; the normal and selected main captions; u32 XP
// look; unless the version is 7201, u32 tail size (from itself to the end,
// patched) and the normal and selected option captions.
//
// Reading: a first word outside 7201..7300 is no version (the two main
// captions only, version read 7200); 7201 has no option captions; from 7202
// the tail size and the option captions, a non-zero size skipping what a
// newer writer added. Up to 7201 the option captions are derived. A record
// cut short or a tail overrun: 10011 with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleMenu& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleMenu& clStyle);
