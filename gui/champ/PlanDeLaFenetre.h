// The names of a window's planes (CPlanDeLaFenetre) and the plane object
// (CPlan) that a plane's name gives the program. A window shows its controls
// by planes (a control's own membership is CPlanDuChamp); a plane can also
// be named in the window's description. The window reads the table with its
// record, and turns a name into a plane number or a plane object when the
// program uses a plane's name.
//
// Record of the table: a 32-bit count, then each name as a stored string of
// the buffer (an absent entry as an empty string).
#pragma once
#include <cstdint>
#include <vector>

#include "base/containers/Tableau.h"
#include "base/serial/STRStandard.h"
#include "gui/champ/HashTableNomStandard.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CKVBuffer;

// An array of pointers that owns what they point to: clearing it or
// destroying it deletes every element (null entries are allowed).
template <typename T>
class CTTableauPtr_DeleteRCV : public CTTableauPtr<T> {
public:
    explicit CTTableauPtr_DeleteRCV(int nPas = 1) : CTTableauPtr<T>(nPas) {}
    ~CTTableauPtr_DeleteRCV() override { SupprimeTout(); }
    CTTableauPtr_DeleteRCV(const CTTableauPtr_DeleteRCV&) = delete;
    CTTableauPtr_DeleteRCV& operator=(const CTTableauPtr_DeleteRCV&) = delete;

    // Deletes every element and empties the array (memory given back).
    void SupprimeTout() {
        for (int i = 0; i < this->nGetNbElement(); ++i) delete (*this)[i];
        this->SupprimeToutEtLibere();
    }
    // Replaces element i (0 <= i < count), deleting the one it held.
    void Remplace(int i, T* p) {
        T*& pAncien = (*this)[i];
        if (pAncien == p) return;
        delete pAncien;
        pAncien = p;
    }
};

// A plane's name: the text and its standard (search) form.
class CStringStandardPlan final : public CSTRStandard {
public:
    CStringStandardPlan() = default;
    // The name, its standard form built at once (null: an empty name).
    explicit CStringStandardPlan(const wchar_t* pszNom) { Set(pszNom); }
    void Set(const wchar_t* pszNom);
};

// The face of the table that other modules call; the slot order is a
// calling contract.
class IPlanDeLaFenetre {
public:
    // 0: the number of entries.
    virtual int vngetOccurrence() = 0;
    // 1: the name of plane n (from 1); "" past the entries or for an absent
    // one. n below 1 is the caller's fault and also gives "".
    virtual const wchar_t* vpszgetNomPlan(int n) = 0;
    // 2: names plane n (from 1), adding absent entries up to it; a null name
    // stores an empty one. A number below 1 is ignored; a number above
    // CPlanDeLaFenetre::NUM_PLAN_MAX throws module error 10042 (the number)
    // with the table unchanged.
    virtual void vsetNomPlan(int n, const wchar_t* pszNom) = 0;
    // 3: forgets every name.
    virtual void vSupprimeTout() = 0;

protected:
    ~IPlanDeLaFenetre() = default;
};

class CPlan;

class CPlanDeLaFenetre final : public IPlanDeLaFenetre {
public:
    // The largest plane number that can be named. Naming plane n makes the
    // table n entries long and n comes from the program: without a bound a
    // stray number would allocate without limit. Controls take any positive
    // plane number, but no window shows anywhere near this many planes,
    // and a table this long stays small (one pointer per entry).
    static constexpr int NUM_PLAN_MAX = 10000;

    CPlanDeLaFenetre();
    ~CPlanDeLaFenetre();
    CPlanDeLaFenetre(const CPlanDeLaFenetre&) = delete;
    CPlanDeLaFenetre& operator=(const CPlanDeLaFenetre&) = delete;

    int vngetOccurrence() override { return m_tabNom.nGetNbElement(); }
    const wchar_t* vpszgetNomPlan(int n) override;
    void vsetNomPlan(int n, const wchar_t* pszNom) override;
    void vSupprimeTout() override;

    // The number (from 1) of the plane whose standard name is the standard
    // form of pszNom; -1 when no plane has that name (an empty name never
    // matches).
    int ngetNumPlanFromName(const wchar_t* pszNom);
    // A new plane object (one reference, the caller's) for a plane's name;
    // null when the name is no plane's.
    CPlan* pclGetObjetPlanFromName(const wchar_t* pszNom);
    // The table's own plane object for a plane's name, for the window's
    // name lookup, whose answers the callers borrow: one object per plane
    // number, made on the first request and kept until the table goes (a
    // program that keeps one takes its own reference). Keyed by number, not
    // by name, so a rename or vSupprimeTout never leaves an object answering
    // for another plane. Null when the name is no plane's.
    CPlan* pclGetPlanDuNom(const wchar_t* pszNom);

    // The table's part of the window record.
    // (A record may hold more names than NUM_PLAN_MAX: its count is bounded
    // by the bytes it carries, each name taking one byte at least.)
    void serialise(CKVBuffer& clBuffer) const;
    // Replaces the names by those of the record. A count that the bytes
    // left cannot hold (each name takes at least one byte) throws module
    // error 10011 (bytes left, count) with the table empty; a truncated or
    // unreadable name throws the buffer's error with the names read so far.
    void deserialise(CKVBuffer& clBuffer);

private:
    void _VideCache();
    void _ConstruitCache();

    CTTableauPtr_DeleteRCV<CStringStandardPlan> m_tabNom;
    // Standard form of a name -> plane number (from 1, held as the value
    // pointer's bits), built on demand.
    CHashTableNomStandardBase m_clCache;
    // The plane objects pclGetPlanDuNom made, one reference each.
    std::vector<CPlan*> m_tabPlanObjets;
};

// A plane as a language object: its value is the plane number.
class CPlan final : public CObjetAPCodeOBJ {
public:
    explicit CPlan(int nPlan) : m_nPlan(nPlan) {}
    ~CPlan() override;

    int eGetFamille() override { return 0; }
    int nGetIDObjet() override { return 0; }
    CPlan* vpclCastToPlan() override { return this; }
    // Pushes the plane number as an integer.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;

    int nGetPlan() const { return m_nPlan; }

private:
    int m_nPlan;
};
