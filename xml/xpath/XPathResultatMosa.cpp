#include "xml/xpath/XPathResultatMosa.h"

#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/xpath/XPathExpression.h"

ITypeDescription* CXPathResultatMosa::ms_piType = nullptr;

CXPathResultatMosa::CXPathResultatMosa()
    : CObjetComposante(1),
      m_pclNoeuds(new CTObjetCollection<CXMLNoeudMosa>()),
      m_pclAttributs(new CTObjetCollection<CXMLAttributMosa>()) {}

CXPathResultatMosa::~CXPathResultatMosa() {
    m_pclNoeuds->vRelease();
    m_pclAttributs->vRelease();
}

CXPathResultatMosa* CXPathResultatMosa::s_pclCreeObjet(CCtxInfo*, CXError*) { return new CXPathResultatMosa(); }

void CXPathResultatMosa::_RAZ() {
    m_clValeur = CAny();
    m_pclNoeuds->Vide();
    m_pclAttributs->Vide();
}

void CXPathResultatMosa::Initialise(CXPathExpression* pclExpression) {
    _RAZ();
    if (pclExpression == nullptr) return;
    if (pclExpression->vbEstScalaire()) {
        pclExpression->vbGetScalaire(&m_clValeur);
        return;
    }
    int nCurseur = 0;
    while (CXMLNoeudMosa* pcl = pclExpression->pclEnumNoeud(nCurseur)) m_pclNoeuds->Ajoute(pcl);
    nCurseur = 0;
    while (CXMLAttributMosa* pcl = pclExpression->pclEnumAttribut(nCurseur)) m_pclAttributs->Ajoute(pcl);
}

void CXPathResultatMosa::CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, CXPathResultatMosa* pclSource) {
    if (pclSource == this) return;
    _RAZ();
    if (pclSource == nullptr) return;
    pclSource->m_clValeur.Duplique(&m_clValeur);
    for (size_t i = 0; i < pclSource->m_pclNoeuds->nTaille(); ++i) {
        CXMLNoeudMosa* pcl = CXMLNoeudMosa::s_pclCreeObjet(pclCtx, pclErreur);
        pcl->Affecte(pclSource->m_pclNoeuds->pclGet(i), 0, pclErreur);
        m_pclNoeuds->Ajoute(pcl);
    }
    for (size_t i = 0; i < pclSource->m_pclAttributs->nTaille(); ++i) {
        CXMLAttributMosa* pcl = CXMLAttributMosa::s_pclCreeObjet();
        pcl->CopieObjet(pclSource->m_pclAttributs->pclGet(i));
        m_pclAttributs->Ajoute(pcl);
    }
}

void CXPathResultatMosa::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    CopieObjet(pclCtx, pclErreur, piSource ? static_cast<CXPathResultatMosa*>(piSource->vpGetObjetC()) : nullptr);
}

IObjetCollection* CXPathResultatMosa::piGetNoeuds() {
    m_pclNoeuds->vAddRef();
    return m_pclNoeuds;
}

IObjetCollection* CXPathResultatMosa::piGetAttributs() {
    m_pclAttributs->vAddRef();
    return m_pclAttributs;
}
