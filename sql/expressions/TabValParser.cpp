/*
 * Keeps heap-allocated records in two pointer arrays and deletes them in the destructor; a
 * unique_ptr holds each new record until the array has taken its pointer, so an add that throws
 * does not leak it.
 */
#include "sql/expressions/TabValParser.h"

#include <memory>

CTabValParser::~CTabValParser() {
    for (int i = 0; i < m_tabValeurs.nGetNbElement(); ++i) delete m_tabValeurs[i];
    for (int i = 0; i < m_tabSecondes.nGetNbElement(); ++i) delete m_tabSecondes[i];
}

void CTabValParser::xAjoute(const CAny& clValeur, int nPosition, int nLongueur, int nCode) {
    std::unique_ptr<CValParser> p(new CValParser(clValeur, nPosition, nLongueur, nCode));
    m_tabValeurs.xAjoute(p.get());
    p.release();
}

void CTabValParser::xAjouteColonne(const CAny& clValeur, int nPosition, int nLongueur) {
    std::unique_ptr<CValParser> p(new CValParser(clValeur, nPosition, nLongueur));
    m_tabSecondes.xAjoute(p.get());
    p.release();
}
