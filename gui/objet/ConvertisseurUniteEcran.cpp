// The converters that objects with code hand out.
#include "gui/objet/ConvertisseurUniteEcran.h"

#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {
// Converts coordinates by asking the window part that owns the object, through one record of
// functions shared by the object-bound converters. Both directions use the same helper and differ
// only in the member pointer they give it.
const CConvertisseurUniteEcranOBJ::STCrochets* gpstCrochets = nullptr;
}  // namespace

IConvertisseurUniteEcran* CObjetAPCode::vpiGetConvertisseurUniteEcran() {
    return new CConvertisseurUniteEcranNonDispo;
}

IConvertisseurUniteEcran* CObjetAPCodeOBJ::vpiGetConvertisseurUniteEcran() {
    return new CConvertisseurUniteEcranOBJ(this);
}

void CConvertisseurUniteEcranOBJ::s_SetCrochets(const STCrochets* pst) { gpstCrochets = pst; }

int CConvertisseurUniteEcranOBJ::_nConvertitParProprietaire(int nValeur, int (*STCrochets::*pfn)(CFenCommun*, int)) {
    // Read once, so the null test and the later calls use the same record.
    const STCrochets* pst = gpstCrochets;
    if (!pst || !m_pclObjet) return nValeur;
    CFenCommun* pclFen = m_pclObjet->pclGetFenCommunBase();
    if (!pclFen || !pst->pfnComposante(pclFen)) return nValeur;
    // The owner is asked with a reference on the object's interface, given
    // back afterwards.
    IObjetAPCodeOBJ* piObjet = m_pclObjet->PIGetObjetAPCodeOBJ();
    CFenCommun* pclProprietaire = pst->pfnProprietaire(pclFen, m_pclObjet, piObjet);
    // pfn selects the field to call, such as pfnEditeurVersEcran; the fields themselves are not
    // tested, so an installed record must fill them.
    const int nResultat = pclProprietaire ? (pst->*pfn)(pclProprietaire, nValeur) : nValeur;
    // Released only after the conversion, so the reference covers the owner's whole chain.
    if (piObjet) piObjet->vRelease();
    return nResultat;
}

int CConvertisseurUniteEcranOBJ::vnGetCoordonneeEditeurVersEcran(int nValeur) {
    return _nConvertitParProprietaire(nValeur, &STCrochets::pfnEditeurVersEcran);
}

int CConvertisseurUniteEcranOBJ::vnGetCoordonneeEcranVersEditeur(int nValeur) {
    return _nConvertitParProprietaire(nValeur, &STCrochets::pfnEcranVersEditeur);
}
