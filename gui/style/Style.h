// The style of a window or control: what the development environment
// authored for its look (caption frame with its caption and font, focus
// frame, theme flag, name), read from the compiled window stream each time
// the window is built. CStyle is the base of every kind's style class; each
// kind's record begins with the base record written here (version 7008,
// unversioned and 7000 to 7101 read). The style reaches the control it is
// bound to (Init) through hooks that the window part installs, since this
// folder cannot see the control's class. CIStyle is the aggregate handed to
// the virtual machine (a back pointer, sharing the style's count).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "base/errors/XError.h"
#include "base/objects/Objet.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/draw/Police.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CFenCommun;
class CKVBuffer;
class CStyle;
class CStyleRangeSlider;
class IImagePNT;

// What a style presents its frames, captions and fonts to (vVisiteToutCadre,
// VisiteToutLibelle, VisiteToutPolice). Each is called once per member, in
// the style's order; the member stays the style's.
class IVisiteurCadre {
public:
    virtual void vVisiteCadre(CCadre* pclCadre) = 0;

protected:
    ~IVisiteurCadre() = default;
};

class IVisiteurLibelle {
public:
    virtual void vVisiteLibelle(CLibelle* pclLibelle) = 0;

protected:
    ~IVisiteurLibelle() = default;
};

class IVisiteurPolice {
public:
    virtual void vVisitePolice(CPolice* pclPolice) = 0;

protected:
    ~IVisiteurPolice() = default;
};

// The style's interface, by slot: the root-object slots (0 to 3), the
// style's (4 to 16, four reserved), then the destructors (17, 18). The
// table and rotary-knob styles' interfaces extend it.
class IStyle {
public:
    virtual void DestroyAgregat() = 0;                     // 0
    virtual void AddRef() = 0;                             // 1
    virtual int Release() = 0;                             // 2
    virtual CStyle* pclGetObjet() = 0;                     // 3
    virtual void SetName(const wchar_t* pszNom) = 0;       // 4
    // The caption frame's interface with one reference (null for a style
    // without one, the button's).
    virtual ICadreLibelle* PIGetCadre() = 0;               // 5
    virtual void SetUseXPTheme(int b) = 0;                 // 6
    virtual int bGetUseXPTheme() = 0;                      // 7
    // Always null: tables of animated events are read and dropped.
    virtual void* piGetTableEveAnimChampOB() = 0;          // 8
    virtual const wchar_t* pszGetName() = 0;               // 9
    virtual void SetCadreFocusPerso(int b) = 0;            // 10
    virtual int bGetCadreFocusPerso() = 0;                 // 11
    // The focus frame's interface with one reference.
    virtual ICadre* PIGetCadreFocus() = 0;                 // 12
    virtual void zz_RESERVED_STY_5() = 0;                  // 13
    virtual void zz_RESERVED_STY_6() = 0;                  // 14
    virtual void zz_RESERVED_STY_7() = 0;                  // 15
    virtual void zz_RESERVED_STY_8() = 0;                  // 16
    virtual ~IStyle() = default;                           // 17, 18
};

class CStyle : public CObjet {
public:
    // What a style asks of the control it is bound to: the window part
    // installs these hooks. Without them (or without a bound control) the
    // conversions answer the value unchanged. The caller keeps the record alive.
    struct STCrochetsChamp {
        int (*pfnConvertKVKMVersKV)(CFenCommun*, int);
        int (*pfnConvertKVVersAPI)(CFenCommun*, int);
        int (*pfnConvertAPIVersKV)(CFenCommun*, int);
    };
    static void s_SetCrochetsChamp(const STCrochetsChamp* pst);
    static const STCrochetsChamp* s_pstGetCrochetsChamp();

