/*
 * Keeps a calendar and its events in step with the Calendar service. The synchronisation state
 * picks the request in veCommitGLL: POST for a calendar to create, PATCH for a changed one, DELETE
 * for a deleted one, none otherwise. The answer to a write is walked as JSON back into the same
 * object, which is how a new calendar gets its identifier. Events carry a copy of that identifier,
 * so it is handed out again whenever it may have changed, before their own commits run.
 */
#include "connectors/google/GoogleAgenda.h"

#include <cwchar>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IJSON.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/EnumerateurMosaGgl.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleEvenement.h"

namespace {
IVM* piVMAgd(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }
std::wstring sEchappeAgd(const CXYString<wchar_t>& s) { return CGoogleConnexion::s_czEscapeJSON(s).pszGet(); }
}  // namespace

CGoogleAgenda::~CGoogleAgenda() { _LibereEvenements(); }

void CGoogleAgenda::_LibereEvenements() {
    TEvenements tab;
    // The member is emptied before the first release, so nothing that runs during the releases can
    // reach an event already let go.
    tab.swap(m_tabEvenements);
    for (CGoogleEvenement* p : tab) p->vRelease();
}

void CGoogleAgenda::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    auto* pcl = piSource ? static_cast<CGoogleAgenda*>(piSource->vpGetSafeObjetC(ms_piType)) : nullptr;
    if (pcl) CopieObjet(pclCtx, pclErreur, pcl);
}

void CGoogleAgenda::CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CGoogleAgenda* pclSource) {
    // Copying a calendar onto itself must stop here, since the events to copy would be released
    // below before being read.
    if (!pclSource || pclSource == this) return;
    SetEtatSynchro(pclSource->eGetEtatSynchro());
    // The texts are assigned directly, not through the setters, which would call MarqueModifie and
    // overwrite the state just copied.
    m_sTitre = pclSource->m_sTitre;
    m_sId = pclSource->m_sId;
    m_sDescription = pclSource->m_sDescription;
    m_sFuseauHoraire = pclSource->m_sFuseauHoraire;
    _LibereEvenements();
    for (const CGoogleEvenement* p : pclSource->m_tabEvenements) {
        CGoogleEvenement* pcl = CGoogleEvenement::s_pclCreeObjet(pclCtx, pclErreur);
        pcl->CopieObjet(pclCtx, pclErreur, p);
        // No reference is added: the calendar keeps the one that came with the creation and gives
        // it back in _LibereEvenements.
        m_tabEvenements.push_back(pcl);
    }
}

void CGoogleAgenda::_vRAZ() {
    m_sTitre = CXYString<wchar_t>();
    m_sId = CXYString<wchar_t>();
    m_sDescription = CXYString<wchar_t>();
    m_sFuseauHoraire = CXYString<wchar_t>();
    _LibereEvenements();
}

void CGoogleAgenda::SetTitre(const CXYString<wchar_t>& s) {
    m_sTitre = s;
    MarqueModifie();
}
void CGoogleAgenda::SetDescription(const CXYString<wchar_t>& s) {
    m_sDescription = s;
    MarqueModifie();
}

CGoogleAgenda::TEnumEvenements* CGoogleAgenda::GetEvenement(CCtxInfo*, CXError*) {
    return TEnumEvenements::s_pclCree(this, &m_tabEvenements);
}

void CGoogleAgenda::DonneTableauEvenements(TEvenements& tab) {
    _LibereEvenements();
    // The member is empty at this point, so the swap moves the events with their references and no
    // count changes.
    m_tabEvenements.swap(tab);
    tab.clear();
    __PropageIdAgendaTousEvenements();
}

void CGoogleAgenda::__PropageIdAgendaTousEvenements() {
    for (CGoogleEvenement* p : m_tabEvenements) p->m_sIdAgenda = m_sId;
}

void CGoogleAgenda::_vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) {
    // Values that are not text are skipped, as are names outside the four below; the field then
    // keeps what it had. An answer that omits a member therefore does not erase it.
    if (!s_bEstTexte(clValeur)) return;
    const wchar_t* psz = nullptr;
    if (clValeur.nGetPCWSTR(&psz) != 0 || !psz) return;
    const wchar_t* s = sNom.pszGet();
    if (std::wcscmp(s, L"summary") == 0) m_sTitre = psz;
    else if (std::wcscmp(s, L"id") == 0) m_sId = psz;
    else if (std::wcscmp(s, L"description") == 0) m_sDescription = psz;
    else if (std::wcscmp(s, L"timeZone") == 0) m_sFuseauHoraire = psz;
}

CXYString<wchar_t> CGoogleAgenda::__czToJSON() const {
    // The four texts are escaped because they sit between quotes: a title such as Team "A" must go
    // out as Team \"A\" or it would end the JSON string early.
    const std::wstring s = L"{\"kind\": \"calendar#calendar\", \"id\": \"" + sEchappeAgd(m_sId) + L"\", \"summary\": \"" +
                           sEchappeAgd(m_sTitre) + L"\",\"description\": \"" + sEchappeAgd(m_sDescription) +
                           L"\", \"timeZone\": \"" + sEchappeAgd(m_sFuseauHoraire) + L"\"}";
    return CXYString<wchar_t>(s.c_str());
}

