// The charts module's object CGRF (proxy 60): the object through which the
// virtual machine calls every chart language function. It owns the registry
// of the charts that applications create by name and the registry of the
// fonts they create by number, and applies the rules every chart function
// follows: how it finds its chart, what it answers when there is none, and
// how a chart's pending error reaches the application (FormesGRF.h).
#pragma once
#include <cstdint>

#include "base/component/KLL.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/MapObject.h"
#include "charts/module/FormesGRF.h"

class CDescPolice;
class IGraphe;

class CGRF : public CKLLibrary {
public:
    CGRF();
    // Deletes every chart, then every font description.
    ~CGRF() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 6; }
    int bFinInit() override { return 1; }
    void TermCompo() override {}

    // ---- Chart registry (names compared without case) ----
    Graphe* pclGetGraphe(const wchar_t* pszNom) const;
    // Registers the chart under the name, replacing the pointer of an entry
    // that exists (the chart it pointed at is not deleted).
    void AddGraphe(const wchar_t* pszNom, Graphe* pclGraphe);
    // Drops the chart's control link, deletes the chart and removes the
    // name; false when no chart has the name. The name may be the chart's own.
    bool bDeleteGraphe(const wchar_t* pszNom);
    int nGetNbGraphe() const { return m_mapGraphes.nGetNbElement(); }
    // The registry's bucket of a name (0 to 16).
    uint32_t nGetSeauGraphe(const wchar_t* pszNom) const { return m_mapGraphes.nGetSeau(pszNom); }

    // ---- Font registry ----
    CDescPolice* pclGetPolice(int n) const;
    // Registers the description under n (holding one reference), in place of
    // the description of an entry that exists, which is released.
    void AddPolice(int n, CDescPolice* pclPolice);
    // Deletes font n; false when there was none.
    bool bDeletePolice(int n);
    int nGetNbPolice() const { return m_mapPolices.nGetNbElement(); }

    // ---- Language functions ----
    // Creates the chart of that name, or recycles it: a chart linked to a
    // chart control is emptied and changes kind in place; an unlinked one
    // is replaced by a new object (pointers to it become invalid).
    void grCree(const wchar_t* pszNom, int eType, int bPersistance = 1);
    // 1 when the chart exists; never raises.
    int grExiste(const wchar_t* pszNom);
    int grExiste(IGraphe* piGraphe);
    // By name: a chart owned by its control is only emptied; any other is
    // deleted. Through a control: only the owned chart is emptied (its
    // origins reset, its pending error dropped); the others stay.
    void grSupprimeTout(const wchar_t* pszNom);
    void grSupprimeTout(IGraphe* piGraphe);
    // Replaces font n: face name, style flags, size |nTaille|, colour.
    void grCreePolice(int n, int nTaille, int nStyle, const wchar_t* pszNom, int nCouleur = 0);

    // ---- The three forms (FormesGRF.h) ----
    template <typename R, typename FVide, typename FTravail>
    R tParNom(const wchar_t* pszNom, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail);
    template <typename R, typename FVide, typename FTravail>
    R tParControle(IGraphe* piGraphe, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail);
    // The pending-error protocol on a chart (null: nothing).
    void AppliqueProtocole(Graphe* pclGraphe);
    // The chart behind a chart control's interface, or null.
    static Graphe* s_pclGrapheDe(IGraphe* piGraphe);

private:
    // Empties the chart: its series and categories go; the pending-error
    // protocol follows.
    void _SupprimeDonnees(Graphe& clGraphe);
    // The creation defaults of grCree on a new or recycled chart.
    void _InitialiseCreation(Graphe& clGraphe);

    CMapObject<CTStringI, const wchar_t*, Graphe*, Graphe*> m_mapGraphes;
    CMapObject<int, int, CDescPolice*, CDescPolice*> m_mapPolices;
};

template <typename R, typename FVide, typename FTravail>
R CGRF::tParNom(const wchar_t* pszNom, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail) {
    Graphe* pclGraphe = pclGetGraphe(pszNom);
    if (!pclGraphe) {
        RaiseError(&gstMyModuleInfo6, GRFERR_GRAPHE_INCONNU, pszNom ? pszNom : L"");
        return fnVide();
    }
    // The chart's own name goes with the chart when the worker deletes or
    // replaces it: the look-up after the worker then uses a copy.
    CTString sCopie;
    if (pszNom == pclGraphe->pszGetNom()) {
        sCopie.Set(pszNom);
        pszNom = sCopie.pszGet();
    }
    if constexpr (std::is_void_v<R>) {
        fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(pclGetGraphe(pszNom));
    } else {
        R r = fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(pclGetGraphe(pszNom));
        return r;
    }
}

template <typename R, typename FVide, typename FTravail>
R CGRF::tParControle(IGraphe* piGraphe, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail) {
    Graphe* pclGraphe = s_pclGrapheDe(piGraphe);
    if (!pclGraphe) return fnVide();
    if constexpr (std::is_void_v<R>) {
        fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(s_pclGrapheDe(piGraphe));
    } else {
        R r = fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(s_pclGrapheDe(piGraphe));
        return r;
    }
}
