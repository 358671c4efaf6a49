// Rows a direct-access list keeps outside its cache of shown rows: the row
// with the focus, the rows of a multiple selection, the row last reached by
// indexed access. Each is a row number with a counted reference to the
// row's element (CElemListe, ElemListe.h), whose record carries the row's
// data and the saved engine position of its record.
//
// This header stays light (the element is only declared) so that the
// direct access, which the list holds as a member, can embed saved rows.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"

class CElemListe;
struct STElemListe;

// Who frees an element's record when its last reference goes (the direct
// access: the saved engine position freed and set to -1, the row's data
// and style given back to the list). Not counted: it outlives its elements,
// or detaches them first (CElemListe::DetacheProprietaire).
class IProprietaireElemListe {
public:
    virtual void vLibereElemListe(STElemListe& stElem) = 0;

protected:
    ~IProprietaireElemListe() = default;
};

class CLigneSaved {
public:
    // No row, no element.
    CLigneSaved() = default;
    // Releases the element.
    ~CLigneSaved();
    CLigneSaved(const CLigneSaved&) = delete;
    CLigneSaved& operator=(const CLigneSaved&) = delete;

    // Releases the element; no row.
    void Vide();
    // Keeps the element (one more reference; the previous one released)
    // and the row.
    void Set(CElemListe* pclElem, int64_t llLigne);
    // Replaces the element (one more reference on the new one, the old one
    // released); the row is kept.
    void ChangeElemListe(CElemListe* pclElem);
    // A row is kept.
    bool bExiste() const { return m_llLigne != -1; }
    // The row is a real row (not negative) and the kept one.
    bool bEstPos(int64_t llLigne) const { return llLigne >= 0 && llLigne == m_llLigne; }
    // The element, borrowed (no reference added); null when none.
    CElemListe* pclGetElemListe() const { return m_pclElem; }
    int64_t llGetNumLigne() const { return m_llLigne; }
    // The element's saved engine position; -1 when no row is kept or the
    // row has no element.
    int32_t hGetCtxPosition() const;
    // Moves the kept row, or forgets it with -1; a record that keeps no row
    // does not gain one this way.
    void SetNumLigne(int64_t llLigne);

private:
    int64_t m_llLigne = -1;
    CElemListe* m_pclElem = nullptr;
};

// The saved rows of a selection: an array that owns its entries (each
// deleted, its element released, when it leaves the array).
class CTabLigneSaved : public CTTableauPtr<CLigneSaved> {
public:
    CTabLigneSaved() : CTTableauPtr<CLigneSaved>(20, 30) {}
    ~CTabLigneSaved() override;
    CTabLigneSaved(const CTabLigneSaved&) = delete;
    CTabLigneSaved& operator=(const CTabLigneSaved&) = delete;

    // Appends a new entry (one more reference on the element); its index.
    int AjouteElem(CElemListe* pclElem, int64_t llLigne);
    // Whether an entry is on the row; *ppclElem (when given) receives the
    // first one's element, borrowed.
    bool bHavePos(int64_t llLigne, CElemListe** ppclElem = nullptr) const;
    // Deletes the first entry on the row; false when there is none.
    bool SupprimeElem(int64_t llLigne);
    // Adds llOffset to the row of every entry whose row is after llDepuis.
    void OffsetIndice(int64_t llOffset, int64_t llDepuis);
    // Deletes every entry.
    void Vide();
    // Entry i, null outside the array.
    CLigneSaved* pclGetLigne(int i) const;
};