void CGoogleAgenda::__GglAjouteModif(CGoogleConnexion& clCnx, HTTPMethod eMethode, CCtxInfo* pclCtx,
                                     CXError* pclErreur) {
    IVM* pi = piVMAgd(pclCtx);
    std::wstring sURL = CGoogleConnexion::s_sAdresseAgendas();
    // A change addresses the calendar by its identifier; a creation posts to the collection
    // itself, as the service has yet to give one.
    if (eMethode == HTTPMETHOD_PATCH) sURL += L"/" + CGoogleConnexion::s_sSegmentChemin(pi, m_sId);
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_JSON);
    const std::string sCorps = COAuthTexte::s_sVersUTF8(__czToJSON().pszGet());
    clRequete.AjouteDonnees(sCorps.data(), sCorps.size());
    CHTTPResponse clReponse = clCnx.clExecuteRequeteCOM(pi, clRequete, eMethode, pclErreur);
    IElementJSON* piCorps = CGoogleConnexion::s_piCorpsEcriture(clReponse, *this, pclErreur);
    if (!piCorps) return;
    // Reached only when the write gave a readable body, so a failed write keeps its state and can
    // be tried again at the next commit. The walk then fills the fields directly, without marking
    // the calendar changed.
    SetEtatSynchro(eSYNCHRO_A_JOUR);
    piCorps->veParcourt(*this);
    piCorps->vRelease();
    __PropageIdAgendaTousEvenements();
}

void CGoogleAgenda::__GglSupprime(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Without an identifier there is no address to delete, so no request is sent and the state
    // stays as it was.
    if (m_sId.bEstVide()) return;
    IVM* pi = piVMAgd(pclCtx);
    const std::wstring sURL = CGoogleConnexion::s_sAdresseAgendas() + L"/" + CGoogleConnexion::s_sSegmentChemin(pi, m_sId);
    CHTTPRequete clRequete(eSERVICE_CALENDAR, sURL.c_str(), eCT_JSON);
    clCnx.clExecuteRequeteCOM(pi, clRequete, HTTPMETHOD_DELETE, pclErreur);
    SetEtatSynchro(eSYNCHRO_A_CREER);
    m_sId = CXYString<wchar_t>();
}

int CGoogleAgenda::veCommitGLL(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Read before the requests, which change the state: a created calendar ends as eSYNCHRO_A_JOUR
    // but the caller still gets eSYNCHRO_A_CREER.
    const int e = eGetEtatSynchro();
    switch (e) {
        case eSYNCHRO_A_JOUR:
        // In these two states the calendar itself is not written, yet its events may have changes
        // of their own.
        case eSYNCHRO_NOUVEAU:
            __CommitGGL_TousEvt(clCnx, pclCtx, pclErreur);
            break;
        case eSYNCHRO_MODIFIE:
            __GglAjouteModif(clCnx, HTTPMETHOD_PATCH, pclCtx, pclErreur);
            __CommitGGL_TousEvt(clCnx, pclCtx, pclErreur);
            break;
        case eSYNCHRO_A_CREER:
            __GglAjouteModif(clCnx, HTTPMETHOD_POST, pclCtx, pclErreur);
            __CommitGGL_TousEvt(clCnx, pclCtx, pclErreur);
            break;
        case eSYNCHRO_SUPPRIME:
            __GglSupprime(clCnx, pclCtx, pclErreur);
            break;
        default:
            break;
    }
    return e;
}

void CGoogleAgenda::__CommitGGL_TousEvt(CGoogleConnexion& clCnx, CCtxInfo* pclCtx, CXError* pclErreur) {
    for (size_t i = 0; i < m_tabEvenements.size();) {
        CGoogleEvenement* p = m_tabEvenements[i];
        // Set again just before the commit, because the calendar may have received its identifier
        // a moment ago.
        p->m_sIdAgenda = m_sId;
        // Each event gets its own error object, so that a failure before it
        // (the calendar's, an earlier event's) does not stop its request;
        // the first failure is the one the caller keeps.
        _CXErrorModule60 clErreurEvt;
        const int e = p->veCommitGLL(clCnx, pclCtx, &clErreurEvt);
        if (clErreurEvt.bEstErreur() && pclErreur && !pclErreur->bEstErreur()) pclErreur->Copy(clErreurEvt);
        if (e == eSYNCHRO_SUPPRIME) {
            // The index stays put after a removal, since the next event slides into the freed
            // place. With events A, B, C and B deleted, B goes at index 1, C moves to 1 and is
            // handled next; a step forward would skip it.
            m_tabEvenements.erase(m_tabEvenements.begin() + static_cast<std::ptrdiff_t>(i));
            p->vRelease();
            continue;
        }
        ++i;
    }
}
