// The looks a table or list gives a single cell or a whole column on top
// of its own style. CStyleCellule is one cell's look: a caption (its text
// look) with a drawing mode, an optional gradient background and generic
// property values set by the application. CStyleColonne is a table
// column's look: the title's and the cells' caption frames with overrides
// and the even-row and odd-row backgrounds, with its record (version 2501)
// and the coded form the editor keeps. IStyleColonne is the column look's
// interface.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"

class CAny;
class CColonneDeTable;
class CFondDegrade;
class CHashBase;
class CInfoDessin;
class CKVBuffer;
class CSimpleBuffer;
class IContextePolice;

class CStyleCellule : public CLibelle {
public:
    // The drawing mode that fills the cell with its gradient.
    static constexpr int32_t nMODE_DEGRADE = 3;
    // Modes 100 to 105 draw with the text colour, which they need set.
    static constexpr int32_t nMODE_TEXTE_MIN = 100;
    static constexpr int32_t nMODE_TEXTE_MAX = 105;

    explicit CStyleCellule(IContextePolice* piContexte = nullptr);
    CStyleCellule(const CStyleCellule&) = delete;
    CStyleCellule& operator=(const CStyleCellule&) = delete;
    // Releases the gradient, frees every stored value and the table.
    ~CStyleCellule() override;

    // ---- Generic properties (property number -> a copy of the value) ----
    // Creates the table when absent; replaces the copy stored under that
    // number or adds a new one.
    void SetPropGenerique(int nNumero, const CAny& clValeur);
    // False without table or entry (nothing is created); else the stored
    // value is copied out (when pclValeur is given).
    bool bGetPropGenerique(int nNumero, CAny* pclValeur) const;
    // Creates the table when absent, then removes the entry.
    void DelPropGenerique(int nNumero);
    // Whether the table exists, and its entries (0 without table).
    bool bAvecTablePropGenerique() const { return m_pclProps != nullptr; }
    int nGetNbPropGenerique() const;
    // Calls pfn(context, number, value) on every stored property.
    using PFNVisitePropGenerique = void (*)(void* pContexte, int nNumero, const CAny& clValeur);
    void VisitePropGenerique(PFNVisitePropGenerique pfn, void* pContexte) const;

    // ---- Drawing mode and gradient ----
    // Stores the mode; for 100 to 105 an unset text colour (-1 or
    // transparent) becomes the system text colour.
    void SetModeDessin(int32_t nMode);
    int32_t nGetModeDessin() const { return m_nModeDessin; }
    // Creates the gradient when absent, initialises it from its text form
    // and sets the drawing mode to 3.
    void SetBrushFondDegradeFromSTR(const wchar_t* pszTexte);
    CFondDegrade* pclGetFondDegrade() const { return m_pclDegrade; }
    // The gradient fills the rectangle; nothing without one.
    void DrawRectDegrade(CInfoDessin& clInfo, const tagRECT& r) const;

    int32_t nGetReserve1() const { return m_nReserve1; }
    void SetReserve1(int32_t n) { m_nReserve1 = n; }
    uint32_t dwGetFlags() const { return m_dwFlags; }
    void SetFlags(uint32_t dw) { m_dwFlags = dw; }

    // ---- Copy and dump ----
    using CLibelle::CopieFrom;
    // Releases its gradient; copies the caption, the drawing mode (3
    // becomes 0: the gradient is not copied) and the first reserved word.
    // The generic properties are not copied.
    void CopieFrom(const CStyleCellule& cl);
    // 0 without table; else, per entry, the value's data size + 12.
    int nGetTaillePourDump() const;

private:
    void _LibereDegrade();
    CHashBase& _clTable();

    int32_t m_nModeDessin = 0;
    int32_t m_nReserve1 = -1;
    CFondDegrade* m_pclDegrade = nullptr;  // counted, one reference held
    [[maybe_unused]] int32_t m_nReserve2 = 0;
    uint32_t m_dwFlags = 0;
    CHashBase* m_pclProps = nullptr;  // owned, with its values
};

