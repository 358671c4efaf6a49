// A growable array of language values (CAny): the list of parameters that
// the connectors module hands to the virtual machine's login service.
//
// Each slot of the capacity holds a value constructed empty and a 32-bit
// flag, 1 while the slot holds a value added to the array. When the array is
// full, bAjoute first grows it by one growth step.
#pragma once
#include <cstdint>

#include "base/values/Any.h"

class CKLANYArray {
public:
    // Allocates nCapacite slots (a negative capacity counts as 0); nPas is
    // the number of slots added each time the array is full (below 1: 1).
    CKLANYArray(int nCapacite, int nPas);
    CKLANYArray(const CKLANYArray&) = delete;
    CKLANYArray& operator=(const CKLANYArray&) = delete;
    // Empties the array and frees both blocks.
    virtual ~CKLANYArray();

    // Appends a copy of the value (its type, then its holder's copy of the
    // content) and answers true; false only when the array cannot grow
    // (its capacity would pass the largest int), the array then unchanged.
    bool bAjoute(const CAny& clValeur);
    // Releases the value of every counted slot, resets it to empty and
    // clears its flag; the count goes to 0, the capacity stays.
    void Vide();

    int nGetNbElement() const { return m_nNbElement; }
    int nGetCapacite() const { return m_nCapacite; }
    int nGetPas() const { return m_nPas; }
    // The value of a counted slot, null out of range.
    const CAny* pclGetElement(int i) const;
    // The flag of a slot of the capacity (0 out of range).
    uint32_t nGetFlag(int i) const;
    // The first value, for handing the whole array over as a list.
    const CAny* pclGetTableau() const { return m_pclValeurs; }

protected:
    // Allocates nCapacite empty slots (the array must hold none).
    virtual void __AlloueTableau(int nCapacite);
    // Adds one growth step.
    virtual bool __AgranditTableau();
    // Grows to nCapacite plus one step, keeping the values.
    virtual bool __AgranditTableau(int nCapacite);
    // Releases every value and frees both blocks.
    virtual void __LibereTableau();

private:
    CAny* m_pclValeurs = nullptr;
    uint32_t* m_pnFlags = nullptr;
    int m_nCapacite = 0;
    int m_nNbElement = 0;
    int m_nPas = 1;
};
