/*
 * Keeps one reference on a binding created on demand, and hands callers an additional one.
 */
#include "base/objects/ObjetSource.h"

#include "base/abi/ILiaisonObjet.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"

// The version of the source protocol these objects follow.
constexpr int VERSION_IOBJETSOURCE = 1;

CObjetSource::~CObjetSource() {
    if (m_piLiaison) m_piLiaison->vRelease();
}

int CObjetSource::vnGetVersionIObjetSource() { return VERSION_IOBJETSOURCE; }

ILiaisonSource* CObjetSource::vpiGetILiaisonSource() {
    if (!m_piLiaison && CInformationDLL::ms_piGlobalFactory)
        m_piLiaison = CInformationDLL::ms_piGlobalFactory->piCreeLiaisonSource(this);
    // After a first creation the count is 2: one for the member, one for the caller.
    if (m_piLiaison) m_piLiaison->vAddRef();
    return m_piLiaison;
}

void CObjetSource::SupprimeLiaison() {
    if (!m_piLiaison) return;
    ILiaisonSource* pi = m_piLiaison;
    // Forgotten before the calls out, so that a nested SupprimeLiaison finds nothing to release
    // twice.
    m_piLiaison = nullptr;
    pi->SupprimeLiaison();
    pi->vRelease();
}