// The column look's interface, by slot; destructors after the operations.
class IStyleColonne {
public:
    // The title's and the text's caption frames, with one reference.
    virtual ICadreLibelleAvecSurcharge* vpiGetTitre() = 0;            // 0
    virtual ICadreLibelleAvecSurcharge* vpiGetTexte() = 0;            // 1
    virtual CCouleur vclGetCouleurFondPair() = 0;                     // 2
    virtual void vSetCouleurFondPair(CCouleur cl) = 0;                // 3
    virtual CCouleur vclGetCouleurFondImpair() = 0;                   // 4
    virtual void vSetCouleurFondImpair(CCouleur cl) = 0;              // 5
    virtual bool vbAvecSurcharge() = 0;                               // 6
    virtual void vRazSurchage() = 0;                                  // 7
    virtual void vSerializeEd(CSimpleBuffer* pclBuffer) = 0;          // 8
    virtual void vDeserializeEd(const CSimpleBuffer* pclBuffer) = 0;  // 9
    virtual ~IStyleColonne() = default;                               // 10, 11
};

class CStyleColonne : public IStyleColonne {
public:
    static constexpr uint32_t nVERSION = 2501;

    // Both caption frames on the font context; both backgrounds transparent.
    explicit CStyleColonne(CColonneDeTable* pclColonne = nullptr, IContextePolice* piContexte = nullptr);
    CStyleColonne(const CStyleColonne&) = delete;
    CStyleColonne& operator=(const CStyleColonne&) = delete;
    ~CStyleColonne() override;

    ICadreLibelleAvecSurcharge* vpiGetTitre() override;
    ICadreLibelleAvecSurcharge* vpiGetTexte() override;
    CCouleur vclGetCouleurFondPair() override { return m_clFondPair; }
    void vSetCouleurFondPair(CCouleur cl) override { m_clFondPair = cl; }
    CCouleur vclGetCouleurFondImpair() override { return m_clFondImpair; }
    void vSetCouleurFondImpair(CCouleur cl) override { m_clFondImpair = cl; }
    // Either caption frame has an override, or either background is set
    // (neither -1 nor transparent).
    bool vbAvecSurcharge() override;
    // Both caption frames' overrides reset, both backgrounds transparent.
    void vRazSurchage() override;
    // The record, coded, copied into the simple buffer.
    void vSerializeEd(CSimpleBuffer* pclBuffer) override;
    // The record read back from the simple buffer's bytes; an error passes.
    void vDeserializeEd(const CSimpleBuffer* pclBuffer) override;

    // The record: u32 version 2501, the text caption frame, the title
    // caption frame (both with overrides), the even-row and the odd-row
    // backgrounds. Reading skips the version without looking at it and
    // reads the caption frames with migration flag 1; a record cut short
    // raises 10011 (module "KVOBJ") with the reader at the buffer's end.
    void Serialize(CKVBuffer& clBuffer) const;
    void Deserialize(CKVBuffer& clBuffer);

    CCadreLibelleAvecSurcharge& clGetTitre() { return m_clTitre; }
    CCadreLibelleAvecSurcharge& clGetTexte() { return m_clTexte; }
    const CCadreLibelleAvecSurcharge& clGetTitre() const { return m_clTitre; }
    const CCadreLibelleAvecSurcharge& clGetTexte() const { return m_clTexte; }
    CColonneDeTable* pclGetColonne() const { return m_pclColonne; }

private:
    CCadreLibelleAvecSurcharge m_clTitre;
    CCadreLibelleAvecSurcharge m_clTexte;
    CColonneDeTable* m_pclColonne = nullptr;  // not owned
    CCouleur m_clFondPair = CCouleur::Transparent;
    CCouleur m_clFondImpair = CCouleur::Transparent;
};
