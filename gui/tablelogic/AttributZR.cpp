/*
 * Builds attributes for the object factory without looper or name, and makes an attribute's
 * interface aggregate once, on first demand.
 */
#include "gui/tablelogic/AttributZR.h"

#include "base/errors/XError.h"
#include "gui/composante/ObjFactory.h"
#include "gui/tablelogic/IColonneDeTable.h"

CAttributZR::~CAttributZR() = default;

void CAttributZR::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIColonneDeTable(this)));
}

int32_t CAttributZR::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return kOBJ_E_FAIL;
    *ppObjet = nullptr;
    CAttributZR* pcl = nullptr;
    try {
        pcl = new CAttributZR(nullptr, nullptr);
    } catch (const CXError&) {
        // A CXError from the constructor becomes a failure code, with *ppObjet already null;
        // exceptions of other types pass through.
        return kOBJ_E_FAIL;
    }
    *ppObjet = static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl));
    return kOBJ_S_OK;
}

int32_t OBJ_hResCreateInstanceAttributZR(void** ppObjet) { return CAttributZR::hResCreateInstance(ppObjet); }
