/*
 * Keeps calendar events with their places and attendees in step with the service. Answers come in
 * through the two JSON callbacks, which store values without marking anything changed, while the
 * application's setters mark the object they touch. veCommitGLL reads those marks on the event and
 * its parts, picks a create, patch or delete request, and a successful create or patch resets the
 * marks before the answer is read back into the same event. The event owns one reference to its
 * author and to the places and attendees in its lists, so emptying or replacing a list has to
 * release them.
 */
#include "connectors/google/GoogleEvenement.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Author.h"
#include "connectors/google/EntonnoirVM.h"
#include "connectors/google/EnumerateurMosaGgl.h"
#include "connectors/google/GoogleConnexion.h"

namespace {

IVM* piVMEvt(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }

bool bVideEvt(const CDateTimeBase& dt) { return dt.m_dwDate == 0 && dt.m_dwHeure == 0; }

// The setters compare dates through this text and the JSON body sends it, so two dates count as
// equal exactly when the service would be sent the same text.
std::wstring sRFC3339Evt(const CDateTimeRFC3339& dt) {
    CXYString<wchar_t> s;
    dt.nVersChaine_RFC3339(s);
    return s.pszGet();
}

// A date such as 2024-03-05 takes ten characters and the terminator, well within the sixteen of
// the buffer.
std::wstring sDateSeuleEvt(const CDateTimeBase& dt) {
    wchar_t sz[16];
    std::swprintf(sz, 16, L"%04d-%02d-%02d", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour());
    return sz;
}

std::wstring sEchappeEvt(const CXYString<wchar_t>& s) { return CGoogleConnexion::s_czEscapeJSON(s).pszGet(); }

// A date property of an answer: a text parsed as written (zone kept); any
// other value, or a text that does not parse, gives the empty value.
// The date read from the value's own text (no copy made to parse it).
CDateTimeRFC3339 dtLueEvt(const CAny& clValeur) {
    CDateTimeRFC3339 dt;
    const wchar_t* psz = nullptr;
    if (!CVisiteurJSONSetPropriete::s_bEstTexte(clValeur) || clValeur.nGetPCWSTR(&psz) != 0 || !psz) psz = L"";
    if (dt.nVersDate_RFC3339(psz, false) != 0) dt = CDateTimeRFC3339();
    return dt;
}

}  // namespace

// ---- CWhere ----

void CWhere::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    auto* pcl = piSource ? static_cast<CWhere*>(piSource->vpGetSafeObjetC(ms_piType)) : nullptr;
    if (pcl) CopieObjet(pclCtx, pclErreur, pcl);
}
// The members are assigned directly, not through the setters, so the copy takes the source's state
// instead of becoming changed by the copying itself.
void CWhere::CopieObjet(CCtxInfo*, CXError*, const CWhere* pclSource) {
    if (!pclSource || pclSource == this) return;
    SetEtatSynchro(pclSource->eGetEtatSynchro());
    m_sLibelle = pclSource->m_sLibelle;
    m_sDescription = pclSource->m_sDescription;
}
void CWhere::_vRAZ() {
    m_sLibelle = CXYString<wchar_t>();
    m_sDescription = CXYString<wchar_t>();
}
// The mark matters beyond the place: CGoogleEvenement::veCommitGLL looks at the state of the
// places, and a changed one has the whole event sent even if the event itself is up to date.
void CWhere::SetLibelle(const CXYString<wchar_t>& s) {
    m_sLibelle = s;
    MarqueModifie();
}
void CWhere::SetDescription(const CXYString<wchar_t>& s) {
    m_sDescription = s;
    MarqueModifie();
}
// Stores the text without MarqueModifie, since a value that came from the service must not be sent
// back as a change.
void CWhere::_vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) {
    if (s_bNomEst(sNom, L"location") && s_bEstTexte(clValeur)) m_sDescription = _sTexte(clValeur);
}

// ---- CWho ----

