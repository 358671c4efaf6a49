// The virtual machine's trace of what the application's code does with the
// controls (IVM slot 407): a module sends it events with the object they
// concern. Not counted: it lives as long as the virtual machine. Order of
// operations chosen once, here.
#pragma once

class ITraceVM {
public:
    // Event codes a list sends when the application's loop over its rows
    // starts (first row) and steps (next row).
    static constexpr int EVENEMENT_PARCOURS_PREMIER = 0x10007;
    static constexpr int EVENEMENT_PARCOURS_SUIVANT = 0x10009;

    // 0: one event: the object's name, the event code, the object's name
    // again as the trace shows it and a detail text (may be empty).
    virtual void EnvoieEvenement(const wchar_t* pszObjet, int nEvenement, const wchar_t* pszNom,
                                 const wchar_t* pszDetail) = 0;

protected:
    ~ITraceVM() = default;
};
