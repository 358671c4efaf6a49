/*
 * Fills a series by asking an external walk object for one value per category. _vInit takes a
 * reference on the walk and initialises it with the owner and the stored texts; each refresh asks
 * its consent, empties the series and pulls values until the walk gives none. The reference is
 * held until the next _vInit or the destructor, both of which go through _Libere.
 */
#include "charts/series/SeriePerso.h"

#include "base/abi/IParcoursSeriePerso.h"
#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/series/Serie.h"

CSeriePerso::~CSeriePerso() { _Libere(); }

void CSeriePerso::_Libere() {
    if (!m_piParcours) return;
    IParcoursSeriePerso* pi = m_piParcours;
    // The member is cleared before the calls out, so a nested call finds no walk and cannot
    // release it twice. Detaching comes before the release, which may destroy the object.
    m_piParcours = nullptr;
    pi->Detache(m_pclProprietaire);
    pi->nRelease();
}

bool CSeriePerso::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (!CSerieParcours::_vInit(pstSource, pnResultat)) return false;
    _Libere();
    // A null text keeps the stored one. The texts are set before Initialise, which receives the
    // stored values.
    if (pstSource->pszParam1) m_sP1.Set(pstSource->pszParam1);
    if (pstSource->pszParam2) m_sP2.Set(pstSource->pszParam2);
    if (pstSource->pszParam3) m_sP3.Set(pstSource->pszParam3);
    if (IParcoursSeriePerso* pi = pstSource->piParcoursPerso) {
        pi->nAddRef();
        m_piParcours = pi;
        pi->Initialise(m_pclProprietaire, m_sP1.pszGet(), m_sP2.pszGet(), m_sP3.pszGet());
    }
    return true;
}

CSerieParcours* CSeriePerso::vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const {
    auto* p = new CSeriePerso(pclNouveau);
    p->m_sP1 = m_sP1;
    p->m_sP2 = m_sP2;
    p->m_sP3 = m_sP3;
    _CopieDrapeaux(*p);
    // No reference is added here: the one that comes with the copy belongs to the clone, whose
    // destructor releases it.
    if (m_piParcours) p->m_piParcours = m_piParcours->piCopie(pclNouveau, const_cast<CSerie*>(pclAncien));
    return p;
}

bool CSeriePerso::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    IGraphe* piGraphe = pclGraphe ? pclGraphe->piGetInterface() : nullptr;
    if (!m_piParcours || !m_piParcours->bDebutMiseAJour(piGraphe)) {
        m_bAMettreAJour = 0;
        return false;
    }
    if (!CSerieParcours::_vbMAJValeurs(pclGraphe, nSerie)) return false;
    const STInfoMasqueLangueGRF stMasques = _s_stMasquesApplication(pclGraphe);
    for (int h = 1;; ++h) {
        // The walk ends at the slot bound: the values read are kept.
        if (!bIndiceDansBorne(nIndice(h))) {
            _ArreteABorne();
            return false;
        }
        CAny clValeur;
        m_piParcours->GetValeurCategorie(piGraphe, m_pclProprietaire, h, &clValeur);
        // The flag bits are masked off before the test, and a type below 2 ends the walk. A null
        // value of a type from 2 up is appended as null and the walk goes on.
        const auto wType = static_cast<unsigned short>(clValeur.wGetType() & ANY_MASQUE_SANS_FLAG);
        if (wType < 2) break;
        _bAddValeur(&clValeur, clValeur.bIsNull() ? 1 : 0, wType, stMasques);
    }
    return true;
}
