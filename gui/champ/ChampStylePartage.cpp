// Controls of one window read from equal style records share one style
// object: the record's bytes find the style read before and are skipped. A
// control changes its style only through a copy of its own
// (pclGetStyleModif); the others keep the shared one as it was.
#include <typeinfo>

#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/style/Style.h"

CStyle* CChamp::pclGetStyleModif() {
    m_bStyleNeuf = false;
    CStyle* pclStyle = m_pclStyle;
    if (!pclStyle || !pclStyle->bPartage()) return pclStyle;
    CStyle* pclCopie = pclStyle->pclCopie();
    const bool bLie = pclStyle->pclGetChamp() != nullptr;
    pclStyle->RetireDetenteur(&m_stDetenteur);
    pclStyle->nRelease();
    m_pclStyle = pclCopie;
    // The copy's frames point where the shared style's did (their images
    // copied with them): at this control now.
    if (bLie) pclCopie->InitChampUser(this, 1);
    return pclCopie;
}

void CChamp::DeleteStyle() {
    if (m_pclStyle) m_pclStyle->RetireDetenteur(&m_stDetenteur);
    m_bStyleNeuf = false;
    CFenCommunQT::DeleteStyle();
}

void CChamp::_NoteRectCadreStyle() {
    if (!m_pclStyle) return;
    m_rCadreStyle = m_pclStyle->clGetCadreLibelle().stGetRect();
    m_bRectCadreStyle = true;
}

void CChamp::RemetRectCadreDansStyle() {
    if (!m_pclStyle || !m_bRectCadreStyle || !m_pclStyle->bPartage()) return;
    CCadreLibelle& clCadre = m_pclStyle->clGetCadreLibelle();
    if (clCadre.stGetRect() != m_rCadreStyle) clCadre.SetRect(m_rCadreStyle);
}

void CChamp::_PrendStyleNeuf(CStyle* pclStyle, bool bModele) {
    DeleteStyle();
    if (!pclStyle) return;
    if (bModele) {
        pclStyle->AddRef();
        pclStyle->AjouteDetenteur(&m_stDetenteur);
    }
    m_pclStyle = pclStyle;
    m_bStyleNeuf = true;
}

void CChamp::_PrendVarianteStyle(CStyle* pclVariante) {
    const bool bLie = m_pclStyle && m_pclStyle->pclGetChamp() != nullptr;
    DeleteStyle();
    m_pclStyle = pclVariante;
    if (!pclVariante) return;
    pclVariante->AjouteDetenteur(&m_stDetenteur);
    if (bLie) pclVariante->Init(this);
}

void CChamp::_vDeserialiseStyle(CKVBuffer& clBuffer) {
    CStyle* pclStyle = m_pclStyle;
    // Only a new style, as the creation left it, read from plain bytes: its
    // reading then depends on nothing else.
    const bool bPartageable = m_bStyleNeuf && pclStyle && _vbStylePartageable() &&
                              (pclStyle->bEstModeleNeuf() || (pclStyle->nGetRefCount() == 1 && !pclStyle->bEnPartage())) &&
                              !clBuffer.bEstCode();
    if (!bPartageable) {
        // Read into a style of the control's own (a record read again into
        // a control whose style is shared).
        if (!m_pclStyle) hResCreateStyle();
        pclGetStyleModif();
        if (m_pclStyle) m_pclStyle->DeSerialize(clBuffer);
        return;
    }
    m_bStyleNeuf = false;
    const CStyle::STClePartage stCle{&typeid(*pclStyle), pclGetFenPrincipale(), pclStyle->piGetContextePolice(),
                                     static_cast<int>(clBuffer.eGetModeDeserialTString())};
    size_t nTaille = 0;
    if (CStyle* pclPartage = CStyle::s_pclChercheEnPartage(stCle, clBuffer.pbyGetData() + clBuffer.nGetOffset(),
                                                            clBuffer.nGetRemaining(), &nTaille)) {
        pclPartage->AddRef();
        DeleteStyle();
        m_pclStyle = pclPartage;
        pclPartage->AjouteDetenteur(&m_stDetenteur);
        clBuffer.SeekNoResize(static_cast<long>(nTaille), CKVBuffer::eBUFFER_SEEK_COURANT);
        return;
    }
    if (pclStyle->bEstModeleNeuf()) {
        // The record is read into a copy of the model.
        CStyle* pclCopie = pclStyle->pclCopie();
        DeleteStyle();
        m_pclStyle = pclStyle = pclCopie;
    }
    const size_t nDebut = clBuffer.nGetOffset();
    pclStyle->DeSerialize(clBuffer);
    pclStyle->AjouteDetenteur(&m_stDetenteur);
    pclStyle->MetEnPartage(stCle, clBuffer.pbyGetData() + nDebut, clBuffer.nGetOffset() - nDebut);
}
