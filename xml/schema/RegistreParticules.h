// Getting the one particle object of a libxml2 schema component from a
// document's registry: under the registry lock, the registered object with
// one more reference, or a new one (made by the caller's function, its count
// 1 for the caller) that the registry then holds once more.
#pragma once
#include <mutex>

#include "xml/schema/DocumentXSD.h"
#include "xml/schema/ParticuleBase.h"

template <class T, class FnCree>
T* pclGetParticuleRegistre(CDocumentXSD* pclDocument, const void* pCle, FnCree fnCree) {
    std::lock_guard<std::recursive_mutex> verrou(pclDocument->rclGetVerrouRegistre());
    if (CBaseParticuleXSD* pclExistant = pclDocument->piGetParticule_Unsafe(pCle)) {
        if (T* pcl = dynamic_cast<T*>(pclExistant)) {
            pcl->_nAddRef();
            return pcl;
        }
        return nullptr;
    }
    T* pcl = fnCree();
    if (pcl) pclDocument->AjouteParticule_Unsafe(pcl, pCle);
    return pcl;
}
