// The execution gauge a window offers the code it runs (a progress bar
// shown while long operations run). Operations in slot order; on this
// platform the window shows none, so the three settings do nothing.
#pragma once

class QWidget;

class IJaugeExec {
public:
    virtual int vnGetNumVersion_IJaugeExec() = 0;
    virtual void vSetMinJaugeExe(int nMin) = 0;
    virtual void vSetMaxJaugeExe(int nMax) = 0;
    virtual void vSetValeurJaugeExe(int nValeur) = 0;
    virtual QWidget* vhGetHwndPourCompat55() = 0;
    // A reference on the window that offers the gauge.
    virtual void vAddRefJE() = 0;
    virtual void vReleaseJE() = 0;

protected:
    ~IJaugeExec() = default;
};