void CWho::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    auto* pcl = piSource ? static_cast<CWho*>(piSource->vpGetSafeObjetC(ms_piType)) : nullptr;
    if (pcl) CopieObjet(pclCtx, pclErreur, pcl);
}
void CWho::CopieObjet(CCtxInfo*, CXError*, const CWho* pclSource) {
    if (!pclSource || pclSource == this) return;
    SetEtatSynchro(pclSource->eGetEtatSynchro());
    m_sId = pclSource->m_sId;
    m_sEmail = pclSource->m_sEmail;
    m_sNom = pclSource->m_sNom;
}
void CWho::_vRAZ() {
    m_sId = CXYString<wchar_t>();
    m_sEmail = CXYString<wchar_t>();
    m_sNom = CXYString<wchar_t>();
}
void CWho::SetLibelle(const CXYString<wchar_t>& s) {
    m_sNom = s;
    MarqueModifie();
}
void CWho::SetEmail(const CXYString<wchar_t>& s) {
    m_sEmail = s;
    MarqueModifie();
}
CXYString<wchar_t> CWho::czToJSON() const {
    const std::wstring s = L"{\"id\":\"" + sEchappeEvt(m_sId) + L"\", \"email\":\"" + sEchappeEvt(m_sEmail) +
                           L"\", \"displayName\":\"" + sEchappeEvt(m_sNom) + L"\"}";
    return CXYString<wchar_t>(s.c_str());
}
// A null or a number leaves the member as it was; there is no conversion to text.
void CWho::_vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) {
    if (!s_bEstTexte(clValeur)) return;
    if (s_bNomEst(sNom, L"id")) m_sId = _sTexte(clValeur);
    else if (s_bNomEst(sNom, L"email")) m_sEmail = _sTexte(clValeur);
    else if (s_bNomEst(sNom, L"displayName")) m_sNom = _sTexte(clValeur);
}

// ---- CGoogleEvenement ----

CGoogleEvenement* CGoogleEvenement::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pcl = new CGoogleEvenement;
    pcl->m_pclAuteur = CAuthor::s_pclCreeObjet(pclCtx, pclErreur);
    pcl->_vRAZ();
    return pcl;
}

CGoogleEvenement::~CGoogleEvenement() {
    _LibereLieux();
    _LibereParticipants();
    if (m_pclAuteur) m_pclAuteur->vRelease();
}

// The list is emptied by the swap before the first vRelease, so whatever a release sets off finds
// no pointer to a released place in the member. _LibereParticipants works the same way.
void CGoogleEvenement::_LibereLieux() {
    TLieux tab;
    tab.swap(m_tabLieux);
    for (CWhere* p : tab) p->vRelease();
}
void CGoogleEvenement::_LibereParticipants() {
    TParticipants tab;
    tab.swap(m_tabParticipants);
    for (CWho* p : tab) p->vRelease();
}

void CGoogleEvenement::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    auto* pcl = piSource ? static_cast<CGoogleEvenement*>(piSource->vpGetSafeObjetC(ms_piType)) : nullptr;
    if (pcl) CopieObjet(pclCtx, pclErreur, pcl);
}

// The self-copy test is essential: _vRAZ would otherwise empty the source before it is read.
// Clearing first also releases the target's old places and attendees, so the loops below fill
// empty lists.
void CGoogleEvenement::CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CGoogleEvenement* pclSource) {
    if (!pclSource || pclSource == this) return;
    _vRAZ();
    SetEtatSynchro(pclSource->eGetEtatSynchro());
    m_bJourneeEntiere = pclSource->m_bJourneeEntiere;
    m_bFinDecalee = pclSource->m_bFinDecalee;
    m_sIdAgenda = pclSource->m_sIdAgenda;
    m_sId = pclSource->m_sId;
    m_sTitre = pclSource->m_sTitre;
    m_sContenu = pclSource->m_sContenu;
    m_dtMiseAJour = pclSource->m_dtMiseAJour;
    m_dtDebut = pclSource->m_dtDebut;
    m_dtFin = pclSource->m_dtFin;
    // New objects are made instead of sharing the source's pointers, because both events release
    // their lists and a later change to one must not show in the other.
    for (const CWhere* p : pclSource->m_tabLieux) {
        CWhere* pcl = CWhere::s_pclCreeObjet(pclCtx, pclErreur);
        pcl->CopieObjet(pclCtx, pclErreur, p);
        m_tabLieux.push_back(pcl);
    }
    for (const CWho* p : pclSource->m_tabParticipants) {
        CWho* pcl = CWho::s_pclCreeObjet(pclCtx, pclErreur);
        pcl->CopieObjet(pclCtx, pclErreur, p);
        m_tabParticipants.push_back(pcl);
    }
    if (m_pclAuteur && pclSource->m_pclAuteur) m_pclAuteur->CopieObjet(pclCtx, pclErreur, pclSource->m_pclAuteur);
}

