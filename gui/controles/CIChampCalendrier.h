// The calendar control's interface (IChampCalendrier) and its aggregate
// (CIChampCalendrier). IChampCalendrier is IChamp followed, on the same
// first interface pointer and from slot 135, by the calendar slots below;
// other modules call them by position. The aggregate holds only the back
// pointer to its control and shares the control's count (AddRef and
// Release reach the control); the control makes it on the first request
// and deletes it.
#pragma once
#include <cstdint>

#include "gui/champ/IChamp.h"

class CChampCalendrier;
class IInfoLangue;

class IChampCalendrier : public IChamp {
public:
    virtual void SetOptionsCalendrier(uint32_t dwBits, int bActive) = 0;                       // 135
    virtual bool bGetOptionsCalendrier(uint32_t dwBits) = 0;                                   // 136
    virtual const wchar_t* pszGetFormatAffichageMois() = 0;                                    // 137
    virtual void SetFormatAffichageMois(const wchar_t* psz) = 0;                               // 138
    virtual const wchar_t* pszGetLettreJoursSemaine() = 0;                                     // 139
    virtual void SetLettreJoursSemaine(const wchar_t* psz) = 0;                                // 140
    virtual const wchar_t* pszGetLibelleAujourdhui() = 0;                                      // 141
    virtual void SetLibelleAujourdhui(const wchar_t* psz) = 0;                                 // 142
    virtual void SetInfoLangue_OBJ(IInfoLangue* piLangue) = 0;                                 // 143
    virtual void SetNum1erJourAffiche(int nJour) = 0;                                          // 144
    virtual int nGetNum1erJourAffiche() = 0;                                                   // 145
    virtual void SetJourEnCoursEdition(const wchar_t* psz) = 0;                                // 146
    virtual void SetMoisEnCoursEdition(const wchar_t* psz) = 0;                                // 147
    virtual void SetBorneMinMaxEdition(const wchar_t* pszMin, const wchar_t* pszMax) = 0;      // 148

protected:
    ~IChampCalendrier() = default;
};

class CIChampCalendrier : public CIChampT<IChampCalendrier> {
public:
    explicit CIChampCalendrier(CChampCalendrier* pclCalendrier);
    // Frees the aggregate only.
    ~CIChampCalendrier() override;

    CChampCalendrier* pclGetCalendrier() const;

    // Editor-only setters: nothing for a calendar.
    void OnModifEnFormeConditonnelleEd() override {}
    void SetIPlateformeCE(IPlateforme*) override {}
    void SetFacteurVgaEd(int) override {}
    void SetInterfMoreStyleEd(ISupplPropStyleEd*) override {}
    void SetForceDessinFocusEd(int) override {}

    // Sets (bActive non-zero) or clears the option bits.
    void SetOptionsCalendrier(uint32_t dwBits, int bActive) override;
    // True only when every given bit is set.
    bool bGetOptionsCalendrier(uint32_t dwBits) override;
    // The three texts are read and replaced as they stand: the weekday
    // letters given here reach the columns at the next creation, language
    // change or first-day change, and only when they have exactly 7
    // characters.
    const wchar_t* pszGetFormatAffichageMois() override;
    void SetFormatAffichageMois(const wchar_t* psz) override;
    const wchar_t* pszGetLettreJoursSemaine() override;
    void SetLettreJoursSemaine(const wchar_t* psz) override;
    // The caption stored (empty when the control shows the default one).
    const wchar_t* pszGetLibelleAujourdhui() override;
    void SetLibelleAujourdhui(const wchar_t* psz) override;
    void SetInfoLangue_OBJ(IInfoLangue* piLangue) override;
    void SetNum1erJourAffiche(int nJour) override;
    int nGetNum1erJourAffiche() override;
    // Nothing at run time.
    void SetJourEnCoursEdition(const wchar_t*) override {}
    void SetMoisEnCoursEdition(const wchar_t*) override {}
    void SetBorneMinMaxEdition(const wchar_t*, const wchar_t*) override {}
};
