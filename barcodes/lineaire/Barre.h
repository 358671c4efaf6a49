// The bar model of the linear symbologies: a bar or space (CBarre), a
// sequence of them in which equal neighbours merge (CBarreSequence), a named
// symbol of a character set or of a chain (CSymbole) and an ordered chain of
// owned symbols (CSymboleChaine).
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/platform/WinGDI.h"

// Results of the bar model (0 is success).
enum : int {
    BARRE_ERR_NOM_NUL = 6,        // a symbol name that is null
    BARRE_ERR_NOM_LONG = 7,       // a symbol name over 252 characters
    BARRE_ERR_CHAINE_VIDE = 10,   // no symbol where one is needed, or symbols that cannot be interleaved
    BARRE_ERR_AJOUT = 12,         // an element that could not be stored
    BARRE_ERR_INDICE = 14,        // a symbol index beyond the chain
};

class CBarre {
public:
    enum _eCOULEUR : int32_t { COULEUR_INDEFINIE = 1, COULEUR_BARRE = 2, COULEUR_ESPACE = 3 };
    // Height classes: 1 the whole band, 2 ends early (UPC/EAN data digits),
    // 3 starts late and ends early (add-ons), 4 ends a little early (guards).
    enum _eHAUTEUR : int32_t { HAUTEUR_PLEINE = 1, HAUTEUR_DONNEE = 2, HAUTEUR_SUPPLEMENT = 3, HAUTEUR_GARDE = 4 };

    CBarre() = default;
    CBarre(_eCOULEUR eCouleur, _eHAUTEUR eHauteur, int nLargeur)
        : m_eCouleur(eCouleur), m_eHauteur(eHauteur), m_nLargeur(nLargeur) {}

    void SetCouleur(_eCOULEUR e) { m_eCouleur = e; }
    void SetHauteur(_eHAUTEUR e) { m_eHauteur = e; }
    void SetLargeur(int n) { m_nLargeur = n; }
    _eCOULEUR eGetCouleur() const { return m_eCouleur; }
    _eHAUTEUR eGetHauteur() const { return m_eHauteur; }
    int nGetLargeur() const { return m_nLargeur; }

    // A bar becomes a space and a space a bar; an unset element stays.
    bool bInverseCouleur();
    // The top and bottom of the bar in the band [nHaut, nBas] by its class;
    // false (nothing set) for a class outside 1 to 4.
    bool bPositionHauteur(int nHaut, int nBas, tagRECT& rc) const;
    // Same colour and class (the width is not compared).
    bool bEquals(const CBarre* p) const { return m_eCouleur == p->m_eCouleur && m_eHauteur == p->m_eHauteur; }
    CBarre operator+(const CBarre& o) const { return CBarre(m_eCouleur, m_eHauteur, m_nLargeur + o.m_nLargeur); }
    bool bConcat(const CBarre* p) {
        m_nLargeur += p->m_nLargeur;
        return true;
    }

private:
    _eCOULEUR m_eCouleur = COULEUR_INDEFINIE;
    _eHAUTEUR m_eHauteur = HAUTEUR_PLEINE;
    int32_t m_nLargeur = 0;
};
static_assert(sizeof(CBarre) == 12);

class CBarreSequence {
public:
    CBarreSequence() : m_tabBarre(100) {}
    CBarreSequence(const CBarreSequence& o) : m_tabBarre(100) { nConcatSequence(o); }
    CBarreSequence& operator=(const CBarreSequence& o) {
        nCopyFromSequence(o);
        return *this;
    }

