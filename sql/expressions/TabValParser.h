// The literal records of a normalised SQL text: for each literal the
// normaliser meets, its value, the place where its text starts in the
// normalised text and the length of that text, in writing order. A second
// array of the same records holds the columns met, apart from the literals.
#pragma once
#include "base/containers/Tableau.h"
#include "base/values/Any.h"

class CValParser {
public:
    CValParser(const CAny& clValeur, int nPosition, int nLongueur, int nCode = 0)
        : m_clValeur(clValeur), m_nPosition(nPosition), m_nLongueur(nLongueur), m_nCode(nCode) {}
    const CAny& clGetValeur() const { return m_clValeur; }
    int nGetPosition() const { return m_nPosition; }
    int nGetLongueur() const { return m_nLongueur; }
    // What the record stands for, for a binary-memo parameter of a
    // pass-through text: 1 a file, 17 a text (file or item), 0 a data item.
    int nGetCode() const { return m_nCode; }

private:
    CAny m_clValeur;
    int m_nPosition;
    int m_nLongueur;
    int m_nCode;
};

class CTabValParser {
public:
    CTabValParser() = default;
    CTabValParser(const CTabValParser&) = delete;
    CTabValParser& operator=(const CTabValParser&) = delete;
    // Deletes every record of both arrays.
    ~CTabValParser();

    // Records a literal (the container owns the record).
    void xAjoute(const CAny& clValeur, int nPosition, int nLongueur, int nCode = 0);
    // Records a column, in the second array.
    void xAjouteColonne(const CAny& clValeur, int nPosition, int nLongueur);
    int nGetNbValeur() const { return m_tabValeurs.nGetNbElement(); }
    const CValParser* pclGetValeur(int i) const { return m_tabValeurs[i]; }
    CTTableau<CValParser*>& tabGetSecondes() { return m_tabSecondes; }

private:
    CTTableau<CValParser*> m_tabValeurs;
    CTTableau<CValParser*> m_tabSecondes;
};
