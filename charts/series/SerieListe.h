// A series filled from the rows of a list box, combo box or table column of
// a window or a page (kinds 4 and 5): the control is found by name through
// the chart's virtual machine and its rows are read through the gate of its
// family (the GUI module's "ObjGate" for a window, "PageGate" for a page);
// row i lands in category i.
#pragma once
#include <cstdint>

#include "charts/series/SerieParcours.h"

class CAny;

class CSerieListe : public CSerieAvecVM {
public:
    CSerieListe(CSerie* pclProprietaire, int eSource)
        : CSerieAvecVM(pclProprietaire), m_nModeColonne(eSource == 5 ? 1 : 0) {}
    const wchar_t* vpcszGetParam1() const override { return m_sChamp.pszGet(); }
    void vSetSource(const wchar_t* p1, const wchar_t*, const wchar_t*) override { m_sChamp.Set(p1); }
    int eGetSource() const override { return m_nModeColonne == 1 ? 5 : 4; }
    CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const override;
    // Reads the rows; a row count past the slot bound stops there, keeping
    // what was read, and the refresh answers false. A negative row count
    // reads nothing.
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;
    // The name is kept even when the chart has no virtual machine, so a
    // series record read and written back without one keeps it.
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;
    // The value of a date (24), time (25) or date-time (26) control read
    // from its text: year, month and day in 8 digits; a time as hours,
    // minutes and seconds in 6, then hundredths (2) or milliseconds (3);
    // a date-time a date and optionally a time. It becomes a date-time
    // value (type 26) holding what the text gives, the rest 0. False (the
    // value unchanged) when the text does not have that form or names no
    // real date or time: the row then holds no value.
    static bool s_bLitDateHeure(CAny* pclValeur, unsigned short wType);

protected:
    bool _vInitVM(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;

private:
    CTString m_sChamp;
    int32_t m_nModeColonne;
};