    // The version the base record is written with, and the reader's bounds:
    // a first word outside [nVERSION_MIN_LU, nVERSION_MOT_MAX] is not a
    // version (unversioned record); nVERSION_MAX_LU < w <= nVERSION_MOT_MAX
    // is refused (10084).
    static constexpr uint32_t nVERSION = 7008;
    static constexpr uint32_t nVERSION_MIN_LU = 7000;
    static constexpr uint32_t nVERSION_MAX_LU = 7101;
    static constexpr uint32_t nVERSION_MOT_MAX = 8000;
    // The font-unit mode before the record's first caption is read.
    static constexpr int32_t nMODE_UNITE_NON_LU = -2;

    // The caption frame on the font context (which may be null); the focus
    // frame with frame style 1.
    explicit CStyle(IContextePolice* piContexte = nullptr);
    CStyle(const CStyle&) = delete;
    // Copies the name and the XP-theme flag only.
    CStyle& operator=(const CStyle& cl);
    // The aggregate first, then the members.
    ~CStyle() override;

    // ---- Virtual operations, in slot order after those of CObjet ----
    // A plain CIStyle.
    void CreateAgregat() override;
    virtual ICadreLibelle* PIGetCadre();
    virtual void SetUseXPTheme(int b) { m_bUseXPTheme = b; }
    virtual void SetCadreFocusPerso(int b) { m_bCadreFocusPerso = b; }
    virtual int bGetCadreFocusPerso() { return m_bCadreFocusPerso; }
    virtual ICadre* PIGetCadreFocus();
    // Binds every frame to the control: SetChampUserPNT(control, no image,
    // 0). A style held by several controls stays bound to the first holder.
    virtual void Init(CFenCommun* pclChamp);
    // Unbinds every frame: SetChampUserPNT(null, no image, 2).
    virtual void vLibereChamp();
    // The caption frame's rectangle.
    virtual void SetRectCadre(const tagRECT& r);
    // The record (operator<< / operator>>); a subclass writes and reads its own.
    virtual void Serialize(CKVBuffer& clBuffer) const;
    virtual void DeSerialize(CKVBuffer& clBuffer);
    // The name's size plus, unless bit 0 of the flags is set, the object's.
    virtual int vnGetTailleStylePourDump(unsigned nFlags);
    // The caption frame's loaded nine-image, under its image name, through
    // the object's DumpImage; nothing without an object or an image.
    virtual void vDumpImageStyle(CObjetAPCodeOBJ::IDumpObjet* piDump, CObjetAPCodeOBJ* pclObjet);
    virtual CStyleRangeSlider* vpclCastToStyleRangeSlider() { return nullptr; }
    // The caption frame, then the focus frame when the custom flag is set.
    // A subclass presents the base's first, then its own.
    virtual void vVisiteToutCadre(IVisiteurCadre* piVisiteur);
    // Every frame reloads its image.
    virtual void vRechargeImageStyle();
    // Captions and fonts held outside frames and captions: none here.
    virtual void _vVisiteLibelleHorsCadre(IVisiteurLibelle*) {}
    virtual void _vVisitePoliceHorsLibelle(IVisiteurPolice*) {}

    // ---- Plain accessors ----
    void SetName(const wchar_t* pszNom) { m_sNom = pszNom ? pszNom : L""; }
    const wchar_t* pszGetName() const { return m_sNom.pszGet(); }
    int bGetUseXPTheme() const { return m_bUseXPTheme; }
    void* piGetTableEveAnimChampOB() const { return nullptr; }
    CCadreLibelle& clGetCadreLibelle() { return m_clCadreLibelle; }
    const CCadreLibelle& clGetCadreLibelle() const { return m_clCadreLibelle; }
    CCadre& clGetCadreFocus() { return m_clCadreFocus; }
    const CCadre& clGetCadreFocus() const { return m_clCadreFocus; }
    IContextePolice* piGetContextePolice() const { return m_piContextePolice; }
    // The version of the base record last read (7000 for the unversioned form; 0 before).
    int32_t nGetVersionLue() const { return m_nVersionLue; }
    // The half-unit font mode of the record's first caption (-2: not read
    // yet; -1: that caption carried none; else 0 or 1).
    int32_t nGetModeUniteDemiKM() const { return m_nModeUniteDemiKM; }
    void SetModeUniteDemiKM(int32_t n) { m_nModeUniteDemiKM = n; }
    // The control the caption frame is bound to; null before Init.
    CFenCommun* pclGetChamp() const { return m_clCadreLibelle.pclGetUser(); }

