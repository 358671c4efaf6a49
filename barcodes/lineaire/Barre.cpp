/*
 * Turns pattern texts into named symbols and joins these into the one sequence of bars and spaces
 * that makes up a barcode. nGenereSymbole reads a pattern, the chain keeps its own heap copy of
 * each symbol, and nGenereSequence flattens the chain in order. Elements are appended through
 * CBarreSequence::nAddBarre, which merges equal neighbours, so copying or joining sequences can
 * change the number of elements but not the total width. Errors are returned as non-zero codes and
 * passed up at once; a sequence being filled keeps what was added before the error.
 */
#include "barcodes/lineaire/Barre.h"

#include <cwchar>
#include <new>

// ---- CBarre ----

bool CBarre::bInverseCouleur() {
    // The else matters: with two separate tests a bar would become a space and then a bar again.
    if (m_eCouleur == COULEUR_BARRE) m_eCouleur = COULEUR_ESPACE;
    else if (m_eCouleur == COULEUR_ESPACE) m_eCouleur = COULEUR_BARRE;
    return false;
}

// Sets only top and bottom; left and right stay as the caller has them. For a band from 0 to 100,
// data digits get 0 to 85 (100 / 1.17 = 85.47), add-ons 14 to 93 and guards 0 to 93.
bool CBarre::bPositionHauteur(int nHaut, int nBas, tagRECT& rc) const {
    // Single precision, truncated toward zero.
    const float D = static_cast<float>(nBas - nHaut);
    switch (m_eHauteur) {
        case HAUTEUR_PLEINE:
            rc.top = nHaut, rc.bottom = nBas;
            return true;
        case HAUTEUR_DONNEE:
            rc.top = nHaut, rc.bottom = static_cast<int>(static_cast<float>(nHaut) + D / 1.17f);
            return true;
        case HAUTEUR_SUPPLEMENT:
            rc.top = static_cast<int>(static_cast<float>(nHaut) + D / 6.92f);
            rc.bottom = static_cast<int>(static_cast<float>(nHaut) + D / 1.07f);
            return true;
        case HAUTEUR_GARDE:
            rc.top = nHaut, rc.bottom = static_cast<int>(static_cast<float>(nHaut) + D / 1.07f);
            return true;
    }
    return false;
}

// ---- CBarreSequence ----

int CBarreSequence::nReset() {
    m_tabBarre.SupprimeDernier(m_tabBarre.nGetNbElement());
    return 0;
}

// Two one-module bars in a row become one bar of width 2. Bars of the same colour but of different
// height classes stay apart, so colours do not always alternate from one index to the next.
int CBarreSequence::nAddBarre(const CBarre& cl) {
    const int n = m_tabBarre.nGetNbElement();
    if (n > 0) {
        CBarre* pDernier = m_tabBarre.pGet(n - 1);
        if (pDernier->bEquals(&cl)) {
            pDernier->bConcat(&cl);
            return 0;
        }
    }
    return m_tabBarre.Ajoute(&cl) < 0 ? BARRE_ERR_AJOUT : 0;
}

int CBarreSequence::nGetTotalBarreLongueur() const {
    int n = 0;
    for (int i = 0; i < m_tabBarre.nGetNbElement(); ++i) n += m_tabBarre.pGet(i)->nGetLargeur();
    return n;
}

// With a ratio of 2.5, widths 1, 2 and 3 count as 1 + 2.5 + 2.5 = 6: a wide element counts the
// same whatever its own width.
double CBarreSequence::fGetTotalBarreLongueur(double dRatio) const {
    double d = 0;
    for (int i = 0; i < m_tabBarre.nGetNbElement(); ++i) d += m_tabBarre.pGet(i)->nGetLargeur() < 2 ? 1.0 : dRatio;
    return d;
}

int CBarreSequence::nConcatSequence(const CBarreSequence& o) {
    // Counted first: concatenating a sequence onto itself adds its elements once.
    const int n = o.nGetNbBarre();
    for (int i = 0; i < n; ++i) {
        // Taken by value because o may be this very sequence, whose array nAddBarre changes while
        // the bar is in use.
        const CBarre cl = *o.pclGetBarre(i);
        if (const int nErreur = nAddBarre(cl)) return nErreur;
    }
    return 0;
}

int CBarreSequence::nCopyFromSequence(const CBarreSequence& o) {
    // Without this test, copying a sequence onto itself would empty the source before it is read.
    if (&o == this) return 0;
    nReset();
    return nConcatSequence(o);
}