void CGoogleEvenement::_vRAZ() {
    m_bJourneeEntiere = 0;
    m_bFinDecalee = 0;
    m_sIdAgenda = CXYString<wchar_t>();
    m_sId = CXYString<wchar_t>();
    m_sTitre = CXYString<wchar_t>();
    m_sContenu = CXYString<wchar_t>();
    m_dtMiseAJour = CDateTimeRFC3339();
    m_dtDebut = CDateTimeRFC3339();
    m_dtFin = CDateTimeRFC3339();
    _LibereLieux();
    _LibereParticipants();
    // The author object is emptied in place, so the pointer stays valid for the answers and copies
    // that fill it later.
    if (m_pclAuteur) m_pclAuteur->RAZObjet(nullptr, nullptr);
}

// ---- Dates ----

CDateTime CGoogleEvenement::GetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur) const {
    CDateTime dt;
    m_dtMiseAJour.nVersDate_UTC(&dt);
    // An empty date is returned as it is, so that the conversion cannot turn it into a
    // real-looking moment.
    if (bVideEvt(dt)) return dt;
    CEntonnoirVM::bDateHeureUTCVersLocale(piVMEvt(pclCtx), pclErreur, &dt);
    return dt;
}

CDateTime CGoogleEvenement::GetDateDebut(CCtxInfo* pclCtx, CXError* pclErreur) const {
    CDateTime dt;
    m_dtDebut.nVersDate_UTC(&dt);
    // An all-day date is a calendar day, not a moment. Converted at five hours behind UTC, 5 March
    // 00:00 would become 4 March 19:00 and show the wrong day.
    if (!bVideEvt(dt) && !m_bJourneeEntiere) CEntonnoirVM::bDateHeureUTCVersLocale(piVMEvt(pclCtx), pclErreur, &dt);
    return dt;
}

CDateTime CGoogleEvenement::GetDateFin(CCtxInfo* pclCtx, CXError* pclErreur) const {
    CDateTime dt;
    m_dtFin.nVersDate_UTC(&dt);
    if (bVideEvt(dt)) return dt;
    if (!m_bJourneeEntiere) CEntonnoirVM::bDateHeureUTCVersLocale(piVMEvt(pclCtx), pclErreur, &dt);
    // Undoes the extra day added by SetDateFin or SetJourneeEntiere: a stored 6 March reads as 5
    // March. Reading an answer leaves the flag alone, so this still holds when the service sends
    // the exclusive end back after a commit.
    if (m_bFinDecalee) dt.bDecaleJour(-1);
    return dt;
}

CDateTimeRFC3339 CGoogleEvenement::s_dtDepuisLocale(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale,
                                                    bool bConvertit, bool bDateSeule) {
    CDateTime dtUTC = dtLocale;
    // Without conversion, or for an empty date, dtUTC stays equal to the local value, which makes
    // the difference and both zone fields 0.
    if (bConvertit && !bVideEvt(dtLocale)) CEntonnoirVM::bDateHeureLocaleVersUTC(piVMEvt(pclCtx), pclErreur, &dtUTC);
    // The correction from the local time to UTC, both parts with its sign.
    const int64_t d = dtUTC.VersMsDepuis1Janvier1970() - dtLocale.VersMsDepuis1Janvier1970();
    CDateTimeRFC3339 dt;
    dt.m_clDateTime = dtLocale;
    dt.m_bDateSeule = bDateSeule ? 1 : 0;
    // For local 14:00 and 08:30 UTC, d is -19800000, giving -5 hours here and -30 minutes below;
    // truncation toward zero gives both parts the same sign. The local time itself is stored
    // unchanged beside them.
    dt.m_nZoneHeures = static_cast<int32_t>((d % 86400000) / 3600000);
    dt.m_nZoneMinutes = static_cast<int32_t>((d % 3600000) / 60000);
    return dt;
}

