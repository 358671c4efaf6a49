/*
 * Remembers list rows as an element with a counted reference plus a line number, singly or in an
 * array that owns its entries. The reference keeps the element alive while the row is saved. The
 * numbers do not follow the list by themselves: OffsetIndice must be called when lines move.
 */
#include "gui/listes/LigneSaved.h"

#include "gui/listes/ElemListe.h"

// ---------------------------------------------------------------------------
// One saved row

CLigneSaved::~CLigneSaved() { Vide(); }

// The fields are reset before the release, so code run by the element's destruction finds an empty
// entry, and a second call releases nothing.
void CLigneSaved::Vide() {
    CElemListe* pcl = m_pclElem;
    m_pclElem = nullptr;
    m_llLigne = -1;
    if (pcl) pcl->nRelease();
}

void CLigneSaved::Set(CElemListe* pclElem, int64_t llLigne) {
    // The new reference first: the element given may be the one kept.
    ChangeElemListe(pclElem);
    m_llLigne = llLigne;
}

void CLigneSaved::ChangeElemListe(CElemListe* pclElem) {
    // If the same element is given back with a count of 1, it goes 1, 2, 1; releasing first would
    // reach 0 and destroy it.
    if (pclElem) pclElem->AddRef();
    CElemListe* pclAncien = m_pclElem;
    m_pclElem = pclElem;
    if (pclAncien) pclAncien->nRelease();
}

int32_t CLigneSaved::hGetCtxPosition() const {
    if (!bExiste() || !m_pclElem) return -1;
    return m_pclElem->hGetPosition();
}

void CLigneSaved::SetNumLigne(int64_t llLigne) {
    // -1 is accepted in any case, but another number only while the entry exists, so renumbering
    // cannot revive an emptied one.
    if (llLigne == -1 || bExiste()) m_llLigne = llLigne;
}

// ---------------------------------------------------------------------------
// The saved rows of a selection

CTabLigneSaved::~CTabLigneSaved() { Vide(); }

int CTabLigneSaved::AjouteElem(CElemListe* pclElem, int64_t llLigne) {
    CLigneSaved* pcl = new CLigneSaved;
    pcl->Set(pclElem, llLigne);
    try {
        return xAjoute(pcl);
    } catch (...) {
        // The array does not own the entry yet: deleting it here also gives back the element's
        // reference.
        delete pcl;
        throw;
    }
}

CLigneSaved* CTabLigneSaved::pclGetLigne(int i) const {
    CLigneSaved** pp = pGet(i);
    return pp ? *pp : nullptr;
}

bool CTabLigneSaved::bHavePos(int64_t llLigne, CElemListe** ppclElem) const {
    for (int i = 0; i < nGetNbElement(); ++i) {
        CLigneSaved* pcl = pclGetLigne(i);
        if (pcl && pcl->bEstPos(llLigne)) {
            // Written only on a match; otherwise the caller's pointer stays untouched.
            if (ppclElem) *ppclElem = pcl->pclGetElemListe();
            return true;
        }
    }
    return false;
}

bool CTabLigneSaved::SupprimeElem(int64_t llLigne) {
    for (int i = 0; i < nGetNbElement(); ++i) {
        CLigneSaved* pcl = pclGetLigne(i);
        if (pcl && pcl->bEstPos(llLigne)) {
            // The slot goes first, so the array never holds a deleted entry. Only the first match
            // is removed.
            Supprime(i, 1);
            delete pcl;
            return true;
        }
    }
    return false;
}

void CTabLigneSaved::OffsetIndice(int64_t llOffset, int64_t llDepuis) {
    for (int i = 0; i < nGetNbElement(); ++i) {
        CLigneSaved* pcl = pclGetLigne(i);
        // Strictly after llDepuis: with offset -1 from 4, rows 2, 4 and 7 become 2, 4 and 6.
        if (pcl && pcl->llGetNumLigne() > llDepuis) pcl->SetNumLigne(pcl->llGetNumLigne() + llOffset);
    }
}

void CTabLigneSaved::Vide() {
    // From the end, each entry out of the array before it is deleted.
    while (nGetNbElement() > 0) {
        const int i = nGetNbElement() - 1;
        CLigneSaved* pcl = pclGetLigne(i);
        SupprimeDernier(1);
        delete pcl;
    }
}
