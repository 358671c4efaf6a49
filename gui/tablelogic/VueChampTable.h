// The view of a table and of a looper: the list view's rows, plus the
// selection and hover bands of a row drawn from the list style's band
// frames (a nine-image decoration or a plain frame). The looper's support
// windows ask it for the band behind their row.
#pragma once

#include "gui/listes/VueChampListe_Win32.h"

class CChampTable;

class CVueChampTable : public CVueChampListe_Win32 {
public:
    explicit CVueChampTable(CChampTable* pclTable);

    // The selection band of a row over (x, y, x + element width, y + h);
    // true when a band was drawn.
    virtual bool bAfficheBandeauSelection9Images(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                                 int nReserve1, int nReserve2);
    // The hover band of a row, placed the same way.
    virtual bool _bAfficheBandeauSurvol9Images(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                               int nReserve);

protected:
    // The band frame drawn over its rectangle; false when it draws nothing.
    bool _bAfficheBandeau(bool bSurvol, CInfoDessin& clDessin, int nX, int nY, int nHauteur);
};
