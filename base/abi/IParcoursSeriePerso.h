// A custom walk of a chart series (source kind 6), implemented by whoever
// sets it on a series (ISerie::SetInterfaceParcoursPerso) and called by the
// chart module's custom walker. Used by position: slot 0 is never called,
// the operations follow in the order below.
#pragma once

class CAny;
class IGraphe;
class ISerie;

class IParcoursSeriePerso {
public:
    // 0: never called.
    virtual void IParcoursSeriePersoReserve0() {}
    // 1, 2: take and give back a reference; the new count.
    virtual int nAddRef() = 0;
    virtual int nRelease() = 0;
    // 3: fills pclValeur with the value of category nCategorie (from 1) of
    // the series; a value of kind below 2 (none) ends the walk.
    virtual void GetValeurCategorie(IGraphe* piGraphe, ISerie* piSerie, int nCategorie, CAny* pclValeur) = 0;
    // 4: the walk is set on a series with its three texts.
    virtual void Initialise(ISerie* piSerie, const wchar_t* pszParam1, const wchar_t* pszParam2,
                            const wchar_t* pszParam3) = 0;
    // 5: the series leaves the walk.
    virtual void Detache(ISerie* piSerie) = 0;
    // 6: a walk for a copy of the series (the new series, the old one), with
    // one reference for the caller; null when it gives none.
    virtual IParcoursSeriePerso* piCopie(ISerie* piNouvelle, ISerie* piAncienne) = 0;
    // 7: a refresh starts; false stops it (the series keeps its values).
    virtual bool bDebutMiseAJour(IGraphe* piGraphe) = 0;

protected:
    ~IParcoursSeriePerso() = default;
};