int CBarreSequence::nInverseCouleur() {
    for (int i = 0; i < m_tabBarre.nGetNbElement(); ++i) m_tabBarre.pGet(i)->bInverseCouleur();
    return 0;
}

int CBarreSequence::nInverseOrdreBarre() {
    CBarreSequence clInverse;
    for (int i = m_tabBarre.nGetNbElement() - 1; i >= 0; --i)
        if (clInverse.nAddBarre(*m_tabBarre.pGet(i))) return BARRE_ERR_AJOUT;
    nReset();
    return nConcatSequence(clInverse);
}

// Neighbours that become equal through the new class are not merged here; they merge when the
// sequence is next copied or concatenated.
int CBarreSequence::nModifyBarresHeight(CBarre::_eHAUTEUR e) {
    for (int i = 0; i < m_tabBarre.nGetNbElement(); ++i) m_tabBarre.pGet(i)->SetHauteur(e);
    return 0;
}

// ---- CSymbole ----

int CSymbole::nSetChaineLettre(const wchar_t* psz) {
    if (!psz) return BARRE_ERR_NOM_NUL;
    // 252 characters are accepted and 253 refused. A refused name leaves the previous one in
    // place.
    if (std::wcslen(psz) > LONGUEUR_NOM_MAX) return BARRE_ERR_NOM_LONG;
    m_pszChaineLettre = psz;
    return 0;
}

bool CSymbole::bChaineLettreEgaleA(const wchar_t* psz) const {
    if (!psz || !m_pszChaineLettre || std::wcslen(psz) > LONGUEUR_NOM_MAX - 1) return false;
    return std::wcscmp(psz, m_pszChaineLettre) == 0;
}

bool CSymbole::bChaineLettreEgaleA(wchar_t c) const {
    // The test for c != 0 comes before the second character is read: with an empty name and c = 0
    // that read would go past the terminator.
    return m_pszChaineLettre && m_pszChaineLettre[0] == c && c != 0 && m_pszChaineLettre[1] == 0;
}

int CSymbole::nCopySymbole(const CSymbole& o) {
    // A symbol without a name cannot be copied, so those stored in a chain always have one. If the
    // bars fail to copy, the new name is already set while the old type remains.
    if (const int n = nSetChaineLettre(o.m_pszChaineLettre)) return n;
    if (const int n = nSetBarreSequence(o.m_clBarreSequence)) return n;
    m_eType = o.m_eType;
    return 0;
}

// ---- CSymboleChaine ----

int CSymboleChaine::nReset() {
    // The array holds plain pointers, so the symbols are deleted before their entries are dropped.
    for (int i = 0; i < m_tabSymbole.nGetNbElement(); ++i) delete *m_tabSymbole.pGet(i);
    m_tabSymbole.SupprimeDernier(m_tabSymbole.nGetNbElement());
    return 0;
}

// The chain stores a copy that it owns, and the caller keeps cl. eType replaces the type copied
// from cl; on failure the copy is deleted and the chain is unchanged.
int CSymboleChaine::nAddSymbole(const CSymbole& cl, CSymbole::_eSYMBOLETYPE eType) {
    CSymbole* p = new (std::nothrow) CSymbole;
    if (!p) return BARRE_ERR_AJOUT;
    if (const int n = p->nCopySymbole(cl)) {
        delete p;
        return n;
    }
    p->SetType(eType);
    if (m_tabSymbole.Ajoute(&p) < 0) {
        delete p;
        return BARRE_ERR_AJOUT;
    }
    return 0;
}

CSymbole* CSymboleChaine::pclGetSymboleByIndice(int i) const {
    CSymbole** pp = m_tabSymbole.pGet(i);
    return pp ? *pp : nullptr;
}

CSymbole* CSymboleChaine::pclGetSymbole(const wchar_t* psz) const {
    const int i = nGetIndiceSymbole(psz);
    return i < 0 ? nullptr : pclGetSymboleByIndice(i);
}

// With duplicate names the first symbol in the chain is found.
int CSymboleChaine::nGetIndiceSymbole(const wchar_t* psz) const {
    if (!psz || std::wcslen(psz) > CSymbole::LONGUEUR_NOM_MAX) return -1;
    for (int i = 0; i < m_tabSymbole.nGetNbElement(); ++i)
        if ((*m_tabSymbole.pGet(i))->bChaineLettreEgaleA(psz)) return i;
    return -1;
}