    // ---- Binding, visits, fonts ----
    // Init's binding with the given flags (SetChampUserPNT's noInit).
    void InitChampUser(CFenCommun* pclChamp, unsigned nFlags);
    // For each visited caption frame its caption, then _vVisiteLibelleHorsCadre.
    void VisiteToutLibelle(IVisiteurLibelle* piVisiteur);
    // Every caption's font, then _vVisitePoliceHorsLibelle.
    void VisiteToutPolice(IVisiteurPolice* piVisiteur);
    // Every caption drops its cached fonts and rebinds to the context, then
    // every font outside captions.
    void DiscardFontCache(IContextePolice* piContexte);
    // Every font gets the edition character set.
    void ForceAlphabetEdition(int nCharSet);

    // ---- Unit conversions through the bound control (the value unchanged without) ----
    int nConvertKVKMVersKV(int n) const;
    int nConvertKVVersAPI(int n) const;
    int nConvertAPIVersKV(int n) const;
    // MulDiv(n, 96, the control's nConvertKVKMVersKV(96)).
    int nConvertKVVersKVKM(int n) const;

    // ---- Reading helpers that carry the record's font-unit mode ----
    // Every caption after the first is read with this migration flag (1).
    EFlagMigre20 eGetFlagMigrePolice() const { return static_cast<EFlagMigre20>(1); }
    // The record's first caption frame: read with migration 0, filling the
    // font-unit mode; its font takes the mode and is migrated with flag 1.
    void DeserialiseCadreLibelle1erDuStyle(CKVBuffer& clBuffer, CCadreLibelle& clCadre);
    // The same for a record whose first caption is a bare caption.
    void DeserialiseLibelle1erStyle(CKVBuffer& clBuffer, CLibelle& clLibelle);
    // A later caption frame, caption or font: read with eGetFlagMigrePolice,
    // then given the mode. While the mode is still -2 the caption (frame)
    // is read as the first one.
    void DeserialiseCadreLibelle(CKVBuffer& clBuffer, CCadreLibelle& clCadre);
    void DeserialiseLibelle(CKVBuffer& clBuffer, CLibelle& clLibelle);
    // A font cut short: 10011 with the reader at the buffer's end.
    void DeserialisePolice(CKVBuffer& clBuffer, CPolice& clPolice);
    void DeserialiseCadreLibelleAvecSurcharge(CKVBuffer& clBuffer, CCadreLibelleAvecSurcharge& clCadre);

