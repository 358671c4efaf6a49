// The table of a window's layouts: it owns the layouts of a main window or
// internal-window control, reads and writes them as part of the window
// description, removes a control's overrides from every layout, and chooses
// the layout that best fits a target size and platform. Layout 0 is the
// window as designed; the others are alternatives (Agencement.h).
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "gui/agencement/Agencement.h"

class CKVBuffer;
class CObjetAPCodeOBJ;
class IObjetAPCodeOBJ;

// A layout choice as other modules ask it: the platform number (the older
// enumeration), the two values passed on, the orientation and the target
// size in product units.
struct STIInfoRechAgc {
    int32_t nPlateforme;
    int32_t nValeur1;
    int32_t nValeur2;
    int32_t eOrientation;
    int32_t nLargeur;
    int32_t nHauteur;
};

// An array of counted objects that holds one reference on each: removing
// an element or destroying the array releases it.
template <typename T>
class CTTableauPtr_Release : public CTTableauPtr<T> {
public:
    explicit CTTableauPtr_Release(int nPas = 1) : CTTableauPtr<T>(nPas) {}
    ~CTTableauPtr_Release() override { SupprimeToutEtRelease(); }
    CTTableauPtr_Release(const CTTableauPtr_Release&) = delete;
    CTTableauPtr_Release& operator=(const CTTableauPtr_Release&) = delete;

    // Releases element i and removes it; false outside the array.
    bool bSupprimeEtRelease(int i) {
        T** pp = this->pGet(i);
        if (!pp) return false;
        T* p = *pp;
        this->Supprime(i, 1);
        if (p) p->Release();
        return true;
    }
    void SupprimeToutEtRelease() {
        while (this->nGetNbElement() > 0) bSupprimeEtRelease(this->nGetNbElement() - 1);
    }
    // Exchanges the contents of two arrays.
    void Echange(CTTableauPtr_Release& autre) { CTableauDeBuffer::EchangeTableau(*this, autre); }
};

// The table as other modules reach it. Slot order fixed.
class ITableAgencement {
public:
    virtual int vnGetNbAgencement() = 0;
    // Layout i with a new reference, null outside the table.
    virtual IAgencement* vpiGetAgencement(int i) = 0;
    // A new layout appended, bound to the destination and this table, with
    // a reference for the caller.
    virtual IAgencement* vpiAjouteAgencement() = 0;
    // Releases layout i and removes it.
    virtual void vSupprimeAgencement(int i) = 0;
    // Binds the layout to this table, takes a reference and inserts it at i.
    virtual void vInsereAgencementPtr(int i, CAgencement* pclAgencement) = 0;
    // The controls of layout 0 (0 or null without layouts).
    virtual int vnNGetNbChamp() = 0;
    virtual IObjetAPCodeOBJ* vpiGetChampAt(int i) = 0;
    virtual bool vbChampEtPropExiste(IObjetAPCodeOBJ* piChamp, int nPropriete) = 0;
    // Every layout drops its overrides of the control / of that property.
    virtual void vDeleteChamp(IObjetAPCodeOBJ* piChamp) = 0;
    virtual void vDeleteChampChampEtProp(IObjetAPCodeOBJ* piChamp, int nPropriete) = 0;
    virtual int vnRechercheMeilleurAgencement(const STIInfoRechAgc& stInfo) = 0;
    // Every layout drops its overrides of its i-th control.
    virtual void vDeleteChampParIndice(int i) = 0;

protected:
    ~ITableAgencement() = default;
};

class CTableAgencement : public ITableAgencement {
public:
    explicit CTableAgencement(IDestAgencement* piDest) : m_piDest(piDest) {}
    // Releases every layout.
    virtual ~CTableAgencement();
    CTableAgencement(const CTableAgencement&) = delete;
    CTableAgencement& operator=(const CTableAgencement&) = delete;

