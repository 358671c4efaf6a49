/*
 * Resets wsSecurity and wsAddressing field by field and copies them by assigning the whole
 * settings base, so a setting added to that base is copied without a change here, while _RAZ has
 * to name it.
 */
#include "xml/client/MosaWSSecurity.h"

ITypeDescription* CMosaWSSecurity::ms_piType = nullptr;
ITypeDescription* CAddressingWS::ms_piType = nullptr;

void CMosaWSSecurity::_RAZ() {
    m_nTypeMotDePasse = eMDP_TEXTE;
    m_sUtilisateur.clear();
    m_sMotDePasse.clear();
    m_nDureeDeVie = 0;
}

void CMosaWSSecurity::CopieObjet(CCtxInfo*, CXError*, const CMosaWSSecurity* pclSource) {
    if (!pclSource || pclSource == this) return;
    // Assigns the settings only; the component base keeps its own state.
    static_cast<CInfoWSSecurity&>(*this) = *pclSource;
}

void CAddressingWS::_RAZ() {
    m_nOption = kMODE_BINDING;
    m_sReplyTo.clear();
    m_sFaultTo.clear();
    m_sTo.clear();
}

void CAddressingWS::CopieObjet(CCtxInfo*, CXError*, const CAddressingWS* pclSource) {
    if (!pclSource || pclSource == this) return;
    static_cast<CInfoWSAddressing&>(*this) = *pclSource;
}
