/*
 * Holds pending update operations in order and runs them against a connection later. The queue
 * owns one reference per entry: Ajoute takes it, and running, clearing or destroying the queue
 * gives it back. A run stops at the first operation that leaves an error, so unfinished work stays
 * queued. CopieOps rebuilds a source object's queue for its copy, passing the new operations
 * through Ajoute.
 */
#include "xml/lie/UpdatesManager.h"

#include <algorithm>

#include "base/errors/XError.h"
#include "xml/lie/XmlObject.h"

CUpdatesManager::~CUpdatesManager() { ClearOps(); }

// The caller keeps its own reference. A duplicate leaves the queued operation where it stands,
// even when bDevant asks for the front.
void CUpdatesManager::Ajoute(IUpdateOperation* piOperation, int bDevant) {
    if (!piOperation) return;
    for (IUpdateOperation* pi : m_tabOperations) {
        if (pi->pclGetObjet() == piOperation->pclGetObjet() && pi->eGetOperationId() == piOperation->eGetOperationId())
            return;
    }
    piOperation->AddRef();
    if (bDevant)
        m_tabOperations.insert(m_tabOperations.begin(), piOperation);
    else
        m_tabOperations.push_back(piOperation);
}

void CUpdatesManager::doOperations(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) {
    if (!pclConnexion || !piVM || !pclErreur || pclErreur->eGetErrorLevel() != ERRORLEVEL_AUCUNE) return;
    // Operations appended while the queue runs are not run now and stay.
    size_t nFaites = 0;
    const size_t nNb = m_tabOperations.size();
    for (; nFaites < nNb; ++nFaites) {
        IUpdateOperation* pi = m_tabOperations[nFaites];
        // Held across the call, because the operation is still questioned after it has run.
        pi->AddRef();
        (*pi)(pclConnexion, piVM, pclErreur);
        const bool bSucces = pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE;
        if (bSucces && pi->vbRecursif() && pi->pclGetObjet())
            pi->pclGetObjet()->clGetUpdates().doOperations(pclConnexion, piVM, pclErreur);
        pi->dwRelease();
        if (!bSucces) break;
    }
    // Only completed operations leave the queue. With five queued and the third failing, nFaites
    // is 2: two are released and erased, and the failed one becomes the first.
    for (size_t i = 0; i < nFaites; ++i) m_tabOperations[i]->dwRelease();
    m_tabOperations.erase(m_tabOperations.begin(), m_tabOperations.begin() + static_cast<long>(nFaites));
}

bool CUpdatesManager::bHasOperations(eUPDATEOPS eMasque) const {
    return std::any_of(m_tabOperations.begin(), m_tabOperations.end(),
                       [eMasque](IUpdateOperation* pi) { return (pi->eGetOperationId() & eMasque) != 0; });
}

// Swapped out first, so a release that comes back to this queue finds it empty.
void CUpdatesManager::ClearOps() {
    std::vector<IUpdateOperation*> tab;
    tab.swap(m_tabOperations);
    for (IUpdateOperation* pi : tab) pi->dwRelease();
}

// Kinds are tested by bit: a mask of 5 drops additions (1) and deletions (4) and keeps
// modifications (2) in their order.
void CUpdatesManager::ClearOps(eUPDATEOPS eMasque) {
    std::vector<IUpdateOperation*> tabGardees;
    for (IUpdateOperation* pi : m_tabOperations) {
        if (pi->eGetOperationId() & eMasque)
            pi->dwRelease();
        else
            tabGardees.push_back(pi);
    }
    m_tabOperations.swap(tabGardees);
}

IUpdateOperation* CUpdatesManager::pclGetOperation(eUPDATEOPS eMasque, CXmlObjectMulti* pclObjet) const {
    for (IUpdateOperation* pi : m_tabOperations) {
        if ((pi->eGetOperationId() & eMasque) && pi->pclGetObjet() == pclObjet) return pi;
    }
    return nullptr;
}

void CUpdatesManager::CopieOps(CXmlObjectMulti* pclSource, CXmlObjectMulti* pclCopie, CXmlObjectListe* pclListeSource,
                               CXmlObjectListe* pclListeCopie) {
    if (!pclSource) return;
    CUpdatesManager& clSource = pclSource->clGetUpdates();
    // Copying onto itself would have Ajoute grow the vector being walked, invalidating the loop's
    // iterators.
    if (&clSource == this) return;
    for (IUpdateOperation* pi : clSource.m_tabOperations) {
        CXmlObjectMulti* pclObjet = pi->pclGetObjet();
        CXmlObjectMulti* pclCible = nullptr;
        if (pclObjet == pclSource) {
            pclCible = pclCopie;
        } else if (pclListeSource && pclListeCopie) {
            // An object at index 2 of the source list maps to index 2 of the copy list; one found
            // nowhere is skipped.
            for (int i = 0; i < pclListeSource->nGetNbElement(); ++i) {
                CXmlObject* pclElement = pclListeSource->pclGetElement(i);
                if (pclElement && pclElement->vpclGetXmlObjectMulti() == pclObjet) {
                    // A copy list shorter than the source has no counterpart.
                    CXmlObject* pclAutre = pclListeCopie->pclGetElement(i);
                    pclCible = pclAutre ? pclAutre->vpclGetXmlObjectMulti() : nullptr;
                    break;
                }
            }
            if (!pclCible) continue;
        } else {
            continue;
        }
        IUpdateOperation* piCopie = pi->vpclCopie(pclCopie, pclCible);
        if (!piCopie) continue;
        Ajoute(piCopie, 0);
        // Drops the creator's reference: the queue is left as holder, or the copy goes if Ajoute
        // refused it as a duplicate.
        piCopie->dwRelease();
    }
}
