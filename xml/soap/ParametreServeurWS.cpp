/*
 * Defines both types' description pointers and copies message bytes between objects reached
 * through their component interface.
 */
#include "xml/soap/ParametreServeurWS.h"

ITypeDescription* CParametreServeurWS::ms_piType = nullptr;
ITypeDescription* CRetourServeurWS::ms_piType = nullptr;

void CMessageServeurWS::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    if (!piSource) return;
    CopieObjet(static_cast<CMessageServeurWS*>(piSource->vpGetObjetC()));
}
