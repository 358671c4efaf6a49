/*
 * Keeps one gate pointer and a count of its users: both PAGE_bInit forms raise the count, and
 * PAGE_Term lowers it and releases the gate at zero. The functions that read page properties or
 * code go through that pointer. They answer false or null while no gate is held, so a PAGE_bInit
 * has to succeed before their answers say anything about a page.
 */
#include "groupware/pages/PageGate.h"

#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/IPageGate.h"
#include "base/abi/VMServices.h"

IPageGate* gpIPageGate = nullptr;
int32_t gnNbInitPageGate = 0;

bool PAGE_bInit(ILibShop* piBoutique, CXError* pclErreur) {
    // Later users share the held gate without asking the shop: after two calls the count is 2, and
    // the first PAGE_Term brings it to 1 and releases nothing.
    if (gnNbInitPageGate > 0) {
        gnNbInitPageGate++;
        return gpIPageGate != nullptr;
    }
    IPageGate* pi = piBoutique ? static_cast<IPageGate*>(piBoutique->pQueryProxy(
                                     PAGEGATE_PROXY, PAGEGATE_COMPOSANTE, PAGEGATE_NOM, pclErreur))
                               : nullptr;
    // Counted only once held: a failed acquisition is tried again by the
    // next caller rather than leaving a count no PAGE_Term will match.
    if (!pi) return false;
    gpIPageGate = pi;
    gnNbInitPageGate++;
    return true;
}

bool PAGE_bInit(IPageGate* piGate, CXError*) {
    gnNbInitPageGate++;
    gpIPageGate = piGate;
    return true;
}

void PAGE_Term() {
    gnNbInitPageGate--;
    if (gnNbInitPageGate > 0) return;
    if (gpIPageGate) {
        IPageGate* pi = gpIPageGate;
        // Cleared before the release, so that code running during Release finds no gate rather
        // than one that is ending.
        gpIPageGate = nullptr;
        pi->Release();
    }
}

bool bEstObjetPAGE(IObjetAPCodePage* piObjet) { return piObjet && piObjet->vpclGetObjetAPCodePage() != nullptr; }

IPageWebCommun* _pIGetWebCommun_NOREF(IObjetAPCodePage* piObjet) {
    if (!piObjet) return nullptr;
    IObjetAPCodePage* piPage = piObjet->PIGetObjetAPCodePage();
    if (!piPage) return nullptr;
    IPageWebCommun* piWeb = piPage->piGetWebCommun();
    // The caller must not release the result, and may use it only while piObjet keeps it alive.
    if (piWeb) piWeb->Release();
    piPage->Release();
    return piWeb;
}

IObjetAPCodePage* _pIGetColonneDeTableWeb_NOREF(IObjetAPCodePage* piObjet) {
    if (!piObjet) return nullptr;
    IObjetAPCodePage* piPage = piObjet->PIGetObjetAPCodePage();
    if (piPage) piPage->Release();
    return piPage;
}

bool bGetProp_MultiObjPage(IObjetAPCodePage* piObjet, EPropriete, EPropriete ePropPage, CAny* pclValeur,
                           CXError* pclErreur) {
    if (!gpIPageGate || !piObjet) return false;
    void* pObjetPage = piObjet->vpclGetObjetAPCodePage();
    if (!pObjetPage) return false;
    return gpIPageGate->bGetPropriete(pObjetPage, ePropPage, pclValeur, pclErreur) != 0;
}

bool PAGE_bPCodeAvailable(ID_OBJET nIDObjet, eID_FEN_TRAITEMENT eTraitement) {
    if (!gpIPageGate) return false;
    IObjetAPCodePage* piObjet = nullptr;
    gpIPageGate->GetObjetPage(nIDObjet, &piObjet);
    if (!piObjet) return false;
    int nNb = 0;
    const STTraitementPage* pTab = piObjet->pGetTabTraitement(&nNb);
    bool bTrouve = false;
    for (int i = 0; pTab && i < nNb && !bTrouve; ++i) {
        bTrouve = pTab[i].nEvenement == eTraitement && pTab[i].nTypeCode >= 2 && pTab[i].nTypeCode <= 5;
    }
    // The table came from the object, so it is read to the end before the object goes back; only
    // bTrouve is used afterwards.
    gpIPageGate->RendObjetPage(piObjet);
    return bTrouve;
}

void* IPageGate::s_piGetExePage() { return gpIPageGate ? gpIPageGate->piGetExePage() : nullptr; }