void CGoogleEvenement::SetDateDebut(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale) {
    const CDateTimeRFC3339 dt = s_dtDepuisLocale(pclCtx, pclErreur, dtLocale, !m_bJourneeEntiere, m_bJourneeEntiere != 0);
    // Comparing texts takes in the zone and the date-only form as well as the clock time. Setting
    // the same start again leaves the state alone and causes no write.
    if (sRFC3339Evt(dt) == sRFC3339Evt(m_dtDebut)) return;
    m_dtDebut = dt;
    MarqueModifie();
}

void CGoogleEvenement::SetDateFin(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale) {
    CDateTimeRFC3339 dt = s_dtDepuisLocale(pclCtx, pclErreur, dtLocale, !m_bJourneeEntiere, m_bJourneeEntiere != 0);
    if (m_bJourneeEntiere) {
        // The service's end of an all-day event is the day after its last
        // day; the shift is remembered so that DateFin reads back the day
        // the application gave.
        dt.m_clDateTime.bDecaleJour(1);
        // The flag follows the shifted value: an end that is still empty is not marked as shifted,
        // so no later step takes a day off it.
        m_bFinDecalee = bVideEvt(dt.m_clDateTime) ? 0 : 1;
    }
    // The comparison comes after the shift because the stored end is shifted too. Giving 5 March
    // again builds 6 March, matches the stored 6 March and changes nothing.
    if (sRFC3339Evt(dt) == sRFC3339Evt(m_dtFin)) return;
    m_dtFin = dt;
    MarqueModifie();
}

void CGoogleEvenement::ForceSetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale) {
    m_dtMiseAJour = s_dtDepuisLocale(pclCtx, pclErreur, dtLocale, true, false);
}

void CGoogleEvenement::SetJourneeEntiere(CCtxInfo*, CXError*, int nValeur) {
    // The value is reduced to 0 or 1 before the comparison. Passing 5 to an event that is already
    // all-day must count as no change, or the end would move by a second day.
    const int32_t b = nValeur ? 1 : 0;
    if (b == (m_bJourneeEntiere ? 1 : 0)) return;
    m_bJourneeEntiere = b;
    m_dtDebut.m_bDateSeule = b;
    m_dtFin.m_bDateSeule = b;
    if (b) {
        m_dtFin.m_clDateTime.bDecaleJour(1);
        // The day added here is recorded so that switching back can remove it. An end on 5 March
        // becomes 6 March when all-day is turned on and 5 March again when it is turned off; an
        // end that was not shifted keeps its day.
        m_bFinDecalee = 1;
    } else if (m_bFinDecalee) {
        m_dtFin.m_clDateTime.bDecaleJour(-1);
        m_bFinDecalee = 0;
    }
    MarqueModifie();
}

void CGoogleEvenement::SetTitre(const CXYString<wchar_t>& s) {
    if (std::wstring(s.pszGet()) == m_sTitre.pszGet()) return;
    m_sTitre = s;
    MarqueModifie();
}
void CGoogleEvenement::SetContenu(const CXYString<wchar_t>& s) {
    if (std::wstring(s.pszGet()) == m_sContenu.pszGet()) return;
    m_sContenu = s;
    MarqueModifie();
}

// The view gets the address of the member list, not a copy, so it works on the live places. The
// code that frees or rebuilds the list swaps its contents and leaves that address unchanged, but
// it is valid only while the event exists.
CGoogleEvenement::TEnumLieux* CGoogleEvenement::GetLieu(CCtxInfo*, CXError*) {
    return TEnumLieux::s_pclCree(this, &m_tabLieux);
}
CGoogleEvenement::TEnumParticipants* CGoogleEvenement::GetParticipant(CCtxInfo*, CXError*) {
    return TEnumParticipants::s_pclCree(this, &m_tabParticipants);
}

// ---- Reading an answer ----

