// The events of a Google calendar (gglEvénement), with their places
// (gglLieu) and attendees (gglPersonne): objects filled from the Calendar
// v3 event resource and written back as JSON by the owning calendar's
// commit (POST for a new event, PATCH for a changed one, DELETE for one
// removed through the calendar's collection). Start and end are RFC 3339
// values: date-times, or dates for an all-day event.
#pragma once
#include <cstddef>
#include <vector>

#include "base/dates/DateTimeRFC.h"
#include "base/strings/kldstr.h"
#include "connectors/google/CMosaGglBase.h"
#include "connectors/oauth/HTTPRequete.h"

class CAuthor;
class IObjetCollection;
template <class TProprietaire, class TElement>
class CTEnumerateurMosaGgl;

// A place of an event: the service gives its text as the description.
class CWhere final : public CCMosaGglBase {
public:
    static inline ITypeDescription* ms_piType = nullptr;
    static CWhere* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CWhere; }

    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CWhere* pclSource);
    void _vRAZ() override;

    // Both setters store and mark the place changed, always.
    void SetLibelle(const CXYString<wchar_t>& s);
    void SetDescription(const CXYString<wchar_t>& s);

    CXYString<wchar_t> m_sLibelle;
    CXYString<wchar_t> m_sDescription;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override;
};

// An attendee of an event.
class CWho final : public CCMosaGglBase {
public:
    static inline ITypeDescription* ms_piType = nullptr;
    static CWho* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CWho; }

    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CWho* pclSource);
    void _vRAZ() override;

    // The display name when it holds a character, else the e-mail.
    const CXYString<wchar_t>& GetLibelle() const { return m_sNom.bEstVide() ? m_sEmail : m_sNom; }
    // Both setters store and mark the attendee changed, always; Libelle
    // sets the display name.
    void SetLibelle(const CXYString<wchar_t>& s);
    void SetEmail(const CXYString<wchar_t>& s);
    // {"id":"…", "email":"…", "displayName":"…"}, each text escaped.
    CXYString<wchar_t> czToJSON() const;

    CXYString<wchar_t> m_sId;
    CXYString<wchar_t> m_sEmail;
    CXYString<wchar_t> m_sNom;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override;
};

class CGoogleEvenement final : public CCMosaGglBase {
public:
    using TLieux = std::vector<CWhere*>;
    using TParticipants = std::vector<CWho*>;
    using TEnumLieux = CTEnumerateurMosaGgl<CGoogleEvenement, CWhere>;
    using TEnumParticipants = CTEnumerateurMosaGgl<CGoogleEvenement, CWho>;

    static inline ITypeDescription* ms_piType = nullptr;
    // An empty event (state 5) with a new empty creator.
    static CGoogleEvenement* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    // The language assignment: the source's state, flags, texts and dates,
    // copies of its places and attendees, and of its creator.
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CGoogleEvenement* pclSource);
    // Empties everything but the state.
    void _vRAZ() override;

    // ---- Properties (the dates in local time) ----
    CDateTime GetDateDebut(CCtxInfo* pclCtx, CXError* pclErreur) const;
    CDateTime GetDateFin(CCtxInfo* pclCtx, CXError* pclErreur) const;
    CDateTime GetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur) const;
    // Stored and marked changed only when the RFC 3339 text differs.
    void SetDateDebut(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale);
    // For an all-day event the stored end is the day after the given one
    // (the service's end is exclusive).
    void SetDateFin(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale);
    // Stored as given, no comparison, state unchanged.
    void ForceSetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale);
    int GetJourneeEntiere(CCtxInfo*, CXError*) const { return m_bJourneeEntiere; }
    // Switching changes the date-only form of both dates and moves the end
    // one day later (on) or back (off, when it was moved).
    void SetJourneeEntiere(CCtxInfo* pclCtx, CXError* pclErreur, int nValeur);
    // Titre and Contenu: marked changed only when the text differs.
    void SetTitre(const CXYString<wchar_t>& s);
    void SetContenu(const CXYString<wchar_t>& s);
    // Collection views over the places and the attendees, one reference
    // for the caller.
    TEnumLieux* GetLieu(CCtxInfo* pclCtx, CXError* pclErreur);
    TEnumParticipants* GetParticipant(CCtxInfo* pclCtx, CXError* pclErreur);
    CAuthor* pclGetAuteur() const { return m_pclAuteur; }

    // ---- Writes ----
    // The event's JSON body.
    CXYString<wchar_t> __czToJSON() const;
    // POST (2) to the calendar's events, or PATCH (6) of this event; on
    // 200 the event reads the answer back. Nothing without a calendar.
    void __GglAjouteModif(CGoogleConnexion& clCnx, HTTPMethod eMethode, CCtxInfo* pclCtx, CXError* pclErreur);
    // DELETE; the event then has no identifier and is to be created again.
    void __GglSupprime(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur);
    // Writes by the state; returns the state acted on (1 when a changed
    // attendee or place caused a PATCH).
    int veCommitGLL(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur) override;

    CXYString<wchar_t> m_sIdAgenda;
    int32_t m_bJourneeEntiere = 0;
    int32_t m_bFinDecalee = 0;
    CXYString<wchar_t> m_sId;
    CXYString<wchar_t> m_sTitre;
    CXYString<wchar_t> m_sContenu;
    CDateTimeRFC3339 m_dtMiseAJour;
    CDateTimeRFC3339 m_dtDebut;
    CDateTimeRFC3339 m_dtFin;
    CAuthor* m_pclAuteur = nullptr;
    TLieux m_tabLieux;
    TParticipants m_tabParticipants;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override;
    void _vSetTableauFromJSON(const CXYString<wchar_t>& sNom, ITableauJSON& clTableau) override;

private:
    CGoogleEvenement() = default;
    ~CGoogleEvenement() override;
    void _LibereLieux();
    void _LibereParticipants();
    // After a successful write: drops the elements marked deleted and puts
    // the others in step.
    template <class T>
    static void _OublieSupprimes(std::vector<T*>& tab);
    // A local date-time as a stored value: the local time with the zone
    // the machine gives it (offset 0 and date-only for bDateSeule).
    static CDateTimeRFC3339 s_dtDepuisLocale(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale,
                                             bool bConvertit, bool bDateSeule);
};
