// The combo-box style: its two parts, binding, visits and the record.
#include "gui/style/StyleCombo.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"

// A named namespace: the sources are compiled in unity batches.
namespace kvcombo {

using kvstyle::LitImbrique;

}  // namespace kvcombo

CStyleCombo::CStyleCombo(IContextePolice* piContexte)
    : CStyleSaisie(piContexte),
      m_pclSaisie(new CStyleSaisie(piContexte)),
      m_pclListe(new CStyleListe(piContexte)),
      m_clCadreBouton(CADRE_AUCUN, 0) {
    m_clCadreSaisie.SetStyle(static_cast<STYLE_CADRE>(5));
    m_clCadreSaisie.SetCouleur(CCouleur::Sys3DBouton);
    m_clCadreLibelle.SetReductionCadreInterne(tagRECT{0, 0, 0, 0});

    CCadreLibelle& clSaisie = m_pclSaisie->clGetCadreLibelle();
    clSaisie.SetStyle(CADRE_FOND);
    clSaisie.SetReductionCadreInterne(tagRECT{0, 0, 0, 0});
    clSaisie.SetPresenceLibelle(0);
    m_pclSaisie->clGetCadreSaisie().SetStyle(CADRE_FOND);

    CCadreLibelle& clListe = m_pclListe->clGetCadreLibelle();
    clListe.SetPresenceLibelle(0);
    clListe.SetStyle(CADRE_LIGNE);
    clListe.SetCouleur(CCouleur::Noir);
    m_pclListe->clGetCadreInterne().SetStyle(CADRE_FOND);

    m_clCadreBouton.SetStyle(static_cast<STYLE_CADRE>(14));
    m_clCadreBouton.SetCouleurFond(CCouleur::Sys3DBouton);
    m_clCadreBouton.SetCouleur(CCouleur::Sys3DBouton);
}

CStyleCombo::~CStyleCombo() {
    m_pclSaisie->nRelease();
    m_pclListe->nRelease();
}

void CStyleCombo::SetUseXPTheme(int b) {
    CStyleSaisie::SetUseXPTheme(b);
    m_pclListe->SetUseXPTheme(b);
    m_pclSaisie->SetUseXPTheme(b);
}

void CStyleCombo::SetCouleurFondSaisie(CCouleur cl) {
    CStyleSaisie::SetCouleurFondSaisie(cl);
    m_pclSaisie->SetCouleurFondSaisie(cl);
}

void CStyleCombo::Init(CFenCommun* pclChamp) {
    CStyleSaisie::Init(pclChamp);
    m_pclSaisie->Init(pclChamp);
    m_pclListe->Init(pclChamp);
}

void CStyleCombo::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyleSaisie::vVisiteToutCadre(piVisiteur);
    m_pclSaisie->vVisiteToutCadre(piVisiteur);
    m_pclListe->vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreBouton);
}

void CStyleCombo::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    CStyleSaisie::_vVisiteLibelleHorsCadre(piVisiteur);
    m_pclSaisie->_vVisiteLibelleHorsCadre(piVisiteur);
    m_pclListe->_vVisiteLibelleHorsCadre(piVisiteur);
}

void CStyleCombo::_vVisitePoliceHorsLibelle(IVisiteurPolice* piVisiteur) {
    if (!piVisiteur) return;
    CStyleSaisie::_vVisitePoliceHorsLibelle(piVisiteur);
    m_pclSaisie->_vVisitePoliceHorsLibelle(piVisiteur);
    m_pclListe->_vVisitePoliceHorsLibelle(piVisiteur);
}

void CStyleCombo::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleCombo::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleCombo& clStyle) {
    clBuffer << static_cast<const CStyleSaisie&>(clStyle);
    clBuffer << CStyleCombo::nMARQUE;
    clBuffer << *clStyle.m_pclSaisie;
    clBuffer << *clStyle.m_pclListe;
    clBuffer << clStyle.m_nReserveCombo;
    clBuffer << clStyle.m_clCadreBouton;
    clBuffer << clStyle.m_clCouleurFleche;
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleCombo& clStyle) {
    clBuffer >> static_cast<CStyleSaisie&>(clStyle);
    const size_t nDebut = clBuffer.nGetOffset();
    // An older record ends with the edit record: what follows is the next
    // reader's, even when the buffer ends here.
    uint32_t nMarque = 0;
    if (clBuffer.nGetRemaining() < 4) return clBuffer;
    nMarque = kvstyle::nLitMot(clBuffer, nDebut);
    if (nMarque != CStyleCombo::nMARQUE) {
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        return clBuffer;
    }
    kvcombo::LitImbrique(clBuffer, [&] { clBuffer >> *clStyle.m_pclSaisie; });
    kvcombo::LitImbrique(clBuffer, [&] { clBuffer >> *clStyle.m_pclListe; });
    clStyle.m_nReserveCombo = kvstyle::nLitMot(clBuffer, nDebut);
    kvcombo::LitImbrique(clBuffer, [&] { clBuffer >> clStyle.m_clCadreBouton; });
    clStyle.m_clCouleurFleche = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    return clBuffer;
}
