#include "gui/fenetre/InfoEvenement.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

bool CInfoEveSouris::bBoutonGaucheEnfonce() const {
    const auto* pEvenement = static_cast<const QMouseEvent*>(m_pclEvenementNatif);
    return pEvenement && (pEvenement->buttons() & Qt::LeftButton) != 0;
}

QKeyEvent* CInfoEveClavierSaisie::pclGetEvenementNatifQT() const {
    return static_cast<QKeyEvent*>(m_clClavier.m_pclEvenementNatif);
}

CInfoEveGeste& CInfoEveGeste::operator=(const CInfoEveGeste& o) {
    if (this == &o) return *this;
    m_tabTouches.SupprimeToutEtLibere();
    for (int i = 0; i < o.m_tabTouches.nGetNbElement(); ++i) m_tabTouches.xAjoute(o.m_tabTouches[i]);
    m_nValeur = o.m_nValeur;
    return *this;
}
