#include "gui/listes/LigneListe.h"

#include "base/abi/INiveauPile.h"
#include "gui/listes/ChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"

CLigneListe::CLigneListe(CChampListe* pclListe, int64_t llLigne) : m_pclListe(pclListe), m_llLigne(llLigne) {
    if (m_pclListe) m_pclListe->AddRef();
}

CLigneListe::~CLigneListe() {
    if (m_pclListe) m_pclListe->nRelease();
}

IVM* CLigneListe::piGetVM() { return m_pclListe ? m_pclListe->piGetVM() : nullptr; }

INQContextExtended* CLigneListe::pclGetNQContext() { return m_pclListe ? m_pclListe->pclGetNQContext() : nullptr; }

bool CLigneListe::bLigneExiste() const {
    return m_pclListe && m_llLigne >= 0 && m_llLigne != LIGNE_A_AJOUTER && m_llLigne < m_pclListe->llListeOccurrence();
}

void CLigneListe::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny clValeur;
    if (bLigneExiste())
        m_pclListe->GetPropValeurLigne(static_cast<long>(m_llLigne), &clValeur, false, 0);
    else if (m_pclListe)
        m_pclListe->AffecteAouWSerlonCompat(L"", &clValeur, m_pclListe->dwGetCodePage());
    else
        SetCAnyTexte(&clValeur, L"");
    piNiveau->vEmpileAny(clValeur);
}
