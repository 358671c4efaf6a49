// A Google calendar (gglAgenda): filled from the Calendar v3 calendar
// resources (the calendar list, a calendar write's answer) and written back
// as JSON. It owns the events read for it; its commit writes the calendar
// by its state and then commits each event.
#pragma once
#include <cstddef>
#include <vector>

#include "base/strings/kldstr.h"
#include "connectors/google/CMosaGglBase.h"
#include "connectors/oauth/HTTPRequete.h"

class CGoogleEvenement;
template <class TProprietaire, class TElement>
class CTEnumerateurMosaGgl;

class CGoogleAgenda final : public CCMosaGglBase {
public:
    using TEvenements = std::vector<CGoogleEvenement*>;
    using TEnumEvenements = CTEnumerateurMosaGgl<CGoogleAgenda, CGoogleEvenement>;

    static inline ITypeDescription* ms_piType = nullptr;
    static CGoogleAgenda* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CGoogleAgenda; }

    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    // The state, the four texts, and copies of the source's events.
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CGoogleAgenda* pclSource);
    // Empties the texts and releases the events; the state stays.
    void _vRAZ() override;

    // Titre and Description: stored and marked changed, always.
    void SetTitre(const CXYString<wchar_t>& s);
    void SetDescription(const CXYString<wchar_t>& s);
    // The collection of the events not marked deleted, one reference for
    // the caller.
    TEnumEvenements* GetEvenement(CCtxInfo* pclCtx, CXError* pclErreur);
    // Takes over the array's events and their references (the array is
    // left empty), releasing those held before, and gives each the
    // calendar's identifier.
    void DonneTableauEvenements(TEvenements& tab);
    void __PropageIdAgendaTousEvenements();
    const TEvenements& tabGetEvenements() const { return m_tabEvenements; }

    CXYString<wchar_t> __czToJSON() const;
    void __GglAjouteModif(CGoogleConnexion& clCnx, HTTPMethod eMethode, CCtxInfo* pclCtx, CXError* pclErreur);
    void __GglSupprime(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur);
    // Writes the calendar by its state, then (unless it was deleted) its
    // events; returns the state it started from.
    int veCommitGLL(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur) override;
    // Commits each event; those the commit deleted leave the calendar.
    void __CommitGGL_TousEvt(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur);

    CXYString<wchar_t> m_sTitre;
    CXYString<wchar_t> m_sId;
    CXYString<wchar_t> m_sDescription;
    CXYString<wchar_t> m_sFuseauHoraire;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override;

private:
    CGoogleAgenda() = default;
    ~CGoogleAgenda() override;
    void _LibereEvenements();

    TEvenements m_tabEvenements;
};
