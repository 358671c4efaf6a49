// The source walker of a series: where its values come from, refilling the
// series when the series set refreshes, copied with its series. A text of
// values (kind 0) is read here, a computed series (kind 7) in
// SerieCalculee.h; the other kinds answer "not available" (60999) until
// their readers are carried.
#pragma once
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/strings/Tstring.h"
#include "charts/series/InfoMasqueLangue.h"

class CAny;
class CSerie;
class CXError;
class Graphe;
class IKLVariable;
class IVM;
struct STAccesIndice;

class CSerieParcours {
public:
    explicit CSerieParcours(CSerie* pclProprietaire);
    CSerieParcours(const CSerieParcours&) = delete;
    CSerieParcours& operator=(const CSerieParcours&) = delete;
    virtual ~CSerieParcours();

    virtual const wchar_t* vpcszGetParam1() const { return nullptr; }
    virtual const wchar_t* vpcszGetParam2() const { return nullptr; }
    virtual const wchar_t* vpcszGetParam3() const { return nullptr; }
    virtual void vSetSource(const wchar_t* p1, const wchar_t* p2, const wchar_t* p3) = 0;
    virtual int eGetSource() const = 0;
    virtual double vdParamSerieCalculee() const { return 0.0; }
    virtual int veTypeSerieCalculee() const { return -100; }
    virtual CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const = 0;
    // Clears to-refresh and empties the owner (mode 1); 1 with a chart.
    virtual bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie);
    virtual bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat);

    // Copies previous' automatic refresh, runs _vInit; sets to-refresh on success.
    bool Init(const CSerieParcours* pclPrecedent, const stSERIESOURCEINFO* pstSource, int* pnResultat);

    bool bGetMajAuto() const { return m_bMajAuto != 0; }
    void SetMajAuto(bool b) { m_bMajAuto = b ? 1 : 0; }
    bool bAMettreAJour() const { return m_bAMettreAJour != 0; }
    void SetAMettreAJour(bool b) { m_bAMettreAJour = b ? 1 : 0; }
    CSerie* pclGetProprietaire() const { return m_pclProprietaire; }
    // The last refresh stopped its walk at the slot bound (the values read
    // are kept): the series' refusal for the chart functions that refresh.
    bool bArreteABorne() const { return m_bArretBorne != 0; }
    void RAZArretBorne() { m_bArretBorne = 0; }

protected:
    // What the walkers fill their owner with: its emptying, its three ways of
    // appending a value and its reservation (the owner's vVide, vbAddValeur
    // and vPreAjouteValeur).
    void Vide(int eMode);
    bool _bAddValeur(const wchar_t* pszTexte);
    bool _bAddValeur(CAny* pclValeur, int bNull, unsigned short wType, const STInfoMasqueLangueGRF& stMasques);
    bool _bAddValeur(IKLVariable* piVariable, STAccesIndice* pstAcces, CXError* pclErreur, unsigned short wType,
                     const STInfoMasqueLangueGRF& stMasques);
    void _PreAjouteValeur(int n);
    // The masks handed to the values read from the application: the
    // language information of the chart's virtual machine, the chart's
    // date-time format text as date and as time mask.
    static STInfoMasqueLangueGRF _s_stMasquesApplication(const Graphe* pclGraphe);
    void _CopieDrapeaux(CSerieParcours& clCible) const {
        clCible.m_bMajAuto = m_bMajAuto;
        clCible.m_bAMettreAJour = m_bAMettreAJour;
    }
    // A walk that reaches the slot bound stops there and says so.
    void _ArreteABorne() { m_bArretBorne = 1; }
    CSerie* m_pclProprietaire;
    int32_t m_bMajAuto = 1;
    int32_t m_bAMettreAJour = 1;
    int32_t m_bArretBorne = 0;
};

// A text of values separated by ";" (kind 0).
class CSerieParcoursSimple : public CSerieParcours {
public:
    explicit CSerieParcoursSimple(CSerie* pclProprietaire) : CSerieParcours(pclProprietaire) { m_bMajAuto = 0; }
    const wchar_t* vpcszGetParam1() const override { return m_sTexte.pszGet(); }
    void vSetSource(const wchar_t* p1, const wchar_t*, const wchar_t*) override { m_sTexte.Set(p1); }
    int eGetSource() const override { return 0; }
    CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const override;
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;

private:
    CTString m_sTexte;
};

// The base of the walkers that read through the virtual machine: unless the
// description is trusted, the chart must have a virtual machine (60015
// otherwise), and a refresh runs only while it has one.
class CSerieAvecVM : public CSerieParcours {
public:
    explicit CSerieAvecVM(CSerie* pclProprietaire) : CSerieParcours(pclProprietaire) {}
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;
    // The chart's virtual machine, null without chart or machine.
    static IVM* _piVerifieVM(const Graphe* pclGraphe);

protected:
    virtual bool _vInitVM(const stSERIESOURCEINFO* pstSource, int* pnResultat) = 0;
};