namespace {

// The dotted names of an event's answer that the event takes.
enum class eNomEvt { Aucun, Id, Titre, Contenu, MiseAJour, DebutJour, Debut, FinJour, Fin, Lieu, AuteurEmail, AuteurNom };

// The name's kind: an answer hands over every value it holds, most of them
// under names the event does not take ("kind", "etag" ...), which are told
// apart by their length alone.
eNomEvt eNomEvt_(const CXYString<wchar_t>& sNom) {
    // Taking the name by reference keeps the literal an array whose length is part of its type; by
    // value it would decay to a plain pointer.
    const auto bEst = [&](const auto& pszNom) { return CVisiteurJSONSetPropriete::s_bNomEst(sNom, pszNom); };
    if (bEst(L"id")) return eNomEvt::Id;
    if (bEst(L"summary")) return eNomEvt::Titre;
    if (bEst(L"description")) return eNomEvt::Contenu;
    if (bEst(L"updated")) return eNomEvt::MiseAJour;
    if (bEst(L"start.date")) return eNomEvt::DebutJour;
    if (bEst(L"start.dateTime")) return eNomEvt::Debut;
    if (bEst(L"end.date")) return eNomEvt::FinJour;
    if (bEst(L"end.dateTime")) return eNomEvt::Fin;
    if (bEst(L"location")) return eNomEvt::Lieu;
    if (bEst(L"creator.email")) return eNomEvt::AuteurEmail;
    if (bEst(L"creator.displayName")) return eNomEvt::AuteurNom;
    return eNomEvt::Aucun;
}

}  // namespace

// Texts and dates treat an unusable value differently: an identifier, title or content that is not
// a text leaves the old one in place, while a date is replaced by the empty value. The state is
// not touched here; the caller that starts the reading settles it.
void CGoogleEvenement::_vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) {
    const eNomEvt e = eNomEvt_(sNom);
    switch (e) {
        case eNomEvt::Id:
        case eNomEvt::Titre:
        case eNomEvt::Contenu: {
            if (!s_bEstTexte(clValeur)) return;
            (e == eNomEvt::Id ? m_sId : e == eNomEvt::Titre ? m_sTitre : m_sContenu) = _sTexte(clValeur);
            break;
        }
        case eNomEvt::MiseAJour: m_dtMiseAJour = dtLueEvt(clValeur); break;
        case eNomEvt::DebutJour:
        case eNomEvt::Debut:
            m_dtDebut = dtLueEvt(clValeur);
            // The name under which the date arrives decides the kind of event: "start.date" makes
            // it all-day, "start.dateTime" makes it timed. The end sets the same flag, so the one
            // read last prevails.
            m_bJourneeEntiere = e == eNomEvt::DebutJour ? 1 : 0;
            break;
        case eNomEvt::FinJour:
        case eNomEvt::Fin:
            m_dtFin = dtLueEvt(clValeur);
            m_bJourneeEntiere = e == eNomEvt::FinJour ? 1 : 0;
            break;
        case eNomEvt::Lieu: {
            // The service has a single location text, so the whole list is replaced by one place.
            // Setting its state to up to date keeps the next commit from taking it for a change
            // made by the application.
            _LibereLieux();
            CWhere* pcl = CWhere::s_pclCreeObjet(nullptr, nullptr);
            pcl->m_sDescription = _sTexte(clValeur);
            pcl->SetEtatSynchro(eSYNCHRO_A_JOUR);
            m_tabLieux.push_back(pcl);
            break;
        }
        case eNomEvt::AuteurEmail:
            if (m_pclAuteur) m_pclAuteur->ForceSetEmail(nullptr, nullptr, _sTexte(clValeur));
            break;
        case eNomEvt::AuteurNom:
            if (m_pclAuteur) m_pclAuteur->ForceSetNom(nullptr, nullptr, _sTexte(clValeur));
            break;
        case eNomEvt::Aucun: break;
    }
}

// Replaces the attendees instead of merging them, so an empty array empties the list, while an
// answer without "attendees" leaves it as it is.
void CGoogleEvenement::_vSetTableauFromJSON(const CXYString<wchar_t>& sNom, ITableauJSON& clTableau) {
    if (!s_bNomEst(sNom, L"attendees")) return;
    _LibereParticipants();
    for (int i = 0; i < clTableau.vnGetNbElement(); ++i) {
        IElementJSON* pi = clTableau.vpiGetValeurElement(i);
        if (!pi) continue;
        CWho* pcl = CWho::s_pclCreeObjet(nullptr, nullptr);
        // The attendee must take texts in the same mode as the event that is being read, and this
        // has to be set before the walk that delivers them.
        pcl->PrendTextes(bPrendTextes());
        // The walk hands the element's values to the attendee's own _vSetProprieteFromJSON. The
        // element's reference is given back once the attendee is in the list.
        pi->veParcourt(*pcl);
        m_tabParticipants.push_back(pcl);
        pi->vRelease();
    }
}