    // ---- Sharing ----
    // Controls of one window read from equal style records share one style
    // object. What, besides the record's bytes, the reading of a style
    // depends on: its class, the window the control belongs to (its units),
    // the font context, the reader's string mode.
    struct STClePartage {
        const std::type_info* pType = nullptr;
        const void* pFenetre = nullptr;
        IContextePolice* piContexte = nullptr;
        int eModeTexte = 0;
        bool operator==(const STClePartage& o) const {
            return (pType == o.pType || (pType && o.pType && *pType == *o.pType)) && pFenetre == o.pFenetre &&
                   piContexte == o.piContexte && eModeTexte == o.eModeTexte;
        }
    };
    // The style on offer that was read from the bytes at p (at most nReste
    // of them: a record equal to the one it was read from), with the
    // record's length in *pnTaille; null when there is none. No new
    // reference. Each record length on offer is tried, hashed on its length
    // and its first and last 64 bytes, then compared whole; the style last
    // found or put on offer is compared first (a window repeats its records).
    static CStyle* s_pclChercheEnPartage(const STClePartage& st, const uint8_t* p, size_t nReste, size_t* pnTaille);
    // Puts this style, just read from the n bytes at p, on offer under the
    // key. The offer holds no reference: it ends with the style.
    void MetEnPartage(const STClePartage& st, const uint8_t* p, size_t n);
    // A copy of this style on offer as its variant (what a control's own
    // record then sets in it, which the caller applies), with one
    // reference, holding a reference to this style so that it stays on
    // offer as long as its variants live. The variants made so far.
    CStyle* pclCreeVariante();
    const std::vector<CStyle*>& tabGetVariantes() const { return m_tabVariantes; }
    // On offer (read from a record, a record's variant, or a model every
    // new control starts from): then it counts as one more holder.
    bool bEnPartage() const { return m_pstPartage != nullptr || m_pclParent != nullptr || m_bModeleNeuf; }
    bool bEstModeleNeuf() const { return m_bModeleNeuf; }
    // Above one holder (controls, and the offer), a holder changes the
    // style only through a copy of its own.
    int nGetNbDetenteurs() const { return m_nNbDetenteurs + (bEnPartage() ? 1 : 0); }
    bool bPartage() const { return nGetNbDetenteurs() > 1; }
    // A holder's link in the list of its style's holders, kept by the
    // holder (a control holds one style at a time).
    struct STDetenteur {
        CFenCommun* const pclChamp;
        CStyle* pclStyle = nullptr;  // the style it holds, or null
        STDetenteur* pPrec = nullptr;
        STDetenteur* pSuiv = nullptr;
        explicit STDetenteur(CFenCommun* pcl) : pclChamp(pcl) {}
        STDetenteur(const STDetenteur&) = delete;
        STDetenteur& operator=(const STDetenteur&) = delete;
    };
    // A control takes or lets go of the style (references are the
    // caller's; nothing when it holds it already, or does not). The style
    // stays bound to the first holder still there: a holder leaving while
    // bound hands the binding to the next one.
    void AjouteDetenteur(STDetenteur* pst);
    void RetireDetenteur(STDetenteur* pst);
    // A copy of the whole style (frames, captions and values as they are,
    // each font with its half-unit mode and resolution, bound to the same
    // control), with one reference, held by nobody and on offer nowhere.
    CStyle* pclCopie() const;
    // Makes this style the model that every new control of its kind starts
    // from before its record is read: always on offer, held for good (its
    // maker keeps it in a static made once).
    void MarqueModeleNeuf() { m_bModeleNeuf = true; }

protected:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyle&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyle&);

    // Whether the style is shared and bound to its first holder, another
    // than that control: Init then binds nothing to it.
    bool _bLieAUnAutreDetenteur(const CFenCommun* pclChamp) const;

    // A whole copy of the other's base style (frames and caption as they
    // are, bound to the same control), for a subclass that duplicates
    // itself; the new object has its own count, no aggregate and no share.
    struct STCopie {};
    CStyle(const CStyle& cl, STCopie);
    // The new object of pclCopie: every class whose styles are shared
    // replaces it with its own copy constructor.
    virtual CStyle* _vpclCopie() const;

    CTString m_sNom;
    CCadreLibelle m_clCadreLibelle;
    int32_t m_bUseXPTheme = 1;
    int32_t m_nVersionLue = 0;
    int32_t m_nModeUniteDemiKM = nMODE_UNITE_NON_LU;
    int32_t m_bCadreFocusPerso = 0;
    CCadre m_clCadreFocus;
    IContextePolice* m_piContextePolice = nullptr;  // not owned

private:
    struct STPartage;
    // Ends the offer (the table's entry, the parent's variant).
    void _RetireDuPartage();

    // Sharing: the controls holding the style, first the bound one; the
    // record it is on offer under (null when it is not); as a variant, the
    // style it was made from (one reference); its own variants (no
    // reference).
    STDetenteur* m_pstPremierDetenteur = nullptr;
    STDetenteur* m_pstDernierDetenteur = nullptr;
    int m_nNbDetenteurs = 0;
    std::unique_ptr<STPartage> m_pstPartage;
    CStyle* m_pclParent = nullptr;
    std::vector<CStyle*> m_tabVariantes;
    bool m_bModeleNeuf = false;
};

