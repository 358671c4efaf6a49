// A series filled by an application procedure (kind 1): the procedure is
// called with the chart's name, the series number and v = 1, 2, 3 ... and
// each value it answers lands in category v, until it answers nothing.
#pragma once
#include "charts/series/SerieParcours.h"

class IAppelMethode;

class CSerieCallback : public CSerieAvecVM {
public:
    explicit CSerieCallback(CSerie* pclProprietaire) : CSerieAvecVM(pclProprietaire) {}
    ~CSerieCallback() override;
    const wchar_t* vpcszGetParam1() const override { return m_sProcedure.pszGet(); }
    void vSetSource(const wchar_t* p1, const wchar_t*, const wchar_t*) override { m_sProcedure.Set(p1); }
    int eGetSource() const override { return 1; }
    // The copy starts without a found procedure.
    CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const override;
    // Calls the procedure for v = 1, 2, ... until a call fails or answers no
    // value. The walk also ends at the slot bound: the values read are kept
    // and the refresh answers false.
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;
    IAppelMethode* piGetProcedure() const { return m_piProcedure; }
    // The name is kept even when the chart has no virtual machine, so a
    // series record read and written back without one keeps it.
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;

protected:
    bool _vInitVM(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;

private:
    void _LibereProcedure();
    CTString m_sProcedure;
    IAppelMethode* m_piProcedure = nullptr;
};