// ---- Writes ----

template <class T>
void CGoogleEvenement::_OublieSupprimes(std::vector<T*>& tab) {
    // Kept elements move to the new list with the reference the old one held, so their count does
    // not change; only a dropped element is released.
    std::vector<T*> tabGardes;
    for (T* p : tab) {
        if (p->eGetEtatSynchro() == eSYNCHRO_SUPPRIME) {
            p->vRelease();
            continue;
        }
        p->SetEtatSynchro(eSYNCHRO_A_JOUR);
        tabGardes.push_back(p);
    }
    tab.swap(tabGardes);
}

CXYString<wchar_t> CGoogleEvenement::__czToJSON() const {
    std::wstring sParticipants;
    for (const CWho* p : m_tabParticipants) {
        if (p->eGetEtatSynchro() == eSYNCHRO_SUPPRIME) continue;
        // The test is on the text built so far, not on the position: if the first attendee is
        // deleted and skipped, the second must not start with a comma.
        if (!sParticipants.empty()) sParticipants += L",";
        sParticipants += p->czToJSON().pszGet();
    }
    // The event resource has room for one location, so the first place's description stands for
    // the list, and no place gives an empty text.
    const std::wstring sLieu = m_tabLieux.empty() ? std::wstring() : sEchappeEvt(m_tabLieux.front()->m_sDescription);
    std::wstring sDebut, sFin;
    if (m_bJourneeEntiere) {
        sDebut = sDateSeuleEvt(m_dtDebut.m_clDateTime);
        // An all-day event with no end given, whose year is then 0, is sent with its start as the
        // end instead of a date of zeros.
        sFin = m_dtFin.m_clDateTime.nGetAnnee() == 0 ? sDebut : sDateSeuleEvt(m_dtFin.m_clDateTime);
    } else {
        sDebut = sRFC3339Evt(m_dtDebut);
        sFin = sRFC3339Evt(m_dtFin);
    }
    const wchar_t* pszCle = m_bJourneeEntiere ? L"date" : L"dateTime";
    // The unused form is sent as null on purpose. A PATCH keeps the fields it does not mention, so
    // an event switched from timed to all-day would otherwise keep its old dateTime beside the new
    // date.
    const wchar_t* pszAutre = m_bJourneeEntiere ? L"dateTime" : L"date";
    // The texts joined here were escaped beforehand; a raw quote or line break in a title would
    // break the body.
    std::wstring s = L"{\"kind\": \"calendar#event\", \"id\":\"" + sEchappeEvt(m_sId) + L"\", \"summary\":\"" +
                     sEchappeEvt(m_sTitre) + L"\", \"description\":\"" + sEchappeEvt(m_sContenu) + L"\", \"location\":\"" +
                     sLieu + L"\", \"attendees\":[" + sParticipants + L"], \"start\":{\"" + pszCle + L"\":\"" + sDebut +
                     L"\", \"" + pszAutre + L"\":null}, \"end\":{\"" + pszCle + L"\":\"" + sFin + L"\", \"" +
                     pszAutre + L"\":null}}";
    return CXYString<wchar_t>(s.c_str());
}