// The last element of one symbol and the first of the next merge when equal, so symbol limits
// cannot be read back from cl.
int CSymboleChaine::nGenereSequence(CBarreSequence& cl) const {
    cl.nReset();
    for (int i = 0; i < m_tabSymbole.nGetNbElement(); ++i)
        if (const int n = cl.nConcatSequence((*m_tabSymbole.pGet(i))->clGetBarreSequence())) return n;
    return 0;
}

int CSymboleChaine::nDeleteLastSymbole() {
    const int n = m_tabSymbole.nGetNbElement();
    if (n == 0) return BARRE_ERR_CHAINE_VIDE;
    delete *m_tabSymbole.pGet(n - 1);
    m_tabSymbole.SupprimeDernier(1);
    return 0;
}

// The bars of the last symbol become the widths of the spaces of the one before, then the last is
// deleted. With widths 1,1,2,1 and 2,1,1,1 the result is 1,2,2,1. The merged symbol keeps the
// first one's name, and both checks come before any change.
int CSymboleChaine::nEntrelacer2LastSymbole() {
    const int n = m_tabSymbole.nGetNbElement();
    if (n < 2) return BARRE_ERR_CHAINE_VIDE;
    CBarreSequence& clPremier = (*m_tabSymbole.pGet(n - 2))->clGetBarreSequenceToSet();
    const CBarreSequence& clSecond = (*m_tabSymbole.pGet(n - 1))->clGetBarreSequence();
    const int nb = clPremier.nGetNbBarre();
    if (nb != clSecond.nGetNbBarre()) return BARRE_ERR_CHAINE_VIDE;
    for (int i = 1; i < nb; i += 2) clPremier.pclGetBarreToSet(i)->SetLargeur(clSecond.pclGetBarre(i - 1)->nGetLargeur());
    return nDeleteLastSymbole();
}

int CSymboleChaine::_nCopyFromCSymboleChaine(const CSymboleChaine& o) {
    if (&o == this) return 0;
    nReset();
    for (int i = 0; i < o.nGetNbSymbole(); ++i) {
        const CSymbole* p = o.pclGetSymboleByIndice(i);
        if (const int n = nAddSymbole(*p, p->eGetType())) return n;
    }
    return 0;
}

int CSymboleChaine::nInverseCouleurSymbole(int i) {
    // A negative index is stopped before it reaches the array; a null symbol gives the same index
    // error.
    CSymbole* p = i >= 0 ? pclGetSymboleByIndice(i) : nullptr;
    return p ? p->clGetBarreSequenceToSet().nInverseCouleur() : BARRE_ERR_INDICE;
}

int CSymboleChaine::nInverseSymbole(int i) {
    CSymbole* p = i >= 0 ? pclGetSymboleByIndice(i) : nullptr;
    return p ? p->clGetBarreSequenceToSet().nInverseOrdreBarre() : BARRE_ERR_INDICE;
}

int CSymboleChaine::nModifySymboleHeight(int i, CBarre::_eHAUTEUR e) {
    CSymbole* p = i >= 0 ? pclGetSymboleByIndice(i) : nullptr;
    return p ? p->clGetBarreSequenceToSet().nModifyBarresHeight(e) : BARRE_ERR_INDICE;
}

// "nnb4n" gives a bar of 2 and a space of 1 at full height, then a guard bar of 1. A null pattern
// gives a symbol without bars. The height class is not checked here; bPositionHauteur refuses one
// outside 1 to 4.
int CSymboleChaine::nGenereSymbole(const wchar_t* pszNom, const wchar_t* pszMotif) {
    CSymbole cl;
    if (const int n = cl.nSetChaineLettre(pszNom)) return n;
    CBarreSequence& clSeq = cl.clGetBarreSequenceToSet();
    auto eHauteur = CBarre::HAUTEUR_PLEINE;
    for (const wchar_t* p = pszMotif ? pszMotif : L""; *p; ++p) {
        int n = 0;
        if (*p == L'n') n = clSeq.nAddBarre(CBarre::COULEUR_BARRE, eHauteur, 1);
        else if (*p == L'b') n = clSeq.nAddBarre(CBarre::COULEUR_ESPACE, eHauteur, 1);
        else if (*p != L',') eHauteur = static_cast<CBarre::_eHAUTEUR>(*p - L'0');
        if (n) return n;
    }
    // Added only once the whole pattern has been read, so a failure on the way leaves the chain as
    // it was.
    return nAddSymbole(cl, CSymbole::SYMBOLE_TEXTE);
}
