// The progress interface to which synchronisations report: a number of
// steps, the step under way, a state, and a repaint call made once per
// record walked.
#pragma once

class IInfoSynchro {
public:
    virtual void vSetNbEtape(int nNombre) = 0;
    virtual void vInfoEtape(unsigned nEtape) = 0;
    virtual void vInfoEtat(unsigned nEtat) = 0;
    virtual void vRepaint() = 0;

protected:
    ~IInfoSynchro() = default;
};