void CGoogleEvenement::__GglAjouteModif(CGoogleConnexion& clCnx, HTTPMethod eMethode, CCtxInfo* pclCtx,
                                        CXError* pclErreur) {
    if (m_sIdAgenda.bEstVide()) return;
    IVM* pi = piVMEvt(pclCtx);
    std::wstring sURL = CGoogleConnexion::s_sAdresseEvenements(pi, m_sIdAgenda);
    // A new event is posted to the calendar's collection address; a patch adds the event's
    // identifier, prepared as a path segment so that its characters cannot alter the address.
    if (eMethode == HTTPMETHOD_PATCH) sURL += L"/" + CGoogleConnexion::s_sSegmentChemin(pi, m_sId);
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_JSON);
    // The body is converted first because the length passed on must count UTF-8 bytes, not wide
    // characters.
    const std::string sCorps = COAuthTexte::s_sVersUTF8(__czToJSON().pszGet());
    clRequete.AjouteDonnees(sCorps.data(), sCorps.size());
    CHTTPResponse clReponse = clCnx.clExecuteRequeteCOM(pi, clRequete, eMethode, pclErreur);
    IElementJSON* piCorps = CGoogleConnexion::s_piCorpsEcriture(clReponse, *this, pclErreur);
    // With no body to read, this method leaves the marks on the event's parts as they are, so a
    // later commit can still see them as changed.
    if (!piCorps) return;
    // The service has what was sent: the places and attendees are in step
    // too (those removed are gone), so that the next commit does not send
    // them again when the answer does not list them.
    _OublieSupprimes(m_tabLieux);
    _OublieSupprimes(m_tabParticipants);
    SetEtatSynchro(eSYNCHRO_A_JOUR);
    // Reading the answer comes after the state is settled. For a new event it also brings the
    // identifier given by the service, which later patches and deletions need in their address.
    piCorps->veParcourt(*this);
    piCorps->vRelease();
}

void CGoogleEvenement::__GglSupprime(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Without both identifiers no address can be formed, so nothing is sent and the state stays as
    // it is.
    if (m_sId.bEstVide() || m_sIdAgenda.bEstVide()) return;
    IVM* pi = piVMEvt(pclCtx);
    const std::wstring sURL =
        CGoogleConnexion::s_sAdresseEvenements(pi, m_sIdAgenda) + L"/" + CGoogleConnexion::s_sSegmentChemin(pi, m_sId);
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_JSON);
    clCnx.clExecuteRequeteCOM(pi, clRequete, HTTPMETHOD_DELETE, pclErreur);
    // The state and the identifier change together: if this object is committed again it is posted
    // as a new event, not patched under an identifier it no longer has.
    SetEtatSynchro(eSYNCHRO_A_CREER);
    m_sId = CXYString<wchar_t>();
}

int CGoogleEvenement::veCommitGLL(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Only changed and to-be-created parts count. A part in the plain new state, which the
    // application has not altered, does not cause a write.
    const auto bChange = [](int e) { return e == eSYNCHRO_MODIFIE || e == eSYNCHRO_A_CREER; };
    bool bPartieChangee = false;
    for (const CWho* p : m_tabParticipants) bPartieChangee = bPartieChangee || bChange(p->eGetEtatSynchro());
    for (const CWhere* p : m_tabLieux) bPartieChangee = bPartieChangee || bChange(p->eGetEtatSynchro());
    // The state is read before the write because the write changes it. A changed event still
    // returns eSYNCHRO_MODIFIE although it is up to date by then, which tells the caller what was
    // done.
    const int e = eGetEtatSynchro();
    switch (e) {
        case eSYNCHRO_A_JOUR:
            if (!bPartieChangee) return e;
            __GglAjouteModif(clCnx, HTTPMETHOD_PATCH, pclCtx, pclErreur);
            // The event itself was up to date, so returning e would hide the write; the changed
            // state is reported instead.
            return eSYNCHRO_MODIFIE;
        case eSYNCHRO_NOUVEAU:
            // A new event the application never changed, with changed
            // places or attendees: it does not exist on the service, so it
            // is created.
            if (!bPartieChangee) return e;
            __GglAjouteModif(clCnx, HTTPMETHOD_POST, pclCtx, pclErreur);
            return eSYNCHRO_A_CREER;
        case eSYNCHRO_MODIFIE:
            __GglAjouteModif(clCnx, HTTPMETHOD_PATCH, pclCtx, pclErreur);
            return e;
        case eSYNCHRO_A_CREER:
            __GglAjouteModif(clCnx, HTTPMETHOD_POST, pclCtx, pclErreur);
            return e;
        case eSYNCHRO_SUPPRIME:
            // __GglSupprime may move the event to eSYNCHRO_A_CREER, but e still says deleted, so
            // the caller can recognise the deletion from the result and not from the object.
            __GglSupprime(clCnx, pclCtx, pclErreur);
            return e;
        default:
            return e;
    }
}
