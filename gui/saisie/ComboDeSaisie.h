// What the edit control asks of the combo box it is the edit part of: the
// combo's own entry check before the edit's, and the combo's own exit check
// (its exit code and its history) after the edit's checks, whose answer
// becomes the edit's; and the combo's input history, which the edit part's
// history command clears. The combo box control implements it; the edit
// finds it on its combo parent by a cast, and without it takes its own
// answers.
#pragma once

class CSaisie;

class IComboDeSaisie {
public:
    virtual bool bAccepteEntreeFromSaisie(int nCause) = 0;
    // Cause 1: asked by the edit part for itself.
    virtual bool bAccepteSortieEx(unsigned nCause) = 0;
    // The edit part's command to clear the input history: the combo box
    // empties its own list of successive inputs when it keeps a history.
    virtual void vVideHistoriqueDepuisSaisie() = 0;

protected:
    ~IComboDeSaisie() = default;
};

// The combo box the edit is the edit part of (null for any other edit).
IComboDeSaisie* piComboDe(CSaisie& cl);