    // ---- ITableAgencement ----
    int vnGetNbAgencement() override { return m_tabAgencement.nGetNbElement(); }
    IAgencement* vpiGetAgencement(int i) override;
    IAgencement* vpiAjouteAgencement() override;
    void vSupprimeAgencement(int i) override { m_tabAgencement.bSupprimeEtRelease(i); }
    void vInsereAgencementPtr(int i, CAgencement* pclAgencement) override;
    int vnNGetNbChamp() override;
    IObjetAPCodeOBJ* vpiGetChampAt(int i) override;
    bool vbChampEtPropExiste(IObjetAPCodeOBJ* piChamp, int nPropriete) override;
    void vDeleteChamp(IObjetAPCodeOBJ* piChamp) override;
    void vDeleteChampChampEtProp(IObjetAPCodeOBJ* piChamp, int nPropriete) override;
    int vnRechercheMeilleurAgencement(const STIInfoRechAgc& stInfo) override;
    void vDeleteChampParIndice(int i) override;

    // ---- Layouts ----
    CAgencement* pclGetAgencement(int i) const;
    // The layout's index, -1 when it is not in the table.
    int nGetAgencementFromPtr(const CAgencement* pclAgencement) const;
    // Appended as vpiAjouteAgencement does; the table keeps the only reference.
    CAgencement* _pclAjouteAgencement();
    // No alternative to the design: fewer than 2 layouts.
    bool bEstvide() const { return m_tabAgencement.nGetNbElement() < 2; }
    int nGetAgencementCourant() const { return m_nAgencementCourant; }
    void SetAgencementCourant(int i) { m_nAgencementCourant = i; }
    // Set while one of the layouts is being applied to the window.
    bool bInAppliqueAgencement() const { return m_bInApplique; }
    void SetInAppliqueAgencement(bool b) { m_bInApplique = b; }
    // A disabled table is never chosen from by its window.
    bool bDesactive() const { return m_bDesactive; }
    void SetDesactive(bool b) { m_bDesactive = b; }
    IDestAgencement* piGetDest() const { return m_piDest; }
    // The destination's window part, null without destination.
    CFenCommun* _pclGetFenCommun() const;

    // ---- Controls across layouts ----
    void DeleteChamp(CObjetAPCodeOBJ* pclChamp);
    void DeleteChampChampEtProp(CObjetAPCodeOBJ* pclChamp, int nPropriete);
    // Every layout creates the control's table when it has none.
    void CreeTableAssocChamp(CObjetAPCodeOBJ* pclChamp);
    bool bChampEtPropExiste(CObjetAPCodeOBJ* pclChamp, int nPropriete);
    // Every layout rebinds its overrides to the window's controls by their
    // identities (once the window and its controls are read).
    void RestaurePtrChampFromQID();
    void VisiteToutSurchargeAgencement(IVisitSurchargeAgencement* piVisiteur);

    // ---- Choice ----
    // The index of the best layout: layout 0 unless a later one is better
    // (_bAgencement2EstMieux); 0 for a table of fewer than 2 layouts.
    int nRechercheMeilleurAgencement(const STInfoRechAgencement& stInfo) const;
    // Whether layout B is a better choice than layout A for the search.
    static bool _bAgencement2EstMieux(CAgencement* pclA, CAgencement* pclB, const STInfoRechAgencement& stInfo);

    // ---- Record ----
    // Version 2, the count, each layout, the current index.
    void SerialiseTabAgc(CKVBuffer& clBuffer);
    // Reads a table of version 1 or 2 into a new set of layouts that
    // replaces the current one only once everything is read; the current
    // index from version 2 (kept as it was with version 1). Errors: 10014
    // (version 0), 10084 (above 2), 10011 (cut short, or a count the bytes
    // left cannot hold), or a layout's own error; the table is then left as
    // it was and the reader at the end of the buffer, the only end the table
    // knows (it has no size of its own).
    void DeserialiseTabAgc(CKVBuffer& clBuffer);

private:
    CTTableauPtr_Release<CAgencement> m_tabAgencement{20};
    IDestAgencement* m_piDest;
    int32_t m_nAgencementCourant = -1;
    bool m_bInApplique = false;
    bool m_bDesactive = false;
};
