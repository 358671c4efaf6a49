// What a list box hands its view out as: the sixteen casts of IVueChamp,
// then the notifications of the list's row changes, in this order (a
// calling contract).
#pragma once

#include "gui/fenetre/IVueChamp.h"

class IVueChampListe : public IVueChamp {
public:
    // A row was modified or added.
    virtual void vonModifOuAjoutLigne(long nLigne, unsigned nFlags) = 0;  // 16
    // Every row was removed.
    virtual void vOnSupprimeTout() = 0;                                   // 17
    // A row was removed.
    virtual void vOnSupprimeLigne(long nLigne) = 0;                       // 18
    // A row's selection changed.
    virtual void vonChangeSelection(long nLigne, int nEtat) = 0;          // 19

protected:
    ~IVueChampListe() = default;
};