// The style slots of an aggregate over a style, or over a class derived
// from it whose aggregate adds its own slots after them (the table and
// rotary-knob styles'): a back pointer, sharing the style's count.
template <class I, class O>
class CIStyleBase : public I {
public:
    explicit CIStyleBase(O* pcl) : m_pclObjet(pcl) {}
    void DestroyAgregat() override { delete this; }
    void AddRef() override { m_pclObjet->AddRef(); }
    int Release() override { return m_pclObjet->nRelease(); }
    CStyle* pclGetObjet() override { return m_pclObjet; }
    void SetName(const wchar_t* psz) override { m_pclObjet->SetName(psz); }
    ICadreLibelle* PIGetCadre() override { return m_pclObjet->PIGetCadre(); }
    void SetUseXPTheme(int b) override { m_pclObjet->SetUseXPTheme(b); }
    int bGetUseXPTheme() override { return m_pclObjet->bGetUseXPTheme(); }
    void* piGetTableEveAnimChampOB() override { return m_pclObjet->piGetTableEveAnimChampOB(); }
    const wchar_t* pszGetName() override { return m_pclObjet->pszGetName(); }
    void SetCadreFocusPerso(int b) override { m_pclObjet->SetCadreFocusPerso(b); }
    int bGetCadreFocusPerso() override { return m_pclObjet->bGetCadreFocusPerso(); }
    ICadre* PIGetCadreFocus() override { return m_pclObjet->PIGetCadreFocus(); }
    void zz_RESERVED_STY_5() override {}
    void zz_RESERVED_STY_6() override {}
    void zz_RESERVED_STY_7() override {}
    void zz_RESERVED_STY_8() override {}

protected:
    O* m_pclObjet;
};

// The aggregate of every style class but the table and rotary-knob styles.
class CIStyle final : public CIStyleBase<IStyle, CStyle> {
public:
    using CIStyleBase::CIStyleBase;
};

// The base record: u32 version 7008, the name, the caption-frame record,
// u32 XP-theme flag, u32 tail size (from itself to the end, patched), u32
// reserved 0, u32 animated-event table flag 0, u32 custom focus frame flag
// and, when set, the focus frame record.
//
// Reading: a first word outside 7000..8000 is not a version (the name and
// caption frame only, version read 7000); 7102..8000 fails with 10084; the
// XP-theme flag from 7001 on, the tail size from 7002, the reserved word
// from 7003, the event-table flag (a table is read and dropped) from 7005,
// the focus frame from 7007; a non-zero tail size skips unread additions
// (10011 when more was read or the buffer ends first). Errors are the
// module's ("KVOBJ"); what was read before stays.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyle& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyle& clStyle);

// Reading shared by the style records. nDebut is where the record began
// (for the error's byte counts). A record cut short raises the module's
// 10011 with the reader at the buffer's end; so does a sized part whose
// size runs past the end or that was read past (a size of 0 is not
// checked), so that nothing after it is read as this record.
namespace kvstyle {
[[noreturn]] void ThrowCourt(CKVBuffer& clBuffer, size_t nDebut, size_t nManque);
uint32_t nLitMot(CKVBuffer& clBuffer, size_t nDebut);
void LitTexte(CKVBuffer& clBuffer, size_t nDebut, CTString& s);
void VerifTaille(CKVBuffer& clBuffer, size_t nDebutTaille, uint32_t nTaille);
// Reads a nested record (a frame, a scroll-bar, button, gauge or check-box
// style...) with fn: when it fails, the outer record ends with the same
// error and the reader at the buffer's end, never inside the nested record.
template <class F>
void LitImbrique(CKVBuffer& clBuffer, F&& fn) {
    try {
        fn();
    } catch (const CXError&) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
}
}  // namespace kvstyle