    int nReset();
    // Appends the bar, or widens the last one when it has the same colour and class.
    int nAddBarre(const CBarre& clBarre);
    int nAddBarre(CBarre::_eCOULEUR eCouleur, CBarre::_eHAUTEUR eHauteur, int nLargeur) {
        return nAddBarre(CBarre(eCouleur, eHauteur, nLargeur));
    }
    int nGetNbBarre() const { return m_tabBarre.nGetNbElement(); }
    const CBarre* pclGetBarre(int i) const { return m_tabBarre.pGet(i); }
    CBarre* pclGetBarreToSet(int i) { return m_tabBarre.pGet(i); }
    int nGetTotalBarreLongueur() const;
    // The length in narrow modules when every element of 2 modules or more is dRatio wide.
    double fGetTotalBarreLongueur(double dRatio) const;
    int nConcatSequence(const CBarreSequence& o);
    int nCopyFromSequence(const CBarreSequence& o);
    int nInverseCouleur();
    int nInverseOrdreBarre();
    int nModifyBarresHeight(CBarre::_eHAUTEUR e);

private:
    CTTableau<CBarre> m_tabBarre;
};

class CSymbole {
public:
    // 0 data digit (text below), 1 add-on digit (text above), 2 guard or
    // quiet zone, 3 system digit, 4 check digit, 5 a symbol whose text is
    // written with the whole value.
    enum _eSYMBOLETYPE : int32_t {
        SYMBOLE_DIGIT = 0, SYMBOLE_SUPPLEMENT = 1, SYMBOLE_GARDE = 2, SYMBOLE_SYSTEME = 3, SYMBOLE_CONTROLE = 4,
        SYMBOLE_TEXTE = 5,
    };
    static constexpr int LONGUEUR_NOM_MAX = 252;

    // Keeps the pointer (names live in constant tables).
    int nSetChaineLettre(const wchar_t* psz);
    const wchar_t* pszGetChaineLettre() const { return m_pszChaineLettre; }
    bool bChaineLettreEgaleA(const wchar_t* psz) const;
    bool bChaineLettreEgaleA(wchar_t c) const;
    int nSetBarreSequence(const CBarreSequence& cl) { return m_clBarreSequence.nCopyFromSequence(cl); }
    const CBarreSequence& clGetBarreSequence() const { return m_clBarreSequence; }
    CBarreSequence& clGetBarreSequenceToSet() { return m_clBarreSequence; }
    int nCopySymbole(const CSymbole& o);
    _eSYMBOLETYPE eGetType() const { return m_eType; }
    void SetType(_eSYMBOLETYPE e) { m_eType = e; }

private:
    const wchar_t* m_pszChaineLettre = nullptr;
    CBarreSequence m_clBarreSequence;
    _eSYMBOLETYPE m_eType = SYMBOLE_TEXTE;
};

class CSymboleChaine {
public:
    CSymboleChaine() : m_tabSymbole(20) {}
    CSymboleChaine(const CSymboleChaine&) = delete;
    CSymboleChaine& operator=(const CSymboleChaine&) = delete;
    ~CSymboleChaine() { nReset(); }

    int nReset();
    int nAddSymbole(const CSymbole& cl, CSymbole::_eSYMBOLETYPE eType);
    int nGetNbSymbole() const { return m_tabSymbole.nGetNbElement(); }
    CSymbole* pclGetSymboleByIndice(int i) const;
    CSymbole* pclGetSymbole(const wchar_t* psz) const;
    int nGetIndiceSymbole(const wchar_t* psz) const;
    int nGenereSequence(CBarreSequence& cl) const;
    int nDeleteLastSymbole();
    int nEntrelacer2LastSymbole();
    int _nCopyFromCSymboleChaine(const CSymboleChaine& o);
    int nInverseCouleurSymbole(int i);
    int nInverseSymbole(int i);
    int nModifySymboleHeight(int i, CBarre::_eHAUTEUR e);
    // A symbol named pszNom built from a pattern text: "n" a one-module bar,
    // "b" a one-module space, "," nothing, any other character c sets the
    // height class of what follows to c - '0'.
    int nGenereSymbole(const wchar_t* pszNom, const wchar_t* pszMotif);

private:
    CTTableau<CSymbole*> m_tabSymbole;
};
