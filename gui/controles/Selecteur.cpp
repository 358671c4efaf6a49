#include "gui/controles/Selecteur.h"

#include "gui/controles/ControleurChampSelecteur_QT.h"
#include "gui/fenetre/InfoEvenement.h"

int32_t CSelecteur::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CSelecteur>(ppObjet); }

CControleurBase* CSelecteur::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampSelecteur_QT(this) : nullptr;
}

int CSelecteur::nGetOptionSelectionnee() const {
    for (int i = 0; i < nGetNbOption(); ++i)
        if (m_tabOptions[i].nValeur) return i;
    return -1;
}

bool CSelecteur::SelectionneOption(int nOption, int bParUtilisateur) {
    if (!bOptionValide(nOption)) return true;
    if (nGetOptionSelectionnee() == nOption) return true;
    for (int i = 0; i < nGetNbOption(); ++i) m_tabOptions[i].nValeur = i == nOption ? 1 : 0;
    Invalidate(nullptr, 0);
    if (!bParUtilisateur) return true;
    return _onModifByUser();
}

bool CSelecteur::bOnToucheSelecteur(const CInfoEveClavier& clClavier) {
    int nCible = -1;
    switch (clClavier.m_nCharCode) {
        case 37:  // Left
        case 38:  // Up
            nCible = nGetOptionActivePrecedente(nGetOptionCourante());
            break;
        case 39:  // Right
        case 40:  // Down
            nCible = nGetOptionActiveSuivante(nGetOptionCourante());
            break;
        case 32:  // Space
            nCible = bOptionActive(nGetOptionCourante()) ? nGetOptionCourante() : -1;
            break;
        default:
            return false;
    }
    if (nCible < 0) return true;
    CliqueSurOption(nCible, 0, 0);
    SelectionneOption(nCible, 1);
    return true;
}
