#include "xml/schema/ParticuleBase.h"

#include <mutex>

#include "xml/schema/DocumentXSD.h"

CBaseParticuleXSD::CBaseParticuleXSD(CDocumentXSD* pclDocument) : m_pclDocument(pclDocument) {
    // The document reference, and the cache hold of the caller's first
    // reference (its release drops one).
    if (m_pclDocument) {
        m_pclDocument->AddRef();
        m_pclDocument->AddRefElementExterne();
    }
}

CBaseParticuleXSD::~CBaseParticuleXSD() {
    if (m_pclDocument) m_pclDocument->ReleaseRef();
}

int CBaseParticuleXSD::_nAddRef() {
    if (m_pclDocument) m_pclDocument->AddRefElementExterne();
    return AddRef();
}

int CBaseParticuleXSD::_nReleaseRef() {
    CDocumentXSD* pclDocument = m_pclDocument;
    if (!pclDocument || !m_pCleRegistre) {
        if (pclDocument) pclDocument->ReleaseRefElementExterne();
        return Release();
    }
    // A registered particle: the registry's reference goes with the last
    // outside one, under the registry lock (a look-up cannot revive it
    // meanwhile). The temporary reference keeps the document, and its lock,
    // alive until the lock is given back.
    pclDocument->AddRef();
    int n;
    {
        std::lock_guard<std::recursive_mutex> verrou(pclDocument->rclGetVerrouRegistre());
        pclDocument->ReleaseRefElementExterne();
        n = Release();
        if (n == 1) {
            const void* pCle = m_pCleRegistre;
            m_pCleRegistre = nullptr;
            m_pclDocument = nullptr;
            pclDocument->ReleaseRef();  // the particle's own document reference
            pclDocument->SupprimeParticule_Unsafe(this, pCle);
            n = 0;
        }
    }
    pclDocument->ReleaseRef();
    return n;
}
