// The reference-counted binding target a list binds to an item of a
// language object (CObjetCibleAggregat): its own atomic count (1 when
// made), the binding-target part that holds the link to the bound source
// item, and the object base of the list that owns it (set when the list
// binds the target, not counted). The release that brings the count from 1
// to 0 deletes it; its destructor removes the binding first.
//
// A list holds two such targets (CCiblesAggregatListe). They live on the
// heap, each with the list's one reference, so that a caller releasing its
// reference never frees memory of the list; the list releases its own when
// it is destroyed, after cutting the link to itself.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "base/objects/ObjetCible.h"

class IObjetBase;

class CObjetCibleAggregat : public CAddRefRelease, public CObjetCible {
public:
    CObjetCibleAggregat() = default;
    // Removes the binding, then the binding target goes.
    ~CObjetCibleAggregat() override;
    CObjetCibleAggregat(const CObjetCibleAggregat&) = delete;
    CObjetCibleAggregat& operator=(const CObjetCibleAggregat&) = delete;

    // The new count.
    int vAddRef() override;
    // The new count; at 0 the object is deleted.
    int vRelease() override;
    // The owner's object base with one more reference (the caller releases
    // it); null when no owner is set.
    IObjetBase* vpiGetObjetBase() override;

    void SetObjetBase(IObjetBase* piObjet) { m_piObjetBase = piObjet; }
    IObjetBase* piGetObjetBaseSansRef() const { return m_piObjetBase; }

private:
    IObjetBase* m_piObjetBase = nullptr;  // not counted
};

// The two binding targets of a list (the displayed and the stored item),
// made with the list: it holds one reference on each and releases them when
// it goes, after clearing their owner, so that a target still referenced
// elsewhere never reaches a list that is gone.
class CCiblesAggregatListe {
public:
    enum ECible : int { CIBLE_AFFICHEE = 0, CIBLE_MEMORISEE = 1 };

    CCiblesAggregatListe();
    ~CCiblesAggregatListe();
    CCiblesAggregatListe(const CCiblesAggregatListe&) = delete;
    CCiblesAggregatListe& operator=(const CCiblesAggregatListe&) = delete;

    // The target, without reference; null for another index.
    CObjetCibleAggregat* pclGetCible(int eCible) const;

private:
    CObjetCibleAggregat* m_apclCible[2];
};
