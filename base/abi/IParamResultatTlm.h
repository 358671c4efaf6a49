// The connection parameters of the telemetry results: where the telemetry
// web service is, who asks it, which application configuration and which
// period the results cover, and whether a window shows its results when it
// opens. Handed to the GUI module by the virtual machine or another module
// (the application's through IExe::SetParamResultTlm, a window's through
// its interface) or made by the module itself (its canned parameters). Not
// counted: whoever hands them keeps them alive while they are set. Order
// chosen once, here.
#pragma once

class CDateTimeBase;
class CTString;

class IParamResultatTlm {
public:
    // 0: whether the results are shown when the window of that name opens.
    virtual int vbAfficheTlmEnOuverture(const wchar_t* pszNomFenetre) = 0;
    // 1: the web service's full address.
    virtual const wchar_t* vpszGetUrlCompleteServeur() = 0;
    // 2, 3: the account that asks the service. The texts are valid until the
    // next call of the same operation; callers pass them on and never keep,
    // log or show them.
    virtual const wchar_t* vpszGetUser() = 0;
    virtual const wchar_t* vpszGetPassword() = 0;
    // 4: the application configuration whose results are asked; the
    // parameters are usable only when it is not empty.
    virtual const wchar_t* vpszGetIDConfiguration() = 0;
    // 5: the period of the results: its first and last dates and its unit
    // (the caller fills the dates with 0 and the unit with "M" before the
    // call).
    virtual void vGetPeriode(CDateTimeBase* pclPremier, CDateTimeBase* pclDernier, CTString* psUnite) = 0;
    // 6: the interface's version, 2.
    virtual int vnGetVersionI() = 0;
    // 7: an older form of 5, kept for its place; does nothing.
    virtual void vGetPeriode_OBSOLETE() = 0;

protected:
    ~IParamResultatTlm() = default;
};
