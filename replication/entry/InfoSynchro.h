// The progress interface to which synchronisations report: a number of
// steps, the step under way, a state, and a repaint call made once per
// record walked. CInfoSynchro numbers the steps and turns message numbers
// of the module into texts for its display; CJaugeSynchro is the progress
// object of a universal synchronisation, which shows the GUI module's busy
// cursor from its first message to its destruction.
#pragma once

class IObjetApplicationOBJ;

class IInfoSynchro {
public:
    virtual void vSetNbEtape(int nNombre) = 0;
    virtual void vInfoEtape(unsigned nEtape) = 0;
    virtual void vInfoEtat(unsigned nEtat) = 0;
    virtual void vRepaint() = 0;

protected:
    ~IInfoSynchro() = default;
};

class CInfoSynchro : public IInfoSynchro {
public:
    virtual ~CInfoSynchro() = default;
    // The number of steps becomes n and the next step 1.
    void vSetNbEtape(int nNombre) override;
    // "%d/%d : %s": the next step, the number of steps, the module's
    // message nMessage; the next step then goes up by one.
    void vInfoEtape(unsigned nMessage) override;
    // The module's message nMessage.
    void vInfoEtat(unsigned nMessage) override;
    void vRepaint() override {}
    // Displays the empty text.
    virtual void vRAZ();

protected:
    virtual void __vAffiche(const wchar_t* pszTexte) = 0;
    int m_nNbEtape = 0;
    int m_nEtape = 0;
};

class CJaugeSynchro : public CInfoSynchro {
public:
    CJaugeSynchro() { m_nNbEtape = -1; }
    // Removes one busy-cursor request when one was made.
    ~CJaugeSynchro() override;
    CJaugeSynchro(const CJaugeSynchro&) = delete;
    CJaugeSynchro& operator=(const CJaugeSynchro&) = delete;
    // Binds the GUI module and keeps its application object; false without
    // the GUI module (the synchronisation then runs without progress).
    bool bInit();
    void vRepaint() override {}

protected:
    // The first display shows the busy cursor; the text is not shown.
    void __vAffiche(const wchar_t* pszTexte) override;

private:
    IObjetApplicationOBJ* m_piApplication = nullptr;
    bool m_bSablier = false;
    bool m_bLie = false;  // the GUI module bound by bInit (unbound at destruction)
};
