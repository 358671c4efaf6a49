// Optional mouse procedures of a control, the remembered pointer position and
// the case-insensitive table of owned strings.
#include "gui/fonctions/GestionPCodeOptionnels.h"

#include <cwchar>

#include "base/abi/IVM.h"
#include "base/strings/Tstring.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

CGestionPCodeOptionnels::~CGestionPCodeOptionnels() {
    // Each slot that is filled holds one reference taken by vAddWMEvent, so exactly one is given
    // back here; m_pclChamp is not owned and is left alone.
    for (IAppelMethode* pi : {m_piSurvol, m_piEnfonce, m_piRelache, m_piAppuiLong})
        if (pi) pi->nRelease();
}

void CGestionPCodeOptionnels::vAddWMEvent(int nMessage, IAppelMethode* piProcedure) {
    IAppelMethode** ppi = nullptr;
    switch (nMessage) {
        case nMSG_SURVOL: ppi = &m_piSurvol; break;
        case nMSG_ENFONCE: ppi = &m_piEnfonce; break;
        case nMSG_RELACHE: ppi = &m_piRelache; break;
        case nMSG_APPUI_LONG: ppi = &m_piAppuiLong; break;
        default: return;
    }
    // A null procedure passes through the same exchange and empties the slot.
    if (*ppi == piProcedure) return;
    // The new reference is taken before the old one goes, so that the same
    // procedure reached through another handle survives the exchange.
    if (piProcedure) piProcedure->nAddRef();
    IAppelMethode* piAvant = *ppi;
    *ppi = piProcedure;
    // The slot already holds the new procedure here, so code run by this release cannot find the
    // old pointer in it.
    if (piAvant) piAvant->nRelease();
}

void CGestionPCodeOptionnels::_ExecutePCodeOptionnel(IAppelMethode* piProcedure) {
    if (!piProcedure || !m_pclChamp || !m_pclChamp->piGetVM()) return;
    // The procedure's code may replace the control's procedures: it is held
    // for the call.
    piProcedure->nAddRef();
    IVM* piVM = piProcedure->piGetVMPourAppel(nullptr);
    if (piVM) {
        void* piInterface = m_pclChamp->vpiGetInterfacePourKL();
        // A void pointer carries no type, so it first goes back to CIObjetAPCodeOBJ; only then can
        // dynamic_cast look for IObjetAPCode. A null result still lets the call go on, without a
        // calling object.
        IObjetAPCode* piObjet =
            piInterface ? dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(piInterface)) : nullptr;
        piVM->bSetCallingObject(piObjet, nullptr);
        piVM->SetResultatAppel(nullptr);
        piProcedure->bAppelle(0, nullptr);
        piVM->LibereVMPourAppel();
        // The interface is released after the call because it serves as the calling object during
        // it.
        if (piInterface) static_cast<CIObjetAPCodeOBJ*>(piInterface)->vRelease();
    }
    piProcedure->nRelease();
}

// ---------------------------------------------------------------------------

CTHashTableCTStringI::~CTHashTableCTStringI() {
    int nBucket = 0;
    for (;;) {
        void* pValeur = nullptr;
        const void* pCle = nullptr;
        SupprimeCourant(&nBucket, &pValeur, &pCle);
        // A null value marks the end of the table. Entries leave the table before their string is
        // deleted, as the key is the string's own characters.
        if (!pValeur) break;
        delete static_cast<CTString*>(pValeur);
    }
}

uint32_t CTHashTableCTStringI::dwVHashVal(const void* pCle) const {
    return dwHashValTi(static_cast<const wchar_t*>(pCle));
}

bool CTHashTableCTStringI::bCleEgales(const void* pCleStockee, const void* pCle) const {
    const auto* a = static_cast<const wchar_t*>(pCleStockee);
    const auto* b = static_cast<const wchar_t*>(pCle);
    // Null and empty keys compare as equal.
    return wcscasecmp(a ? a : L"", b ? b : L"") == 0;
}

CTString* CTHashTableCTStringI::AjouteStr(const wchar_t* pszTexte) {
    auto* ps = new CTString(pszTexte);
    // The key points into the stored string, so changing that string's text while it is in the
    // table would break later lookups.
    Ajoute(ps->pszGet(), ps);
    return ps;
}
